#include "outputs/RequestedChannels.h"

#include <QList>
#include <QTimer>

#include <algorithm>

RequestedChannels::RequestedChannels(QObject *parent) : QObject(parent), m_timer(new QTimer(this)) {
    m_clock.start();
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &RequestedChannels::expire);
}

// The timer runs while any request waits and is due no later than the oldest one's window ends: a request asked or
// answered meanwhile leaves it as it is (it may fire early, and expire() sets it for the oldest again), so a pass that
// asks for many channels at once pays no walk over every waiting request for each of them.
void RequestedChannels::ask(Key k) {
    m_asked.insert(k, m_clock.elapsed());
    if (!m_timer->isActive()) arm();
}

void RequestedChannels::answered(Key k) {
    if (m_asked.remove(k) && m_asked.isEmpty()) m_timer->stop();
}

void RequestedChannels::clear() {
    m_asked.clear();
    m_timer->stop();
}

void RequestedChannels::setWindow(int ms) {
    m_windowMs = std::max(0, ms);
    arm();
}

void RequestedChannels::expire() {
    const qint64 now = m_clock.elapsed();
    QList<Key> late;
    for (auto it = m_asked.cbegin(); it != m_asked.cend(); ++it)
        if (now - it.value() >= m_windowMs) late << it.key();
    // The oldest first, as they were asked; each is told once.
    std::sort(late.begin(), late.end(), [this](Key a, Key b) { return m_asked.value(a) < m_asked.value(b); });
    for (Key k : late)
        m_asked.remove(k);
    arm();
    for (Key k : late)
        emit unanswered(k);
    if (!late.isEmpty()) emit givenUp();
}

void RequestedChannels::arm() {
    if (m_asked.isEmpty()) {
        m_timer->stop();
        return;
    }
    const qint64 oldest = *std::min_element(m_asked.cbegin(), m_asked.cend());
    m_timer->start(int(std::max<qint64>(0, oldest + m_windowMs - m_clock.elapsed())));
}
