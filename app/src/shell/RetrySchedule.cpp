/*
 * Keeps at most one pending call behind a single-shot timer: later() stores it and lengthens the
 * next wait, then the timeout or now() runs it, unless answered() drops it first.
 */
#include "shell/RetrySchedule.h"

#include <QNetworkReply>

#include <algorithm>
#include <utility>

RetrySchedule::RetrySchedule(QObject *parent) : QObject(parent) {
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        // Emptied before the call runs, so that a later() made inside it is kept.
        if (auto again = std::exchange(m_again, {})) again();
    });
}

void RetrySchedule::later(std::function<void()> again) {
    m_again = std::move(again);
    m_timer.start(m_nextMs);
    // Comparing with half the longest avoids overflow: 32000 is above 30000, so 60000 follows.
    m_nextMs = m_nextMs > m_maxMs / 2 ? m_maxMs : m_nextMs * 2;
}

void RetrySchedule::answered() {
    m_timer.stop();
    m_again = {};
    m_nextMs = m_firstMs;
}

void RetrySchedule::now() {
    if (!m_timer.isActive()) return;
    m_timer.stop();
    if (auto again = std::exchange(m_again, {})) again();
}

void RetrySchedule::setWaits(int firstMs, int maxMs) {
    const bool fresh = m_nextMs == m_firstMs;
    m_firstMs = std::max(1, firstMs);
    m_maxMs = std::max(m_firstMs, maxMs);
    // A wait already lengthened is kept, within the new limits.
    m_nextMs = fresh ? m_firstMs : std::clamp(m_nextMs, m_firstMs, m_maxMs);
}

bool RetrySchedule::worthRetrying(QNetworkReply &reply) {
    const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Without an HTTP status toInt() gives 0, which is retried.
    if (status < 400 || status >= 500) return true;
    return status == 401 || status == 408 || status == 429;
}
