/*
 * Builds the status bar frame by hand: a plain-text status label, panels added through addPanel,
 * the window-count panel and a progress bar, all placed with setGeometry rather than a Qt layout.
 * describe writes the bar's height, the panel widths per side and the progress panel's left edge
 * into the layout input in twips. placePanels then sets each child's pixel geometry from that same
 * input and WindowLayout's result, so it must receive the Input that describe filled. PageSet
 * signals drive the status text, the progress and the window count, and drops of text or URLs are
 * passed on as dataDropped.
 */
#include "shell/statusbar.h"

#include "base/language.h"
#include "pages/pageset.h"
#include "shell/windowlayout.h"

#include <QIcon>

#include <algorithm>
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
    // The callback runs before the base handler, so the label's normal press handling still
    // happens; a null callback or any button but the left one adds nothing.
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
    m_statusText = new QLabel(this);
    m_statusText->setObjectName(QStringLiteral("status"));
    m_statusText->setFrameShape(QFrame::StyledPanel);
    m_statusText->setFrameShadow(QFrame::Sunken);
    m_statusText->setContentsMargins(3, 0, 3, 0);
    // The page's status text (a hovered link's address) is shown as written.
    m_statusText->setTextFormat(Qt::PlainText);

    Frame::StatusPanel winlist;
    winlist.name = "winlist";
    winlist.width = WinlistPanelWidth;
    winlist.place = WinlistPlace;
    m_winlist = addPanel(winlist);
    m_winlist->setAlignment(Qt::AlignCenter);
    // The cast holds because addPanel always creates a ClickLabel.
    auto *label = static_cast<ClickLabel *>(m_winlist);
    QLabel *shown = m_winlist;
    label->clicked = [shown, windowMenu] {
        // The Window menu opens at the panel's left edge, above the bar.
        const QPoint corner = shown->mapToGlobal(QPoint(0, 0));
        windowMenu->popup(QPoint(corner.x(), corner.y() - windowMenu->sizeHint().height()));
    };

    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("PBar1"));
    m_progress->setTextVisible(false);
    // Hidden until progressChanged reports a value above zero.
    m_progress->setVisible(false);

    connect(&pages, &PageSet::statusTextChanged, m_statusText, &QLabel::setText);
    connect(&pages, &PageSet::progressChanged, this, [this](int value, int maximum) {
        m_progress->setMaximum(maximum);
        // A value beyond the maximum shows a full bar: 120 of 100 is set as 100.
        m_progress->setValue(qMin(value, maximum));
        const bool show = value > 0;
        // Visibility changes only when it differs, not on every progress tick.
        if (m_progress->isVisible() != show)
            m_progress->setVisible(show);
    });
    connect(&pages, &PageSet::statusPanelsChanged, this, [this] {
        // The panel reads as position over count, for example "3/7".
        m_winlist->setText(QString::number(m_pages.currentPosition()) + QLatin1Char('/')
                           + QString::number(m_pages.count()));
    });
    connect(&language, &Language::changed, this, &StatusBar::chglang);
}

QLabel *StatusBar::addPanel(const Frame::StatusPanel &panel)
{
    auto *label = new ClickLabel;
    label->setParent(this);
    label->setObjectName(QString::fromLatin1(panel.name));
    label->setFrameShape(QFrame::StyledPanel);
    label->setFrameShadow(QFrame::Sunken);
    label->setContentsMargins(3, 0, 3, 0);
    // A non-empty icon name gives a centred 14 by 14 picture from the :/icons resources; an empty
    // name leaves a plain-text panel.
    if (*panel.icon) {
        label->setAlignment(Qt::AlignCenter);
        label->setPixmap(QIcon(QStringLiteral(":/icons/%1.svg").arg(QLatin1String(panel.icon)))
                             .pixmap(14, 14));
    } else {
        label->setTextFormat(Qt::PlainText);
    }
    label->clicked = panel.clicked;
    label->doubleClicked = panel.doubleClicked;
    const Placed placed{label, panel.width, panel.left, panel.place, panel.carriesProgress};
    // A left panel goes before the first right panel, so left panels keep the order they were
    // added. A right panel goes before the first right panel with a larger place, so equal places
    // keep insertion order. Adding right places 30, then 10, then 20 gives 10, 20, 30.
    auto at = std::find_if(m_panels.begin(), m_panels.end(), [&placed](const Placed &other) {
        if (placed.left)
            return !other.left;
        return !other.left && other.place > placed.place;
    });
    m_panels.insert(at, placed);
    // The progress bar stays above the panel it is drawn over.
    if (m_progress)
        m_progress->raise();
    return label;
}

void StatusBar::describe(WindowLayout::Input &in) const
{
    // The panel widths are summed per side, in twips.
    in.statusBarHeight = Height;
    in.leftPanelsWidth = 0;
    in.rightPanelsWidth = 0;
    for (const Placed &panel : m_panels)
        (panel.left ? in.leftPanelsWidth : in.rightPanelsWidth) += panel.width;
    in.progressLeft = 0;
    in.progressWidth = 0;
    // Right panels start at the width minus their total, so they end flush with the right edge:
    // width 12000 with right panels 900 and 1200 starts them at 9900. With several carrying
    // panels, the last one decides the progress position.
    int left = in.width - in.rightPanelsWidth;
    for (const Placed &panel : m_panels) {
        if (panel.left)
            continue;
        if (panel.carriesProgress) {
            in.progressLeft = left;
            in.progressWidth = panel.width;
        }
        left += panel.width;
    }
}

void StatusBar::placePanels(const WindowLayout::Input &in, const WindowLayout::Result &out)
{
    // Positions accumulate in twips and are converted at each panel, so rounding errors do not add
    // up along the bar.
    const int height = toPixels(Height);
    int left = 0;
    for (const Placed &panel : m_panels) {
        if (!panel.left)
            continue;
        panel.label->setGeometry(toPixels(left), 0, toPixels(panel.width), height);
        left += panel.width;
    }
    // The status text fills the gap between the two groups of panels, as computed in the result.
    m_statusText->setGeometry(toPixels(left), 0, toPixels(out.statusPanelWidth), height);
    left = in.width - in.rightPanelsWidth;
    for (const Placed &panel : m_panels) {
        if (panel.left)
            continue;
        panel.label->setGeometry(toPixels(left), 0, toPixels(panel.width), height);
        left += panel.width;
    }
    // The result only has a progress rectangle when describe found a carrying panel.
    if (in.progressWidth > 0) {
        const QRect progress = toPixels(out.progressBar);
        // The result's rectangle is in window coordinates, but the bar is a child here, so the top
        // is the fixed 50-twip inset (3 pixels) and only the left, width and height are taken.
        m_progress->setGeometry(progress.left(), toPixels(50), progress.width(),
                                progress.height());
    }
}

void StatusBar::dragEnterEvent(QDragEnterEvent *event)
{
    // Accepting the enter is what lets a drop arrive; other formats are refused.
    if (event->mimeData()->hasText() || event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void StatusBar::dropEvent(QDropEvent *event)
{
    // The drop is reported as a copy whatever action was proposed.
    event->setDropAction(Qt::CopyAction);
    event->accept();
    emit dataDropped(*event->mimeData());
}

void StatusBar::chglang()
{
    // pick chooses the English or Chinese text by the current language.
    m_winlist->setToolTip(m_language.pick("Click Show Windows List", "单击显示窗口列表"));
}
