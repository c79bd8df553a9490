#pragma once
#include <QRegularExpression>
#include <QString>
#include <optional>

#include "qoscmessage.h"
#include "qoscwire_p.h"

class QOscMessagePrivate {
 public:
  QOSC_BLOCK_ALLOCATED
  explicit QOscMessagePrivate(QOscMessage* q) : q(q) {}
  QOscMessagePrivate(QOscMessage* q, const QOscMessagePrivate& other)
      : q(q), pattern(other.pattern), wirePattern(other.wirePattern), matcher(other.matcher), simple(other.simple) {}

  void write(QByteArray& out) const;
  // The bytes of the binary form (none for a message that is not valid), and writing them into room
  // that is there.
  qsizetype wireSize() const;
  char* writeTo(char* out) const;
  void load(QOscReader& in);
  void compilePattern();
  // The same when it is known whether the pattern has other wildcards than "*".
  void compilePattern(bool plain);
  bool isValid() const { return patternSize() > 0 && (simple || (matcher && matcher->isValid())); }
  QString patternText() const { return wirePattern.isNull() ? pattern : QString(wirePattern.view()); }
  qsizetype patternSize() const { return wirePattern.isNull() ? pattern.size() : wirePattern.size(); }
  bool samePattern(const QString& other) const {
    return wirePattern.isNull() ? pattern == other : wirePattern.view() == other;
  }
  void setPatternText(const QString& text) {
    pattern = text;
    wirePattern.clear();
  }
  QRegularExpression regex() const;
  bool match(const QString& address) const;

  // The regular expression an address pattern stands for.
  static QString patternToRegex(const QString& pattern);

  QOscMessage* q;
  QString pattern;
  // A plain pattern read from a datagram stays in its Latin-1 bytes (pattern is then empty).
  QOscWireText<40> wirePattern;
  // Built at once for patterns that use more than "*" as wildcard, and on first use for the others, which
  // are matched without it.
  mutable std::optional<QRegularExpression> matcher;
  bool simple = false;
};
