#pragma once

#include <QObject>

class QSocketNotifier;

// SIGTERM, SIGINT and SIGHUP (a kill, Ctrl+C in a terminal, a logout without a session manager)
// as a Qt signal on the thread that made the object. The handler only writes the signal's number
// to one end of a socket pair; the other end is watched by the event loop. One object at a time
// per process: a second one stays inactive. A signal ignored when the object is made (nohup)
// stays ignored; the handlers found then come back when the object goes.
class TerminationSignals final : public QObject
{
    Q_OBJECT
public:
    explicit TerminationSignals(QObject *parent = nullptr);
    ~TerminationSignals() override;

    // The handlers are in place and the socket pair is open.
    bool isActive() const { return m_notifier != nullptr; }

signals:
    void terminationRequested(int signalNumber);

private:
    void readPending();

    int m_readFd = -1;
    int m_writeFd = -1;
    QSocketNotifier *m_notifier = nullptr;
};
