#pragma once
// Every signal whose own action ends the program and that is sent to stop it (a hang-up of its terminal or
// session, a service manager's stop, an interrupt or quit key, the user signals, a timer or resource limit, a
// power failure, the real-time signals) ends it as its menu's quit does: the handler only writes the signal's
// number to a pipe; the event loop reads it and the object says so, and the program quits from there (its
// keychain writes finished, its rooms unpaired, the SDK and its log closed). A second signal of the same kind,
// while the first stop is still under way, ends the program at once.
//
// Left as they are: a signal ignored or caught when the object is made (started under nohup, a parent that
// ignores SIGINT, a profiler's handler), and the faults the log's crash handlers write out (SIGSEGV, SIGABRT, ...).
// SIGPIPE does not stop the program: a write to a socket or pipe whose reader is gone fails with EPIPE for its
// writer to handle (the MQTT library writes with plain write()).

#include <QObject>

#include <vector>

class QSocketNotifier;

class StopSignals : public QObject {
    Q_OBJECT
public:
    // Catches the stop signals from now on (one object in a process).
    explicit StopSignals(QObject *parent = nullptr);
    ~StopSignals() override;
    StopSignals(const StopSignals &) = delete;
    StopSignals &operator=(const StopSignals &) = delete;

    // Whether every stop signal left to this object is caught (false when the pipe or a handler could not be
    // set up).
    bool installed() const { return m_installed; }

    // The signals that stop the program when their action is still the default one.
    static std::vector<int> stopSignals();

signals:
    void stopRequested(int signal);

private:
    void onReadable();

    QSocketNotifier *m_notifier = nullptr;
    bool m_installed = false;
};
