#include "shell/splitterhandle.h"

#include <QMouseEvent>

SplitterHandle::SplitterHandle(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("SP1"));
    setCursor(Qt::SplitHCursor);
}

void SplitterHandle::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_dragging = true;
    emit dragStarted();
}

void SplitterHandle::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragging)
        emit dragMoved(qRound(event->position().x()));
}

void SplitterHandle::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_dragging)
        return;
    m_dragging = false;
    emit dragFinished();
}
