/*
 * Tests DropRules, which turns whatever is dropped on the browser into a list of actions.
 * DropData::fromMimeData reduces MIME data to an optional text and a list of local file paths.
 * planDrop reads that together with a Target, either the drop zone or the main window. It returns
 * Open actions, with target 1 for a new page and 0 for the current one, or Collect actions for
 * plain words. AcceptDrop and OleNav carry such plans out through a PageSet, and AcceptDrop also
 * passes words to a collect callback.
 */
#include "companions/collecttext.h"
#include "pages/droprules.h"
#include "fakebrowserview.h"
#include "pages/pageset.h"
#include "base/settingsstore.h"
#include "testenv.h"

#include <QMimeData>
#include <QTest>
#include <QUrl>

namespace {

// Writes each action as "open <target> <address>" or "collect <text>", with the fixture folder
// shown as {dir}.
QStringList describe(const QList<DropAction> &actions, const QString &dir)
{
    QStringList lines;
    for (const DropAction &action : actions) {
        QString text = action.text;
        text.replace(dir, QStringLiteral("{dir}"));
        // The target is printed as a number. The fixture folder is replaced in the text first, so
        // the expected rows do not depend on where TestEnv places it.
        lines << (action.kind == DropAction::Kind::Open
                      ? QStringLiteral("open %1 %2").arg(action.target).arg(text)
                      : QStringLiteral("collect ") + text);
    }
    return lines;
}

} // namespace

class TestDropRules : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void planDrop_data();
    void planDrop();
    void fromMimeData_data();
    void fromMimeData();
    void acceptDropGoesThroughThePageSet();

private:
    // A single environment is kept for all slots, so the files written in initTestCase stay in
    // place for every row.
    TestEnv m_env;
    QString m_dir;
};

void TestDropRules::initTestCase()
{
    // QtTest calls initTestCase once, before any other slot runs.
    m_dir = m_env.root() + QStringLiteral("drops");
    // The URL key is in capitals and its value has blanks around it; the rows expect the address
    // trimmed.
    m_env.writeFile(QStringLiteral("drops/Link.URL"),
                    "[InternetShortcut]\r\nURL=   http://short.example/a  \r\nIconIndex=0\r\n");
    // This shortcut has no url line at all.
    m_env.writeFile(QStringLiteral("drops/nolink.url"), "[InternetShortcut]\r\nIconIndex=0\r\n");
    // An empty lower-case url= line comes before a real one. The rows expect nothing to open, so
    // only the first url line is read.
    m_env.writeFile(QStringLiteral("drops/blank.url"),
                    "[InternetShortcut]\r\nurl=\r\nURL=http://late.example/\r\n");
    // This shortcut uses LF line ends and an indented key.
    m_env.writeFile(QStringLiteral("drops/unix.url"), "[InternetShortcut]\n  url=http://lf.example/\n");
    // An ordinary page, which opens by its own path.
    m_env.writeFile(QStringLiteral("drops/page.html"), "<p>page</p>");
}

