/*
 * Builds the start-up dialog that asks whether to make the program the default browser, with its
 * texts chosen from the interface language. The check box writes CheckDefault to the settings
 * store each time it is toggled, so the choice is kept however the dialog closes; Yes asks
 * DefaultBrowser to register the program and then accepts, while No rejects without touching the
 * desktop.
 */
#include "defaultbrowserquestion.h"

#include "defaultbrowser.h"
#include "base/language.h"
#include "base/dialogflags.h"
#include "base/resources.h"
#include "base/settingsstore.h"
#include "base/versioninfo.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

DefaultBrowserQuestion::DefaultBrowserQuestion(SettingsStore &settings, const Language &interfaceLanguage,
                     const DefaultBrowser &browser, QWidget *parent)
    : QDialog(parent, DialogFlags::FixedSize | Qt::WindowStaysOnTopHint)
    , m_settings(settings)
    , m_browser(browser)
    , m_question(new QLabel(this))
    , m_check(new QCheckBox(this))
    , m_yes(new QPushButton(QStringLiteral("是"), this))
    , m_no(new QPushButton(QStringLiteral("否"), this))
{
    initResources();
    setObjectName(QStringLiteral("FrmSetdef"));
    const QString product = VersionInfo::productName();
    setWindowTitle(product);

    const int language = interfaceLanguage.value();
    // A language that is neither English nor Chinese skips both branches, so the question and the
    // check box stay empty and the buttons keep the texts given in the initializer list.
    if (language == Language::English) {
        m_question->setText(product + QStringLiteral(" is not default Browser,Whether or not Set ")
                            + product + QStringLiteral(" to default browser?"));
        m_check->setText(QStringLiteral("Check up the setting when starting ") + product);
        m_yes->setText(QStringLiteral("Yes"));
        m_no->setText(QStringLiteral("No"));
    } else if (language == Language::Chinese) {
        m_question->setText(product + QStringLiteral(" 目前不是默认浏览器，您想把 ") + product
                            + QStringLiteral(" 设置成默认浏览器吗？"));
        m_check->setText(QStringLiteral("启动 ") + product + QStringLiteral(" 时始终检查此项设置"));
    }

    auto *icon = new QLabel(this);
    icon->setPixmap(QIcon(QStringLiteral(":/icons/velaro.svg")).pixmap(32, 32));
    icon->setAlignment(Qt::AlignTop);
    m_question->setWordWrap(true);
    m_question->setMinimumWidth(300);
    m_check->setObjectName(QStringLiteral("Check1"));
    // Checked before the toggled connection below exists, so opening the dialog writes nothing to
    // the settings.
    m_check->setChecked(true);
    m_yes->setObjectName(QStringLiteral("Command1"));
    // Enter answers Yes.
    m_yes->setDefault(true);
    m_no->setObjectName(QStringLiteral("Command2"));

    connect(m_check, &QCheckBox::toggled, this, [this](bool on) {
        m_settings.setFlag10(DefaultBrowser::CheckDefault, on);
    });
    connect(m_yes, &QPushButton::clicked, this, [this] {
        m_browser.SetDefaultBrowser(true);
        accept();
    });
    connect(m_no, &QPushButton::clicked, this, &QDialog::reject);

    auto *top = new QHBoxLayout;
    top->addWidget(icon);
    top->addWidget(m_question, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_yes);
    buttons->addWidget(m_no);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_check);
    layout->addLayout(buttons);
    // SetFixedSize holds the dialog at its layout's size hint, and the wrapped question's
    // 300-pixel minimum width sets that hint's width.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}
