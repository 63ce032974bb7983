/*
 * Internet options dialog: it builds three groups (home page, browsing data, connection) and the
 * OK and Cancel buttons, then fills them from the settings store through load. The three clearing
 * buttons act as soon as they are pressed, through the prompter's question and the hooks, whether
 * the dialog later ends with OK or Cancel. ok checks the home page first and then the proxy,
 * writes every value in one setTexts call, emits saved, and says when the connection changed.
 * Every hook may be empty and is checked before each call.
 */
#include "internet/internetoptionsdialog.h"

#include "base/dialogflags.h"
#include "base/language.h"
#include "base/prompter.h"
#include "base/serviceendpoints.h"
#include "base/settingsstore.h"
#include "internet/internetchoices.h"
#include "pages/pagerest.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Sets the object name and returns the same widget, so a control can be created, named and stored
// in one expression.
template <typename T>
T *named(T *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

} // namespace

InternetOptionsDialog::InternetOptionsDialog(SettingsStore &settings, int language,
                                             Prompter &prompter, Hooks hooks, QWidget *parent)
    : QDialog(parent, DialogFlags::FixedSize)
    , m_settings(settings)
    , m_language(language)
    , m_prompter(prompter)
    , m_hooks(std::move(hooks))
{
    setObjectName(QStringLiteral("InternetOptions"));
    setWindowTitle(Language::pick(m_language, "Internet Options", "Internet 选项"));

    // Home page
    auto *homeFrame = new QGroupBox(Language::pick(m_language, "Home page", "主页"), this);
    m_homePage = named(new QLineEdit(this), "HomePage");
    m_homePage->setMinimumWidth(320);
    m_useCurrent
        = named(new QPushButton(Language::pick(m_language, "Use &Current", "使用当前页(&C)"), this),
                "UseCurrent");
    m_useStart = named(
        new QPushButton(Language::pick(m_language, "Use &Start Page", "使用起始页(&S)"), this),
        "UseStart");
    m_useBlank
        = named(new QPushButton(Language::pick(m_language, "Use &Blank", "使用空白页(&B)"), this),
                "UseBlank");
    auto *homeLabel = new QLabel(Language::pick(m_language, "&Address:", "地址(&R):"), this);
    homeLabel->setBuddy(m_homePage);
    auto *homeRow = new QHBoxLayout;
    homeRow->addWidget(homeLabel);
    homeRow->addWidget(m_homePage, 1);
    auto *homeButtons = new QHBoxLayout;
    homeButtons->addStretch();
    homeButtons->addWidget(m_useCurrent);
    homeButtons->addWidget(m_useStart);
    homeButtons->addWidget(m_useBlank);
    auto *homeBox = new QVBoxLayout(homeFrame);
    homeBox->addLayout(homeRow);
    homeBox->addLayout(homeButtons);

    // Browsing data
    auto *dataFrame = new QGroupBox(Language::pick(m_language, "Browsing data", "浏览数据"), this);
    m_clearCache = named(
        new QPushButton(Language::pick(m_language, "Delete C&ache...", "删除缓存(&A)..."), this),
        "ClearCache");
    m_clearCookies
        = named(new QPushButton(
                    Language::pick(m_language, "Delete C&ookies...", "删除 Cookie(&O)..."), this),
                "ClearCookies");
    m_clearRecords = named(new QPushButton(Language::pick(m_language, "Clear &Visited Addresses...",
                                                          "清除访问过的地址(&V)..."),
                                           this),
                           "ClearRecords");
    m_lazyRestore = named(
        new QCheckBox(Language::pick(m_language,
                                     "Reopening the last visit, load each page only when it is "
                                     "first &shown",
                                     "重新打开上次访问的网页时，每个网页在首次显示时才载入(&L)"),
                      this),
        "LazyRestore");
    auto *dataButtons = new QHBoxLayout;
    dataButtons->addWidget(m_clearCache);
    dataButtons->addWidget(m_clearCookies);
    dataButtons->addWidget(m_clearRecords);
    auto *dataBox = new QVBoxLayout(dataFrame);
    dataBox->addLayout(dataButtons);
    dataBox->addWidget(m_lazyRestore);

    // Connection
    auto *proxyFrame = new QGroupBox(Language::pick(m_language, "Connection", "连接"), this);
    m_proxySystem
        = named(new QRadioButton(Language::pick(m_language, "Use the s&ystem proxy settings",
                                                "使用系统代理设置(&Y)"),
                                 this),
                "ProxySystem");
    m_proxyNone = named(
        new QRadioButton(Language::pick(m_language, "&No proxy", "不使用代理服务器(&N)"), this),
        "ProxyNone");
    m_proxyManual = named(new QRadioButton(Language::pick(m_language, "&Manual proxy (HTTP):",
                                                          "手动设置代理服务器 (HTTP)(&M):"),
                                           this),
                          "ProxyManual");
    // The group keeps at most one of the three modes checked; load then checks the stored one.
    auto *group = new QButtonGroup(this);
    group->addButton(m_proxySystem);
    group->addButton(m_proxyNone);
    group->addButton(m_proxyManual);
    m_proxyHost = named(new QLineEdit(this), "ProxyHost");
    m_proxyPort = named(new QLineEdit(this), "ProxyPort");
    m_proxyPort->setMaximumWidth(70);
    auto *hostLabel = new QLabel(Language::pick(m_language, "&Host:", "地址(&H):"), this);
    hostLabel->setBuddy(m_proxyHost);
    auto *portLabel = new QLabel(Language::pick(m_language, "&Port:", "端口(&P):"), this);
    portLabel->setBuddy(m_proxyPort);
    auto *manualRow = new QHBoxLayout;
    // Indents the host and port under the Manual button they belong to.
    manualRow->addSpacing(20);
    manualRow->addWidget(hostLabel);
    manualRow->addWidget(m_proxyHost, 1);
    manualRow->addWidget(portLabel);
    manualRow->addWidget(m_proxyPort);
    auto *proxyBox = new QVBoxLayout(proxyFrame);
    proxyBox->addWidget(m_proxySystem);
    proxyBox->addWidget(m_proxyNone);
    proxyBox->addWidget(m_proxyManual);
    proxyBox->addLayout(manualRow);

    auto *okButton
        = named(new QPushButton(Language::pick(m_language, "OK", "确定"), this), "OKButton");
    okButton->setDefault(true);
    auto *cancelButton = named(new QPushButton(Language::pick(m_language, "Cancel", "取消"), this),
                               "CancelButton");
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(homeFrame);
    layout->addWidget(dataFrame);
    layout->addWidget(proxyFrame);
    layout->addLayout(buttons);
    // The dialog takes its layout's size hint and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The button is also disabled by load when this hook is empty, so the check here only covers a
    // direct click.
    connect(m_useCurrent, &QPushButton::clicked, this, [this] {
        if (m_hooks.currentAddress)
            m_homePage->setText(m_hooks.currentAddress());
    });
    // toStore maps this address back to the empty stored value, so choosing it stores the shipped
    // start page and not its current address.
    connect(m_useStart, &QPushButton::clicked, this,
            [this] { m_homePage->setText(ServiceEndpoints::startPage().toString()); });
    connect(m_useBlank, &QPushButton::clicked, this,
            [this] { m_homePage->setText(HomePageChoice::Blank); });
    connect(m_clearCache, &QPushButton::clicked, this, &InternetOptionsDialog::clearCache);
    connect(m_clearCookies, &QPushButton::clicked, this, &InternetOptionsDialog::clearCookies);
    // No question here, since the hook asks its own.
    connect(m_clearRecords, &QPushButton::clicked, this, [this] {
        if (m_hooks.clearAddressRecords)
            m_hooks.clearAddressRecords();
    });
    // toggled fires on both checking and unchecking, so the fields follow Manual whichever radio
    // button the user picks.
    connect(m_proxyManual, &QRadioButton::toggled, this, &InternetOptionsDialog::updateProxyFields);
    connect(okButton, &QPushButton::clicked, this, &InternetOptionsDialog::ok);
    connect(cancelButton, &QPushButton::clicked, this, &InternetOptionsDialog::reject);

    // load runs after the connections, so checking Manual there already enables the proxy fields
    // through toggled.
    load();
}

