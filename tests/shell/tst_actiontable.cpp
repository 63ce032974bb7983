/*
 * Checks the program's whole action table, as Assembly::fillTable builds it from every area:
 * complete captions, unique names, parents and repeated commands that exist, one place per row in
 * the menu order, a merge point for rows no order names, key bindings without clashes, and
 * captions that follow the language. The merging cases start from designedTable, the rows
 * MenuOrder places, then add invented rows through NewAreas. They check where unnamed rows land
 * and that the named lists keep their place. KeyTable cases look up single key presses in the same
 * table.
 */
#include "base/actionregistry.h"
#include "base/actiontable.h"
#include "base/language.h"
#include "base/menuorder.h"
#include "base/resources.h"
#include "shell/actionmenus.h"
#include "shell/assembly.h"
#include "shell/keytable.h"

#include <QAction>
#include <QFile>
#include <QHash>
#include <QKeySequence>
#include <QMenu>
#include <QSet>
#include <QTest>

#include <deque>

using Action::Kind;
using Action::Row;

namespace {

// Builds a fresh table on each call, so each case works on its own.
ActionTable programTable()
{
    ActionTable table;
    Assembly::fillTable(table);
    return table;
}

// The program's rows that the menu order names: the designed menus, before any area merges rows
// of its own into them.
ActionTable designedTable()
{
    // Static, so the full table is built once however many cases call this.
    static const ActionTable all = programTable();
    ActionTable table;
    for (const Row *row : all.rows()) {
        // Rows the menu order does not name are left out, so merge cases see the menus as
        // designed, without rows that areas merge in.
        if (MenuOrder::places(row->owner, QString::fromLatin1(row->parent), row->name))
            table.add(std::span<const Row>(row, 1));
    }
    return table;
}

QString where(const Row &row)
{
    // "owner/name" identifies a row in failure messages and in the uniqueness check.
    return Action::ownerName(row.owner) + QLatin1Char('/') + QLatin1String(row.name);
}

// A menu's children as names, "-" for a separator and a named list by its name.
QStringList childNames(const ActionTable &table, Action::Owner owner, const QString &parent)
{
    // Rows come in the order children() builds them, merged rows included.
    QStringList names;
    for (const Row *row : table.children(owner, parent))
        names << (row->kind == Kind::Separator ? QStringLiteral("-")
                                               : QString::fromLatin1(row->name));
    return names;
}

// Rows of areas the program does not have, each name added on its own as an area adds its rows.
struct NewAreas
{
    // Owns the name bytes whose constData() pointers the rows hold, so they stay valid as long as
    // this object.
    QList<QByteArray> names;
    QByteArray parent;
    // A deque, so appending never moves earlier rows; addTo takes the address of each row.
    std::deque<Row> rows;

    NewAreas(Action::Owner owner, const QString &parentName, const QStringList &rowNames)
        : parent(parentName.toLatin1())
    {
        for (const QString &name : rowNames)
            names << name.toLatin1();
        // This loop runs only after names is complete, so no string moves while rows take pointers
        // to it.
        for (const QByteArray &name : std::as_const(names)) {
            // A row with no parent in the main toolbar is a button on the bar itself; everywhere
            // else it is a menu item.
            const bool button = owner == Action::Owner::MainToolbar && parent.isEmpty();
            rows.push_back({.owner = owner, .name = name.constData(), .parent = parent.constData(),
                            .kind = button ? Kind::Button : Kind::Item, .english = "New",
                            .chinese = "新"});
        }
    }
    void addTo(ActionTable &table) const
    {
        // One row per add call, as separate areas would add them, so the new rows keep their call
        // order.
        for (const Row &row : rows)
            table.add(std::span<const Row>(&row, 1));
    }
};

} // namespace

