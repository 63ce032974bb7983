/*
 * Drags the explorer splitter. A press shows the indicator over the strip, moves shift only the
 * indicator, and the release reports the indicator's left edge in twips to the window, which
 * stores it and lays out.
 */
#include "shell/splitterhandle.h"

#include "shell/windowlayout.h"

#include <QFrame>
#include <QMouseEvent>

using WindowLayout::toPixels;
using WindowLayout::toTwips;

SplitterHandle::SplitterHandle(QWidget *frame)
    : QWidget(frame)
    , m_indicator(new QFrame(frame))
{
    setObjectName(QStringLiteral("SP1"));
    setCursor(Qt::SplitHCursor);
    m_indicator->setObjectName(QStringLiteral("sp2"));
    m_indicator->setAutoFillBackground(true);
    m_indicator->setPalette(QPalette(QColor(0xAA, 0xAE, 0xB3)));
    m_indicator->hide();
}

void SplitterHandle::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_dragging = true;
    m_indicator->setGeometry(x(), y(), toPixels(WindowLayout::IndicatorWidth), height());
    m_indicator->show();
    m_indicator->raise();
}

void SplitterHandle::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_dragging)
        return;
    // The strip stands where the explorer bar ends.
    const int left = WindowLayout::indicatorLeft(toTwips(qRound(event->position().x())), 0,
                                                 toTwips(x()), toTwips(parentWidget()->width()));
    m_indicator->move(toPixels(left), m_indicator->y());
}

void SplitterHandle::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_dragging)
        return;
    m_dragging = false;
    m_indicator->hide();
    emit released(toTwips(m_indicator->x()));
}
