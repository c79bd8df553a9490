#pragma once
#include <QRegularExpression>
#include <QString>
#include <memory>

#include "qoscmessage.h"
#include "qoscwire_p.h"

// The pattern's side of a message; the arguments are the list of the message it points back to.
namespace re2 {
class RE2;
}

class QOscMessagePrivate {
 public:
  QOSC_BLOCK_ALLOCATED
  explicit QOscMessagePrivate(QOscMessage* q) : q(q) {}
  QOscMessagePrivate(QOscMessage* q, const QOscMessagePrivate& other)
      : q(q), pattern(other.pattern), wirePattern(other.wirePattern), compiled(other.compiled), simple(other.simple) {}

  // The binary form; nothing for a message that is not valid.
  void write(QIODevice* dev) const;
  // Reads the message from the device's position and consumes what it read; on any breach of the format the
  // message is left empty (not valid) and the reason returned.
  QOsc::ReadError load(QIODevice* dev);
  // The same from where the reader stands.
  QOsc::ReadError load(QOscReader& in);
  // A datagram that must hold one message and nothing after it. latin1At: where the first text that is not
  // UTF-8 (read as Latin-1) begins in the datagram, -1 if none.
  static QOscMessage readPacket(const QByteArray& data, QOsc::ReadError& error, qsizetype* latin1At = nullptr);
  // False (the pattern cleared) when it does not compile.
  bool compilePattern();
  // The same when it is known whether the pattern has other wildcards than "*".
  bool compilePattern(bool plain);
  bool isValid() const { return patternLength() > 0 && (simple || compiled); }
  QString patternText() const { return wirePattern.isNull() ? pattern : wirePattern.toString(); }
  qsizetype patternLength() const { return wirePattern.isNull() ? pattern.size() : wirePattern.size(); }
  // The bytes of the pattern's UTF-8 form.
  qsizetype patternBytes() const { return wirePattern.isNull() ? QOscWire::utf8Size(pattern) : wirePattern.size(); }
  bool samePattern(const QString& other) const {
    return wirePattern.isNull() ? pattern == other : wirePattern.equals(other);
  }
  void setPatternText(const QString& text) {
    pattern = text;
    wirePattern.clear();
  }
  // The expression as QOscMessage::matcher() hands it out (made on each call).
  QRegularExpression regex() const;
  bool match(const QString& address) const;
  QOsc::ReadError refuse(QOsc::ReadError reason);

  // The regular expression an address pattern stands for.
  static QString patternToRegex(const QString& pattern);
  // The same expression as the linear-time matcher reads it: in UTF-8, "$" also before a final line feed.
  static std::shared_ptr<const re2::RE2> compileRegex(const QString& regex);

  QOscMessage* q;
  QString pattern;
  // A plain ASCII or Latin-1 pattern read from a datagram stays in its bytes (pattern is then empty).
  QOscWireText<32> wirePattern;
  // Built at once for patterns that use more than "*" as wildcard (the others are matched without it), null
  // when it does not compile. The pattern comes from a datagram: the matcher's time grows with the address and
  // the pattern, never faster.
  std::shared_ptr<const re2::RE2> compiled;
  bool simple = false;
};
