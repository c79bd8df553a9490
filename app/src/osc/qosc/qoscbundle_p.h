#pragma once
#include <QList>

#include "qoscbundle.h"
#include "qoscwire_p.h"

class QOscBundlePrivate {
 public:
  QOSC_BLOCK_ALLOCATED
  explicit QOscBundlePrivate(QOscBundle* q) : q(q) {}
  QOscBundlePrivate(QOscBundle* q, const QOscBundlePrivate& other)
      : q(q), time(other.time), nested(other.nested), refused(other.refused) {}

  QByteArray write() const;
  qsizetype wireSize() const;
  char* writeTo(char* out) const;
  // Reads the bundle from the reader, to its end; depth counts the bundles around this one, and one nested
  // deeper than kMaxDepth is refused with the rest. On any breach of the format the bundle is left empty (not
  // valid) and the reason returned.
  QOsc::ReadError load(QOscReader& in, int depth = 0);
  // latin1At: where the first text that is not UTF-8 (read as Latin-1) begins in the datagram, -1 if none.
  static QOscBundle readPacket(const QByteArray& data, QOsc::ReadError& error, qsizetype* latin1At = nullptr) {
    QOscReader in(data);
    in.watchLatin1(latin1At);
    QOscBundle b;
    error = b.d->load(in);
    return b;
  }
  quint64 timeTag() const { return time; }
  QOscValue timeValue() const;
  // Time tags only; other values leave the time as it is.
  void setTime(const QOscValue& t);
  // At least one message, nested ones included, and every one of them valid.
  bool isValid() const;
  // Whether every message, nested ones included, is valid; adds their count to messages.
  bool allValid(qsizetype& messages) const;
  bool sameElements(const QOscBundlePrivate& other) const;
  // The messages, nested ones included, in their order.
  void appendMessagesTo(QOscBundle& out) const;

  // Walks the elements of the bundle in order: its own messages and the bundles nested in it.
  template <typename OnMessage, typename OnBundle>
  static void forEachElement(const QOscBundle& b, OnMessage onMessage, OnBundle onBundle) {
    const QList<Nested>& nested = b.d->nested;
    qsizetype next = 0;
    for (qsizetype i = 0; i < b.size(); ++i) {
      for (; next < nested.size() && nested[next].at <= i; ++next) onBundle(nested[next].bundle);
      onMessage(b.at(i));
    }
    for (; next < nested.size(); ++next) onBundle(nested[next].bundle);
  }

  static constexpr int kMaxDepth = 8;

  // A nested bundle stands before the message of index at (after the last message when at is their count).
  struct Nested {
    qsizetype at = 0;
    QOscBundle bundle;
  };

  QOscBundle* q;
  // The time tag itself (a value of its own would cost every bundle an allocation); 1 means immediately.
  quint64 time = 1;
  QList<Nested> nested;
  // Left by a read that refused the data: the bundle is then empty and not valid.
  bool refused = false;

 private:
  QOsc::ReadError refuse(QOsc::ReadError reason);
};
