#include "shell/StopSignals.h"

#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <unistd.h>

#include <QSocketNotifier>

namespace {

// Signal numbers run up to SIGRTMAX (64 on Linux).
constexpr int kSignalSlots = 65;
int g_pipe[2] = {-1, -1};
// What each signal did before this object took it, given back when the object goes.
struct sigaction g_previous[kSignalSlots];
bool g_taken[kSignalSlots] = {};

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

// Caught rather than ignored, so that a program started from here gets SIGPIPE's own action back at exec.
void OnBrokenPipe(int) {}

// Takes signal with handler when its action is still the default one; false when that failed.
bool Take(int signal, void (*handler)(int)) {
    if (signal <= 0 || signal >= kSignalSlots) return true;
    struct sigaction current {};
    if (::sigaction(signal, nullptr, &current) != 0) return false;
    if (current.sa_handler != SIG_DFL || (current.sa_flags & SA_SIGINFO)) return true; // someone else's
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    if (::sigaction(signal, &action, &g_previous[signal]) != 0) return false;
    g_taken[signal] = true;
    return true;
}

} // namespace

std::vector<int> StopSignals::stopSignals() {
    std::vector<int> stops = {SIGHUP,    SIGINT,  SIGQUIT, SIGTERM, SIGUSR1, SIGUSR2, SIGALRM,
                              SIGVTALRM, SIGPROF, SIGXCPU, SIGXFSZ, SIGIO,   SIGPWR,  SIGSTKFLT};
    for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal)
        stops.push_back(signal);
    return stops;
}

StopSignals::StopSignals(QObject *parent) : QObject(parent) {
    if (g_pipe[0] >= 0 || ::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
    m_notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &StopSignals::onReadable);
    m_installed = Take(SIGPIPE, OnBrokenPipe);
    for (int signal : stopSignals())
        m_installed = Take(signal, OnStopSignal) && m_installed;
}

StopSignals::~StopSignals() {
    if (!m_notifier) return;
    for (int signal = 1; signal < kSignalSlots; ++signal) {
        if (!g_taken[signal]) continue;
        ::sigaction(signal, &g_previous[signal], nullptr);
        g_taken[signal] = false;
    }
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