// The rows every area contributes, checked as a whole: what one area adds must fit the others.
class TestActionTable : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { initResources(); }
    void everyRowIsComplete();
    void namesAreUniqueInTheirOwner();
    void parentsAndRepeatsExist();
    void everyRowHasItsPlace();
    void unnamedRowsLandAtTheMergePoint_data();
    void unnamedRowsLandAtTheMergePoint();
    void namedListsKeepTheirPlace_data();
    void namedListsKeepTheirPlace();
    void everyKeyNamesAnAction();
    void noKeyIsClaimedTwice();
    void keys_data();
    void keys();
    void captionsFollowTheLanguage();
};

// Separators carry only their place, so they are skipped.
void TestActionTable::everyRowIsComplete()
{
    const ActionTable table = programTable();
    // Only a lower bound, to catch an empty or half-filled table.
    QVERIFY(table.rows().size() > 50);
    for (const Row *row : table.rows()) {
        if (row->kind == Kind::Separator)
            continue;
        QVERIFY2(*row->name, qPrintable(where(*row)));
        QVERIFY2(*row->english && *row->chinese, qPrintable(where(*row) + " lacks a caption"));
        // Tooltips are optional, but one given in one language must also be given in the other.
        QVERIFY2(bool(*row->tipEnglish) == bool(*row->tipChinese),
                 qPrintable(where(*row) + " has a tooltip in one language only"));
        const QString keys = QString::fromLatin1(row->key);
        for (const QKeySequence &key : QKeySequence::listFromString(keys)) {
            // Each comma-separated key must parse to exactly one key press; an empty key field
            // passes through the isEmpty test.
            QVERIFY2(keys.isEmpty() || key.count() == 1,
                     qPrintable(where(*row) + " has a key that does not parse"));
        }
        // windowKey asks for a window-wide binding, which needs the row to name a key.
        QVERIFY2(!row->windowKey || *row->key,
                 qPrintable(where(*row) + " claims a key it does not name"));
        // An icon named x must exist as the resource :/icons/x.svg.
        if (*row->icon)
            QVERIFY2(QFile::exists(QStringLiteral(":/icons/%1.svg").arg(QLatin1String(row->icon))),
                     qPrintable(where(*row) + " names a missing picture"));
    }
}

void TestActionTable::namesAreUniqueInTheirOwner()
{
    const ActionTable table = programTable();
    QSet<QString> seen;
    for (const Row *row : table.rows()) {
        if (row->kind == Kind::Separator)
            continue;
        // Names only have to be unique within one owner: the same name under two owners gives two
        // different where() strings.
        QVERIFY2(!seen.contains(where(*row)), qPrintable(where(*row) + " is there twice"));
        seen.insert(where(*row));
    }
}

void TestActionTable::parentsAndRepeatsExist()
{
    const ActionTable table = programTable();
    // Built from the same table, so every non-separator row can be checked to have an action.
    const ActionRegistry actions(table);
    for (const Row *row : table.rows()) {
        if (*row->parent) {
            const Row *parent = table.find(row->owner, QString::fromLatin1(row->parent));
            QVERIFY2(parent, qPrintable(where(*row) + " sits in a parent that does not exist"));
            // A parent must be a row that opens a menu: a sub-menu or a drop-down button.
            QVERIFY2(parent->kind == Kind::SubMenu || parent->kind == Kind::DropDownButton,
                     qPrintable(where(*row) + " sits in a row that opens no menu"));
        } else if (row->owner == Action::Owner::MenuBar) {
            // A row at the top of the menu bar must be a sub-menu.
            QVERIFY2(row->kind == Kind::SubMenu, qPrintable(where(*row) + " is not in a menu"));
        }
        if (*row->triggers) {
            const Row *target = table.find(Action::Owner::MenuBar, QString::fromLatin1(row->triggers));
            QVERIFY2(target, qPrintable(where(*row) + " repeats a command that is not in the menus"));
            // A repeat names a menu-bar command. A repeat of a repeat is refused, so one lookup
            // reaches the real command.
            QVERIFY2(!*target->triggers, qPrintable(where(*row) + " repeats a repeat"));
        }
        if (row->kind != Kind::Separator)
            QVERIFY(actions.action(row->owner, QString::fromLatin1(row->name)));
    }
}

