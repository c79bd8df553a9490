#pragma once
// Holds back log lines that a sender can repeat at will: at most one line per key and interval, the lines
// held back in between counted and reported with the next one written. The keys kept at once are bounded;
// beyond the bound, lines of new keys are held back uncounted until old keys have aged out.
#include <QElapsedTimer>
#include <QHash>
#include <QString>

class QOscLogThrottle {
 public:
  static constexpr qint64 kIntervalMs = 60 * 1000;
  static constexpr qsizetype kMaxKeys = 1024;

  // Whether a line for the key is written now; when it is, heldBack is the count of its lines held back
  // since the last one written.
  bool admit(const QString& key, quint64& heldBack);
  // The line with that count appended, when there is one.
  static QString withHeldBack(const QString& line, quint64 heldBack);

 private:
  struct Noted {
    qint64 atMs;
    quint64 heldBack;
  };
  QHash<QString, Noted> m_noted;
  QElapsedTimer m_clock;
};