void TestDropRules::planDrop_data()
{
    QTest::addColumn<bool>("hasText");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("files"); // names in the fixture folder
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<bool>("onWindow"); // the main window's address box, status or progress bar

    // Text: addresses of four schemes open, everything else is collected.
    QTest::newRow("capital HTTP with blanks opens trimmed in a new page")
        << true << "  HTTP://WWW.Example.COM/Path  " << QStringList{}
        << QStringList{"open 1 HTTP://WWW.Example.COM/Path"} << false;
    QTest::newRow("ftp opens in a new page") << true << "ftp://files.example/" << QStringList{}
                                             << QStringList{"open 1 ftp://files.example/"} << false;
    // A file address opens only with three slashes. With two slashes, which name a host, it is
    // collected instead, as the row below shows.
    QTest::newRow("file with three slashes opens") << true << "File:///tmp/a.html" << QStringList{}
                                                   << QStringList{"open 1 File:///tmp/a.html"} << false;
    // mailto is the one scheme that opens in the current page, target 0.
    QTest::newRow("mailto opens in the current page") << true << " MAILTO:someone@example.com"
                                                      << QStringList{}
                                                      << QStringList{"open 0 MAILTO:someone@example.com"} << false;
    QTest::newRow("https opens in a new page as http does") << true << " https://secure.example/A "
                                                           << QStringList{}
                                                           << QStringList{"open 1 https://secure.example/A"} << false;
    QTest::newRow("file with two slashes is collected") << true << "file://host/share"
                                                        << QStringList{}
                                                        << QStringList{"collect file://host/share"} << false;
    // Tabs and line breaks are trimmed from the ends of the words, as blanks are.
    QTest::newRow("words are collected trimmed") << true << "\t some words \r\n" << QStringList{}
                                                 << QStringList{"collect some words"} << false;
    // When there is text, the files are not looked at.
    QTest::newRow("text wins over files") << true << "http://text.example/"
                                          << QStringList{"page.html"}
                                          << QStringList{"open 1 http://text.example/"} << false;

    // Files, in order: shortcuts open their url= line, others open by path.
    QTest::newRow("capital .URL shortcut then a page, in order")
        << false << "" << QStringList{"Link.URL", "page.html"}
        << QStringList{"open 1 http://short.example/a", "open 1 {dir}/page.html"} << false;
    QTest::newRow("shortcut with LF line ends and an indented url line")
        << false << "" << QStringList{"unix.url"} << QStringList{"open 1 http://lf.example/"} << false;
    // A shortcut without a url line is skipped, and the files after it are still read.
    QTest::newRow("shortcut without a url line opens nothing")
        << false << "" << QStringList{"nolink.url", "page.html"}
        << QStringList{"open 1 {dir}/page.html"} << false;
    QTest::newRow("empty url= line opens nothing, later url lines are not read")
        << false << "" << QStringList{"blank.url"} << QStringList{} << false;
    // gone.url is never written, so a shortcut that cannot be read is skipped in the same way.
    QTest::newRow("missing shortcut opens nothing, the next file still opens")
        << false << "" << QStringList{"gone.url", "page.html"}
        << QStringList{"open 1 {dir}/page.html"} << false;
    // folder/ ends in a slash, so it names no file.
    QTest::newRow("a path without a file name is skipped")
        << false << "" << QStringList{"folder/", "page.html"}
        << QStringList{"open 1 {dir}/page.html"} << false;
    QTest::newRow("nothing offered does nothing") << false << "" << QStringList{} << QStringList{} << false;

    // On the main window, text that is no address is ignored; addresses and files open alike.
    QTest::newRow("window: https opens in a new page") << true << "HTTPS://Secure.example/"
        << QStringList{} << QStringList{"open 1 HTTPS://Secure.example/"} << true;
    QTest::newRow("window: mailto opens in the current page") << true << "mailto:a@example.com"
        << QStringList{} << QStringList{"open 0 mailto:a@example.com"} << true;
    // On the window, words that the drop zone would collect produce no action at all.
    QTest::newRow("window: words are ignored") << true << " some words " << QStringList{}
        << QStringList{} << true;
    QTest::newRow("window: a shortcut and a page open in order") << false << ""
        << QStringList{"Link.URL", "page.html"}
        << QStringList{"open 1 http://short.example/a", "open 1 {dir}/page.html"} << true;
}

void TestDropRules::planDrop()
{
    QFETCH(bool, hasText);
    QFETCH(QString, text);
    QFETCH(QStringList, files);
    QFETCH(QStringList, expected);
    QFETCH(bool, onWindow);
    // Rows with hasText false leave text unset, so planDrop goes on to the files.
    DropData data;
    if (hasText)
        data.text = text;
    for (const QString &name : files)
        data.files << m_dir + QLatin1Char('/') + name;
    using DropRules::Target;
    QCOMPARE(describe(DropRules::planDrop(data, onWindow ? Target::Window : Target::DropZone), m_dir),
             expected);
}