void TestActionTable::everyRowHasItsPlace()
{
    const ActionTable table = programTable();
    // Every row of a menu or a bar is built once in its menu, named there or merged.
    for (const Row *row : table.rows()) {
        if (row->owner == Action::Owner::Window)
            continue;
        // The row must appear exactly once among its parent's built children: not dropped, and not
        // duplicated by being both named and merged. Rows owned by Window are not checked.
        QVERIFY2(table.children(row->owner, QString::fromLatin1(row->parent)).count(row) == 1,
                 qPrintable(where(*row) + " is not built once in \"" + QLatin1String(row->parent)
                            + "\""));
    }
    // Every list has its merge point, and its other places are the named lists.
    const QList<QByteArray> namedLists{MenuOrder::FavoritesList, MenuOrder::ToolsList,
                                       MenuOrder::WindowList, MenuOrder::ClosedList};
    for (const MenuOrder::Menu &menu : MenuOrder::menus()) {
        int mergePoints = 0;
        for (const char *name : menu.names) {
            if (MenuOrder::isMergePoint(name))
                ++mergePoints;
            else if (MenuOrder::isPlace(name))
                QVERIFY2(namedLists.contains(name), name);
        }
        // Each ordered menu has exactly one merge point, where rows the order does not name are
        // put. Every other place must be one of the four named lists.
        QVERIFY2(mergePoints == 1, qPrintable(Action::ownerName(menu.owner) + QLatin1Char('/')
                                              + QLatin1String(menu.parent) + " has no merge point"));
    }
    // And every place names a row of the program, in the menu it heads.
    for (const MenuOrder::Menu &menu : MenuOrder::menus()) {
        // A menu order for a sub-menu must name an existing parent row.
        if (*menu.parent)
            QVERIFY2(table.find(menu.owner, QString::fromLatin1(menu.parent)), menu.parent);
        for (const char *name : menu.names) {
            if (MenuOrder::isSeparator(name) || MenuOrder::isPlace(name))
                continue;
            const Row *row = table.find(menu.owner, QString::fromLatin1(name));
            // The named row must exist under that owner with that menu as its parent; qstrcmp
            // compares the two C strings.
            QVERIFY2(row && qstrcmp(row->parent, menu.parent) == 0,
                     qPrintable(QString::fromLatin1(name) + " is placed where no such row is"));
        }
    }
}

// tail holds the last children of the menu after the new rows are added. Unnamed rows land at the
// merge point, set apart by separators where the menu has them, and a menu with nothing added
// shows no empty group.
void TestActionTable::unnamedRowsLandAtTheMergePoint_data()
{
    QTest::addColumn<int>("owner");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QStringList>("added");
    QTest::addColumn<QStringList>("tail");

    const int menuBar = int(Action::Owner::MenuBar);
    // Worked example: adding zzOne ends File with promnu, -, zzOne, -, exitmnu. Without new rows
    // (a row below), only one separator stays before exitmnu.
    QTest::newRow("File: before Exit, set apart")
        << menuBar << "FileMnu" << QStringList{"zzOne"}
        << QStringList{"promnu", "-", "zzOne", "-", "exitmnu"};
    // The new rows appear in the order they were added, not sorted: zzTwo before zzOne.
    QTest::newRow("File: two areas in the order they were added")
        << menuBar << "FileMnu" << QStringList{"zzTwo", "zzOne"}
        << QStringList{"promnu", "-", "zzTwo", "zzOne", "-", "exitmnu"};
    QTest::newRow("File without new rows has one separator before Exit")
        << menuBar << "FileMnu" << QStringList{} << QStringList{"fileSLink", "promnu", "-", "exitmnu"};
    QTest::newRow("Edit: at the end, after a separator")
        << menuBar << "EditMnu" << QStringList{"zzOne"} << QStringList{"-", "editfind", "-", "zzOne"};
    QTest::newRow("Edit without new rows ends with its last row")
        << menuBar << "EditMnu" << QStringList{} << QStringList{"editallsel", "-", "editfind"};
    QTest::newRow("Favorites: before the folders and links")
        << menuBar << "AmassMnu" << QStringList{"zzOne"}
        << QStringList{"favCol", "-", "zzOne", "-", "@favorites"};
    QTest::newRow("Favorites without new rows: one separator before the links")
        << menuBar << "AmassMnu" << QStringList{} << QStringList{"favexp", "favCol", "-", "@favorites"};
    // @closed marks where the named list sits; a new row goes after it, past a separator.
    QTest::newRow("Recently Closed: after the closed pages")
        << menuBar << "winclosed" << QStringList{"zzOne"} << QStringList{"@closed", "-", "zzOne"};
    // A sub-menu that no menu order names keeps its rows in table order.
    QTest::newRow("a new area's own sub-menu in table order")
        << menuBar << "zzMenu" << QStringList{"zzB", "zzA"} << QStringList{"zzB", "zzA"};
    QTest::newRow("tray: before Exit")
        << int(Action::Owner::TrayMenu) << "" << QStringList{"zzOne"}
        << QStringList{"about", "-", "zzOne", "-", "exit"};
    // No separator on the bar itself; the new button follows option.
    QTest::newRow("main toolbar: the next button, no separator")
        << int(Action::Owner::MainToolbar) << "" << QStringList{"zzOne"}
        << QStringList{"tools", "option", "zzOne"};
    // In the tools drop-down, new rows go between the setup item and the user's tools list, with a
    // separator on each side.
    QTest::newRow("tools drop-down: before the user's tools")
        << int(Action::Owner::MainToolbar) << "tools" << QStringList{"zzOne"}
        << QStringList{"tools/setup", "-", "zzOne", "-", "@tools"};
}

