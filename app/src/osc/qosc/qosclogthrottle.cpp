/*
 * Limits log lines per key by time: admit() decides on a line and hands out the count that
 * withHeldBack() then appends to it.
 */
#include "qosclogthrottle.h"

#include <iterator>

bool QOscLogThrottle::admit(const QString& key, quint64& heldBack) {
  if (!m_clock.isValid()) m_clock.start();
  const qint64 now = m_clock.elapsed();
  heldBack = 0;
  auto it = m_noted.find(key);
  if (it != m_noted.end()) {
    // After a line at 0 s, calls at 10 s and 59 s are counted and refused; one at 60 s passes with
    // heldBack 2.
    if (now - it->atMs < kIntervalMs) {
      ++it->heldBack;
      return false;
    }
    heldBack = it->heldBack;
    *it = Noted{now, 0};
  } else {
    if (m_noted.size() >= kMaxKeys) {
      for (auto old = m_noted.begin(); old != m_noted.end();)
        old = now - old->atMs >= kIntervalMs ? m_noted.erase(old) : std::next(old);
      if (m_noted.size() >= kMaxKeys) return false;
    }
    m_noted.insert(key, Noted{now, 0});
  }
  return true;
}

QString QOscLogThrottle::withHeldBack(const QString& line, quint64 heldBack) {
  if (!heldBack) return line;
  return line + QStringLiteral(" (%1 more since the last line)").arg(heldBack);
}
