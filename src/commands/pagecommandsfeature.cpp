/*
 * Wires the File, Edit, View, Tools and Help commands of the menu table to their work on the
 * current page: files, printing, the address, properties, find, source, translation, help pages,
 * mail links and the about box. The constructor sets up the page engine, the find bar and print
 * watching; attach places the find bar in the frame; bind registers each handler with the action
 * registry; load then greys items whose outside address is missing and must run after bind. Edit
 * commands and the selection go to the address field when it last held the keyboard, otherwise to
 * the current page through the engine.
 */
#include "commands/pagecommandsfeature.h"

#include "commands/helpcommands.h"

#include "base/frame.h"

#include "base/actionregistry.h"
#include "base/filedialogs.h"
#include "base/language.h"
#include "base/prompter.h"
#include "base/serviceendpoints.h"
#include "base/shellrunner.h"
#include "commands/findbar.h"
#include "commands/aboutdialog.h"
#include "commands/pagelinks.h"
#include "commands/pageprinter.h"
#include "commands/propertiesdialog.h"
#include "commands/webenginepageengine.h"
#include "downloads/downloadnaming.h"
#include "pages/browserview.h"
#include "pages/pageset.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QWebEngineView>

namespace {

using Action::Kind;
using Action::Owner;

// The keys of the Edit commands are shown but never taken from the pages and fields.
const Action::Row Rows[] = {
    // File
    {.name = "openMnu", .parent = "FileMnu", .english = "&Open...", .chinese = "打开(&O)...", .key = "Ctrl+O"},
    {.name = "saveasmnu", .parent = "FileMnu", .english = "Save &As...", .chinese = "另存为(&A)...", .key = "Ctrl+S"},
    {.name = "pagesetmnu", .parent = "FileMnu", .english = "Page Set&up...", .chinese = "页面设置(&U)..."},
    {.name = "printmnu", .parent = "FileMnu", .english = "&Print...", .chinese = "打印(&P)...", .key = "Ctrl+P"},
    {.name = "printview", .parent = "FileMnu", .english = "Print Pre&view...", .chinese = "打印预览(&V)..."},
    {.name = "fileSLink", .parent = "FileMnu", .english = "Cop&y Url to Clipboard", .chinese = "复制快捷方式(&S)"},
    {.name = "promnu", .parent = "FileMnu", .english = "P&roperties...", .chinese = "属性(&R)..."},
    {.name = "filenewmail", .parent = "newmnu", .english = "E&Mail...", .chinese = "邮件(&M)..."},
    {.owner = Owner::TabMenu, .name = "rrrrSaveas", .english = "Save &As...", .chinese = "另存为(&A)...", .triggers = "saveasmnu"},
    {.owner = Owner::TabMenu, .name = "rrrrSlink", .english = "Cop&y Url to Clipboard", .chinese = "复制快捷方式(&S)", .triggers = "fileSLink"},
    {.owner = Owner::WindowBar, .name = "save", .kind = Kind::Button, .english = "Save Current Page", .chinese = "保存当前网页", .tipEnglish = "Save Current Page", .tipChinese = "保存当前网页", .icon = "win-save", .triggers = "saveasmnu"},
    // Edit
    {.name = "EditMnu", .kind = Kind::SubMenu, .english = "&Edit", .chinese = "编辑(&E)"},
    // The page and the address field take Ctrl+X, Ctrl+C, Ctrl+V and Ctrl+A themselves.
    {.name = "editcut", .parent = "EditMnu", .english = "Cu&t", .chinese = "剪切(&T)"},
    {.name = "editcopy", .parent = "EditMnu", .english = "&Copy", .chinese = "复制(&C)"},
    {.name = "editpaste", .parent = "EditMnu", .english = "&Paste", .chinese = "粘贴(&P)"},
    {.name = "editallsel", .parent = "EditMnu", .english = "Select &All", .chinese = "全选(&A)"},
    {.name = "editfind", .parent = "EditMnu", .english = "&Find...", .chinese = "查找(在当前页)(&F)...", .key = "F3", .windowKey = true},
    // View
    {.name = "viewsrcode", .parent = "ViewMnu", .english = "&View Source...", .chinese = "源文件(&C)..."},
    // Tools
    {.name = "toolstran", .parent = "ToolMnu", .kind = Kind::SubMenu, .english = "Translate", .chinese = "网页翻译"},
    {.name = "tranlist(0)", .parent = "toolstran", .english = "English->Chinese(Simplified)", .chinese = "英语->中文(简体)"},
    {.name = "tranlist(1)", .parent = "toolstran", .english = "Chinese(Simplified)->English", .chinese = "中文(简体)->英语"},
    {.name = "tranlist(2)", .parent = "toolstran", .english = "Chinese(Simplified)->Chinese(Traditional)", .chinese = "中文(简体)->中文(繁体)"},
    {.name = "tranlist(4)", .parent = "toolstran", .english = "English->Chinese(Traditional)", .chinese = "英语->中文(繁体)"},
    {.name = "tranlist(5)", .parent = "toolstran", .english = "Chinese(Traditional)->English", .chinese = "中文(繁体)->英语"},
    {.name = "tranlist(6)", .parent = "toolstran", .english = "Chinese(Traditional)->Chinese(Simplified)", .chinese = "中文(繁体)->中文(简体)"},
    // Help
    {.name = "HelpMnu", .kind = Kind::SubMenu, .english = "&Help", .chinese = "帮助(&H)"},
    {.name = "aboutUserManual", .parent = "HelpMnu", .english = "&Manual", .chinese = "用户手册(&M)", .key = "F1"},
    {.name = "abouthome", .parent = "HelpMnu", .kind = Kind::SubMenu, .english = "&Web Page", .chinese = "主页(&W)"},
    {.name = HelpCommands::Homepage.name, .parent = "abouthome", .english = "&Velaro Homepage", .chinese = "Velaro主页(&S)"},
    {.name = "helpfws", .parent = "abouthome", .english = "&Velaro Homepage", .chinese = "Velaro主页(&F)", .hidden = true},
    {.name = HelpCommands::Forum.name, .parent = "abouthome", .english = "Software &BBS", .chinese = "软件论坛(&B)"},
    {.name = HelpCommands::Advice.name, .parent = "abouthome", .english = "&Advice", .chinese = "用户反馈建议(&K)"},
    // The engine's makers, whose name the item carries in both languages.
    {.name = "helpjy", .parent = "abouthome", .english = "The &Qt Project", .chinese = "Qt 项目(&Q)", .hidden = true},
    {.name = HelpCommands::MailAuthor.name, .parent = "HelpMnu", .english = "&Mail to Author...", .chinese = "发送 Email 给作者(&S)..."},
    {.name = "helpFriend", .parent = "HelpMnu", .english = "Mail to Your Friends...", .chinese = "推荐给朋友(&R)"},
    {.name = HelpCommands::About.name, .parent = "HelpMnu", .english = "&About Velaro...", .chinese = "关于 Velaro(&A)..."},
};

// Labels without their patterns: the chooser adds the patterns to each label.
const QString SaveFilter = QStringLiteral(
    "网页，全部|*.htm;*.html|网页，仅 HTML|*.htm;*.html|Web 档案，单一文件|*.mht");

// Builds the status tip of a greyed item: "MakerSite" gives "未设置地址：[service] MakerSite".
QString notConfigured(const char *key)
{
    return QStringLiteral("未设置地址：[service] ") + QString::fromLatin1(key);
}

} // namespace

