/*
 * Drives the Internet options dialog through the feature that owns it. The fixture builds the
 * feature over fake pages, a fake prompter and a temporary settings store. Each test opens the
 * dialog through the "viewinet" action and finds its controls by object name. It then fills and
 * clicks them and checks three things: what the store holds, what the prompter was given, and the
 * proxy Qt now uses. init puts Qt back on the system proxy before each test, because that proxy is
 * held for the whole process and would carry over between tests.
 */
#include "dialogchecks.h"
#include "base/actionregistry.h"
#include "base/language.h"
#include "base/serviceendpoints.h"
#include "base/settingsstore.h"
#include "fakebrowserview.h"
#include "fakeprompter.h"
#include "featurefixture.h"
#include "internet/internetchoices.h"
#include "internet/internetoptionsdialog.h"
#include "internet/internetoptionsfeature.h"
#include "options/optionsfeature.h"
#include "pages/pagerest.h"
#include "pages/pageset.h"
#include "testenv.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QNetworkProxyFactory>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QWebEngineProfile>

namespace {

// The feature over fake pages and a real, off-the-record engine profile.
struct Fixture
{
    // Declared before the feature fixture, so it exists when build stores its address. It is also
    // destroyed after the feature.
    QWebEngineProfile profile;
    // Counts calls to the clearAddressRecords hook handed to the feature.
    int recordsCleared = 0;
    FeatureFixture<InternetOptionsFeature> area;
    // These references come after area, so they bind to members that are already built.
    TestEnv &env = area.g.env;
    SettingsStore &settings = area.g.settings;
    Language &language = area.g.language;
    FakePrompter &prompter = area.g.prompter;
    PageSet &pages = area.g.pages();
    std::unique_ptr<ActionRegistry> &actions = area.actions;
    std::unique_ptr<InternetOptionsFeature> &feature = area.feature;

    // The language is set before the feature is built, so the feature starts in it; Chinese is the
    // default.
    explicit Fixture(int interfaceLanguage = Language::Chinese)
    {
        language.set(interfaceLanguage);
        area.build([this](InternetOptionsFeature::Inputs &in) {
            in.profile = &profile;
            in.clearAddressRecords = [this] { ++recordsCleared; };
            in.window = nullptr;
        });
        // load reads the store and applies the stored proxy, as at start-up.
        feature->load();
    }

    // The dialog opens through the same action as the Tools menu item. The feature keeps the
    // dialog, so a second call gives back the same window.
    InternetOptionsDialog *open()
    {
        actions->trigger(QStringLiteral("viewinet"));
        return feature->dialog();
    }
    QString stored(const QString &key) const { return settings.text(key); }
};

// qFatal stops the run when a control is missing, so a renamed control fails at once and is never
// used as a null pointer.
template <typename T>
T *child(QObject *parent, const char *name)
{
    T *found = parent->findChild<T *>(QString::fromLatin1(name));
    if (!found)
        qFatal("no control %s", name);
    return found;
}

void click(QObject *dialog, const char *button)
{
    QTest::mouseClick(child<QPushButton>(dialog, button), Qt::LeftButton);
}

// The manual radio is checked before the fields are filled, since the host field is enabled only
// for a manual proxy.
void chooseManual(QObject *dialog, const QString &host, const QString &port)
{
    child<QRadioButton>(dialog, "ProxyManual")->setChecked(true);
    child<QLineEdit>(dialog, "ProxyHost")->setText(host);
    child<QLineEdit>(dialog, "ProxyPort")->setText(port);
}

} // namespace

class TestInternetOptions : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void sitsBeforeTheOptionsInTools();
    void loadShowsTheStore_data();
    void loadShowsTheStore();
    void homePageButtonsAreStored_data();
    void homePageButtonsAreStored();
    void okRefusesAndStoresNothing_data();
    void okRefusesAndStoresNothing();
    void okStoresAndAppliesTheProxy_data();
    void okStoresAndAppliesTheProxy();
    void cancelChangesNothing();
    void visitedAddressesGoThroughTheirHook();
    void lazyRestoreBoxStoresItsKey_data();
    void lazyRestoreBoxStoresItsKey();
};

void TestInternetOptions::init()
{
    // Refused and cancelled dialogs are expected to leave this system setting as it is.
    QNetworkProxyFactory::setUseSystemConfiguration(true);
}

