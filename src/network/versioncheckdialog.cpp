/*
 * Shows one version check in a modal window. The label starts with the checking text, the check
 * begins once the window is shown, and the checker's outcome replaces the text. When a newer
 * version is found and a product page is known, a details button appears and becomes the default;
 * pressing it opens the page and accepts the window. Every way of closing goes through done, which
 * cancels a download still running.
 */
#include "network/versioncheckdialog.h"

#include "network/versioncheck.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

VersionCheckDialog::VersionCheckDialog(VersionChecker &checker, const QUrl &productPage,
                     std::function<void(const QUrl &)> openPage, QWidget *parent)
    : QDialog(parent)
    , m_checker(checker)
    , m_productPage(productPage)
    , m_openPage(std::move(openPage))
    , m_userInfo(new QLabel(VersionFile::checkingText()))
    , m_close(new QPushButton(QStringLiteral("关闭")))
    , m_details(new QPushButton(QStringLiteral("查看详细信息...")))
{
    setWindowTitle(QStringLiteral("检查新的版本"));
    setModal(true);
    m_userInfo->setObjectName(QStringLiteral("UserInfo"));
    // Plain text keeps the label from reading any message as markup.
    m_userInfo->setTextFormat(Qt::PlainText);
    m_userInfo->setWordWrap(true);
    m_userInfo->setMinimumWidth(320);
    m_close->setObjectName(QStringLiteral("Command1"));
    m_details->setObjectName(QStringLiteral("Command2"));
    m_details->hide();
    m_close->setDefault(true);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_details);
    buttons->addWidget(m_close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_userInfo);
    layout->addLayout(buttons);

    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_details, &QPushButton::clicked, this, [this] {
        if (m_openPage)
            m_openPage(m_productPage);
        accept();
    });
    connect(&m_checker, &VersionChecker::finished, this,
            [this](const VersionChecker::Outcome &outcome) {
        m_userInfo->setText(outcome.text);
        // Without a product page the details button stays hidden, since it would have nothing to
        // open.
        if (outcome.newer && !m_productPage.isEmpty()) {
            m_details->show();
            m_close->setDefault(false);
            m_details->setDefault(true);
            m_details->setFocus();
        }
    });
}

QString VersionCheckDialog::text() const
{
    return m_userInfo->text();
}

void VersionCheckDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // m_started keeps a second show, such as one after the window was hidden, from starting
    // another check.
    if (m_started)
        return;
    m_started = true;
    // The window paints its first text before the check begins.
    QTimer::singleShot(0, this, [this] { m_checker.check(); });
}

void VersionCheckDialog::done(int result)
{
    // Cancelling first makes the download report Cancelled, which VersionChecker drops, so no
    // outcome reaches a closing window.
    m_checker.cancel();
    QDialog::done(result);
}
