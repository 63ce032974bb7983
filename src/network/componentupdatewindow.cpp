/*
 * A modal dialog that walks an update through up to three stacked pages: the server, a component
 * checklist, and the download with its progress. The checklist is used only in multi mode, when
 * the request names no single page. The Start button first moves from the server page to the
 * checklist in multi mode, then hands the server URL and chosen pages to the updater. The dialog
 * then follows the updater's componentStarted, progress, failed and succeeded signals. While a
 * download runs, setBusy disables Start and restore; a failure returns to the first page and
 * success informs, then accepts.
 */
#include "network/componentupdatewindow.h"

#include "base/prompter.h"
#include "base/versioninfo.h"
#include "network/plainlabel.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

using Page = BarPages::Page;

const QString ServerName = QStringLiteral("Velaro升级网站");

// Mail gets the mail label and every other page gets the search label.
QString componentName(Page page)
{
    return page == Page::Mail ? QStringLiteral("邮件系统列表数据")
                              : QStringLiteral("搜索引擎列表数据");
}

// Builds a flat list with no root decoration and columns stretched to share the width; the object
// name lets the widget be found by name.
QTreeWidget *list(const char *name, const QStringList &columns)
{
    auto *tree = new QTreeWidget;
    tree->setObjectName(QString::fromLatin1(name));
    tree->setRootIsDecorated(false);
    tree->setHeaderLabels(columns);
    tree->header()->setSectionResizeMode(QHeaderView::Stretch);
    return tree;
}

} // namespace

// Every widget is created unparented in the initializer list and gets its parent when it is added
// to a layout below.
ComponentUpdateWindow::ComponentUpdateWindow(const ComponentUpdate::Request &request, const QUrl &server,
                     ComponentUpdater &updater, Prompter &prompter, QWidget *parent)
    : QDialog(parent)
    , m_request(request)
    , m_server(server)
    , m_updater(updater)
    , m_prompter(prompter)
    , m_pages(new QStackedWidget)
    , m_servers(list("LV1", {QStringLiteral("名称"), QStringLiteral("位置")}))
    , m_components(list("LV2", {QStringLiteral("组件")}))
    , m_dlsvr(plainLabel({}, "dlsvr"))
    , m_dlinfo(plainLabel({}, "dlinfo"))
    , m_progress(new QProgressBar)
    , m_start(new QPushButton)
    , m_cancel(new QPushButton(QStringLiteral("取消")))
    , m_restore(new QPushButton(QStringLiteral("恢复原有组件")))
{
    setWindowTitle(m_request.title);
    setModal(true);

    // The server page.
    auto *serverPage = new QWidget;
    auto *serverLayout = new QVBoxLayout(serverPage);
    serverLayout->setContentsMargins(0, 0, 0, 0);
    QLabel *label1 = plainLabel(QStringLiteral("请您选择更新服务器"), "Label1");
    serverLayout->addWidget(label1);
    serverLayout->addWidget(m_servers);
    // The single row's text is fixed rather than taken from the URL, and it is made current; with
    // no URL, a notice is shown instead and canStart stays false.
    if (!m_server.isEmpty()) {
        auto *row = new QTreeWidgetItem(m_servers, {ServerName, QStringLiteral("北京")});
        m_servers->setCurrentItem(row);
    } else {
        serverLayout->addWidget(plainLabel(QStringLiteral("没有设置升级服务器。"), "noServer"));
    }
    if (!m_updater.hasKeys()) {
        // Without a trusted key no page could be installed: say so before anything is fetched.
        QLabel *noKey = plainLabel(
            ComponentUpdate::causeText(ComponentUpdate::Failure::NoKey, m_updater.language()),
            "noKey");
        noKey->setWordWrap(true);
        serverLayout->addWidget(noKey);
    }

    // The component page (Frame2).
    auto *frame2 = new QGroupBox(QStringLiteral("请您选择要更新的组件"));
    frame2->setObjectName(QStringLiteral("Frame2"));
    (new QVBoxLayout(frame2))->addWidget(m_components);
    // Both pages are listed and checked by default, each with its file name under Qt::UserRole,
    // which chosen() reads back; in single mode the list stays empty and that page is never
    // reached.
    if (multiMode()) {
        for (Page page : {Page::Mail, Page::Search}) {
            auto *row = new QTreeWidgetItem(m_components, {componentName(page)});
            row->setData(0, Qt::UserRole, BarPages::fileName(page));
            row->setCheckState(0, Qt::Checked);
        }
    }

    // The download page (Frame1).
    auto *frame1 = new QGroupBox(QStringLiteral("从服务器上下载组件"));
    frame1->setObjectName(QStringLiteral("Frame1"));
    auto *downloadLayout = new QVBoxLayout(frame1);
    downloadLayout->addWidget(m_dlsvr);
    downloadLayout->addWidget(m_dlinfo);
    downloadLayout->addWidget(plainLabel(QStringLiteral("文件更新进度:")));
    m_progress->setObjectName(QStringLiteral("PB1"));
    m_progress->setRange(0, 100);
    downloadLayout->addWidget(m_progress);
    downloadLayout->addStretch();

    // Indexes 0, 1 and 2 follow this order and are used directly by showFirstPage and start.
    m_pages->addWidget(serverPage);
    m_pages->addWidget(frame2);
    m_pages->addWidget(frame1);

    m_start->setObjectName(QStringLiteral("Command2"));
    m_cancel->setObjectName(QStringLiteral("Command1"));
    m_restore->setObjectName(QStringLiteral("cmdRestore"));
    m_start->setDefault(true);
    // setBusy recomputes this later from the same rule.
    m_start->setEnabled(canStart());
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(plainLabel(VersionInfo::productName()));
    buttons->addStretch();
    buttons->addWidget(m_restore);
    buttons->addWidget(m_start);
    buttons->addWidget(m_cancel);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_pages);
    layout->addLayout(buttons);
    showFirstPage();

    connect(m_start, &QPushButton::clicked, this, &ComponentUpdateWindow::start);
    connect(m_cancel, &QPushButton::clicked, this, &ComponentUpdateWindow::reject);
    connect(m_restore, &QPushButton::clicked, this, &ComponentUpdateWindow::restore);
    // The label names the component now being fetched, as each one begins.
    connect(&m_updater, &ComponentUpdater::componentStarted, this, [this](Page page) {
        m_dlinfo->setText(QStringLiteral("下载") + componentName(page) + QStringLiteral("\u3000组件"));
    });
    connect(&m_updater, &ComponentUpdater::progress, m_progress, &QProgressBar::setValue);
    connect(&m_updater, &ComponentUpdater::failed, this, &ComponentUpdateWindow::onFailed);
    // The dialog is hidden before the message, so the message is shown on its own; accept then
    // closes it with the Accepted result.
    connect(&m_updater, &ComponentUpdater::succeeded, this, [this] {
        setBusy(false);
        hide();
        m_prompter.inform(ComponentUpdate::successMessage());
        accept();
    });
}

