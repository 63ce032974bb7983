/*
 * Tests the UrlResolution functions on their own, without a window. resolve turns a NavInput into
 * a NavDecision; the input carries the typed text, the keyword service switch and base URL, where
 * the navigation came from, the current page and a block filter, and the decision carries the
 * address, the target and flags. enterKind maps the Enter key's modifiers to an EnterKind, and
 * completeOnEnter applies that kind to the text. TestEnv supplies real files only for the rows
 * that test paths.
 */
#include "address/urlresolution.h"
#include "testenv.h"

#include <QTest>

using namespace UrlResolution;

namespace {
// Service and ServicePrefix hold the same text. The QUrl is given to resolve as the configured
// base, while the string builds expected results by plain concatenation, so a keyword is expected
// appended as typed, unencoded.
const QUrl Service(QStringLiteral("http://cns.test/cns.dll?act=go&name="));
const QString ServicePrefix = QStringLiteral("http://cns.test/cns.dll?act=go&name=");
} // namespace

class TestUrlResolution : public QObject
{
    Q_OBJECT
private slots:
    void keywordService_data();
    void keywordService();
    void enterCompletion_data();
    void enterCompletion();
    void openTarget_data();
    void openTarget();
    void blockedAddressOpensNothing();
};

void TestUrlResolution::keywordService_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("serviceOn");
    QTest::addColumn<QString>("opened");
    QTest::addColumn<bool>("configured"); // a keyword service is configured

    const QString service = ServicePrefix;
    // The worked results, with the service on.
    QTest::newRow("word without a dot") << "w" << true << service + "w" << true;
    QTest::newRow("localhost") << "localhost" << true << service + "localhost" << true;
    QTest::newRow("one dot") << "w.com" << true << service + "w.com" << true;
    QTest::newRow("two dots, all ASCII") << "www.w.com" << true << "www.w.com" << true;
    QTest::newRow("Chinese before the second dot")
        << "www.漢.com" << true << service + "www.漢.com" << true;
    QTest::newRow("Chinese only after the first slash") << "www.w.com/漢" << true << "www.w.com/漢" << true;
    QTest::newRow("Chinese after the second dot, no slash")
        << "www.w.com漢" << true << "www.w.com漢" << true;
    // An IP address has three dots and no letters; it opens as typed.
    QTest::newRow("IP address") << "192.168.0.1" << true << "192.168.0.1" << true;
    QTest::newRow("http:// with Chinese") << "http://漢" << true << "http://漢" << true;
    // A drive path has no dots but opens as typed.
    QTest::newRow("drive path") << "c:\\w" << true << "c:\\w" << true;
    // Around the rules.
    QTest::newRow("Chinese between second dot and slash")
        << "www.w.co漢m/x" << true << service + "www.w.co漢m/x" << true;
    QTest::newRow("backslash stands in for a missing slash")
        << "www.w.co漢m\\x" << true << service + "www.w.co漢m\\x" << true;
    QTest::newRow("Chinese after the backslash") << "www.w.com\\漢" << true << "www.w.com\\漢" << true;
    // Only about:blank is exempt; any other about: page goes to the service.
    QTest::newRow("about page other than blank")
        << "about:config" << true << service + "about:config" << true;
    QTest::newRow("about:blank is never a keyword") << "about:blank" << true << "about:blank" << true;
    QTest::newRow("any scheme with :/") << "ftp://host" << true << "ftp://host" << true;
    QTest::newRow("keyword keeps its space, unencoded")
        << "new york" << true << service + "new york" << true;
    // Absolute paths are checked on disk: a missing one becomes a keyword, while an existing
    // folder or file opens as typed. keywordService replaces $ROOT with the TestEnv root.
    QTest::newRow("missing absolute path is a keyword")
        << "/no/such/place" << true << service + "/no/such/place" << true;
    QTest::newRow("existing folder is not") << "$ROOT/folder" << true << "$ROOT/folder" << true;
    QTest::newRow("existing file is not") << "$ROOT/folder/page" << true << "$ROOT/folder/page" << true;
    // Text made only of spaces resolves to about:blank even with the service on.
    QTest::newRow("empty text opens the blank page") << "   " << true << "about:blank" << true;
    // Service off: as typed, trimmed.
    QTest::newRow("service off keeps a word") << "  w " << false << "w" << true;
    QTest::newRow("service off keeps Chinese") << "www.漢.com" << false << "www.漢.com" << true;
    // No keyword service configured: what it would have taken opens as typed.
    QTest::newRow("unconfigured: one dot") << "github.com" << true << "github.com" << false;
    QTest::newRow("unconfigured: host and port") << "localhost:8080/x" << true << "localhost:8080/x" << false;
    QTest::newRow("unconfigured: a word") << "intranet" << true << "intranet" << false;
}

void TestUrlResolution::keywordService()
{
    QFETCH(QString, typed);
    QFETCH(bool, serviceOn);
    QFETCH(QString, opened);
    QFETCH(bool, configured);
    TestEnv env;
    env.writeFile(QStringLiteral("folder/page"), "x");
    // chopped(1) drops the last character of root, so "$ROOT/folder" joins the two with a single
    // separator.
    const QString root = env.root().chopped(1);
    NavInput input;
    // QString::replace changes typed in place and returns it. The input and the expected address
    // are rewritten the same way.
    input.text = typed.replace(QLatin1String("$ROOT"), root);
    opened.replace(QLatin1String("$ROOT"), root);
    input.keywordService = serviceOn;
    // An empty QUrl is how these rows express that no keyword service is configured.
    input.keywordServiceBase = configured ? Service : QUrl();
    QCOMPARE(resolve(input).address, opened);
}