PageCommandsFeature::Inputs PageCommandsFeature::Inputs::from(const Ground &ground)
{
    // The window getter captures the ground's dialog parent by value, so later changes to the
    // ground do not reach it.
    return Inputs{ground.pages,    ground.endpoints,   ground.settings, ground.language,
                  ground.prompter, ground.fileDialogs, ground.shell,    {},
                  [window = ground.dialogParent] { return window; }};
}

PageCommandsFeature::PageCommandsFeature(Inputs inputs, QObject *parent)
    : QObject(parent)
    , m_in(std::move(inputs))
    , m_ownEngine(m_in.engine ? nullptr : std::make_unique<WebEnginePageEngine>())
    , m_engine(m_in.engine ? *m_in.engine : *m_ownEngine)
    , m_printer(std::make_unique<PagePrinter>())
{
    PageSet *pages = &m_in.pages;
    // The find bar asks the page set for the current view at each search, so it follows page
    // switches.
    m_findBar = std::make_unique<FindBar>(m_engine, [pages] { return pages->currentView(); });
    // Without a supplied getter the address field is looked up through the frame, and is null
    // until attach sets the frame.
    if (!m_in.addressBox)
        m_in.addressBox = [this]() -> QLineEdit * {
            return m_frame ? m_frame->addressEdit() : nullptr;
        };
    // Focus changes across the whole application are watched to know whether the address field
    // held the keyboard last.
    connect(qApp, &QApplication::focusChanged, this, &PageCommandsFeature::onFocusChanged);
    connect(&m_in.pages, &PageSet::viewCreated, this, &PageCommandsFeature::watchPrintRequests);
    // Views are numbered from 1; views open before this ran are watched here, later ones through
    // viewCreated.
    for (int position = 1; position <= m_in.pages.count(); ++position)
        watchPrintRequests(m_in.pages.viewAt(position));
    // The page set reads selected text through selectionText, which follows the same
    // address-or-page rule as the Edit commands.
    m_in.pages.setSelectionSource(this, [this] { return selectionText(); });
}