void TestDropRules::fromMimeData_data()
{
    QTest::addColumn<QList<QUrl>>("urls");
    QTest::addColumn<QString>("plain");
    QTest::addColumn<bool>("expectText");
    QTest::addColumn<QString>("expectedText");
    QTest::addColumn<QStringList>("expectedFiles");

    // When URLs are present, a URL that is not a local file becomes the text and the plain text is
    // ignored.
    QTest::newRow("a link from a page gives its address, not its words")
        << QList<QUrl>{QUrl(QStringLiteral("https://a.example/x?q=1"))} << "the link words"
        << true << "https://a.example/x?q=1" << QStringList{};
    // Local file URLs become paths, in order, and give no text, even though the plain text repeats
    // one of the paths.
    QTest::newRow("files from a file manager give no text")
        << QList<QUrl>{QUrl::fromLocalFile(QStringLiteral("/tmp/a b.html")),
                       QUrl::fromLocalFile(QStringLiteral("/tmp/c.url"))}
        << "/tmp/a b.html" << false << "" << QStringList{"/tmp/a b.html", "/tmp/c.url"};
    // File URLs and other URLs are split apart: the file goes to files and the other URL to text.
    QTest::newRow("a link and a file give both")
        << QList<QUrl>{QUrl::fromLocalFile(QStringLiteral("/tmp/a.html")),
                       QUrl(QStringLiteral("http://b.example/"))}
        << "" << true << "http://b.example/" << QStringList{"/tmp/a.html"};
    // An address that does not parse is dropped without becoming text and without hiding the file.
    // With the plain text empty, text stays unset.
    QTest::newRow("an address that does not parse hides nothing")
        << QList<QUrl>{QUrl(QStringLiteral("http://[::1")),
                       QUrl::fromLocalFile(QStringLiteral("/tmp/a.html"))}
        << "" << false << "" << QStringList{"/tmp/a.html"};
    // With no URLs, the plain text is taken as it is, blanks included; trimming happens later, in
    // planDrop.
    QTest::newRow("selected text is the text") << QList<QUrl>{} << " a sentence " << true
                                               << " a sentence " << QStringList{};
}

void TestDropRules::fromMimeData()
{
    QFETCH(QList<QUrl>, urls);
    QFETCH(QString, plain);
    QFETCH(bool, expectText);
    QFETCH(QString, expectedText);
    QFETCH(QStringList, expectedFiles);
    QMimeData mime;
    // An empty column leaves that format out of the MIME data instead of setting it empty.
    if (!urls.isEmpty())
        mime.setUrls(urls);
    if (!plain.isEmpty())
        mime.setText(plain);
    const DropData data = DropData::fromMimeData(mime);
    QCOMPARE(data.text.has_value(), expectText);
    if (expectText)
        QCOMPARE(*data.text, expectedText);
    QCOMPARE(data.files, expectedFiles);
}

void TestDropRules::acceptDropGoesThroughThePageSet()
{
    // The PageSet runs over a FakeViewFactory, so every page's view records the calls made on it.
    SettingsStore settings(m_env.settingsFile());
    FakeViewFactory factory;
    PageSet pages(settings, factory);
    // One page exists before the drops. view(k) is the k-th view the factory has made.
    pages.gotopage(PageSet::NewPage, QStringLiteral("http://first.example/"));
    CollectText collected(m_env.root() + QStringLiteral("coll.txt"));
    auto collect = [&collected](const QString &piece) { collected.collect(piece); };
    auto view = [&factory](int k) { return factory.views().at(k); };

    // Calls from opening the first page are cleared, so only the drop's own calls are compared.
    view(0)->clearCalls();
    DropRules::AcceptDrop({QStringLiteral("mailto:a@example.com"), {}}, pages, collect);
    QCOMPARE(pages.count(), 1);
    // A mailto drop reuses the current page, calling Stop and then Navigate, and adds no page.
    QCOMPARE(view(0)->calls(), (QStringList{"Stop", "Navigate mailto:a@example.com"}));

    DropRules::AcceptDrop({QStringLiteral(" http://second.example/ "), {}}, pages, collect);
    QCOMPARE(pages.count(), 2);
    // An http drop makes a second view, which navigates to the trimmed address.
    QCOMPARE(view(1)->calls(), QStringList{"Navigate http://second.example/"});

    // Collected pieces follow an empty line each.
    DropRules::AcceptDrop({QStringLiteral("first piece"), {}}, pages, collect);
    DropRules::AcceptDrop({QStringLiteral("second piece"), {}}, pages, collect);
    // Words add no page.
    QCOMPARE(pages.count(), 2);
    // The collected text starts with CollectText::hint(), and each piece is added after a CRLF
    // CRLF pair.
    QCOMPARE(collected.StringT(), CollectText::hint()
                                      + QStringLiteral("\r\n\r\nfirst piece\r\n\r\nsecond piece"));

    // On the main window the same words open nothing and are not collected.
    DropRules::OleNav({QStringLiteral("third piece"), {}}, pages);
    // OleNav is the main-window path: the words are ignored, and the https address opens a third
    // page.
    DropRules::OleNav({QStringLiteral("https://third.example/"), {}}, pages);
    // Only the https drop added a page, so the count goes from 2 to 3.
    QCOMPARE(pages.count(), 3);
    QCOMPARE(view(2)->calls(), QStringList{"Navigate https://third.example/"});
}

QTEST_GUILESS_MAIN(TestDropRules)
#include "tst_droprules.moc"