void TestActionTable::unnamedRowsLandAtTheMergePoint()
{
    QFETCH(int, owner);
    QFETCH(QString, parent);
    QFETCH(QStringList, added);
    QFETCH(QStringList, tail);

    ActionTable table = designedTable();
    const NewAreas areas(Action::Owner(owner), parent, added);
    areas.addTo(table);
    const QStringList names = childNames(table, Action::Owner(owner), parent);
    // Checked first so that, if the menu is too short, the failure lists its names instead of
    // comparing a wrong slice.
    QVERIFY2(names.size() >= tail.size(), qPrintable(names.join(u' ')));
    QCOMPARE(names.mid(names.size() - tail.size()), tail);
}

// texts is the finished menu in English. The added row zzOne shows as New, and page 1 and page 2
// are inserted at the named list's place.
void TestActionTable::namedListsKeepTheirPlace_data()
{
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QString>("place");
    QTest::addColumn<QStringList>("texts");

    // A new row after the list, and one before it; the list's items stay where it is written.
    QTest::newRow("Recently Closed, a row after the list")
        << "winclosed" << QString::fromLatin1(MenuOrder::ClosedList)
        << QStringList{"page 1", "page 2", "-", "New"};
    QTest::newRow("Window menu, a row before the list")
        << "WinMnu" << QString::fromLatin1(MenuOrder::WindowList)
        << QStringList{"&Reopen Closed Page", "Recently &Closed", "-", "New", "-", "page 1",
                       "page 2"};
    QTest::newRow("tools, a row before the list")
        << "toolstools" << QString::fromLatin1(MenuOrder::ToolsList)
        << QStringList{"Tools &Custom...", "-", "New", "-", "page 1", "page 2"};
}

void TestActionTable::namedListsKeepTheirPlace()
{
    QFETCH(QString, parent);
    QFETCH(QString, place);
    QFETCH(QStringList, texts);

    ActionTable table = designedTable();
    const NewAreas areas(Action::Owner::MenuBar, parent, {QStringLiteral("zzOne")});
    areas.addTo(table);
    ActionRegistry actions(table);
    // English captions, so the expected texts are fixed.
    actions.retranslate(Language::English);
    QMenu menu;
    ActionMenus::fillMenu(&menu, actions, Action::Owner::MenuBar, parent);
    // The items are added one by one, as the areas fill their lists.
    const QByteArray placeName = place.toLatin1();
    for (const QString &text : {QStringLiteral("page 1"), QStringLiteral("page 2")}) {
        auto *item = new QAction(text, &menu);
        // placeEnd gives the action to insert before, so each item goes after those already in the
        // list: page 1, then page 2.
        menu.insertAction(MenuOrder::placeEnd(&menu, placeName.constData()), item);
    }
    QStringList shown;
    for (const QAction *item : menu.actions())
        shown << (item->isSeparator() ? QStringLiteral("-") : item->text());
    QCOMPARE(shown, texts);
}