PageCommandsFeature::~PageCommandsFeature()
{
    // The about box can have no parent (see showAbout), so nothing else would delete it together
    // with this feature.
    delete m_about;
}

AboutDialog *PageCommandsFeature::aboutBox() const
{
    return m_about;
}

PropertiesDialog *PageCommandsFeature::propertiesDialog() const
{
    return m_properties;
}

std::span<const Action::Row> PageCommandsFeature::rows()
{
    return Rows;
}

void PageCommandsFeature::attach(Frame &frame)
{
    // The default address field getter reads the field through this frame.
    m_frame = &frame;
    frame.setBand(Frame::Band::FindBar, m_findBar.get());
}

void PageCommandsFeature::bind(ActionRegistry &actions)
{
    // load looks actions up through this registry later.
    m_actions = &actions;
    PageSet &pages = m_in.pages;
    actions.on("openMnu", [this] { openFile(); });
    actions.on("saveasmnu", [this] { saveAs(); });
    // Page setup needs no page; print and preview do nothing without a current view.
    actions.on("pagesetmnu", [this] { m_printer->pageSetup(owner()); });
    actions.on("printmnu", [this, &pages] {
        if (BrowserView *view = pages.currentView())
            m_printer->print(*view, owner());
    });
    actions.on("printview", [this, &pages] {
        if (BrowserView *view = pages.currentView())
            m_printer->preview(*view, owner());
    });
    actions.on("fileSLink", [this] { copyShortcut(); });
    actions.on("promnu", [this] { showProperties(); });
    actions.on("filenewmail", [this] { openMail(PageLinks::mailTo(PageLinks::authorMail(m_in.settings))); });

    actions.on("editcut", [this] { edit(EditCommand::Cut); });
    actions.on("editcopy", [this] { edit(EditCommand::Copy); });
    actions.on("editpaste", [this] { edit(EditCommand::Paste); });
    actions.on("editallsel", [this] { edit(EditCommand::SelectAll); });
    actions.on("editfind", [this] { m_findBar->findNext(); });

    actions.on("viewsrcode", [this] { viewSource(); });
    // Each pair's handler is registered under "tranlist(N)" with the pair's own index, matching
    // the names of the menu rows.
    for (const PageLinks::TranslationPair &pair : PageLinks::translationPairs()) {
        const int index = pair.index;
        const QByteArray name = "tranlist(" + QByteArray::number(index) + ')';
        actions.on(name.constData(), [this, index] { translate(index); });
    }

    actions.on("aboutUserManual",
               [&pages] { pages.OpenAsCurrentPage(PageLinks::manualAddress().toString()); });
    const ServiceEndpoints &endpoints = m_in.endpoints;
    actions.on(HelpCommands::Homepage.name, [&pages, &endpoints] {
        pages.OpenAsCurrentPage(endpoints.makerHomePage().toString());
    });
    actions.on(HelpCommands::Forum.name, [&pages, &endpoints] {
        const QUrl forum = PageLinks::makerPages(endpoints.makerSite()).forum;
        // An empty address leaves the current page as it is.
        if (!forum.isEmpty())
            pages.OpenAsCurrentPage(forum.toString());
    });
    actions.on(HelpCommands::Advice.name, [&pages, &endpoints] {
        const QUrl feedback = PageLinks::makerPages(endpoints.makerSite()).feedback;
        if (!feedback.isEmpty())
            pages.OpenAsCurrentPage(feedback.toString());
    });
    // The maker's studio is its site; both hidden items still open their pages when run.
    actions.on("helpfws", [&pages, &endpoints] {
        pages.OpenAsCurrentPage(endpoints.makerHomePage().toString());
    });
    actions.on("helpjy",
               [&pages] { pages.OpenAsCurrentPage(QStringLiteral("https://www.qt.io/")); });
    actions.on(HelpCommands::MailAuthor.name, [this] {
        openMail(PageLinks::feedbackMail(PageLinks::authorMail(m_in.settings)));
    });
    // The recommendation mail carries the maker's home page taken from the site setting.
    actions.on("helpFriend", [this, &endpoints] {
        openMail(PageLinks::recommendMail(PageLinks::makerPages(endpoints.makerSite()).home));
    });
    actions.on(HelpCommands::About.name, [this] { showAbout(); });
}

