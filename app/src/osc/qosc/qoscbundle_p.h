#pragma once
#include <QList>

#include "qoscbundle.h"
#include "qoscwire_p.h"

class QOscBundlePrivate {
 public:
  QOSC_BLOCK_ALLOCATED
  explicit QOscBundlePrivate(QOscBundle* q) : q(q), time(QOscValue::asap()) {}
  QOscBundlePrivate(QOscBundle* q, const QOscBundlePrivate& other) : q(q), time(other.time) {}

  // The binary form: the header, the time tag and each message as an element of its own.
  void write(QIODevice* dev) const;
  // The size of the binary form, and putting it into room of that size (the end returned).
  qsizetype wireSize() const;
  char* put(char* out) const;
  // Reads the bundle from the device's position, to the end of its data, and consumes what it read.
  QOsc::ReadError load(QIODevice* dev);
  // Reads the bundle from the reader, to its end; the messages of a bundle inside it take their place in the
  // list, and its time tag is dropped. depth counts the bundles around this one, and one nested deeper than
  // kMaxDepth is refused with the rest. When it is cut short or a message in it is (QOsc::ReadError), the bundle
  // is left empty (not valid) and the reason returned.
  QOsc::ReadError load(QOscReader& in, int depth = 0);
  // latin1At: where the first text that is not UTF-8 (read as Latin-1) begins in the datagram, -1 if none.
  static QOscBundle readPacket(const QByteArray& data, QOsc::ReadError& error, qsizetype* latin1At = nullptr) {
    QOscReader in(data);
    in.watchLatin1(latin1At);
    QOscBundle b;
    error = b.d->load(in);
    return b;
  }
  quint64 timeTag() const;
  // Time tags only; other values leave the time as it is.
  void setTime(const QOscValue& t);
  // At least one message, and every one of them valid.
  bool isValid() const;

  static constexpr int kMaxDepth = 8;

  QOscBundle* q;
  // Always a time tag; 1 means immediately.
  QOscValue time;

 private:
  QOsc::ReadError refuse(QOsc::ReadError reason);
};