void TestInternetOptions::sitsBeforeTheOptionsInTools()
{
    ActionTable table;
    table.add(OptionsFeature::rows());
    table.add(InternetOptionsFeature::rows());
    QStringList names;
    // Collects, in order, the names of the Tools menu rows taken from both features' tables.
    for (const Action::Row *row : table.children(Action::Owner::MenuBar, QStringLiteral("ToolMnu")))
        names << QString::fromLatin1(row->name);
    // After the separator that closes the switches, right before the program's own options.
    QCOMPARE(names.indexOf(QStringLiteral("viewinet")) + 1, names.indexOf(QStringLiteral("tooloption")));
    // Index 1 is right after the first row, and the program's options item must follow at index 2.
    QCOMPARE(names.indexOf(QStringLiteral("viewinet")), 1);
}

void TestInternetOptions::loadShowsTheStore_data()
{
    QTest::addColumn<QString>("ini");
    QTest::addColumn<QString>("home");
    QTest::addColumn<QString>("checked");
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("port");

    // A fresh store shows the start page and System, with empty proxy fields.
    QTest::newRow("fresh") << "" << "qrc:/start/index.html" << "ProxySystem" << "" << "";
    QTest::newRow("manual") << "HomePage=www.example.org\nProxyMode=2\nProxyHost=proxy\nProxyPort=3128\n"
                            << "http://www.example.org" << "ProxyManual" << "proxy" << "3128";
    // Host and port stay in the fields while None is chosen.
    QTest::newRow("none, fields kept") << "HomePage=about:blank\nProxyMode=1\nProxyHost=proxy\nProxyPort=3128\n"
                                       << "about:blank" << "ProxyNone" << "proxy" << "3128";
}

void TestInternetOptions::loadShowsTheStore()
{
    QFETCH(QString, ini);
    QFETCH(QString, home);
    QFETCH(QString, checked);
    QFETCH(QString, host);
    QFETCH(QString, port);

    Fixture f;
    f.env.writeFile(QStringLiteral("config/velaro/velaro.ini"), "[setting]\n" + ini.toUtf8());
    // A separate store reads the file just written, and the dialog is built directly rather than
    // through the feature.
    SettingsStore settings(f.env.settingsFile());
    InternetOptionsDialog dialog(settings, Language::English, f.prompter, {});
    QVERIFY(offersCloseOnly(dialog));
    QCOMPARE(child<QLineEdit>(&dialog, "HomePage")->text(), home);
    QVERIFY(child<QRadioButton>(&dialog, checked.toLatin1())->isChecked());
    QCOMPARE(child<QLineEdit>(&dialog, "ProxyHost")->text(), host);
    QCOMPARE(child<QLineEdit>(&dialog, "ProxyPort")->text(), port);
    // The host field is enabled only when Manual is checked.
    QCOMPARE(child<QLineEdit>(&dialog, "ProxyHost")->isEnabled(), checked == QLatin1String("ProxyManual"));
    // No page is open: there is no current page to take.
    QVERIFY(!child<QPushButton>(&dialog, "UseCurrent")->isEnabled());
}

void TestInternetOptions::homePageButtonsAreStored_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("stored");

    // UseCurrent takes the open page's address, UseStart stores the empty start-page value, and
    // UseBlank stores about:blank.
    QTest::newRow("current") << "UseCurrent" << "https://example.org/news";
    QTest::newRow("start page") << "UseStart" << "";
    QTest::newRow("blank") << "UseBlank" << "about:blank";
}

void TestInternetOptions::homePageButtonsAreStored()
{
    QFETCH(QString, button);
    QFETCH(QString, stored);

    Fixture f;
    // A different home page is stored first, so each button must overwrite it.
    f.settings.setText(ServiceEndpoints::HomePage, QStringLiteral("https://before.example.org/"));
    // An open page is what enables UseCurrent.
    f.pages.gotopage(PageSet::NewPage, QStringLiteral("https://example.org/news"));
    InternetOptionsDialog *dialog = f.open();
    QVERIFY(dialog);
    QVERIFY(child<QPushButton>(dialog, "UseCurrent")->isEnabled());
    click(dialog, button.toLatin1());
    click(dialog, "OKButton");
    // A home page change on its own brings no message.
    QVERIFY(f.prompter.messages.isEmpty());
    QCOMPARE(f.stored(ServiceEndpoints::HomePage), stored);
}