// Single mode returns the request's page, which has a value whenever multiMode is false. Multi
// mode returns the checked rows in list order, mapping the stored file name back to a page. For
// example, with both rows checked the result is [Mail, Search]; with none checked it is empty,
// which start() reports.
QList<BarPages::Page> ComponentUpdateWindow::chosen() const
{
    if (!multiMode())
        return {*m_request.page};
    QList<Page> pages;
    for (int i = 0; i < m_components->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *row = m_components->topLevelItem(i);
        if (row->checkState(0) != Qt::Checked)
            continue;
        pages.append(row->data(0, Qt::UserRole).toString() == BarPages::fileName(Page::Mail)
                         ? Page::Mail
                         : Page::Search);
    }
    return pages;
}

void ComponentUpdateWindow::showFirstPage()
{
    m_pages->setCurrentIndex(0);
    // In multi mode the first page leads to the checklist, so the button reads as a next step;
    // otherwise it starts at once.
    m_start->setText(multiMode() ? QStringLiteral("下一步(&N) >") : QStringLiteral("开始更新"));
}

bool ComponentUpdateWindow::canStart() const
{
    return !m_server.isEmpty() && m_updater.hasKeys();
}

// In multi mode the first click on page 0 only moves to the checklist, and a second click starts.
// In single mode one click on page 0 starts directly, because chosen() returns the request's page.
void ComponentUpdateWindow::start()
{
    if (!canStart())
        return;
    if (multiMode() && m_pages->currentIndex() == 0) {
        m_pages->setCurrentIndex(1);
        m_start->setText(QStringLiteral("开始更新"));
        return;
    }
    const QList<Page> pages = chosen();
    // Nothing checked: the dialog stays on the checklist and puts focus on it.
    if (pages.isEmpty()) {
        m_prompter.inform(ComponentUpdate::nothingChosenMessage());
        m_components->setFocus();
        return;
    }
    m_dlsvr->setText(QStringLiteral("正在从") + ServerName);
    // The bar is reset before the download page appears, so a value from an earlier failed attempt
    // is not shown.
    m_progress->setValue(0);
    m_pages->setCurrentIndex(2);
    // Buttons are disabled before the updater starts, so a second click cannot start another run.
    setBusy(true);
    m_updater.start(m_server, pages);
}

void ComponentUpdateWindow::restore()
{
    // setBusy already disables the button while running; this guard also covers direct calls.
    if (m_updater.isRunning())
        return;
    if (m_updater.restoreShipped())
        m_prompter.inform(QStringLiteral("已恢复原有组件。"));
    else
        m_prompter.inform(QStringLiteral("恢复原有组件失败！"), Prompter::Icon::Critical);
}

// The checkmarks stay as they were, so a retry through Next keeps the earlier choice.
void ComponentUpdateWindow::onFailed(const QString &message)
{
    setBusy(false);
    m_prompter.inform(message, Prompter::Icon::Critical);
    showFirstPage();
}

void ComponentUpdateWindow::setBusy(bool busy)
{
    // Start needs both idle and canStart; restore only needs idle. Cancel is never disabled, so a
    // run can always be stopped.
    m_start->setEnabled(!busy && canStart());
    m_restore->setEnabled(!busy);
}

// Both Cancel and Escape arrive here, so either one stops a running download before the dialog
// closes.
void ComponentUpdateWindow::reject()
{
    m_updater.cancel();
    QDialog::reject();
}

void ComponentUpdateWindow::closeEvent(QCloseEvent *event)
{
    // A close from the window frame cancels as well; the updater is told to cancel even when
    // nothing is running.
    m_updater.cancel();
    QDialog::closeEvent(event);
}
