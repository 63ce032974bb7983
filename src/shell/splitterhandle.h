#pragma once

#include <QWidget>

// The splitter SP1 between the explorer bar and the pages: a strip with a resize cursor that
// reports a drag. The window moves the indicator while it lasts and lays itself out once at the
// end.
class SplitterHandle final : public QWidget
{
    Q_OBJECT
public:
    explicit SplitterHandle(QWidget *parent = nullptr);

    bool dragging() const { return m_dragging; }

signals:
    void dragStarted();
    // x: the pointer relative to the strip, in pixels.
    void dragMoved(int x);
    void dragFinished();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool m_dragging = false;
};
