/*
 * Checks that text arriving from outside, such as page titles, addresses, status messages and
 * bookmark names, reaches the screen exactly as written in each place the program displays it. A
 * data-driven Qt test crosses eight display places with six markup-like strings. Each row builds
 * fresh settings, language and a page set over a fake view factory, then drives one place and
 * compares what it shows. The rendered helper turns a label or tooltip string into what a user
 * would see, so any markup that gets interpreted makes the comparison fail. Message boxes are read
 * by a zero-delay timer that fires while the modal box is open.
 */
#include "base/language.h"
#include "base/plaintext.h"
#include "base/settingsstore.h"
#include "bookmarks/bookmarkstore.h"
#include "bookmarks/bookmarktree.h"
#include "bookmarks/newclassdialog.h"
#include "fakebrowserview.h"
#include "fakeprompter.h"
#include "pages/pageevents.h"
#include "pages/pageset.h"
#include "pages/tabrow.h"
#include "shell/messageboxprompter.h"
#include "shell/statusbar.h"
#include "testenv.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QTreeWidget>

namespace {

// What a label or tooltip given this text puts on the screen: markup is rendered, anything else
// shown as written.
QString rendered(const QString &text, Qt::TextFormat format = Qt::AutoText)
{
    // Text counts as rich when the format says RichText, or when it is AutoText and Qt's guess
    // finds markup; for example "<b>x</b>" under AutoText renders as "x" and no longer matches the
    // input.
    const bool rich = format == Qt::RichText || (format == Qt::AutoText && Qt::mightBeRichText(text));
    // Plain text is shown as written, apart from CRLF becoming LF, so two-line tooltips can be
    // compared against a single '\n'.
    if (!rich)
        return QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n"));
    QTextDocument document;
    document.setHtml(text);
    // Line separators left in the document's plain text become '\n' so multi-line output compares
    // like plain text.
    return document.toPlainText().replace(QChar::LineSeparator, QLatin1Char('\n'));
}

QString rendered(const QLabel *label)
{
    // A missing label, for example a findChild miss, yields a marker that matches no test string,
    // so the comparison fails with a readable value.
    return label ? rendered(label->text(), label->textFormat()) : QStringLiteral("<no label>");
}

// What a message box showed, read while it was open.
struct ShownBox
{
    // The box text as rendered, or "<no box>" when no modal message box was active.
    QString text;
    // "no" when the default button has NoRole, "other" for any other role, and empty when there is
    // no default button.
    QString defaultButton;
};

} // namespace

// Qt Test runs each private slot; the _data slot supplies the rows.
class TestPlainText : public QObject
{
    Q_OBJECT
private slots:
    void outsideTextShowsAsWritten_data();
    void outsideTextShowsAsWritten();
};

void TestPlainText::outsideTextShowsAsWritten_data()
{
    QTest::addColumn<QString>("place");
    QTest::addColumn<QString>("text");

    // Each string would change if treated as markup: tags, entities, a bare ampersand and escaped
    // brackets.
    const QStringList hostile = {
        QStringLiteral("<img src=/tmp/x>"),
        QStringLiteral("<b>x</b>"),
        QStringLiteral("a & b"),
        QStringLiteral("&amp;"),
        QStringLiteral("<p>one</p><p>two</p>"),
        QStringLiteral("&lt;i&gt;"),
    };
    const QStringList places = {
        QStringLiteral("tab tooltip"),   QStringLiteral("tab caption"),
        QStringLiteral("status text"),   QStringLiteral("panel tooltip"),
        QStringLiteral("question"),      QStringLiteral("message"),
        QStringLiteral("new class"),     QStringLiteral("bookmark tooltip"),
    };
    // 8 places × 6 strings gives 48 rows, each named by its place and text.
    for (const QString &place : places) {
        for (const QString &text : hostile)
            QTest::newRow(qPrintable(place + QLatin1Char(' ') + text)) << place << text;
    }
}

