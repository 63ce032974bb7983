/*
 * Table-driven checks of rules that need no widgets: zoom steps, recognising mail links, which
 * items the page menu offers for a context, and how many pop-ups a page may open over time. The
 * plan helper turns a compact word string into the expected PageMenuEntry list. The
 * QTest::toString specialisation prints such lists as item numbers, with "-" after disabled ones,
 * so a failed QCOMPARE shows both sides readably.
 */
#include "base/maillinks.h"
#include "engine/pagemenuplan.h"
#include "engine/popupallowance.h"
#include "engine/zoomsteps.h"

#include <QTest>

using Item = PageMenuItem;
// Registration lets a whole expected plan sit in a data column of menu_data.
Q_DECLARE_METATYPE(QList<PageMenuEntry>)

namespace {

// A plan written compactly: "Open Copy | Back Forward- Reload"; "-" marks a disabled item.
QList<PageMenuEntry> plan(const QString &text)
{
    // A word missing from this table makes value() return a value-initialised Item, so expected
    // plans must use exactly these spellings.
    static const QHash<QString, Item> names = {{"Open", Item::OpenLinkInNewPage},
                                               {"Mail", Item::SendMail},
                                               {"CopyLink", Item::CopyLink},
                                               {"SaveImage", Item::SaveImage},
                                               {"Cut", Item::Cut},
                                               {"Copy", Item::Copy},
                                               {"Paste", Item::Paste},
                                               {"Back", Item::Back},
                                               {"Forward", Item::Forward},
                                               {"Reload", Item::Reload},
                                               {"|", Item::Separator}};
    QList<PageMenuEntry> entries;
    // The word is taken by value so it can be chopped. For example, "Forward-" is marked disabled,
    // chopped to "Forward" and becomes {Forward, false}. Extra spaces are dropped by
    // SkipEmptyParts.
    for (QString word : text.split(' ', Qt::SkipEmptyParts)) {
        const bool disabled = word.endsWith('-');
        if (disabled)
            word.chop(1);
        entries.append({names.value(word), !disabled});
    }
    return entries;
}

} // namespace

namespace QTest {
// QCOMPARE calls this for both lists when they differ. QTest frees the returned buffer with
// delete[], which is why it is copied with qstrdup.
template <> char *toString(const QList<PageMenuEntry> &entries)
{
    QStringList words;
    for (const PageMenuEntry &e : entries)
        words << QString::number(int(e.item)) + (e.enabled ? "" : "-");
    return qstrdup(qPrintable(words.join(' ')));
}
} // namespace QTest

class TestPageRules : public QObject
{
    Q_OBJECT
private slots:
    void zoom_data();
    void zoom();
    void mailAddresses_data();
    void mailAddresses();
    void menu_data();
    void menu();
    void popupAllowance_data();
    void popupAllowance();
};

void TestPageRules::zoom_data()
{
    QTest::addColumn<qreal>("current");
    QTest::addColumn<qreal>("in");
    QTest::addColumn<qreal>("out");

    QTest::newRow("normal") << 1.0 << 1.1 << 0.9;
    // 1.2 lies between the levels 1.1 and 1.25, so zooming in goes to the next level above and
    // zooming out to the next level below.
    QTest::newRow("between levels") << 1.2 << 1.25 << 1.1;
    // 1.2499 counts as the 1.25 level itself, so zooming in skips to 1.5 rather than landing on
    // 1.25 again.
    QTest::newRow("engine rounding of a level") << 1.2499 << 1.5 << 1.1;
    QTest::newRow("largest stays") << 5.0 << 5.0 << 4.0;
    QTest::newRow("smallest stays") << 0.25 << 0.33 << 0.25;
    // A level above the largest clamps to 5.0 both ways, and one below the smallest clamps to 0.25
    // both ways.
    QTest::newRow("beyond the largest") << 7.0 << 5.0 << 5.0;
    QTest::newRow("below the smallest") << 0.1 << 0.25 << 0.25;
}

void TestPageRules::zoom()
{
    QFETCH(qreal, current);
    QFETCH(qreal, in);
    QFETCH(qreal, out);
    QCOMPARE(ZoomSteps::zoomIn(current), in);
    QCOMPARE(ZoomSteps::zoomOut(current), out);
}

void TestPageRules::mailAddresses_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("mail");

    // The scheme is matched case-insensitively, and a query after the address does not matter.
    QTest::newRow("mail address") << "mailto:someone@example.com" << true;
    QTest::newRow("upper case scheme") << "MAILTO:someone@example.com" << true;
    QTest::newRow("with subject") << "mailto:a@b.example?subject=Hi%20there" << true;
    // Only the scheme counts: a host named mailto is a web page, and a bare "mailto" has no scheme
    // at all.
    QTest::newRow("web page on a mail host") << "http://mailto.example/" << false;
    QTest::newRow("word without scheme") << "mailto" << false;
}

