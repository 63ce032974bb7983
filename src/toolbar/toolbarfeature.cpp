/*
 * Builds the main toolbar and wires the View menu's toolbar commands to it. The constructor picks
 * a history source and follows the text settings. bind must run before load or applyText, since it
 * creates the MainToolbar and sets m_actions, which both use; load then applies the stored text
 * switches and hidden positions. Text changes pass through m_text into applyText, customisation
 * through the dialog's customChanged into applyCustom, and both emit layoutChanged so the frame
 * given to attach relayouts. Back and forward get history drop-downs and a middle click that opens
 * the next entry in a new page.
 */
#include "toolbar/toolbarfeature.h"

#include "toolbar/toolbarcommands.h"

#include "base/actionregistry.h"
#include "base/frame.h"
#include "base/language.h"
#include "base/settingsstore.h"
#include "pages/browserview.h"
#include "pages/pageset.h"
#include "window/windowbands.h"
#include "toolbar/toolbarcustomizedialog.h"
#include "toolbar/maintoolbar.h"
#include "toolbar/pagehistory.h"

#include <QAction>
#include <QFontMetrics>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>

namespace {

using Action::Kind;
using Action::Owner;

constexpr Owner Bar = Owner::MainToolbar;

// Rows without an owner are the View > Toolbar entries handled in bind. The Bar rows build
// Toolbar1, and a row with a parent goes into the drop-down of that button key, the key dropDown
// looks it up by.
const Action::Row Rows[] = {
    {.name = "viewtls1", .parent = "viewtls", .kind = Kind::Check, .english = "&Standard Bar", .chinese = "标准工具栏(&S)"},
    {.name = "ViewShowText", .parent = "viewtls", .kind = Kind::Check, .english = "Show &Text", .chinese = "显示工具栏文字(&T)"},
    {.name = "ViewTextRight", .parent = "viewtls", .kind = Kind::Check, .english = "Show Text on &Right", .chinese = "工具栏文字在右侧显示(&R)"},
    {.name = "ViewCustomToolbar", .parent = "viewtls", .english = "Toolbar &Custom...", .chinese = "定制工具栏(&C)..."},

    // Toolbar1's buttons; the menu order gives their positions, separators included.
    {.owner = Bar, .name = "back", .kind = Kind::Button, .english = "Back", .chinese = "后退", .tipEnglish = "Back", .tipChinese = "后退", .icon = "tb-back", .triggers = "viewback"},
    {.owner = Bar, .name = "forward", .kind = Kind::Button, .english = "Forward", .chinese = "前进", .tipEnglish = "Forward", .tipChinese = "前进", .icon = "tb-forward", .triggers = "viewforward"},
    {.owner = Bar, .name = "stop", .kind = Kind::DropDownButton, .english = "Stop", .chinese = "停止", .tipEnglish = "Stop", .tipChinese = "停止", .icon = "tb-stop", .triggers = "viewstop"},
    {.owner = Bar, .name = "refresh", .kind = Kind::DropDownButton, .english = "Refresh", .chinese = "刷新", .tipEnglish = "Refresh", .tipChinese = "刷新", .icon = "tb-refresh", .triggers = "viewref"},
    {.owner = Bar, .name = "home", .kind = Kind::Button, .english = "Home", .chinese = "主页", .tipEnglish = "Homepage", .tipChinese = "主页", .icon = "tb-home", .triggers = "viewhome"},
    {.owner = Bar, .name = "new", .kind = Kind::DropDownButton, .english = "New", .chinese = "新建", .tipEnglish = "New", .tipChinese = "新建", .icon = "tb-new", .triggers = "newpage1"},
    {.owner = Bar, .name = "search", .kind = Kind::CheckButton, .english = "Search", .chinese = "搜索", .tipEnglish = "Search", .tipChinese = "搜索", .icon = "tb-search", .triggers = "viewbar(1)"},
    {.owner = Bar, .name = "fav", .kind = Kind::CheckButton, .english = "Bookmark", .chinese = "书签", .tipEnglish = "Bookmark", .tipChinese = "书签", .icon = "tb-fav", .triggers = "viewbar(2)"},
    {.owner = Bar, .name = "mail", .kind = Kind::CheckButton, .english = "Email", .chinese = "邮件", .tipEnglish = "Email", .tipChinese = "邮件", .icon = "tb-mail", .triggers = "viewbar(3)"},
    {.owner = Bar, .name = ToolbarCommands::FavoritesButton.name, .kind = Kind::CheckButton, .english = "Favorite", .chinese = "收藏", .tipEnglish = "Favorite", .tipChinese = "收藏", .icon = "tb-favie", .triggers = "viewbar(4)"},
    {.owner = Bar, .name = "hist", .kind = Kind::CheckButton, .english = "History", .chinese = "历史", .tipEnglish = "History", .tipChinese = "历史", .icon = "tb-hist", .triggers = "viewbar(5)"},
    {.owner = Bar, .name = "fullscr", .kind = Kind::CheckButton, .english = "Screen", .chinese = "全屏", .tipEnglish = "Full Screen", .tipChinese = "全屏", .icon = "tb-fullscr", .triggers = "viewFull"},
    {.owner = Bar, .name = "print", .kind = Kind::Button, .english = "Print", .chinese = "打印", .tipEnglish = "Print", .tipChinese = "打印", .icon = "tb-print", .triggers = "printmnu"},
    {.owner = Bar, .name = "iplist", .kind = Kind::Button, .english = "IP Query", .chinese = "查IP", .tipEnglish = "IP Assign Query", .tipChinese = "Kestrel", .icon = "tb-iplist", .triggers = "toolsIPList"},
    {.owner = Bar, .name = "tran", .kind = Kind::DropDownButton, .english = "Translate", .chinese = "翻译", .tipEnglish = "English->Chinese(Simplified)", .tipChinese = "英语->中文(简体)", .icon = "tb-tran", .triggers = "tranlist(0)"},
    {.owner = Bar, .name = ToolbarCommands::ToolsButton.name, .kind = Kind::DropDownButton, .english = "Tools", .chinese = "工具", .tipEnglish = "Expanded Tools", .tipChinese = "用户自定制工具", .icon = "tb-tools", .triggers = "softlist(0)"},
    {.owner = Bar, .name = "option", .kind = Kind::Button, .english = "Option", .chinese = "选项", .tipEnglish = "Velaro Option", .tipChinese = "Velaro选项", .icon = "tb-option", .triggers = "tooloption"},

    // The drop-down menus, keyed by button and item.
    {.owner = Bar, .name = "stop/cur", .parent = "stop", .english = "&Current Page", .chinese = "当前页(&C)", .triggers = "viewstop"},
    {.owner = Bar, .name = "stop/all", .parent = "stop", .english = "&All Page", .chinese = "所有页(&A)", .triggers = "viewstopall"},
    {.owner = Bar, .name = "refresh/cur", .parent = "refresh", .english = "&Current Page", .chinese = "当前页(&C)", .triggers = "viewref"},
    {.owner = Bar, .name = "refresh/all", .parent = "refresh", .english = "&All Page", .chinese = "所有页(&A)", .triggers = "viewrefall"},
    {.owner = Bar, .name = "new/curpage", .parent = "new", .english = "&Current Page", .chinese = "当前页(&C)", .triggers = "newpage1"},
    {.owner = Bar, .name = "new/blank", .parent = "new", .english = "&Blank Page", .chinese = "空白页(&B)", .triggers = "newpage2"},
    {.owner = Bar, .name = "new/homepage", .parent = "new", .english = "&Home Page", .chinese = "主页(&H)", .triggers = "newpage3"},
    {.owner = Bar, .name = "new/cliblink", .parent = "new", .english = "Cl&ipboard Link", .chinese = "剪贴板链接(&L)", .triggers = "newpage4"},
    {.owner = Bar, .name = "new/mail", .parent = "new", .english = "E&Mail...", .chinese = "邮件(&M)...", .triggers = "filenewmail"},
    {.owner = Bar, .name = "tran/t0", .parent = "tran", .english = "English->Chinese(Simplified)", .chinese = "英语->中文(简体)", .triggers = "tranlist(0)"},
    {.owner = Bar, .name = "tran/t1", .parent = "tran", .english = "Chinese(Simplified)->English", .chinese = "中文(简体)->英语", .triggers = "tranlist(1)"},
    {.owner = Bar, .name = "tran/t2", .parent = "tran", .english = "Chinese(Simplified)->Chinese(Traditional)", .chinese = "中文(简体)->中文(繁体)", .triggers = "tranlist(2)"},
    {.owner = Bar, .name = "tran/t4", .parent = "tran", .english = "English->Chinese(Traditional)", .chinese = "英语->中文(繁体)", .triggers = "tranlist(4)"},
    {.owner = Bar, .name = "tran/t5", .parent = "tran", .english = "Chinese(Traditional)->English", .chinese = "中文(繁体)->英语", .triggers = "tranlist(5)"},
    {.owner = Bar, .name = "tran/t6", .parent = "tran", .english = "Chinese(Traditional)->Chinese(Simplified)", .chinese = "中文(繁体)->中文(简体)", .triggers = "tranlist(6)"},
    // The tools themselves follow, added from the tools list.
    {.owner = Bar, .name = "tools/setup", .parent = "tools", .english = "Tools &Custom...", .chinese = "工具定制...", .triggers = "softlist(0)"},
};

} // namespace

