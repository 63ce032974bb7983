#pragma once

#include <QObject>

class ExitSequence;

// The end of the desktop session. Its save request asks the exit question when the session lets
// the program ask and saves in any case; the quit that the session sends afterwards runs the exit
// sequence's unload without asking again (the windows themselves never agree to close).
class SessionEnd final : public QObject
{
    Q_OBJECT
public:
    explicit SessionEnd(ExitSequence &exit, QObject *parent = nullptr);
    ~SessionEnd() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    ExitSequence &m_exit;
};