void PageCommandsFeature::load()
{
    // An item whose outside address is not configured stays, greyed, with the reason.
    auto enable = [this](const char *name, bool on, const QString &reason) {
        // Items missing from the registry are skipped; m_actions must already be set by bind.
        if (QAction *action = m_actions->action(QString::fromLatin1(name))) {
            action->setEnabled(on);
            // The reason shows only while the item is disabled; enabling clears the tip.
            action->setStatusTip(on ? QString() : reason);
        }
    };
    const bool site = !m_in.endpoints.makerSite().isEmpty();
    const bool author = !PageLinks::authorMail(m_in.settings).isEmpty();
    const bool translation = !m_in.endpoints.translateService().isEmpty();
    // With no site configured, the forum, feedback and recommend items grey out with "…[service]
    // MakerSite" as their tip.
    enable("helpbbs", site, notConfigured("MakerSite"));
    enable("HelpFk", site, notConfigured("MakerSite"));
    enable("helpFriend", site, notConfigured("MakerSite"));
    enable("helpmail", author, notConfigured("AuthorMail"));
    enable("filenewmail", author, notConfigured("AuthorMail"));
    for (const PageLinks::TranslationPair &pair : PageLinks::translationPairs()) {
        const QByteArray name = "tranlist(" + QByteArray::number(pair.index) + ')';
        enable(name.constData(), translation, notConfigured("TranslateService"));
    }
    // The submenu greys with its items, under the same condition.
    enable("toolstran", translation, notConfigured("TranslateService"));
}

QWidget *PageCommandsFeature::owner() const
{
    // Null when no window getter is set; dialogs are then shown without an owner.
    return m_in.window ? m_in.window() : nullptr;
}

void PageCommandsFeature::onFocusChanged(QWidget *, QWidget *now)
{
    // A menu that takes the keyboard while it is open gives it back to where it was.
    if (!now || qobject_cast<QMenu *>(now) || qobject_cast<QMenuBar *>(now))
        return;
    QLineEdit *box = m_in.addressBox ? m_in.addressBox() : nullptr;
    // Any other widget decides it: true only for the address field itself.
    m_addressHadKeyboard = box && now == box;
}

void PageCommandsFeature::edit(EditCommand command)
{
    QLineEdit *box = m_in.addressBox ? m_in.addressBox() : nullptr;
    // The address field wins only if it exists and held the keyboard last; otherwise the command
    // goes to the current page, or nowhere without one.
    if (box && m_addressHadKeyboard) {
        switch (command) {
        case EditCommand::Cut:
            box->cut();
            break;
        case EditCommand::Copy:
            box->copy();
            break;
        case EditCommand::Paste:
            box->paste();
            break;
        case EditCommand::SelectAll:
            box->selectAll();
            break;
        }
        return;
    }
    if (BrowserView *view = m_in.pages.currentView())
        m_engine.edit(*view, command);
}

QString PageCommandsFeature::selectionText() const
{
    QLineEdit *box = m_in.addressBox ? m_in.addressBox() : nullptr;
    // Same rule as edit: the field's selection, else the page's, else an empty string.
    if (box && m_addressHadKeyboard)
        return box->selectedText();
    const BrowserView *view = m_in.pages.currentView();
    return view ? m_engine.selectedText(*view) : QString();
}