void TestActionTable::everyKeyNamesAnAction()
{
    const ActionTable table = programTable();
    const ActionRegistry actions(table);
    const KeyTable keys(table);
    // The bindings must not be empty, and each binding must name an action the registry has.
    QVERIFY(!keys.bindings().isEmpty());
    for (const KeyTable::Binding &binding : keys.bindings())
        QVERIFY2(actions.action(binding.action), qPrintable(binding.action));
}

void TestActionTable::noKeyIsClaimedTwice()
{
    const ActionTable table = programTable();
    // Maps each key press to the row that took it first, so a clash message names both rows.
    QHash<int, QString> owners;
    for (const Row *row : table.rows()) {
        const QString keys = QString::fromLatin1(row->key);
        for (const QKeySequence &key : QKeySequence::listFromString(keys)) {
            // Skips empty sequences, such as those from a row without a key.
            if (key.isEmpty())
                continue;
            const QString name = where(*row);
            // Only the first key press is compared; everyRowIsComplete checks that each sequence
            // has exactly one.
            const int combined = key[0].toCombined();
            QVERIFY2(!owners.contains(combined),
                     qPrintable(key.toString() + " belongs to " + owners.value(combined) + " and "
                                + name));
            owners.insert(combined, name);
        }
    }
}

void TestActionTable::keys_data()
{
    // action is the name actionFor gives for one key press with those modifiers. An empty string
    // means no window-wide action, so the key stays with the page.
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("action");

    const int ctrl = Qt::ControlModifier;
    QTest::newRow("F11") << int(Qt::Key_F11) << 0 << "viewFull";
    // F11 matches whatever modifiers are held.
    QTest::newRow("F11 with any modifier") << int(Qt::Key_F11) << int(Qt::ShiftModifier | Qt::AltModifier) << "viewFull";
    QTest::newRow("Ctrl+Tab") << int(Qt::Key_Tab) << ctrl << "viewNext";
    QTest::newRow("Ctrl+Down") << int(Qt::Key_Down) << ctrl << "viewNext";
    QTest::newRow("Ctrl+Up") << int(Qt::Key_Up) << ctrl << "viewPre";
    // For other keys the modifiers must match exactly, so adding Shift to Ctrl+Up finds nothing.
    QTest::newRow("Ctrl+Shift+Up is not Ctrl") << int(Qt::Key_Up) << int(ctrl | Qt::ShiftModifier) << "";
    QTest::newRow("Ctrl+`") << int(Qt::Key_QuoteLeft) << ctrl << "viewList";
    QTest::newRow("Alt+Home") << int(Qt::Key_Home) << int(Qt::AltModifier) << "viewhome";
    QTest::newRow("Home alone belongs to the page") << int(Qt::Key_Home) << 0 << "";
    QTest::newRow("Ctrl+I") << int(Qt::Key_I) << ctrl << "closeWindow";
    QTest::newRow("Ctrl+Y") << int(Qt::Key_Y) << ctrl << "viewdrop";
    // A bracketed parameter is part of the action name that actionFor gives.
    QTest::newRow("Ctrl+Shift+G") << int(Qt::Key_G) << int(ctrl | Qt::ShiftModifier) << "LangSel(1)";
    QTest::newRow("Ctrl+Shift+E") << int(Qt::Key_E) << int(ctrl | Qt::ShiftModifier) << "LangSel(0)";
    QTest::newRow("Ctrl+W") << int(Qt::Key_W) << ctrl << "closemnu";
    QTest::newRow("Ctrl+U") << int(Qt::Key_U) << ctrl << "clsallmnu";
    QTest::newRow("F5") << int(Qt::Key_F5) << 0 << "viewref";
    QTest::newRow("F6") << int(Qt::Key_F6) << 0 << "viewrefall";
    QTest::newRow("F7") << int(Qt::Key_F7) << 0 << "viewstop";
    QTest::newRow("F8") << int(Qt::Key_F8) << 0 << "viewstopall";
    QTest::newRow("Alt+Left") << int(Qt::Key_Left) << int(Qt::AltModifier) << "viewback";
    QTest::newRow("Alt+Right") << int(Qt::Key_Right) << int(Qt::AltModifier) << "viewforward";
    // The explorer bars and the adding commands, also while a field has the keyboard.
    QTest::newRow("Ctrl+E") << int(Qt::Key_E) << ctrl << "viewbar(1)";
    QTest::newRow("Ctrl+R") << int(Qt::Key_R) << ctrl << "viewbar(2)";
    QTest::newRow("Ctrl+M") << int(Qt::Key_M) << ctrl << "viewbar(3)";
    QTest::newRow("Ctrl+T") << int(Qt::Key_T) << ctrl << "viewbar(4)";
    QTest::newRow("Ctrl+H") << int(Qt::Key_H) << ctrl << "viewbar(5)";
    QTest::newRow("Ctrl+K") << int(Qt::Key_K) << ctrl << "filefav";
    QTest::newRow("Ctrl+D") << int(Qt::Key_D) << ctrl << "favadd";
    QTest::newRow("Ctrl+B") << int(Qt::Key_B) << ctrl << "favmng";
    QTest::newRow("F3") << int(Qt::Key_F3) << 0 << "editfind";
    QTest::newRow("Ctrl+G") << int(Qt::Key_G) << ctrl << "viewcollpanel";
    QTest::newRow("Ctrl+J") << int(Qt::Key_J) << ctrl << "editcoll";
    QTest::newRow("F12") << int(Qt::Key_F12) << 0 << "toolsIPList";
    // The keypad flag is dropped before matching, so Ctrl with the keypad Up arrow acts like
    // Ctrl+Up.
    QTest::newRow("keypad flag is ignored") << int(Qt::Key_Up) << int(ctrl | Qt::KeypadModifier) << "viewPre";
    QTest::newRow("plain letters belong to the page") << int(Qt::Key_W) << 0 << "";
    // Ctrl+L belongs to a menu item only, so the window-wide lookup does not answer for it.
    QTest::newRow("a menu's own shortcut is not the window's") << int(Qt::Key_L) << ctrl << "";
}

