#pragma once

#include <QString>
#include <QUrl>

#include <span>

class SettingsStore;

// The addresses the page commands build: the translation of a page, the mail links and the
// maker's pages. The addresses of the outside services come from the settings, so each builder
// says when it has nothing to build.
namespace PageLinks {

// One item of Tools > 网页翻译. The menu numbers them 0 to 6, 3 being a separator.
struct TranslationPair
{
    int index;
    const char *code;
    const char *english;
    const char *chinese;
};
std::span<const TranslationPair> translationPairs();

struct Translation
{
    enum class Outcome { Address, NotConfigured, NoSuchPair, NotWebPage };
    Outcome outcome = Outcome::NotConfigured;
    QUrl url;
};
// The translation service's page for pageAddress in the pair of menu number index. A page that
// is itself a translation is translated again from the address after its first "&trurl=". Only
// http and https pages are sent, without user name or password, and the page address travels as
// one percent-encoded query value, so an "&" in it cannot split it:
//   <service>translate_url?doit=done&tt=url&intl=1&fr=bf-home&lp=en_zh&trurl=http%3A%2F%2F...
Translation translationAddress(const QUrl &service, int index, const QString &pageAddress);
// The message shown for a page that cannot be translated, in the interface language.
QString notWebPageMessage(int language);

// The author's mail addresses, from [service] AuthorMail and AuthorMail2; empty when missing or
// not a plain address.
QString authorMail(const SettingsStore &settings);
QString authorMail2(const SettingsStore &settings);
bool isMailAddress(const QString &address);

// "mailto:" addresses for the desktop's mail program; an empty URL when address is not usable.
QUrl mailTo(const QString &address);
// To the author, with the product, its version and its build in the subject.
QUrl feedbackMail(const QString &address);
// To no one yet, recommending the product with its home page.
QUrl recommendMail(const QUrl &homePage);

// The maker's pages on its site (a base ending in "/"); empty while the site is not configured.
struct MakerPages
{
    QUrl home;
    QUrl forum;
    QUrl feedback;
};
MakerPages makerPages(const QUrl &makerSite);

// The user manual shipped with the program.
QUrl manualAddress();

} // namespace PageLinks
