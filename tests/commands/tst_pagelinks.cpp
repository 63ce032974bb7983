#include "base/settingsstore.h"
#include "commands/pagelinks.h"
#include "testenv.h"

#include <QTest>

class TestPageLinks : public QObject
{
    Q_OBJECT
private slots:
    void translation_data();
    void translation();
    void mail_data();
    void mail();
    void authorMailFromSettings_data();
    void authorMailFromSettings();
    void makerPages();
};

namespace {
const QUrl Service(QStringLiteral("https://translate.example.org/tr/"));
const QString Prefix = QStringLiteral(
    "https://translate.example.org/tr/translate_url?doit=done&tt=url&intl=1&fr=bf-home&lp=");
} // namespace

void TestPageLinks::translation_data()
{
    using Outcome = PageLinks::Translation::Outcome;
    QTest::addColumn<QUrl>("service");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("page");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QString>("expected");

    QTest::newRow("a plain page")
        << Service << 0 << "http://news.example.com/a.html" << int(Outcome::Address)
        << Prefix + "en_zh&trurl=http%3A%2F%2Fnews.example.com%2Fa.html";
    QTest::newRow("a query stays one value")
        << Service << 6 << "https://x.example.com/s?q=a&b=c#top" << int(Outcome::Address)
        << Prefix + "zt_zh&trurl=https%3A%2F%2Fx.example.com%2Fs%3Fq%3Da%26b%3Dc%23top";
    QTest::newRow("a translated page is translated again from its own address")
        << Service << 4
        << Prefix + "en_zh&trurl=http%3A%2F%2Fnews.example.com%2Fa.html%3Fk%3D1%26j%3D2"
        << int(Outcome::Address)
        << Prefix + "en_zt&trurl=http%3A%2F%2Fnews.example.com%2Fa.html%3Fk%3D1%26j%3D2";
    QTest::newRow("user name and password are not sent")
        << Service << 1 << "http://ann:secret@intra.example.com/p" << int(Outcome::Address)
        << Prefix + "zh_en&trurl=http%3A%2F%2Fintra.example.com%2Fp";
    QTest::newRow("non-Latin path")
        << Service << 2 << "http://example.com/新闻" << int(Outcome::Address)
        << Prefix + "zh_zt&trurl=http%3A%2F%2Fexample.com%2F%25E6%2596%25B0%25E9%2597%25BB";
    QTest::newRow("a local file is not sent")
        << Service << 0 << "file:///home/ann/notes.html" << int(Outcome::NotWebPage) << "";
    QTest::newRow("the start page is not sent")
        << Service << 0 << "qrc:/start/index.html" << int(Outcome::NotWebPage) << "";
    QTest::newRow("a blank page") << Service << 0 << "" << int(Outcome::NotWebPage) << "";
    QTest::newRow("the separator's number") << Service << 3 << "http://a.example.com/"
                                            << int(Outcome::NoSuchPair) << "";
    QTest::newRow("past the table") << Service << 7 << "http://a.example.com/"
                                    << int(Outcome::NoSuchPair) << "";
    QTest::newRow("no service configured") << QUrl() << 0 << "http://a.example.com/"
                                           << int(Outcome::NotConfigured) << "";
}

void TestPageLinks::translation()
{
    QFETCH(QUrl, service);
    QFETCH(int, index);
    QFETCH(QString, page);
    QFETCH(int, outcome);
    QFETCH(QString, expected);
    const PageLinks::Translation result = PageLinks::translationAddress(service, index, page);
    QCOMPARE(int(result.outcome), outcome);
    QCOMPARE(result.url.toString(QUrl::FullyEncoded), expected);
}

void TestPageLinks::mail_data()
{
    QTest::addColumn<QUrl>("mail");
    QTest::addColumn<QString>("expected");

    QTest::newRow("to the author") << PageLinks::mailTo(QStringLiteral("ann@example.org"))
                                   << "mailto:ann@example.org";
    QTest::newRow("feedback carries the version in an encoded subject")
        << PageLinks::feedbackMail(QStringLiteral("ann@example.org"))
        << "mailto:ann@example.org?subject=Velaro%20V1.23%20build%200613%20%E7%94%A8%E6%88%B7"
           "%E5%8F%8D%E9%A6%88";
    QTest::newRow("a recommendation has no empty recipient")
        << PageLinks::recommendMail(QUrl(QStringLiteral("https://maker.example.org/v/?a=1&b=2")))
        << "mailto:?subject=Brightfield%E5%B7%A5%E4%BD%9C%E5%AE%A4%20-%20Velaro%20"
           "https%3A%2F%2Fmaker.example.org%2Fv%2F%3Fa%3D1%26b%3D2";
    QTest::newRow("no address, no mail") << PageLinks::mailTo(QString()) << "";
    QTest::newRow("an address that adds a header is refused")
        << PageLinks::feedbackMail(QStringLiteral("ann@example.org?bcc=eve@example.org")) << "";
    QTest::newRow("no home page, no recommendation") << PageLinks::recommendMail(QUrl()) << "";
}

void TestPageLinks::mail()
{
    QFETCH(QUrl, mail);
    QFETCH(QString, expected);
    QCOMPARE(mail.toString(QUrl::FullyEncoded), expected);
}

void TestPageLinks::authorMailFromSettings_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("expected");

    QTest::newRow("an address") << "ann@example.org" << "ann@example.org";
    QTest::newRow("blanks around it") << "  ann@example.org " << "ann@example.org";
    QTest::newRow("not set") << "" << "";
    QTest::newRow("no domain") << "ann@" << "";
    QTest::newRow("two addresses") << "ann@example.org;bob@example.org" << "";
    QTest::newRow("a display name") << "Ann <ann@example.org>" << "";
}

void TestPageLinks::authorMailFromSettings()
{
    QFETCH(QString, stored);
    QFETCH(QString, expected);
    TestEnv env;
    SettingsStore settings(env.settingsFile());
    settings.WriteSetting(QStringLiteral("service"), QStringLiteral("AuthorMail2"), stored);
    QCOMPARE(PageLinks::authorMail2(settings), expected);
    QCOMPARE(PageLinks::authorMail(settings), QString());
}

void TestPageLinks::makerPages()
{
    const PageLinks::MakerPages pages =
        PageLinks::makerPages(QUrl(QStringLiteral("https://maker.example.org/velaro/")));
    QCOMPARE(pages.home.toString(), QStringLiteral("https://maker.example.org/velaro/"));
    QCOMPARE(pages.forum.toString(), QStringLiteral("https://maker.example.org/velaro/bbs.asp"));
    QCOMPARE(pages.feedback.toString(),
             QStringLiteral("https://maker.example.org/velaro/messboard.asp"));
    const PageLinks::MakerPages none = PageLinks::makerPages(QUrl());
    QVERIFY(none.home.isEmpty() && none.forum.isEmpty() && none.feedback.isEmpty());
}

QTEST_GUILESS_MAIN(TestPageLinks)
#include "tst_pagelinks.moc"
