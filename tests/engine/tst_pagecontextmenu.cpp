/*
 * Checks that the menu widget built from a PageMenuContext matches the separate plan that
 * pageMenuPlan makes from the same context. The widget must have one action per plan entry in the
 * same order, with separators in the same places, and each action's object name, caption in the
 * given language and enabled state must match. Every enabled action is then triggered, and the
 * chosen signal must report the same items in the same order. Last, the menu is popped up and
 * closed, and the test waits until it has deleted itself.
 */
#include "engine/pagecontextmenu.h"
#include "engine/viewtexts.h"

#include <QAction>
#include <QMap>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

// Registers the enum so the QSignalSpy arguments can be read back below with value<Item>().
Q_DECLARE_METATYPE(PageMenuItem)

namespace {

using Item = PageMenuItem;

// The names the language tables and the tests find the items by.
const QMap<Item, QString> &names()
{
    // Built once on first call. Separator has no name here, so value() would give an empty string
    // for it; the loop below skips separators before looking names up.
    static const QMap<Item, QString> table = {{Item::OpenLinkInNewPage, "menuopenlink"},
                                              {Item::SendMail, "menusendmail"},
                                              {Item::CopyLink, "menucopylink"},
                                              {Item::SaveImage, "menusaveimage"},
                                              {Item::Cut, "menucut"},
                                              {Item::Copy, "menucopy"},
                                              {Item::Paste, "menupaste"},
                                              {Item::Back, "menuback"},
                                              {Item::Forward, "menuforward"},
                                              {Item::Reload, "menureload"}};
    return table;
}

} // namespace

class TestPageContextMenu : public QObject
{
    Q_OBJECT
private slots:
    void followsThePlan_data();
    void followsThePlan();
};

void TestPageContextMenu::followsThePlan_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("image");
    QTest::addColumn<bool>("editable");
    QTest::addColumn<bool>("history"); // back and forward possible
    QTest::addColumn<int>("language");

    QTest::newRow("link on an image in an edited page, English")
        << "http://a.example/"
        << "http://a.example/p.png" << true << true << 0;
    QTest::newRow("link on an image in an edited page, Chinese")
        << "http://a.example/"
        << "http://a.example/p.png" << true << true << 1;
    QTest::newRow("mail link without history") << "mailto:ann@example.org"
                                               << "" << false << false << 0;
    QTest::newRow("the page itself") << ""
                                     << "" << false << false << 1;
}

void TestPageContextMenu::followsThePlan()
{
    QFETCH(QString, link);
    QFETCH(QString, image);
    QFETCH(bool, editable);
    QFETCH(bool, history);
    QFETCH(int, language);
    PageMenuContext context;
    context.linkUrl = QUrl(link);
    context.imageUrl = QUrl(image);
    context.editable = editable;
    // The selection follows editable, so the edited-page rows also have text selected and the
    // non-edited rows have none.
    context.hasSelection = editable;
    context.canGoBack = history;
    context.canGoForward = history;

    QWidget owner;
    // The QPointer lets the test see the menu delete itself after close. If it never does, it is
    // still destroyed with owner when the test returns.
    QPointer<PageContextMenu> menu = new PageContextMenu(context, language, &owner);
    QCOMPARE(menu->objectName(), QStringLiteral("pagecontextmenu"));
    QSignalSpy chosen(menu.data(), &PageContextMenu::chosen);
    // The plan gives the expected order; the size check just below keeps the at() calls in the
    // loop in range.
    const QList<PageMenuEntry> plan = pageMenuPlan(context);
    const QList<QAction *> actions = menu->actions();
    QCOMPARE(actions.size(), plan.size());
    QList<Item> triggered;
    for (qsizetype i = 0; i < plan.size(); ++i) {
        const PageMenuEntry &entry = plan.at(i);
        QAction *action = actions.at(i);
        QCOMPARE(action->isSeparator(), entry.item == Item::Separator);
        if (entry.item == Item::Separator)
            continue;
        QCOMPARE(action->objectName(), names().value(entry.item));
        QCOMPARE(PageContextMenu::itemName(entry.item), names().value(entry.item));
        QCOMPARE(action->text(), ViewTexts::menuCaption(language, entry.item));
        QCOMPARE(action->isEnabled(), entry.enabled);
        if (entry.enabled) {
            // The spy is read straight after the loop, with no waiting, so each enabled action
            // must emit chosen before trigger returns.
            action->trigger();
            triggered << entry.item;
        }
    }
    // Stops a row from passing with nothing triggered. For example, the bare-page row still has
    // Reload enabled even though Back and Forward are disabled.
    QVERIFY(!triggered.isEmpty());
    QCOMPARE(chosen.size(), triggered.size());
    for (qsizetype i = 0; i < triggered.size(); ++i)
        QCOMPARE(chosen.at(i).at(0).value<Item>(), triggered.at(i));

    // Closed, the menu goes.
    menu->popup(QPoint(0, 0));
    menu->close();
    // QTRY_VERIFY keeps the event loop running until the pointer clears, so a deferred deletion
    // after close is enough.
    QTRY_VERIFY(menu.isNull());
}

QTEST_MAIN(TestPageContextMenu)
#include "tst_pagecontextmenu.moc"
