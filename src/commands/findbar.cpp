/*
 * Runs the in-page text search for whichever page is current, through the page engine, and shows
 * the engine's asynchronous answer as active/total. Typing, the arrow buttons, F3, Enter and Esc
 * all funnel into search or closeBar. A counter bumped by each search and each close lets a late
 * answer be recognised and dropped. The page searched last is held through a guarded pointer, so
 * its highlight can be cleared when the search moves to another page or the bar closes.
 */
#include "commands/findbar.h"

#include "commands/pageengine.h"
#include "pages/browserview.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>

FindBar::FindBar(PageEngine &engine, CurrentView currentView, QWidget *parent)
    : QWidget(parent)
    , m_engine(engine)
    , m_currentView(std::move(currentView))
    , m_edit(new QLineEdit(this))
    , m_place(new QLabel(this))
    , m_previous(new QToolButton(this))
    , m_next(new QToolButton(this))
    , m_close(new QToolButton(this))
{
    setObjectName(QStringLiteral("findbar"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    m_edit->setObjectName(QStringLiteral("findtext"));
    m_edit->setClearButtonEnabled(true);
    m_place->setObjectName(QStringLiteral("findplace"));
    // Wide enough for "000/000", so the bar keeps its layout until a count passes three digits.
    m_place->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("000/000")));
    m_previous->setArrowType(Qt::UpArrow);
    m_previous->setToolTip(QStringLiteral("Shift+F3"));
    m_next->setArrowType(Qt::DownArrow);
    m_next->setToolTip(QStringLiteral("F3"));
    m_close->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    m_close->setToolTip(QStringLiteral("Esc"));
    m_close->setAutoRaise(true);
    layout->addWidget(m_edit, 1);
    layout->addWidget(m_place);
    layout->addWidget(m_previous);
    layout->addWidget(m_next);
    layout->addWidget(m_close);
    // Focus given to the bar lands in the text box.
    setFocusProxy(m_edit);

    connect(m_edit, &QLineEdit::textEdited, this, [this] { search(false); });
    connect(m_previous, &QToolButton::clicked, this, &FindBar::findPrevious);
    connect(m_next, &QToolButton::clicked, this, [this] { search(false); });
    connect(m_close, &QToolButton::clicked, this, &FindBar::closeBar);
    hide();
}

QString FindBar::text() const
{
    return m_edit->text();
}

void FindBar::setText(const QString &text)
{
    m_edit->setText(text);
}

QString FindBar::placeText() const
{
    return m_place->text();
}

void FindBar::findNext()
{
    // A hidden bar, or an open one with no text, is shown with its text selected; a hidden bar
    // that already held text then also searches at once.
    if (!isVisible() || m_edit->text().isEmpty()) {
        show();
        m_edit->setFocus(Qt::ShortcutFocusReason);
        m_edit->selectAll();
        if (m_edit->text().isEmpty())
            return;
    }
    search(false);
}

void FindBar::findPrevious()
{
    // Shift+F3 on a closed bar opens it like F3, and that first search goes forward.
    if (!isVisible()) {
        findNext();
        return;
    }
    search(true);
}

void FindBar::closeBar()
{
    // Finding an empty text clears the old page's highlight; the empty callback means no answer is
    // awaited.
    if (m_searched)
        m_engine.find(*m_searched, QString(), false, {});
    m_searched = nullptr;
    // Bumping the counter makes any answer still on its way fail the check in search.
    ++m_searchNumber;
    m_place->clear();
    hide();
    emit closed();
}

void FindBar::search(bool backward)
{
    BrowserView *view = m_currentView ? m_currentView() : nullptr;
    // Only the newest search's answer is shown: the counter belongs to the text in the box.
    const quint64 number = ++m_searchNumber;
    // Another page's highlight goes when the search moves on to the current page.
    if (m_searched && m_searched != view)
        m_engine.find(*m_searched, QString(), false, {});
    m_searched = view;
    // With no current page the label is emptied and nothing is asked of the engine.
    if (!view) {
        m_place->clear();
        return;
    }
    const QString text = m_edit->text();
    if (text.isEmpty()) {
        m_engine.find(*view, QString(), false, {});
        m_place->clear();
        return;
    }
    QPointer<FindBar> guard(this);
    m_engine.find(*view, text, backward, [guard, text, number](int active, int total) {
        // An answer for an older search, or a text that has been changed since, is not shown.
        if (guard && guard->m_searchNumber == number && guard->m_edit->text() == text)
            guard->showPlace(active, total);
    });
}

void FindBar::showPlace(int active, int total)
{
    m_place->setText(QString::number(active) + QLatin1Char('/') + QString::number(total));
}

void FindBar::keyPressEvent(QKeyEvent *event)
{
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    switch (event->key()) {
    case Qt::Key_Escape:
        closeBar();
        return;
    case Qt::Key_F3:
        shift ? findPrevious() : findNext();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter searches straight away in the chosen direction, without the opening step of
        // findNext.
        search(shift);
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}