void PageCommandsFeature::watchPrintRequests(BrowserView *view)
{
    // Only views backed by a web engine view can be watched; others are skipped.
    QWebEngineView *engine = view ? WebEnginePageEngine::engineView(*view) : nullptr;
    if (!engine)
        return;
    // window.print() of a page opens the same dialog as File > 打印, once the page's script has
    // returned.
    QPointer<BrowserView> guard(view);
    connect(
        engine, &QWebEngineView::printRequested, this,
        [this, guard] {
            // The guard drops the request when the view has closed before the queued call runs.
            if (guard)
                m_printer->print(*guard, owner());
        },
        Qt::QueuedConnection);
}

void PageCommandsFeature::openFile()
{
    FileDialogs::Request request;
    request.title = QStringLiteral("打开");
    request.filter = QStringLiteral(
        "HTML 文件|*.HTM;*.HTML|文本文件|*.TXT|图片文件|*.GIF;*.JPG;*.JPEG;*.PNG|所有文件|*.*");
    // Filter indices count from 1, so the HTML entry is chosen first.
    request.filterIndex = 1;
    request.defaultExtension = QStringLiteral("htm");
    request.fileMustExist = true;
    const FileDialogs::Result result = m_in.dialogs.ShowOpen(request);
    // A cancelled dialog or an empty name opens nothing.
    if (!result.accepted || result.file().isEmpty())
        return;
    m_in.pages.OpenAsCurrentPage(result.file());
}

QString PageCommandsFeature::proposedSaveName(const QString &title)
{
    QString name = title;
    // A "/" in a title is part of its words, not a folder.
    name.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QLatin1Char('\\'), QLatin1Char('_'));
    // Leading dots and spaces are skipped, then the rest trimmed: "..  Notes/Draft " becomes
    // "Notes_Draft", then "Notes_Draft.htm" before safeFileName; a title with nothing else left
    // becomes "page.htm".
    qsizetype start = 0;
    while (start < name.size() && (name.at(start) == QLatin1Char('.') || name.at(start).isSpace()))
        ++start;
    name = name.mid(start).trimmed();
    return DownloadNaming::safeFileName((name.isEmpty() ? QStringLiteral("page") : name)
                                        + QStringLiteral(".htm"));
}

PageEngine::SaveFormat PageCommandsFeature::saveFormat(int filterIndex)
{
    // Indices follow SaveFilter's order from 1: 2 is HTML only, 3 a single-file archive; 1 and any
    // other value save the complete page.
    switch (filterIndex) {
    case 2:
        return PageEngine::SaveFormat::HtmlOnly;
    case 3:
        return PageEngine::SaveFormat::SingleFile;
    default:
        return PageEngine::SaveFormat::Complete;
    }
}

void PageCommandsFeature::saveAs()
{
    BrowserView *view = m_in.pages.currentView();
    // A view with no address yet has nothing to save.
    if (!view || view->LocationURL().isEmpty())
        return;
    FileDialogs::Request request;
    request.title = m_in.language.pick("Save As", "另存为");
    request.fileName = proposedSaveName(view->LocationName());
    request.filter = SaveFilter;
    request.filterIndex = 1;
    request.defaultExtension = QStringLiteral("htm");
    request.overwritePrompt = true;
    // The page can close while the save dialog waits for the user; the guard stops the save then.
    QPointer<BrowserView> guard(view);
    const FileDialogs::Result result = m_in.dialogs.ShowSave(request);
    if (!result.accepted || result.file().isEmpty() || !guard)
        return;
    const PageEngine::SaveFormat format = saveFormat(result.filterIndex);
    QString path = result.file();
    // A web archive is one file of its own kind, whatever name was proposed for the page.
    if (format == PageEngine::SaveFormat::SingleFile) {
        // Worked case: "notes.html" saved as an archive becomes "notes.mht"; "notes.txt" and any
        // other suffix keep their name.
        const QString suffix = QFileInfo(path).suffix().toLower();
        if (suffix == QLatin1String("htm") || suffix == QLatin1String("html"))
            path = path.left(path.size() - suffix.size()) + QStringLiteral("mht");
    }
    m_engine.save(*view, path, format);
}

