#pragma once
// An OSC bundle: a time tag saying when its messages take effect and an ordered list of messages. A bundle
// added to it or read inside it gives its messages, in order; its own time tag is dropped.
#include <QByteArray>
#include <QList>
#include <QMetaType>

#include "qoscmessage.h"
#include "qoscvalue.h"

class QIODevice;
class QOscBundlePrivate;

namespace QOsc {
enum PacketType {
  UnknownPacket = 0,
  MessagePacket = 1,
  BundlePacket = 2,
};
// The kind of a packet by its first byte: "/" a message, "#" a bundle.
PacketType detectType(const QByteArray& data);
// The same for the next byte of the device, which stays unread.
PacketType detectType(QIODevice* dev);
}  // namespace QOsc

class QOscBundle : public QList<QOscMessage> {
 public:
  QOscBundle();
  QOscBundle(const QOscBundle& other);
  QOscBundle(QOscBundle&& other) noexcept;
  ~QOscBundle();
  QOscBundle& operator=(const QOscBundle& other);
  QOscBundle& operator=(QOscBundle&& other) noexcept;
  void swap(QOscBundle& other) noexcept;

  // Whether it holds at least one message and each of them is; a bundle of no message and one left by a
  // refused read are not.
  bool isValid() const;
  QOscValue time() const;
  // Takes the value only when it is a time tag.
  void setTime(const QOscValue& t);

  QOscBundle& operator<<(const QOscMessage& m);
  QOscBundle& operator+=(const QOscMessage& m);
  // The messages of the other bundle, in order; its time tag is not kept.
  QOscBundle& operator<<(const QOscBundle& b);
  QOscBundle& operator+=(const QOscBundle& b);
  QOscBundle operator+(const QOscBundle& other) const;
  QOscMessage& operator[](int i);
  const QOscMessage& operator[](int i) const;

  // Messages' arguments only: time tags and patterns are not compared.
  bool operator==(const QOscBundle& other) const;
  bool operator!=(const QOscBundle& other) const { return !(*this == other); }

  QByteArray package() const;
  void package(QIODevice* dev) const;
  // A bundle read from the data (or what the device holds from its position). Data cut short or with padding that
  // is not zero gives an empty bundle, which is not valid, and the reason in error.
  static QOscBundle read(const QByteArray& data, QOsc::ReadError* error = nullptr);
  static QOscBundle read(QIODevice* dev, QOsc::ReadError* error = nullptr);

 private:
  friend class QOscBundlePrivate;
  QOscBundlePrivate* d;
};

Q_DECLARE_METATYPE(QOscBundle)
