#include "shell/StopSignals.h"

#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <unistd.h>

#include <QSocketNotifier>

namespace {

constexpr int kStopSignals[] = {SIGTERM, SIGINT};
int g_pipe[2] = {-1, -1};

// In the handler only async-signal-safe calls: the signal's number goes to the pipe, and the signal's own
// action is back for a second one.
void OnStopSignal(int signal) {
    const int saved = errno;
    const unsigned char number = static_cast<unsigned char>(signal);
    (void)!::write(g_pipe[1], &number, 1);
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    ::sigaction(signal, &fallback, nullptr);
    errno = saved;
}

} // namespace

StopSignals::StopSignals(QObject *parent) : QObject(parent) {
    if (g_pipe[0] >= 0 || ::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
    m_notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &StopSignals::onReadable);
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    m_installed = true;
    for (int signal : kStopSignals)
        m_installed = ::sigaction(signal, &action, nullptr) == 0 && m_installed;
}

StopSignals::~StopSignals() {
    if (!m_notifier) return;
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    for (int signal : kStopSignals)
        ::sigaction(signal, &fallback, nullptr);
    delete m_notifier;
    for (int &fd : g_pipe) {
        ::close(fd);
        fd = -1;
    }
}

void StopSignals::onReadable() {
    unsigned char number = 0;
    while (::read(g_pipe[0], &number, 1) == 1)
        emit stopRequested(number);
}
