/*
 * Builds bar panels with a shared caption-and-close header, and hosts them in the explorer bar,
 * which follows the BarSwitch. On each shownChanged it makes the chosen panel through its
 * registered maker if none exists yet, hides every other panel, shows the chosen one and re-emits
 * the change. A maker must be set before its bar first shows, or that bar shows nothing.
 */
#include "bars/explorerbar.h"

#include "bars/barswitch.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QToolBar>
#include <QVBoxLayout>

BarPanel::BarPanel(const QString &panelName, const QString &labelName, const QString &closeName,
                   QWidget *parent)
    : QWidget(parent)
{
    setObjectName(panelName);
    m_caption = new QLabel(this);
    m_caption->setObjectName(labelName);
    auto *closeBar = new QToolBar(this);
    closeBar->setObjectName(closeName);
    closeBar->setIconSize(QSize(16, 16));
    m_close = closeBar->addAction(QIcon(QStringLiteral(":/icons/win-close.svg")), QString());
    m_close->setObjectName(QStringLiteral("close"));
    // The panel does not hide itself; closeRequested leaves that to whoever listens.
    connect(m_close, &QAction::triggered, this, &BarPanel::closeRequested);

    auto *header = new QHBoxLayout;
    header->setContentsMargins(4, 2, 2, 2);
    header->addWidget(m_caption, 1);
    header->addWidget(closeBar);

    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_layout->addLayout(header);
}

void BarPanel::setCaption(const QString &caption, const QString &closeText)
{
    m_caption->setText(caption);
    m_close->setText(closeText);
    m_close->setToolTip(closeText);
}

// Both widgets are reparented, so the panel owns them; the tools sit above the content, which
// takes the stretch. A second call adds another content below the first, and m_content keeps only
// the last.
void BarPanel::setContent(QWidget *content, QToolBar *tools)
{
    if (tools) {
        tools->setParent(this);
        tools->setIconSize(QSize(16, 16));
        m_layout->addWidget(tools);
        tools->show();
    }
    content->setParent(this);
    m_layout->addWidget(content, 1);
    m_content = content;
}

ExplorerBar::ExplorerBar(BarSwitch &bars, QWidget *parent)
    : QWidget(parent)
    , m_bars(bars)
{
    setObjectName(QStringLiteral("explorer"));
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    connect(&m_bars, &BarSwitch::shownChanged, this, &ExplorerBar::showBar);
}

void ExplorerBar::setMaker(int bar, PanelMaker maker)
{
    if (bar >= 1 && bar <= 5)
        m_makers[bar] = std::move(maker);
}

QWidget *ExplorerBar::panel(int bar) const
{
    return bar >= 1 && bar <= 5 ? m_panels[bar] : nullptr;
}

int ExplorerBar::shown() const
{
    return m_bars.shown();
}

void ExplorerBar::showBar(int bar)
{
    // Focus is sampled before any panel hides, since hiding moves focus and the later check could
    // no longer tell that the bar held it.
    const QWidget *focus = QApplication::focusWidget();
    const bool heldKeyboard = focus && isAncestorOf(focus);
    // Bar 0 (none) makes nothing, and the loop below then hides every panel made so far.
    if (bar >= 1 && bar <= 5 && !m_panels[bar] && m_makers[bar]) {
        m_panels[bar] = m_makers[bar](this);
        m_layout->addWidget(m_panels[bar]);
    }
    for (int i = 1; i <= 5; ++i) {
        if (m_panels[i] && i != bar)
            m_panels[i]->hide();
    }
    if (QWidget *panel = this->panel(bar))
        panel->show();
    emit shownChanged(bar);
    // Fires only when the focused widget was inside the bar and is no longer visible, as after
    // closing the bar that was being typed in.
    if (heldKeyboard && (!focus || !focus->isVisible()))
        emit keyboardReleased();
}