void TestPlainText::outsideTextShowsAsWritten()
{
    QFETCH(QString, place);
    QFETCH(QString, text);

    // A fresh environment per row keeps settings and bookmark files from carrying over between
    // rows.
    TestEnv env;
    SettingsStore settings{env.settingsFile()};
    Language language{settings};
    FakeViewFactory factory;
    PageSet pages{settings, factory};
    PageEvents events{pages};

    if (place.startsWith(QLatin1String("tab "))) {
        TabRow row;
        row.follow(pages);
        auto *view = static_cast<FakeBrowserView *>(
            pages.viewAt(pages.gotopage(PageSet::NewPage, QStringLiteral("http://a/"))));
        // The text also goes into the query, so the location path is checked as well as the title.
        const QString address = QStringLiteral("http://a/?q=") + text;
        view->setLocation(address);
        view->raiseTitle(text);
        // The tooltip is expected to be the title, then the address on a second line; the caption
        // is compared after undoing the && doubling that keeps a lone & from becoming a shortcut
        // marker.
        if (place == QLatin1String("tab tooltip"))
            QCOMPARE(rendered(row.tabToolTip(0)), text + QLatin1Char('\n') + address);
        else
            QCOMPARE(row.tabText(0).replace(QLatin1String("&&"), QLatin1String("&")), text);
    } else if (place == QLatin1String("status text")) {
        QMenu windowMenu;
        StatusBar bar(pages, language, &windowMenu, nullptr);
        pages.showStatusText(text);
        QCOMPARE(rendered(bar.findChild<QLabel *>(QStringLiteral("status"))), text);
    } else if (place == QLatin1String("panel tooltip")) {
        // The status panels fed by the network area (the address service's answer, the name
        // of a connection) and the tree and menu tooltips all go through this.
        QCOMPARE(rendered(plainToolTip(text)), text);
        // Checks that a CRLF inside a tooltip becomes a single line break.
        const QString twoLines = text + QStringLiteral("\r\n") + text;
        QCOMPARE(rendered(plainToolTip(twoLines)), text + QLatin1Char('\n') + text);
    } else if (place == QLatin1String("question") || place == QLatin1String("message")) {
        // The bookmark delete question and the hang-up question carry a bookmark's and a
        // connection's name through here.
        QWidget parent;
        parent.show();
        MessageBoxPrompter prompter(&parent);
        auto shown = std::make_shared<ShownBox>();
        // The timer fires inside the modal box's event loop, after askYesNo or inform has blocked;
        // the shared_ptr lets the lambda write results the test reads afterwards.
        QTimer::singleShot(0, [shown] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box) {
                shown->text = QStringLiteral("<no box>");
                return;
            }
            shown->text = rendered(box->text(), box->textFormat());
            if (QAbstractButton *button = box->defaultButton())
                shown->defaultButton = box->buttonRole(button) == QMessageBox::NoRole
                                           ? QStringLiteral("no")
                                           : QStringLiteral("other");
            // Rejecting closes the box so the call returns; for the question this means "not yes",
            // hence the negated check.
            box->reject();
        });
        if (place == QLatin1String("question")) {
            QVERIFY(!prompter.askYesNo(text));
            // The question must default to the No button.
            QCOMPARE(shown->defaultButton, QStringLiteral("no"));
        } else {
            prompter.inform(text, Prompter::Icon::Warning);
        }
        QCOMPARE(shown->text, text);
    } else if (place == QLatin1String("new class")) {
        FakePrompter prompter;
        NewClassDialog dialog(text, {}, prompter, 0);
        const QString label = rendered(dialog.findChild<QLabel *>(QStringLiteral("Label1")));
        // The dialog's label prefixes the parent class name with "Parent Class: ".
        QCOMPARE(label, QStringLiteral("Parent Class: ") + text);
    } else if (place == QLatin1String("bookmark tooltip")) {
        const QString root = env.appPath() + QStringLiteral("data/web");
        QDir().mkpath(root + QStringLiteral("/News"));
        QFile file(root + QStringLiteral("/News/Daily.txt"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        const QString address = QStringLiteral("http://a/?q=") + text;
        // Writes one bookmark line whose address carries the text, in the store's file format.
        file.write((QStringLiteral("name * ") + address + QStringLiteral(" *  * \r\n")).toUtf8());
        file.close();
        BookmarkStore store{root};
        FakePrompter prompter;
        BookmarkTree tree(store, prompter, 1);
        tree.LoadWeb(store.load());
        // Walks three levels down to the first entry under the first folders.
        QTreeWidgetItem *entry = tree.Tl1()->topLevelItem(0)->child(0)->child(0);
        QVERIFY(entry);
        // Confirms the entry holds the full address before its tooltip is checked.
        QCOMPARE(BookmarkTree::address(entry), address);
        QCOMPARE(rendered(entry->toolTip(0)), address);
    } else {
        QFAIL("unknown place");
    }
}

// QTEST_MAIN creates the QApplication that the widgets need and runs the slots.
QTEST_MAIN(TestPlainText)
#include "tst_plaintext.moc"
