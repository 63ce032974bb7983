/*
 * Builds a fixed-size, frameless, always-on-top splash with the logo, a version line and a status
 * label, centred on the primary screen. Start-up code updates it through setStatus.
 */
#include "splashwindow.h"

#include "base/versioninfo.h"

#include "base/resources.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

SplashWindow::SplashWindow(QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    initResources();
    setObjectName(QStringLiteral("frmSplash"));
    // Closing the splash deletes it, so callers must not use the pointer after close.
    setAttribute(Qt::WA_DeleteOnClose);
    setStyleSheet(QStringLiteral("#frmSplash { background: #f4f7fb; border: 1px solid #5a7fa8; }"));

    auto *logo = new QLabel(this);
    logo->setObjectName(QStringLiteral("Image2"));
    logo->setPixmap(QIcon(QStringLiteral(":/icons/logo.svg")).pixmap(360, 120));
    logo->setAlignment(Qt::AlignCenter);

    auto *version = new QLabel(QStringLiteral("版本：") + VersionInfo::VersionText()
                                   + QStringLiteral("  ") + VersionInfo::comments(),
                               this);
    version->setObjectName(QStringLiteral("AppVerDisp"));
    version->setAlignment(Qt::AlignRight);

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("sbar1"));
    m_status->setFrameShape(QFrame::StyledPanel);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->addWidget(logo, 1);
    layout->addWidget(version);
    layout->addWidget(m_status);

    setFixedSize(400, 220);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
    setStatus(QStringLiteral("正在启动 ") + VersionInfo::productName() + QStringLiteral(" ..."));
}

void SplashWindow::setStatus(const QString &text)
{
    m_status->setText(text);
    // repaint draws at once instead of waiting for the event loop, which start-up code may not be
    // running.
    m_status->repaint();
}

QString SplashWindow::status() const
{
    return m_status->text();
}
