#pragma once

#include <QWidget>

class QFrame;

// The splitter SP1 between the explorer bar and the pages, with its drag indicator sp2. While the
// strip is dragged only the indicator follows the pointer (at least 300 twips from the frame's
// left, at most half its width); on release the indicator's place is reported, so the window lays
// itself out once.
class SplitterHandle final : public QWidget
{
    Q_OBJECT
public:
    // frame: the browse frame the strip and the indicator sit in.
    explicit SplitterHandle(QWidget *frame);

signals:
    // The drag ended with the indicator's left edge here, in twips of the frame.
    void released(int twips);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QFrame *m_indicator;
    bool m_dragging = false;
};
