#pragma once
// One of the account's requests that got no answer (the service refused the connection, hung, or answered with a
// server error) is sent again later: after the first wait, then after twice the last each time, up to the longest
// (2, 4, 8, 16, 32, 60 s, the waits of the token's renewal). A request answered starts the waits again from the first.

#include <QObject>
#include <QTimer>

#include <functional>

class QNetworkReply;

class RetrySchedule : public QObject {
    Q_OBJECT
public:
    explicit RetrySchedule(QObject *parent = nullptr);

    // Runs `again` once the next wait has passed, in place of what waited before.
    void later(std::function<void()> again);
    // The request was answered, or is not needed any more: nothing waits, and the next failure waits the first wait.
    void answered();
    // The service answers again: what waits runs now.
    void now();
    void setWaits(int firstMs, int maxMs);
    bool waiting() const { return m_timer.isActive(); }
    // The wait the next later() starts.
    int nextMs() const { return m_nextMs; }

    // Whether a failed reply is worth asking again: no answer, a server error, or an answer that may change with
    // time or a renewed token (401, 408, 429); a request the service turned down for what it is (another 4xx) is not.
    static bool worthRetrying(QNetworkReply &reply);

private:
    QTimer m_timer;
    std::function<void()> m_again;
    int m_firstMs = 2000;
    int m_maxMs = 60000;
    int m_nextMs = 2000;
};
