/*
 * Builds the fixed-size about box from labels placed by twip positions converted to pixels, and
 * turns clicks on the logo and, when enabled, on the rights line into signals. An event filter
 * installed on those labels catches a left-button release, emits the matching signal and closes
 * the dialog as accepted; whoever listens decides what the signal opens.
 */
#include "commands/aboutdialog.h"

#include "base/dialogflags.h"
#include "base/versioninfo.h"

#include <QIcon>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

namespace {

// Twips to pixels.
constexpr int px(int twips)
{
    // Integer division truncates: 4830 twips give 322 pixels, 1305 give 87.
    return twips / 15;
}

QLabel *placedLabel(QWidget *parent, const QString &name, const QString &text, int left, int top)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->move(px(left), px(top));
    // Only the position is set, so adjustSize gives the label the size of its text.
    label->adjustSize();
    return label;
}

} // namespace

AboutDialog::AboutDialog(bool rightsMail, QWidget *parent)
    : QDialog(parent, DialogFlags::FixedSize)
    , m_image2(new QLabel(this))
    , m_label3(nullptr)
    , m_command1(new QPushButton(QStringLiteral("确定"), this))
    , m_rightsMail(rightsMail)
{
    setObjectName(QStringLiteral("Frmabout"));
    setWindowTitle(QStringLiteral("关于 ") + VersionInfo::productName());
    setFixedSize(px(4830), px(3525));
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(0x48, 0x9A, 0xD7));
    colours.setColor(QPalette::WindowText, Qt::white);
    setPalette(colours);

    m_image2->setObjectName(QStringLiteral("Image2"));
    m_image2->setGeometry(px(240), 0, px(4005), px(1305));
    m_image2->setAlignment(Qt::AlignCenter);
    // The logo is rendered 79 pixels high (87 minus 8), inside the 87-pixel-high image label.
    m_image2->setPixmap(QIcon(QStringLiteral(":/icons/logo.svg")).pixmap(px(1305) - 8));
    m_image2->setCursor(Qt::PointingHandCursor);
    m_image2->setToolTip(VersionInfo::productName() + QStringLiteral("网站"));
    m_image2->installEventFilter(this);

    placedLabel(this, QStringLiteral("AppVerDisp"), versionText(), 1800, 1320);
    placedLabel(this, QStringLiteral("Label1"), QStringLiteral("作者：Brightfield 工作室 周雨桐"),
                360, 1620);
    m_label3 = placedLabel(this, QStringLiteral("Label3"),
                           QStringLiteral("版权所有 (C) Brightfield 工作室，保留所有权利。"), 360,
                           1890);
    // Only with a second address does the rights line look clickable and get the filter;
    // eventFilter checks the flag again.
    if (m_rightsMail) {
        m_label3->setCursor(Qt::PointingHandCursor);
        m_label3->installEventFilter(this);
    }
    placedLabel(this, QStringLiteral("Label2"), QStringLiteral("感谢以下人士提出宝贵建议："), 360,
                2220);
    const QString thanks[] = {
        QStringLiteral("林若溪  韩振宇  苏明哲"),
        QStringLiteral("顾晓岚  彭一鸣  沈嘉禾"),
        QStringLiteral("以及所有来信的用户"),
    };
    for (int k = 0; k < 3; ++k)
        placedLabel(this, QStringLiteral("Label4(%1)").arg(k), thanks[k], 600, 2460 + k * 200);

    m_command1->setObjectName(QStringLiteral("Command1"));
    m_command1->setGeometry(px(3480), px(3075), px(1215), px(375));
    m_command1->setDefault(true);
    connect(m_command1, &QPushButton::clicked, this, &QDialog::accept);
}

QString AboutDialog::versionText()
{
    return QStringLiteral("版本：") + VersionInfo::VersionText() + QStringLiteral("  ")
           + VersionInfo::comments();
}

bool AboutDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        if (watched == m_image2) {
            emit homePageRequested();
            accept();
            // Returning true keeps the release from reaching the label once the dialog has been
            // accepted.
            return true;
        }
        if (watched == m_label3 && m_rightsMail) {
            emit rightsMailRequested();
            accept();
            return true;
        }
    }
    // Other events, other buttons and other watched objects go on to the base filter.
    return QDialog::eventFilter(watched, event);
}
