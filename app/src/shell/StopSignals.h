#pragma once
// SIGTERM and SIGINT (how a service manager and a terminal stop the program) end it as its menu's
// quit does: the handler only writes the signal's number to a pipe; the event loop reads it and
// the object says so, and the program quits from there (its keychain writes finished, its rooms
// unpaired, the SDK and its log closed). A second signal of the same kind, while the first stop
// is still under way, ends the program at once.

#include <QObject>

class QSocketNotifier;

class StopSignals : public QObject {
    Q_OBJECT
public:
    // Catches SIGTERM and SIGINT from now on (one object in a process).
    explicit StopSignals(QObject *parent = nullptr);
    ~StopSignals() override;
    StopSignals(const StopSignals &) = delete;
    StopSignals &operator=(const StopSignals &) = delete;

    // Whether both signals are caught (false when the pipe or a handler could not be set up).
    bool installed() const { return m_installed; }

signals:
    void stopRequested(int signal);

private:
    void onReadable();

    QSocketNotifier *m_notifier = nullptr;
    bool m_installed = false;
};