void TestInternetOptions::okRefusesAndStoresNothing_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("home");
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("port");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");

    // The expected texts come from the same message function, so the rows follow any change to the
    // wording.
    const QString portEnglish = ProxyChoice::message(ProxyChoice::Problem::BadPort, {}, Language::English);
    const QString portChinese = ProxyChoice::message(ProxyChoice::Problem::BadPort, {}, Language::Chinese);
    QTest::newRow("port 0, English") << int(Language::English) << "" << "proxy" << "0" << portEnglish << "ProxyPort";
    QTest::newRow("port 65536, Chinese") << int(Language::Chinese) << "" << "proxy" << "65536" << portChinese << "ProxyPort";
    QTest::newRow("port empty, English") << int(Language::English) << "" << "proxy" << "" << portEnglish << "ProxyPort";
    QTest::newRow("no host") << int(Language::English) << "" << "" << "80"
                             << ProxyChoice::message(ProxyChoice::Problem::NoHost, {}, Language::English) << "ProxyHost";
    // A bad home page is refused even with a sound proxy, and focus goes to the home page field.
    QTest::newRow("bad home page") << int(Language::Chinese) << "javascript:void(0)" << "proxy" << "80"
                                   << HomePageChoice::badAddressMessage(QStringLiteral("javascript:void(0)"), Language::Chinese)
                                   << "HomePage";
}

void TestInternetOptions::okRefusesAndStoresNothing()
{
    QFETCH(int, language);
    QFETCH(QString, home);
    QFETCH(QString, host);
    QFETCH(QString, port);
    QFETCH(QString, message);
    QFETCH(QString, focus);

    Fixture f(language);
    InternetOptionsDialog *dialog = f.open();
    // The window must be active, or the focus check below could not be met.
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    if (!home.isEmpty())
        child<QLineEdit>(dialog, "HomePage")->setText(home);
    chooseManual(dialog, host, port);
    click(dialog, "OKButton");

    // Exactly one message is shown, and the dialog stays open for a correction.
    QCOMPARE(f.prompter.messages, QStringList{message});
    QVERIFY(dialog->isVisible());
    QCOMPARE(QApplication::focusWidget(), child<QLineEdit>(dialog, focus.toLatin1()));
    // None of the four keys is stored, so one bad field holds back all the others.
    for (const char *key : {"HomePage", "ProxyMode", "ProxyHost", "ProxyPort"})
        QVERIFY2(f.stored(QString::fromLatin1(key)).isEmpty(), key);
    // The proxy is not applied either.
    QVERIFY(QNetworkProxyFactory::usesSystemConfiguration());
}

void TestInternetOptions::okStoresAndAppliesTheProxy_data()
{
    QTest::addColumn<QString>("radio");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("type");

    QTest::newRow("manual") << "ProxyManual" << "2" << int(QNetworkProxy::HttpProxy);
    QTest::newRow("none") << "ProxyNone" << "1" << int(QNetworkProxy::NoProxy);
    QTest::newRow("system") << "ProxySystem" << "0" << int(QNetworkProxy::DefaultProxy);
}

void TestInternetOptions::okStoresAndAppliesTheProxy()
{
    QFETCH(QString, radio);
    QFETCH(QString, mode);
    QFETCH(int, type);

    Fixture f;
    // Begin away from the row's choice, stored and applied as at start-up.
    f.settings.setTexts({{QStringLiteral("ProxyMode"), radio == QLatin1String("ProxyNone") ? QStringLiteral("2") : QStringLiteral("1")},
                         {QStringLiteral("ProxyHost"), QStringLiteral("old.example.org")},
                         {QStringLiteral("ProxyPort"), QStringLiteral("8000")}});
    f.feature->load();
    // load applied the starting choice, so the system configuration is off at this point.
    QVERIFY(!QNetworkProxyFactory::usesSystemConfiguration());

    InternetOptionsDialog *dialog = f.open();
    QSignalSpy closed(f.feature.get(), &InternetOptionsFeature::closed);
    // The manual fields are filled before switching to the row's radio. Even when Manual is not
    // chosen, the host and port are stored, trimmed and lowercased.
    chooseManual(dialog, QStringLiteral(" Proxy.Example.org "), QStringLiteral("3128"));
    child<QRadioButton>(dialog, radio.toLatin1())->setChecked(true);
    click(dialog, "OKButton");

    // The pages take the change at the next start, and the user is told so.
    QCOMPARE(f.prompter.messages.size(), 1);
    // The one message names the program; per the comment above, it tells the user that the pages
    // take the change at the next start.
    QVERIFY(f.prompter.messages.first().contains(QLatin1String("Velaro")));
    QCOMPARE(closed.count(), 1);
    QCOMPARE(f.stored(QStringLiteral("ProxyMode")), mode);
    QCOMPARE(f.stored(QStringLiteral("ProxyHost")), QStringLiteral("proxy.example.org"));
    QCOMPARE(f.stored(QStringLiteral("ProxyPort")), QStringLiteral("3128"));
    // Only a System choice turns the system configuration on, and the type check is skipped for
    // it.
    QCOMPARE(QNetworkProxyFactory::usesSystemConfiguration(), radio == QLatin1String("ProxySystem"));
    if (radio != QLatin1String("ProxySystem"))
        QCOMPARE(int(QNetworkProxy::applicationProxy().type()), type);
    if (type == QNetworkProxy::HttpProxy) {
        QCOMPARE(QNetworkProxy::applicationProxy().hostName(), QStringLiteral("proxy.example.org"));
        QCOMPARE(QNetworkProxy::applicationProxy().port(), quint16(3128));
    }
}

