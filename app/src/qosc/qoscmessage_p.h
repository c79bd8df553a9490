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
      : q(q), pattern(other.pattern), matcher(other.matcher), simple(other.simple) {}

  void write(QByteArray& out) const;
  void load(QOscReader& in);
  void compilePattern();
  // The same when it is known whether the pattern has other wildcards than "*".
  void compilePattern(bool plain);
  bool isValid() const { return !pattern.isEmpty() && (simple || (matcher && matcher->isValid())); }
  QRegularExpression regex() const;
  bool match(const QString& address) const;

  // The regular expression an address pattern stands for.
  static QString patternToRegex(const QString& pattern);

  QOscMessage* q;
  QString pattern;
  // Built at once for patterns that use more than "*" as wildcard, and on first use for the others, which
  // are matched without it.
  mutable std::optional<QRegularExpression> matcher;
  bool simple = false;
};