void TestPageRules::mailAddresses()
{
    QFETCH(QString, url);
    QFETCH(bool, mail);
    QCOMPARE(isMailAddress(QUrl(url)), mail);
}

void TestPageRules::menu_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("image");
    QTest::addColumn<bool>("editable");
    QTest::addColumn<bool>("selection");
    QTest::addColumn<bool>("back");
    QTest::addColumn<bool>("forward");
    QTest::addColumn<QList<PageMenuEntry>>("expected");

    // Groups appear in the order link, image, edit or copy, then history, with "|" between groups
    // that are present. Back, Forward and Reload are always listed, and Reload is always enabled.
    QTest::newRow("plain page") << ""
                                << "" << false << false << false << false
                                << plan("Back- Forward- Reload");
    QTest::newRow("history both ways")
        << ""
        << "" << false << false << true << true << plan("Back Forward Reload");
    QTest::newRow("web link") << "https://a.example/"
                              << "" << false << false << true << false
                              << plan("Open CopyLink | Back Forward- Reload");
    // A mailto link swaps Open for Mail but can still be copied.
    QTest::newRow("mail link goes to the mail program")
        << "mailto:a@b.example"
        << "" << false << false << false << false << plan("Mail CopyLink | Back- Forward- Reload");
    // A javascript link adds no link items and no separator.
    QTest::newRow("script link offers nothing of its own")
        << "javascript:void(0)"
        << "" << false << false << false << false << plan("Back- Forward- Reload");
    QTest::newRow("other scheme only copied")
        << "tel:+123"
        << "" << false << false << false << false << plan("CopyLink | Back- Forward- Reload");
    QTest::newRow("image") << ""
                           << "https://a.example/p.png" << false << false << false << false
                           << plan("SaveImage | Back- Forward- Reload");
    QTest::newRow("image inside a link")
        << "https://a.example/"
        << "https://a.example/p.png" << false << false << false << false
        << plan("Open CopyLink | SaveImage | Back- Forward- Reload");
    QTest::newRow("selected text")
        << ""
        << "" << false << true << false << false << plan("Copy | Back- Forward- Reload");
    // Paste stays enabled in an edit field even with nothing selected; only Cut and Copy need a
    // selection.
    QTest::newRow("edit field without selection")
        << ""
        << "" << true << false << false << false
        << plan("Cut- Copy- Paste | Back- Forward- Reload");
    QTest::newRow("edit field with selection")
        << ""
        << "" << true << true << false << false << plan("Cut Copy Paste | Back- Forward- Reload");
}

void TestPageRules::menu()
{
    QFETCH(QString, link);
    QFETCH(QString, image);
    PageMenuContext context;
    context.linkUrl = QUrl(link);
    context.imageUrl = QUrl(image);
    QFETCH(bool, editable);
    QFETCH(bool, selection);
    QFETCH(bool, back);
    QFETCH(bool, forward);
    context.editable = editable;
    context.hasSelection = selection;
    context.canGoBack = back;
    context.canGoForward = forward;
    QFETCH(QList<PageMenuEntry>, expected);
    QCOMPARE(pageMenuPlan(context), expected);
}

void TestPageRules::popupAllowance_data()
{
    QTest::addColumn<QList<qint64>>("times"); // ms of each pop-up a page asks for
    QTest::addColumn<QList<bool>>("opened");

    // At most three pop-ups are allowed within a minute.
    QTest::newRow("three at once, the fourth refused")
        << QList<qint64>{0, 1, 2, 3} << QList<bool>{true, true, true, false};
    // Refused requests are not recorded. At 60000 the pop-up opened at 0 has aged out, so one more
    // is allowed even though two were refused at 30 and 40.
    QTest::newRow("a refused one does not count")
        << QList<qint64>{0, 10, 20, 30, 40, 60000} << QList<bool>{true, true, true, false, false, true};
    // A pop-up stops counting exactly 60000 ms after it opened. At 60000 the one from 0 has gone,
    // so it opens. At 60001, 20000, 40000 and 60000 are all still counted, so it is refused.
    QTest::newRow("a minute after the first, one more")
        << QList<qint64>{0, 20000, 40000, 59999, 60000, 60001}
        << QList<bool>{true, true, true, false, true, false};
    QTest::newRow("spread over minutes, all open")
        << QList<qint64>{0, 30000, 60000, 90000, 120000} << QList<bool>{true, true, true, true, true};
}

void TestPageRules::popupAllowance()
{
    QFETCH(QList<qint64>, times);
    QFETCH(QList<bool>, opened);
    // Times are passed in directly, so no clock is read. Each take both decides and, when
    // allowing, records the pop-up.
    PopupAllowance allowance;
    QList<bool> got;
    for (const qint64 at : times)
        got << allowance.take(at);
    QCOMPARE(got, opened);
}

QTEST_GUILESS_MAIN(TestPageRules)
#include "tst_pagerules.moc"