ToolbarFeature::Inputs ToolbarFeature::Inputs::from(const Ground &ground)
{
    // The window comes from dialogParent and history stays null, so the constructor makes its own
    // WebEnginePageHistory.
    return Inputs{ground.settings, ground.language, ground.bands,
                  ground.pages,    ground.prompter, ground.dialogParent};
}

// m_ownHistory is made only when no history was passed, and m_history binds to whichever exists;
// m_ownHistory is declared before m_history, so it is built before m_history refers to it.
ToolbarFeature::ToolbarFeature(Inputs inputs, QObject *parent)
    : QObject(parent)
    , m_in(inputs)
    , m_ownHistory(m_in.history ? nullptr : std::make_unique<WebEnginePageHistory>())
    , m_history(m_in.history ? *m_in.history : *m_ownHistory)
{
    // The options dialog or the View menu wrote where the text goes.
    m_in.settings.onChange({ToolbarRules::ToolShowText.key(), ToolbarRules::TextRight.key()},
                           this, [this] {
                               // Reread from the store rather than toggled, so values written
                               // elsewhere replace m_text whole.
                               m_text = ToolbarRules::TextState::read(m_in.settings);
                               applyText();
                           });
}

void ToolbarFeature::attach(Frame &frame)
{
    // The connection captures frame by reference, so the frame has to outlive this object's
    // connection; each layoutChanged reruns its layout.
    frame.setBand(Frame::Band::MainToolbar, m_toolbar);
    connect(this, &ToolbarFeature::layoutChanged, this, [&frame] { frame.relayout(); });
}