void TestUrlResolution::enterCompletion_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("result");

    const int shift = Qt::ShiftModifier, ctrl = Qt::ControlModifier;
    QTest::newRow("Enter leaves the text") << " W " << 0 << int(EnterKind::Plain) << " W ";
    // The keypad modifier alone does not change the kind; it is still plain Enter.
    QTest::newRow("keypad Enter is Enter")
        << "w" << int(Qt::KeypadModifier) << int(EnterKind::Plain) << "w";
    QTest::newRow("Shift+Enter .net") << "w" << shift << int(EnterKind::Net) << "http://www.w.net";
    QTest::newRow("Ctrl+Enter .com") << " W " << ctrl << int(EnterKind::Com) << "http://www.w.com";
    QTest::newRow("Ctrl+Shift+Enter .com.cn")
        << "w" << (ctrl | shift) << int(EnterKind::ComCn) << "http://www.w.com.cn";
    QTest::newRow("only a leading http://www. counts")
        << "www.w.com" << ctrl << int(EnterKind::Com) << "http://www.www.w.com";
    QTest::newRow("complete address stays")
        << "http://www.w.com" << ctrl << int(EnterKind::Com) << "http://www.w.com";
    // Any combination that includes Alt gives NotHandled, and completeOnEnter then returns the
    // text unchanged.
    QTest::newRow("Alt+Enter is left to the field")
        << "w" << int(Qt::AltModifier) << int(EnterKind::NotHandled) << "w";
    QTest::newRow("Ctrl+Alt+Enter too")
        << "w" << (ctrl | int(Qt::AltModifier)) << int(EnterKind::NotHandled) << "w";
}

void TestUrlResolution::enterCompletion()
{
    QFETCH(QString, text);
    QFETCH(int, modifiers);
    QFETCH(int, kind);
    QFETCH(QString, result);
    // The modifiers travel through the table as int and are turned back into KeyboardModifiers
    // here.
    const EnterKind found = enterKind(Qt::KeyboardModifiers(modifiers));
    QCOMPARE(int(found), kind);
    QCOMPARE(completeOnEnter(text, found), result);
}

void TestUrlResolution::openTarget_data()
{
    QTest::addColumn<bool>("fromBar");
    QTest::addColumn<bool>("typedInNew");
    QTest::addColumn<bool>("alwaysNew");
    QTest::addColumn<bool>("forceNew");
    QTest::addColumn<QString>("current");
    QTest::addColumn<int>("target");
    QTest::addColumn<bool>("recorded");

    // The address bar follows ToolNew, unless the current page is blank.
    QTest::newRow("bar, ToolNew on") << true << true << false << false << "http://a/" << 1 << true;
    // From the bar, alwaysNew and forceNew play no part: with ToolNew off the target is 0 even
    // though both are set.
    QTest::newRow("bar, ToolNew off") << true << false << true << true << "http://a/" << 0 << true;
    QTest::newRow("bar over a blank page")
        << true << true << false << false << "about:blank" << 0 << true;
    // The blank-page test ignores letter case.
    QTest::newRow("bar over a blank page in capitals")
        << true << true << false << false << "ABOUT:BLANK" << 0 << true;
    // An empty current address does not count as blank, so the new page is used.
    QTest::newRow("bar with no page yet") << true << true << false << false << "" << 1 << true;
    // Elsewhere: always open new window or forceNew, unless the current page is blank.
    QTest::newRow("clipboard forces a new page")
        << false << false << false << true << "http://a/" << 1 << false;
    QTest::newRow("clipboard over a blank page")
        << false << true << true << true << "about:blank" << 0 << false;
    QTest::newRow("always open new window")
        << false << false << true << false << "http://a/" << 1 << false;
    QTest::newRow("neither") << false << true << false << false << "http://a/" << 0 << false;
}

void TestUrlResolution::openTarget()
{
    QFETCH(bool, fromBar);
    QFETCH(bool, typedInNew);
    QFETCH(bool, alwaysNew);
    QFETCH(bool, forceNew);
    QFETCH(QString, current);
    QFETCH(int, target);
    QFETCH(bool, recorded);
    NavInput input;
    // The text stays fixed in every row; only the rules for where it opens vary.
    input.text = QStringLiteral("www.example.com");
    input.fromAddressBar = fromBar;
    input.typedInNewPage = typedInNew;
    input.alwaysOpenNew = alwaysNew;
    input.forceNew = forceNew;
    input.currentAddress = current;
    const NavDecision decision = resolve(input);
    QCOMPARE(decision.target, target);
    QCOMPARE(decision.recordTyped, recorded);
    QVERIFY(!decision.blocked);
}

void TestUrlResolution::blockedAddressOpensNothing()
{
    QStringList checked;
    NavInput input;
    input.text = QStringLiteral("Bad");
    input.fromAddressBar = true;
    input.keywordServiceBase = Service;
    // The filter records each address it is asked about and blocks every one of them.
    input.isBlocked = [&checked](const QString &address) {
        checked << address;
        return true;
    };
    const NavDecision decision = resolve(input);
    QVERIFY(decision.blocked);
    // A blocked navigation does not record a typed address either.
    QVERIFY(!decision.recordTyped);
    // The filter sees the address as it would be opened, not lower-cased again.
    QCOMPARE(checked, QStringList{ServicePrefix + "Bad"});
}

QTEST_GUILESS_MAIN(TestUrlResolution)
#include "tst_urlresolution.moc"
