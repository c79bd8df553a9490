#pragma once
// The pairing state under a room page's pair button: an indeterminate bar while a pairing attempt runs, with what it
// waits for once it has gone a second unanswered and the words of the attempt before it when that one failed, and,
// while an automatic attempt is scheduled, the seconds until it starts with a "Try now" action. Drawn in the page,
// never over it.

#include <QPointer>
#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

class PairingProgress : public QWidget {
    Q_OBJECT
public:
    explicit PairingProgress(QWidget *parent = nullptr);

    // A pairing attempt runs: the bar moves, no countdown; the last failure (when there is one) says how the attempt
    // before it ended.
    void showPairing();
    // How the last attempt failed, said beside the next one until it is set again (empty: no failure to tell).
    void setLastFailure(const QString &words);
    // What the attempt under way waits for now; said under the bar once the attempt has gone a second unanswered, and
    // as it changes after that (empty: nothing to say).
    void setWaitingFor(const QString &words);
    QString waitingFor() const;
    // The next attempt starts when `attempt` fires: the countdown follows it until it fires or stops.
    void showScheduled(QTimer *attempt);
    // Nothing runs and nothing is scheduled.
    void showIdle();

signals:
    void tryNow();
    // What the attempt waits for came under the bar (after its first second unanswered, or changed after that).
    void waitShown(const QString &words);

private:
    void tick();

    void showWait();

    QProgressBar *m_bar;
    QLabel *m_waiting;
    QTimer *m_waitWord;
    QLabel *m_lastFailure;
    QWidget *m_scheduledRow;
    QLabel *m_countdown;
    QPushButton *m_tryNow;
    QTimer *m_ticker;
    QPointer<QTimer> m_attempt;
};