ToolbarFeature::~ToolbarFeature()
{
    // The window owns the toolbar once it has placed it.
    if (m_toolbar && !m_toolbar->parent())
        delete m_toolbar;
    // m_dialog is a QPointer, so a dialog already deleted on close leaves it null and this delete
    // does nothing.
    delete m_dialog;
}

std::span<const Action::Row> ToolbarFeature::rows()
{
    // Rows is a static array, so the span stays valid for the program's life.
    return Rows;
}

QToolBar *ToolbarFeature::toolbar() const
{
    return m_toolbar;
}

MainToolbar *ToolbarFeature::mainToolbar() const
{
    // The same object as toolbar(), typed for callers that need positions, drop-downs and
    // captions.
    return m_toolbar;
}

ToolbarCustomizeDialog *ToolbarFeature::customDialog() const
{
    return m_dialog;
}

void ToolbarFeature::bind(ActionRegistry &actions)
{
    m_actions = &actions;
    m_toolbar = new MainToolbar(actions, m_in.window);

    WindowBands *bands = &m_in.bands;
    // The switch only flips the band; the checkmark is set by the bands' changed connection below,
    // so it also follows changes made from elsewhere.
    actions.on("viewtls1", [bands] {
        bands->setHidden(WindowBands::Toolbar, !bands->hidden(WindowBands::Toolbar));
    });
    actions.on("ViewShowText", [this] { ViewShowText(); });
    actions.on("ViewTextRight", [this] { ViewTextRight(); });
    actions.on("ViewCustomToolbar", [this] { customise(); });

    connect(bands, &WindowBands::changed, this, [this] {
        m_actions->setChecked("viewtls1", !m_in.bands.hidden(WindowBands::Toolbar));
    });
    // Both language and full screen alter captions or the text's place, so both rerun applyText.
    connect(&m_in.language, &Language::changed, this, &ToolbarFeature::applyText);
    connect(&m_in.pages, &PageSet::fullScreenChanged, this, &ToolbarFeature::applyText);
    // These need m_toolbar and m_actions, hence they come after both are set.
    watchHistoryButton(QStringLiteral("back"), false);
    watchHistoryButton(QStringLiteral("forward"), true);
}

