#include "shell/statusbar.h"

#include "base/language.h"
#include "pages/pageset.h"
#include "shell/windowlayout.h"

#include <QLabel>
#include <QMenu>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QProgressBar>

namespace {

using WindowLayout::toPixels;

// A status bar panel that reports a left click.
class ClickLabel final : public QLabel
{
public:
    using QLabel::QLabel;
    std::function<void()> clicked;

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        if (clicked && event->button() == Qt::LeftButton)
            clicked();
        QLabel::mousePressEvent(event);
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
    m_statusText = panel(new QLabel, "status");
    m_proc = panel(new QLabel, "proc");
    auto *winlist = new ClickLabel;
    panel(winlist, "winlist")->setAlignment(Qt::AlignCenter);
    winlist->clicked = [winlist, windowMenu] {
        // The Window menu opens at the panel's left edge, above the bar.
        const QPoint corner = winlist->mapToGlobal(QPoint(0, 0));
        windowMenu->popup(QPoint(corner.x(), corner.y() - windowMenu->sizeHint().height()));
    };
    m_winlist = winlist;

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
    in.procWidth = ProcPanelWidth;
    in.winlistWidth = WinlistPanelWidth;
    in.procLeft = in.width - in.winlistWidth - in.procWidth;
}

void StatusBar::placePanels(const WindowLayout::Input &in, const WindowLayout::Result &out)
{
    const int height = toPixels(Height);
    m_statusText->setGeometry(0, 0, toPixels(out.statusPanelWidth), height);
    m_proc->setGeometry(toPixels(in.procLeft), 0, toPixels(in.procWidth), height);
    m_winlist->setGeometry(toPixels(in.procLeft + in.procWidth), 0, toPixels(in.winlistWidth),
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

void StatusBar::chglang()
{
    const QString tip = m_language.pick("Click Show Windows List", "单击显示窗口列表");
    if (!tip.isEmpty())
        m_winlist->setToolTip(tip);
}
