#include "platform/terminationsignals.h"

#include <QSocketNotifier>
#include <QVarLengthArray>

#include <atomic>
#include <cerrno>

#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The end the handler writes to; -1 while no object is active. A lock-free atomic, since a lock
// taken inside a handler could deadlock against the thread the signal interrupted.
std::atomic<int> writeEnd{-1};
static_assert(std::atomic<int>::is_always_lock_free);

const int Signals[3] = {SIGTERM, SIGINT, SIGHUP};
// What each signal did before; kept here because a handler is process-wide anyway.
struct sigaction previous[3];
bool handled[3] = {};

void onSignal(int signalNumber)
{
    const int savedErrno = errno;
    const int fd = writeEnd.load();
    if (fd >= 0) {
        const unsigned char byte = static_cast<unsigned char>(signalNumber);
        // The socket does not block: when it is full the event loop has enough to read already.
        [[maybe_unused]] const ssize_t written = ::write(fd, &byte, 1);
    }
    errno = savedErrno;
}

} // namespace

TerminationSignals::TerminationSignals(QObject *parent)
    : QObject(parent)
{
    if (writeEnd.load() >= 0)
        return;
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, ends) != 0)
        return;
    m_readFd = ends[0];
    m_writeFd = ends[1];
    writeEnd.store(m_writeFd);
    m_notifier = new QSocketNotifier(m_readFd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TerminationSignals::readPending);

    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    // A system call the signal interrupts resumes instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    for (int k = 0; k < 3; ++k) {
        handled[k] = false;
        if (::sigaction(Signals[k], nullptr, &previous[k]) != 0)
            continue;
        // A signal ignored by whoever started us stays ignored, as nohup and background jobs of a
        // shell expect.
        if (!(previous[k].sa_flags & SA_SIGINFO) && previous[k].sa_handler == SIG_IGN)
            continue;
        handled[k] = ::sigaction(Signals[k], &action, nullptr) == 0;
    }
}

TerminationSignals::~TerminationSignals()
{
    if (!isActive())
        return;
    for (int k = 0; k < 3; ++k) {
        if (handled[k])
            ::sigaction(Signals[k], &previous[k], nullptr);
        handled[k] = false;
    }
    writeEnd.store(-1);
    delete m_notifier;
    m_notifier = nullptr;
    ::close(m_writeFd);
    ::close(m_readFd);
}

void TerminationSignals::readPending()
{
    // Everything that arrived so far is read before anyone hears of it, so a receiver that ends
    // the program does not leave the notifier firing again.
    QVarLengthArray<unsigned char, 16> received;
    unsigned char buffer[16];
    for (;;) {
        const ssize_t count = ::read(m_readFd, buffer, sizeof buffer);
        if (count > 0) {
            received.append(buffer, count);
            continue;
        }
        if (count < 0 && errno == EINTR)
            continue;
        break;
    }
    for (const unsigned char signalNumber : received)
        emit terminationRequested(signalNumber);
}