void InternetOptionsDialog::load()
{
    m_homePage->setText(HomePageChoice::shown(m_settings));
    // The current address is read once, at opening, so the button's state does not follow later
    // page changes.
    m_useCurrent->setEnabled(m_hooks.currentAddress && !m_hooks.currentAddress().isEmpty());
    m_clearRecords->setEnabled(bool(m_hooks.clearAddressRecords));
    // Any stored value other than 0 checks the box.
    m_lazyRestore->setChecked(m_settings.number(PageRest::LazyRestore) != 0);

    const ProxyChoice proxy = ProxyChoice::read(m_settings);
    switch (proxy.mode) {
    case ProxyChoice::Mode::System:
        m_proxySystem->setChecked(true);
        break;
    case ProxyChoice::Mode::Direct:
        m_proxyNone->setChecked(true);
        break;
    case ProxyChoice::Mode::Manual:
        m_proxyManual->setChecked(true);
        break;
    }
    m_proxyHost->setText(proxy.host);
    // A stored port of 0 shows as an empty field and not as "0".
    m_proxyPort->setText(proxy.port > 0 ? QString::number(proxy.port) : QString());
    // Needed when Manual stays unchecked, because then toggled never fires and the fields would
    // keep their default enabled state.
    updateProxyFields();
}