void ToolbarFeature::watchHistoryButton(const QString &key, bool forward)
{
    // Rebuilt on each aboutToShow so the menu matches the current page's history at that moment.
    if (QMenu *menu = m_toolbar->dropDown(key)) {
        connect(menu, &QMenu::aboutToShow, this,
                [this, menu, forward] { fillHistoryMenu(menu, forward); });
    }
    QAction *action = m_actions->action(Bar, key);
    if (QWidget *button = action ? m_toolbar->widgetForAction(action) : nullptr) {
        // The property tells the shared eventFilter which direction this button goes.
        button->setProperty("velaroHistoryForward", forward);
        button->installEventFilter(this);
    }
}

void ToolbarFeature::fillHistoryMenu(QMenu *menu, bool forward)
{
    // Cleared first, so without a current view the menu is empty rather than showing the previous
    // page's entries.
    menu->clear();
    BrowserView *view = m_in.pages.currentView();
    if (!view)
        return;
    // An item can outlive its view: if the page is closed before the item is chosen, the guard is
    // null and nothing happens.
    QPointer<BrowserView> guard(view);
    const QFontMetrics metrics(menu->font());
    for (const PageHistory::Entry &entry : m_history.entries(*view, forward, HistoryMenuLength)) {
        // Titles are the pages' own words, shown as they are: an "&" marks no key.
        QString text = entry.title.trimmed().isEmpty() ? entry.url : entry.title.simplified();
        // Long titles are cut with an ellipsis at about 60 average characters; the ampersands are
        // doubled after cutting, so "R&D" becomes "R&&D" and shows as "R&D".
        text = metrics.elidedText(text, Qt::ElideRight, metrics.averageCharWidth() * 60);
        QAction *item = menu->addAction(text.replace(QLatin1Char('&'), QStringLiteral("&&")));
        item->setStatusTip(entry.url);
        const int offset = entry.offset;
        // The offset is relative to the current entry when the menu was filled.
        connect(item, &QAction::triggered, this, [this, guard, offset] {
            if (guard)
                m_history.go(*guard, offset);
        });
    }
}

void ToolbarFeature::openHistoryInNewPage(bool forward)
{
    BrowserView *view = m_in.pages.currentView();
    if (!view)
        return;
    // A limit of 1 asks only for the nearest entry, the one the button itself would go to.
    const QList<PageHistory::Entry> next = m_history.entries(*view, forward, 1);
    if (!next.isEmpty() && !next.constFirst().url.isEmpty())
        m_in.pages.NavNewPage(next.constFirst().url);
}