void PageCommandsFeature::copyShortcut()
{
    const BrowserView *view = m_in.pages.currentView();
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(view ? view->LocationURL() : QString());
}

void PageCommandsFeature::showProperties()
{
    BrowserView *view = m_in.pages.currentView();
    if (!view)
        return;
    auto *dialog = new PropertiesDialog(view->LocationURL(), m_in.language.value(), owner());
    // The dialog frees itself on close; the guard keeps a late facts answer from reaching a
    // deleted dialog.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    m_properties = dialog;
    QPointer<PropertiesDialog> guard(dialog);
    m_engine.readFacts(*view, [guard](const PageFacts &facts) {
        if (guard)
            guard->setFacts(facts);
    });
    // open returns at once, so the facts may fill the dialog while it is already showing.
    dialog->open();
}

void PageCommandsFeature::viewSource()
{
    BrowserView *view = m_in.pages.currentView();
    if (!view)
        return;
    const QString address = view->LocationURL();
    // An address already in view-source form is not wrapped again.
    if (address.isEmpty() || address.startsWith(QLatin1String("view-source:"), Qt::CaseInsensitive))
        return;
    view->Navigate(QStringLiteral("view-source:") + address);
}

void PageCommandsFeature::translate(int index)
{
    const BrowserView *view = m_in.pages.currentView();
    if (!view)
        return;
    const PageLinks::Translation translation = PageLinks::translationAddress(
        m_in.endpoints.translateService(), index, view->LocationURL());
    switch (translation.outcome) {
    case PageLinks::Translation::Outcome::Address:
        // The translation address is passed in fully encoded form.
        m_in.pages.gotopage(PageSet::CurrentPage, translation.url.toString(QUrl::FullyEncoded));
        break;
    case PageLinks::Translation::Outcome::NotWebPage:
        m_in.prompter.inform(PageLinks::notWebPageMessage(m_in.language.value()));
        break;
    // These cases open nothing and say nothing; load greys the items when the service is empty.
    case PageLinks::Translation::Outcome::NotConfigured:
    case PageLinks::Translation::Outcome::NoSuchPair:
        break;
    }
}

void PageCommandsFeature::openMail(const QUrl &mail)
{
    // An empty link opens nothing.
    if (!mail.isEmpty())
        m_in.shell.openDocument(mail);
}

void PageCommandsFeature::showAbout()
{
    // A second About brings the open box forward instead of building another.
    if (m_about) {
        m_about->show();
        m_about->raise();
        m_about->activateWindow();
        return;
    }
    // Owned by the main window while it is on screen; on its own while the window hides in the
    // tray, so that it shows at all.
    QWidget *window = owner();
    // Hidden or minimised both count as off screen, so the box opens without an owner and
    // modeless.
    const bool owned = window && window->isVisible() && !window->isMinimized();
    const QString rightsMail = PageLinks::authorMail2(m_in.settings);
    // The rights line becomes clickable only when a second author address is set.
    m_about = new AboutDialog(!rightsMail.isEmpty(), owned ? window : nullptr);
    m_about->setAttribute(Qt::WA_DeleteOnClose);
    PageSet *pages = &m_in.pages;
    const ServiceEndpoints *endpoints = &m_in.endpoints;
    // The home page opens in a new page, unlike the Help menu items, which reuse the current one.
    connect(m_about, &AboutDialog::homePageRequested, this, [pages, endpoints] {
        pages->gotopage(PageSet::NewPage, endpoints->makerHomePage().toString());
    });
    connect(m_about, &AboutDialog::rightsMailRequested, this,
            [this, rightsMail] { openMail(PageLinks::mailTo(rightsMail)); });
    if (owned) {
        // Window-modal, so only the owner is blocked; the move follows open, so a 322×235 box over
        // a window centred at (600,400) goes to (440,283).
        m_about->setWindowModality(Qt::WindowModal);
        m_about->open();
        // Centred on its owner.
        m_about->move(window->geometry().center() - m_about->rect().center());
    } else {
        // Without an owner, show keeps it modeless.
        m_about->show();
    }
    m_about->raise();
    m_about->activateWindow();
}