void TestInternetOptions::cancelChangesNothing()
{
    Fixture f;
    InternetOptionsDialog *first = f.open();
    // A second opening raises the open dialog.
    QCOMPARE(f.open(), first);
    QSignalSpy closed(f.feature.get(), &InternetOptionsFeature::closed);
    child<QLineEdit>(first, "HomePage")->setText(QStringLiteral("www.example.org"));
    chooseManual(first, QStringLiteral("proxy"), QStringLiteral("3128"));
    click(first, "CancelButton");

    QCOMPARE(closed.count(), 1);
    // Either no settings file was created, or it holds no ProxyMode.
    QVERIFY(!QFile::exists(f.env.settingsFile())
            || f.stored(QStringLiteral("ProxyMode")).isEmpty());
    QVERIFY(f.stored(ServiceEndpoints::HomePage).isEmpty());
    QVERIFY(QNetworkProxyFactory::usesSystemConfiguration());
}

void TestInternetOptions::visitedAddressesGoThroughTheirHook()
{
    Fixture f;
    InternetOptionsDialog *dialog = f.open();
    // ClearRecords calls the hook the fixture passed in as clearAddressRecords.
    click(dialog, "ClearRecords");
    // The hook asks its own question; the dialog asks none before it.
    QCOMPARE(f.recordsCleared, 1);
    QVERIFY(f.prompter.asked.isEmpty());
}

void TestInternetOptions::lazyRestoreBoxStoresItsKey_data()
{
    QTest::addColumn<QString>("before"); // stored LazyRestore, "" for none
    QTest::addColumn<int>("language");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QString>("caption");

    // The ampersand marks the shortcut letter, and the caption is compared with it included.
    const QString english = QStringLiteral(
        "Reopening the last visit, load each page only when it is first &shown");
    const QString chinese =
        QStringLiteral("重新打开上次访问的网页时，每个网页在首次显示时才载入(&L)");
    // With nothing stored, the box starts checked.
    QTest::newRow("on by default, English") << "" << int(Language::English) << true << english;
    QTest::newRow("stored off, Chinese") << "0" << int(Language::Chinese) << false << chinese;
}

void TestInternetOptions::lazyRestoreBoxStoresItsKey()
{
    QFETCH(QString, before);
    QFETCH(int, language);
    QFETCH(bool, shown);
    QFETCH(QString, caption);

    Fixture f(language);
    if (!before.isEmpty())
        f.settings.setText(PageRest::LazyRestore.key(), before);
    InternetOptionsDialog *dialog = f.open();
    auto *box = child<QCheckBox>(dialog, "LazyRestore");
    QCOMPARE(box->text(), caption);
    QCOMPARE(box->isChecked(), shown);
    // The click flips the box. Example: a box shown checked is unchecked, so "0" is stored and
    // number() reads 0.
    box->click();
    click(dialog, "OKButton");
    QCOMPARE(f.stored(PageRest::LazyRestore.key()), QString::number(shown ? 0 : 1));
    QCOMPARE(f.settings.number(PageRest::LazyRestore), shown ? 0 : 1);
}

QTEST_MAIN(TestInternetOptions)
#include "tst_internetoptions.moc"
