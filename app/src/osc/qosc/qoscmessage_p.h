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
      : q(q), pattern(other.pattern), matcher(other.matcher) {}

  // The binary form; nothing for a message that is not valid.
  void write(QIODevice* dev) const;
  // The size of the binary form, and putting it into room of that size (the end returned).
  qsizetype wireSize() const;
  char* put(char* out) const;
  // Reads the message from the device's position and consumes what it read; when it is cut short or its padding
  // is not zero (QOsc::ReadError), the message is left empty (not valid) and the reason returned.
  QOsc::ReadError load(QIODevice* dev);
  // The same from where the reader stands.
  QOsc::ReadError load(QOscReader& in);
  // A datagram's message (bytes after it are not looked at). latin1At: where the first text that is not UTF-8
  // (read as Latin-1) begins in the datagram, -1 if none.
  static QOscMessage readPacket(const QByteArray& data, QOsc::ReadError& error, qsizetype* latin1At = nullptr);
  // False (the pattern cleared) when it does not compile.
  bool compilePattern();
  // When the ASCII bytes are one of the patterns this thread compiled last: the pattern and matcher as compiling
  // them gives, and true.
  bool takeRecentPattern(QByteArrayView ascii);
  bool isValid() const { return !pattern.isEmpty() && matcher; }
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
  // The compiled pattern (null while there is none). The pattern comes from a datagram: the linear-time
  // matcher's time grows with the address and the pattern, never faster.
  std::shared_ptr<const re2::RE2> matcher;
};