void TestActionTable::keys()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, action);
    // KeyTable is built directly from a fresh program table.
    const KeyTable keys(programTable());
    QCOMPARE(keys.actionFor(key, Qt::KeyboardModifiers(modifiers)), action);
}

void TestActionTable::captionsFollowTheLanguage()
{
    const ActionTable table = programTable();
    ActionRegistry actions(table);
    for (int language : {Language::English, Language::Chinese}) {
        actions.retranslate(language);
        for (const Row *row : table.rows()) {
            if (row->kind == Kind::Separator)
                continue;
            QAction *item = actions.action(row->owner, QString::fromLatin1(row->name));
            // Each caption, and any tooltip, must equal what Language::pick takes from the row's
            // two texts for the current language.
            QCOMPARE(item->text(), Language::pick(language, row->english, row->chinese));
            if (*row->tipEnglish)
                QCOMPARE(item->toolTip(), Language::pick(language, row->tipEnglish, row->tipChinese));
        }
    }
    // Another value shows the Chinese captions.
    actions.retranslate(Language::English);
    // Coming from English, the Chinese caption can only come from the value 7, not from the
    // Chinese pass above.
    actions.retranslate(7);
    QCOMPARE(actions.action(QStringLiteral("exitmnu"))->text(), QStringLiteral("退出(&X)"));
}

QTEST_MAIN(TestActionTable)
#include "tst_actiontable.moc"
