/*
 * Wires the URL filter into the browser. It builds one UrlFilter on the BlackList.ini path given
 * by existingPathAnyCase, hands the filter's switch and lookup to page events and to the address
 * bar's navigator, and binds the Tools and tab menu commands. The switch lives in three places:
 * the filter, the BlackUrl setting and the checked menu item. The menu writes the filter and the
 * setting, a change to the setting sets the filter, and the filter's enabledChanged re-checks the
 * menu. bind must run before load, since load uses the registry that bind stores; startup then
 * reads the list.
 */
#include "filter/filterfeature.h"

#include "filter/filtercommands.h"

#include "address/addressnavigator.h"
#include "address/addressservices.h"
#include "base/actionregistry.h"
#include "base/language.h"
#include "base/prompter.h"
#include "base/settingsstore.h"
#include "filter/blacklisteditor.h"
#include "filter/urlfilter.h"
#include "pages/browserview.h"
#include "pages/pagecommands.h"
#include "pages/pageevents.h"
#include "pages/pageset.h"
#include "platform/filenames.h"

#include <QAction>

namespace {

using Action::Kind;
using Action::Owner;

// The tab menu's row has no key of its own. It runs tooladdblank and only shows F9 in its caption.
const Action::Row Rows[] = {
    {.name = "toolblankused", .parent = "ToolMnu", .kind = Kind::Check, .english = "&Filtrate Url", .chinese = "启用网页过滤功能(&F)"},
    {.name = "tooladdblank", .parent = "ToolMnu", .english = "Add to &Blacklist", .chinese = "加入网页过滤列表(&B)", .key = "F9"},
    {.name = FilterCommands::EditList.name, .parent = "ToolMnu", .english = "&Edit Blacklist", .chinese = "编辑网页过滤列表(&E)", .key = "Ctrl+F9"},
    {.owner = Owner::TabMenu, .name = "rrrrBlack", .english = "Add to Bla&cklist\u3000\u3000F9", .chinese = "加入网页过滤列表(&B)\u3000\u3000F9", .triggers = "tooladdblank"},
};

} // namespace

FilterFeature::FilterFeature(const Ground &ground, QObject *parent)
    : QObject(parent)
    , m_settings(ground.settings)
    , m_language(ground.language)
    , m_prompter(ground.prompter)
    , m_pages(ground.pages)
    , m_events(ground.events)
    , m_address(ground.address)
    , m_commands(std::make_unique<PageCommands>(ground.pages, ground.prompter))
    , m_dialogParent(ground.dialogParent)
    , m_filter(new UrlFilter(existingPathAnyCase(ground.appPath, QStringLiteral("BlackList.ini")),
                             this))
{
    // The filter stops listed addresses in every navigation and in the address bar.
    UrlFilter *filter = m_filter;
    // Both lambdas capture the filter pointer rather than the feature, and the destructor clears
    // them.
    auto on = [filter] { return filter->enabled(); };
    auto blocked = [filter](const QString &address) { return filter->IsBlockedUrl(address); };
    m_events.setFilter(on, blocked);
    m_address.navigator().setFilter(on, blocked);
    // The options dialog wrote the switch.
    ground.settings.onChange({QString::fromLatin1(UrlFilter::BlackUrl.name)}, this,
                             [this] { m_filter->setEnabled(m_settings.flag(UrlFilter::BlackUrl)); });
}

// Both hooks are cleared before the UrlFilter child is destroyed, so neither side can call a
// deleted filter.
FilterFeature::~FilterFeature()
{
    // The pages and the address bar may still see a navigation while the filter goes.
    m_events.setFilter({}, {});
    m_address.navigator().setFilter({}, {});
}

std::span<const Action::Row> FilterFeature::rows()
{
    return Rows;
}

void FilterFeature::bind(ActionRegistry &actions)
{
    m_actions = &actions;
    actions.onToggled("toolblankused", [this](bool on) {
        // setEnabled signals only on a real change. The enabledChanged connection below therefore
        // re-checks an item that is already checked and does not loop.
        m_filter->setEnabled(on);
        m_settings.setFlag10(UrlFilter::BlackUrl, on);
    });
    actions.on("tooladdblank", [this] { addCurrentPage(); });
    actions.on(FilterCommands::EditList.name, [this] { editList(); });
    // This re-checks the menu item when the switch changes from somewhere else, such as a change
    // to the setting.
    connect(m_filter, &UrlFilter::enabledChanged, this,
            [&actions](bool on) { actions.setChecked("toolblankused", on); });
}

void FilterFeature::load()
{
    m_filter->setEnabled(m_settings.flag(UrlFilter::BlackUrl));
    // The filter starts enabled, so a true setting emits no enabledChanged; the menu item is set
    // here directly.
    m_actions->setChecked("toolblankused", m_filter->enabled());
}

void FilterFeature::startup(const StatusLine &status)
{
    status(QStringLiteral("正在载入网页过滤列表数据..."));
    // The list is read here, during startup, not in the constructor.
    m_filter->load();
}

void FilterFeature::addCurrentPage()
{
    BrowserView *view = m_pages.currentView();
    // With no current page, F9 does nothing.
    if (!view)
        return;
    using Result = UrlFilter::AddResult;
    const Result result = m_filter->addCurrentPage(view->LocationURL(), m_prompter);
    if (result == Result::AddedNotSaved)
        m_prompter.inform(m_filter->saveFailedMessage(m_language.value()), Prompter::Icon::Warning);
    // The page closes whether or not the file was written. Declined and NotALink leave it open.
    if (result == Result::Added || result == Result::AddedNotSaved)
        m_commands->Close();
}

void FilterFeature::editList()
{
    // The editor is modal, sits on the stack and is discarded once exec returns.
    BlacklistEditor editor(*m_filter, m_language.value(), m_prompter, m_dialogParent);
    editor.exec();
}
