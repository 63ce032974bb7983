/*
 * Keeps a Qt tab bar in step with a PageSet and turns mouse gestures on it into page requests.
 * PageSet positions are 1-based and tab indexes 0-based, so every crossing adds or subtracts one.
 * follow wires both directions: set signals edit the tabs, and tab signals call back into the set.
 * QSignalBlocker and m_dragging keep each change from echoing back. The mouse handlers share
 * m_clickPending, m_clickedTab and the single-shot m_clickWindow: two left releases on the same
 * selected tab in time emit closeRequested.
 */
#include "pages/tabrow.h"

#include "pages/pageset.h"

#include "pagecommands.h"

#include "base/plaintext.h"

#include <QApplication>
#include <QMouseEvent>

TabRow::TabRow(QWidget *parent)
    : QTabBar(parent)
{
    setObjectName(QStringLiteral("Tab1"));
    setExpanding(false);
    setElideMode(Qt::ElideRight);
    setUsesScrollButtons(true);
    setDrawBase(false);
    // A tab dragged along the row takes its page to the new place.
    setMovable(true);
    // The timer bounds how long a first left release waits for its partner; when it runs out,
    // clearClick forgets that release.
    m_clickWindow.setSingleShot(true);
    connect(&m_clickWindow, &QTimer::timeout, this, &TabRow::clearClick);
}

void TabRow::setAppearance(bool flat, int fixedWidth)
{
    // One rule for the tab: a later rule of the same selector would not add to it.
    QString tab;
    if (fixedWidth > 0)
        tab += QStringLiteral("width: %1px;").arg(fixedWidth);
    QString style;
    if (flat) {
        tab += QStringLiteral("border: 1px solid transparent; border-radius: 2px; margin: 2px 1px;"
                              " padding: 2px 6px; background: transparent;");
        style = QStringLiteral("QTabBar::tab:hover { border-color: #a0a8b4; }"
                               "QTabBar::tab:selected { border-color: #7a8594;"
                               " background: #dfe6ef; }");
    }
    // Both parts of the tab rule go into one block placed before the hover and selected rules. For
    // example, flat false and width 120 give only "QTabBar::tab { width: 120px; }". Flat false and
    // width 0 give an empty sheet, which also clears an earlier one.
    if (!tab.isEmpty())
        style.prepend(QStringLiteral("QTabBar::tab { ") + tab + QStringLiteral(" }"));
    setStyleSheet(style);
}

void TabRow::clearClick()
{
    // With the pending flag false, the next left release only starts a new window.
    m_clickPending = false;
    m_clickedTab = 0;
}

void TabRow::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::MiddleButton) {
        // Taken here so that the release comes back to the row.
        event->accept();
        return;
    }
    if (event->button() != Qt::RightButton) {
        QTabBar::mousePressEvent(event);
        return;
    }
    // PageCommands::tabAt maps the press's x against each tab's left edge to a 1-based position. A
    // result of 0 or below selects nothing but still asks for the menu with that value.
    QList<int> leftEdges;
    for (int i = 0; i < count(); ++i)
        leftEdges << tabRect(i).left();
    const int position = PageCommands::tabAt(leftEdges, event->position().toPoint().x());
    if (position > 0)
        setCurrentIndex(position - 1);
    emit contextMenuRequested(position, event->globalPosition().toPoint());
    event->accept();
}

void TabRow::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::MiddleButton) {
        // QTabBar::tabAt gives -1 off the tabs, and then nothing is closed.
        const int index = tabAt(event->position().toPoint());
        event->accept();
        if (index >= 0) {
            // A waiting first left click must not pair with a later click on whichever tab takes
            // over its index.
            clearClick();
            emit closeTabRequested(index + 1);
        }
        return;
    }
    // The base class finishes the release first, so the currentIndex read below already reflects
    // this click.
    QTabBar::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    // The comparison uses the selected tab, not the one under the pointer. A release with tab 3
    // selected records 3. A second release within doubleClickInterval, with 3 still selected,
    // emits closeRequested. If that second click selected tab 2, it starts a fresh window for 2
    // instead.
    const int selected = currentIndex() + 1;
    if (m_clickPending && selected == m_clickedTab) {
        m_clickWindow.stop();
        clearClick();
        emit closeRequested();
        return;
    }
    m_clickPending = true;
    m_clickedTab = selected;
    m_clickWindow.start(QApplication::doubleClickInterval());
}

namespace {

QIcon pictureIcon(TabPicture picture)
{
    switch (picture) {
    case TabPicture::Loading:
        return QIcon(QStringLiteral(":/icons/tab-loading.svg"));
    case TabPicture::Complete:
        return QIcon(QStringLiteral(":/icons/tab-complete.svg"));
    case TabPicture::Idle:
        return QIcon(QStringLiteral(":/icons/tab-idle.svg"));
    case TabPicture::None:
        break;
    }
    // TabPicture::None gives a null icon, so the tab shows no picture.
    return {};
}

// A tab shows its caption as written: an ampersand is no shortcut mark.
QString shownCaption(const QString &caption)
{
    return QString(caption).replace(QLatin1Char('&'), QLatin1String("&&"));
}

} // namespace

void TabRow::follow(PageSet &pages)
{
    PageSet *set = &pages;
    // Signals are blocked while inserting so that the row's own currentChanged, which an insertion
    // can emit, does not select a page in the set.
    connect(set, &PageSet::pageInserted, this, [this, set](int position) {
        const Page &page = set->pageAt(position);
        const QSignalBlocker blocker(this);
        insertTab(position - 1, pictureIcon(page.picture), shownCaption(page.caption));
        setTabToolTip(position - 1, plainToolTip(page.toolTip));
    });
    connect(set, &PageSet::pageRemoved, this, [this, set](int position) {
        const QSignalBlocker blocker(this);
        removeTab(position - 1);
        // Once the tab is gone the row may have picked a neighbour on its own; the set's current
        // page decides instead.
        setCurrentIndex(set->currentPosition() - 1);
        // A first click counted on the removed tab must not pair with the tab that now sits at its
        // index.
        clearClick();
    });
    connect(set, &PageSet::pageChanged, this, [this, set](int position) {
        const Page &page = set->pageAt(position);
        setTabText(position - 1, shownCaption(page.caption));
        // The title and the address come from the page: shown as they are, never as markup.
        setTabToolTip(position - 1, plainToolTip(page.toolTip));
        setTabIcon(position - 1, pictureIcon(page.picture));
    });
    connect(set, &PageSet::currentChanged, this, [this](int position) {
        const QSignalBlocker blocker(this);
        setCurrentIndex(position - 1);
    });
    connect(set, &PageSet::pageMoved, this, [this](int from, int to) {
        // While the row hands its own drag to the set, the set's pageMoved echo is dropped;
        // otherwise the tab would be moved a second time.
        if (m_dragging)
            return;
        const QSignalBlocker blocker(this);
        moveTab(from - 1, to - 1);
    });
    // m_dragging stays true only for the duration of movePage, so pageMoved signals from other
    // sources still move tabs.
    connect(this, &QTabBar::tabMoved, set, [this, set](int from, int to) {
        m_dragging = true;
        set->movePage(from + 1, to + 1);
        m_dragging = false;
    });
    connect(this, &TabRow::closeTabRequested, set, [set](int position) { set->closePage(position); });
    connect(this, &QTabBar::currentChanged, set, [set](int index) {
        // The index is -1 when the row is empty. Skipping the page that is already current avoids
        // selecting it again.
        if (index >= 0 && index + 1 != set->currentPosition())
            set->select(index + 1);
    });
}
