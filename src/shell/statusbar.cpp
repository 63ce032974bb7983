#include "shell/statusbar.h"

#include "base/language.h"
#include "pages/pageset.h"
#include "shell/windowlayout.h"

#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QProgressBar>

namespace {

using WindowLayout::toPixels;

// A status bar panel that reports a left click or a double click.
class ClickLabel final : public QLabel
{
public:
    using QLabel::QLabel;
    std::function<void()> clicked;
    std::function<void()> doubleClicked;

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        if (clicked && event->button() == Qt::LeftButton)
            clicked();
        QLabel::mousePressEvent(event);
    }
    void mouseDoubleClickEvent(QMouseEvent *event) override
    {
        if (doubleClicked && event->button() == Qt::LeftButton)
            doubleClicked();
        QLabel::mouseDoubleClickEvent(event);
    }
};

} // namespace

StatusBar::StatusBar(PageSet &pages, Language &language, QMenu *windowMenu, QWidget *parent)
    : QFrame(parent)
    , m_pages(pages)
    , m_language(language)
{
    setObjectName(QStringLiteral("sbar1"));
    setFrameShape(QFrame::NoFrame);
    // Drops on the panels and on the progress bar land here too.
    setAcceptDrops(true);
    auto panel = [this](QLabel *label, const char *name) {
        label->setParent(this);
        label->setObjectName(QString::fromLatin1(name));
        label->setFrameShape(QFrame::StyledPanel);
        label->setFrameShadow(QFrame::Sunken);
        label->setContentsMargins(3, 0, 3, 0);
        return label;
    };
    auto *coll = new ClickLabel;
    panel(coll, "coll")->setAlignment(Qt::AlignCenter);
    coll->setPixmap(QIcon(QStringLiteral(":/icons/coll.svg")).pixmap(14, 14));
    coll->clicked = [this] { emit collClicked(); };
    m_coll = coll;
    m_statusText = panel(new QLabel, "status");
    auto *proc = new ClickLabel;
    panel(proc, "proc")->setTextFormat(Qt::PlainText);
    proc->doubleClicked = [this] { emit procDoubleClicked(); };
    m_proc = proc;
    auto *dial = new ClickLabel;
    panel(dial, "dial")->setTextFormat(Qt::PlainText);
    dial->doubleClicked = [this] { emit dialDoubleClicked(); };
    m_dial = dial;
    auto *winlist = new ClickLabel;
    panel(winlist, "winlist")->setAlignment(Qt::AlignCenter);
    winlist->clicked = [winlist, windowMenu] {
        // The Window menu opens at the panel's left edge, above the bar.
        const QPoint corner = winlist->mapToGlobal(QPoint(0, 0));
        windowMenu->popup(QPoint(corner.x(), corner.y() - windowMenu->sizeHint().height()));
    };
    m_winlist = winlist;
    auto *inet = new ClickLabel(QStringLiteral("Internet"));
    panel(inet, "Inet")->setAlignment(Qt::AlignCenter);
    inet->doubleClicked = [this] { emit inetDoubleClicked(); };
    m_inet = inet;

    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("PBar1"));
    m_progress->setTextVisible(false);
    m_progress->setVisible(false);

    connect(&pages, &PageSet::statusTextChanged, m_statusText, &QLabel::setText);
    connect(&pages, &PageSet::progressChanged, this, [this](int value, int maximum) {
        m_progress->setMaximum(maximum);
        m_progress->setValue(qMin(value, maximum));
        const bool show = value > 0;
        if (m_progress->isVisible() != show)
            m_progress->setVisible(show);
    });
    connect(&pages, &PageSet::statusPanelsChanged, this, [this] {
        m_winlist->setText(QString::number(m_pages.currentPosition()) + QLatin1Char('/')
                           + QString::number(m_pages.count()));
    });
    connect(&language, &Language::changed, this, &StatusBar::chglang);
}

void StatusBar::describe(WindowLayout::Input &in)
{
    in.statusBarHeight = Height;
    in.collWidth = CollPanelWidth;
    in.procWidth = ProcPanelWidth;
    in.dialWidth = DialPanelWidth;
    in.winlistWidth = WinlistPanelWidth;
    in.inetWidth = InetPanelWidth;
    in.procLeft = in.width - in.inetWidth - in.winlistWidth - in.dialWidth - in.procWidth;
}

void StatusBar::placePanels(const WindowLayout::Input &in, const WindowLayout::Result &out)
{
    const int height = toPixels(Height);
    m_coll->setGeometry(0, 0, toPixels(in.collWidth), height);
    m_statusText->setGeometry(toPixels(in.collWidth), 0, toPixels(out.statusPanelWidth), height);
    m_proc->setGeometry(toPixels(in.procLeft), 0, toPixels(in.procWidth), height);
    m_dial->setGeometry(toPixels(in.procLeft + in.procWidth), 0, toPixels(in.dialWidth), height);
    const int winlistLeft = in.procLeft + in.procWidth + in.dialWidth;
    m_winlist->setGeometry(toPixels(winlistLeft), 0, toPixels(in.winlistWidth), height);
    m_inet->setGeometry(toPixels(winlistLeft + in.winlistWidth), 0, toPixels(in.inetWidth),
                        height);
    const QRect progress = toPixels(out.progressBar);
    m_progress->setGeometry(progress.left(), toPixels(50), progress.width(), progress.height());
}

void StatusBar::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->mimeData()->hasText() || event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void StatusBar::dropEvent(QDropEvent *event)
{
    event->setDropAction(Qt::CopyAction);
    event->accept();
    emit dataDropped(*event->mimeData());
}

void StatusBar::setProc(const QString &text, const QString &toolTip)
{
    if (m_proc->text() != text)
        m_proc->setText(text);
    const QString escaped = toolTip.toHtmlEscaped();
    if (m_proc->toolTip() != escaped)
        m_proc->setToolTip(escaped);
}

void StatusBar::setDial(const QString &text, const QString &toolTip)
{
    m_dial->setText(text);
    m_dial->setToolTip(toolTip.toHtmlEscaped());
}

void StatusBar::chglang()
{
    const QString tip = m_language.pick("Click Show Windows List", "单击显示窗口列表");
    if (!tip.isEmpty())
        m_winlist->setToolTip(tip);
    const QString inetTip =
        m_language.pick("Double Click Show Internet Option", "双击显示 Internet 选项");
    if (!inetTip.isEmpty())
        m_inet->setToolTip(inetTip);
    const QString collTip =
        m_language.pick("Click Show/Hide Collect Window", "单击切换信息收集面板");
    if (!collTip.isEmpty())
        m_coll->setToolTip(collTip);
}
