#pragma once

#include <QWidget>

class QLabel;

// The splash shown while the main window loads: logo, version and a status line that shows
// each start-up step as it runs.
class SplashWindow final : public QWidget
{
    Q_OBJECT
public:
    explicit SplashWindow(QWidget *parent = nullptr);

    // Shows the text at once, while the start-up code keeps running.
    void setStatus(const QString &text);
    QString status() const;

private:
    QLabel *m_status;
};
