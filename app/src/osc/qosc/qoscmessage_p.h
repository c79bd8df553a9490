#pragma once
#include <QRegularExpression>
#include <QString>
#include <optional>

#include "qoscmessage.h"
#include "qoscwire_p.h"

// The pattern's side of a message; the arguments are the message's list, which the operations that
// need them are given (the private keeps no pointer back, so that a list of messages can move them
// as bytes).
class QOscMessagePrivate {
 public:
  QOSC_BLOCK_ALLOCATED
  QOscMessagePrivate() = default;
  QOscMessagePrivate(const QOscMessagePrivate& other) = default;

  QByteArray write(const QList<QOscValue>& args) const;
  // The bytes of the binary form (none for a message that is not valid), and writing them into room
  // that is there.
  qsizetype wireSize(const QList<QOscValue>& args) const;
  char* writeTo(const QList<QOscValue>& args, char* out) const;
  void load(QList<QOscValue>& args, QOscReader& in);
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

  QString pattern;
  // A plain pattern read from a datagram stays in its Latin-1 bytes (pattern is then empty).
  QOscWireText<40> wirePattern;
  // Built at once for patterns that use more than "*" as wildcard, and on first use for the others, which
  // are matched without it.
  mutable std::optional<QRegularExpression> matcher;
  bool simple = false;
};