void InternetOptionsDialog::updateProxyFields()
{
    m_proxyHost->setEnabled(m_proxyManual->isChecked());
    m_proxyPort->setEnabled(m_proxyManual->isChecked());
}

// The cache is cleared only after a yes, and only when a hook is set. Nothing waits for OK.
void InternetOptionsDialog::clearCache()
{
    if (!m_prompter.askYesNo(
            Language::pick(m_language,
                           "Delete the pages, pictures and other files kept to show pages "
                           "faster?",
                           "确实要删除为加快显示网页而保存的网页、图片等临时文件吗？")))
        return;
    if (m_hooks.clearCache)
        m_hooks.clearCache();
}

// The same confirm-then-hook pattern as clearCache, deleting every cookie of the profile.
void InternetOptionsDialog::clearCookies()
{
    if (!m_prompter.askYesNo(
            Language::pick(m_language,
                           "Delete all cookies? Sites will no longer recognise you, and "
                           "you may have to sign in again.",
                           "确实要删除所有 Cookie 吗？网站将不再记得您，可能需要重新登录。")))
        return;
    if (m_hooks.clearCookies)
        m_hooks.clearCookies();
}

// After the warning, the field's text is selected and focused, so the user can retype it at once.
void InternetOptionsDialog::refuse(QLineEdit *field, const QString &message)
{
    m_prompter.inform(message, Prompter::Icon::Warning);
    field->selectAll();
    field->setFocus();
}

void InternetOptionsDialog::ok()
{
    // The home page is checked first. If it is refused, the proxy is not looked at and nothing is
    // stored.
    const std::optional<QString> home = HomePageChoice::toStore(m_homePage->text());
    if (!home) {
        refuse(m_homePage, HomePageChoice::badAddressMessage(m_homePage->text(), m_language));
        return;
    }
    // If neither Manual nor No proxy is checked, the mode is System.
    const ProxyChoice::Mode mode = m_proxyManual->isChecked() ? ProxyChoice::Mode::Manual
                                   : m_proxyNone->isChecked() ? ProxyChoice::Mode::Direct
                                                              : ProxyChoice::Mode::System;
    const auto parsed = ProxyChoice::parse(mode, m_proxyHost->text(), m_proxyPort->text());
    if (const auto *problem = std::get_if<ProxyChoice::Problem>(&parsed)) {
        // A bad port sends the user to the port field. No host and a bad host send them to the
        // host field.
        refuse(*problem == ProxyChoice::Problem::BadPort ? m_proxyPort : m_proxyHost,
               ProxyChoice::message(*problem, m_proxyHost->text(), m_language));
        return;
    }
    auto values = std::get<ProxyChoice>(parsed).writes();
    // The engine takes the connection when it starts its first page; a change reaches the pages
    // at the next start.
    const bool proxyChanged = ProxyChoice::read(m_settings).writes() != values;
    // The home page goes first and the restore choice last, next to the proxy's three pairs, so
    // that all five are stored together.
    values.prepend({ServiceEndpoints::HomePage, *home});
    values.append({PageRest::LazyRestore.key(),
                   QString::number(m_lazyRestore->isChecked() ? 1 : 0)});
    // One call writes every value, after all checks have passed.
    m_settings.setTexts(values);
    // saved is emitted before the notice, so its receivers act on the new values while the dialog
    // is still open.
    emit saved();
    if (proxyChanged)
        m_prompter.inform(
            Language::pick(m_language,
                           "The connection setting applies to web pages from the next start "
                           "of Velaro.",
                           "连接设置将在下次启动 Velaro 后用于网页。"),
            Prompter::Icon::Information);
    // Closes with an accepted result only after the values are stored.
    accept();
}