bool ToolbarFeature::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    // The press is swallowed too, so the button never acts on a middle click; the page opens only
    // when the release lands inside the button, as a normal click would.
    if ((type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease)
        && static_cast<QMouseEvent *>(event)->button() == Qt::MiddleButton) {
        auto *button = static_cast<QWidget *>(watched);
        if (type == QEvent::MouseButtonRelease
            && button->rect().contains(static_cast<QMouseEvent *>(event)->position().toPoint()))
            openHistoryInNewPage(button->property("velaroHistoryForward").toBool());
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void ToolbarFeature::load()
{
    m_text = ToolbarRules::TextState::read(m_in.settings);
    // Set directly because the changed connection reacts only to later changes.
    m_actions->setChecked("viewtls1", !m_in.bands.hidden(WindowBands::Toolbar));
    applyText();
    applyCustom();
}

void ToolbarFeature::showChecks()
{
    m_actions->setChecked("ViewShowText", m_text.showText);
    m_actions->setChecked("ViewTextRight", m_text.right);
}

void ToolbarFeature::applyText()
{
    // Runs before the toolbar check, so the menu checkmarks follow m_text even before a toolbar
    // exists.
    showChecks();
    if (!m_toolbar)
        return;
    // Example: text shown, right off and the window in full screen: place gives None, so only
    // pictures show.
    m_toolbar->applyText(m_text.place(m_in.pages.fullScreen()), m_in.language.value());
    emit layoutChanged();
}

void ToolbarFeature::applyCustom()
{
    if (!m_toolbar)
        return;
    m_toolbar->applyCustom(m_in.settings.text(ToolbarRules::ToolBarCustom));
    emit layoutChanged();
}

void ToolbarFeature::ViewShowText()
{
    // toggledShowText keeps the text on while right is set, so this toggle cannot turn it off
    // then.
    m_text = m_text.toggledShowText();
    storeText();
    applyText();
}

void ToolbarFeature::ViewTextRight()
{
    m_text = m_text.toggledRight();
    storeText();
    applyText();
}

void ToolbarFeature::storeText()
{
    // Both keys in one save, so that what shows now is what the next start shows, whatever the
    // options dialog stored before.
    auto flag = [](bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); };
    // Stored as "1" or "0", the forms read expects: TextRight nonzero, ToolShowText equal to 1.
    m_in.settings.setTexts({{ToolbarRules::ToolShowText.key(), flag(m_text.showText)},
                            {ToolbarRules::TextRight.key(), flag(m_text.right)}});
}

void ToolbarFeature::customise()
{
    // Only one dialog at a time: a visible one is brought forward instead of building another.
    if (m_dialog && m_dialog->isVisible()) {
        m_dialog->raise();
        m_dialog->activateWindow();
        return;
    }
    // One that was closed may still wait for its deletion.
    delete m_dialog;
    const int language = m_in.language.value();
    QList<ToolbarCustomizeDialog::Entry> entries;
    const ToolbarRules::Positions &positions = m_toolbar->positions();
    // Positions are 1-based, as positionAction and keyAt expect; a separator's row gets the
    // caption list's separator mark.
    for (int position = 1; position <= positions.count(); ++position) {
        const QAction *action = m_toolbar->positionAction(position);
        entries.append({position, positions.keyAt(position),
                        m_toolbar->captionEntry(position, language), action->icon()});
    }
    m_dialog = new ToolbarCustomizeDialog(m_in.settings, m_in.prompter, language, entries, m_in.window);
    // Deleted on close, which nulls m_dialog; a closed dialog not yet deleted is handled by the
    // delete above.
    m_dialog->setAttribute(Qt::WA_DeleteOnClose);
    m_dialog->setWindowModality(Qt::ApplicationModal);
    // Only a stored value triggers applyCustom; Cancel stores nothing, so the toolbar stays as it
    // was.
    connect(m_dialog, &ToolbarCustomizeDialog::customChanged, this, &ToolbarFeature::applyCustom);
    m_dialog->show();
}
