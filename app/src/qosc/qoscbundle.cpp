/*
 * A bundle is a list of messages plus a time kept in a private object that it alone owns. Copies
 * duplicate that object, while moves and swaps hand over the pointer, so the messages and their
 * time travel together.
 */
#include "qoscbundle.h"

class QOscBundlePrivate {
 public:
  QOscValue time = QOscValue::asap();
};

QOsc::PacketType QOsc::detectType(const QByteArray&) { return UnknownPacket; }
QOsc::PacketType QOsc::detectType(QIODevice*) { return UnknownPacket; }

QOscBundle::QOscBundle() : d(new QOscBundlePrivate) {}
QOscBundle::QOscBundle(const QOscBundle& other) : QList<QOscMessage>(other), d(new QOscBundlePrivate(*other.d)) {}
// The source is left with a null pointer, which its destructor and swap accept.
QOscBundle::QOscBundle(QOscBundle&& other) noexcept : QList<QOscMessage>(std::move(other)), d(other.d) {
  other.d = nullptr;
}
QOscBundle::~QOscBundle() { delete d; }
// The copy is complete before the swap, so self-assignment is harmless, and the temporary frees
// the old contents.
QOscBundle& QOscBundle::operator=(const QOscBundle& other) {
  QOscBundle(other).swap(*this);
  return *this;
}
QOscBundle& QOscBundle::operator=(QOscBundle&& other) noexcept {
  swap(other);
  return *this;
}
void QOscBundle::swap(QOscBundle& other) noexcept {
  QList<QOscMessage>::swap(other);
  std::swap(d, other.d);
}
bool QOscBundle::isValid() const { return false; }
QOscValue QOscBundle::time() const { return d->time; }
void QOscBundle::setTime(const QOscValue& t) {
  // A value that is not a time tag is ignored and the earlier time stays.
  if (t.isTimeTag()) d->time = t;
}
QOscBundle& QOscBundle::operator<<(const QOscMessage& m) {
  append(m);
  return *this;
}
QOscBundle& QOscBundle::operator+=(const QOscMessage& m) { return *this << m; }
// Takes over only the messages of b; this bundle keeps its own time, so a sum has the left
// operand's.
QOscBundle& QOscBundle::operator<<(const QOscBundle& b) {
  append(b);
  return *this;
}
QOscBundle& QOscBundle::operator+=(const QOscBundle& b) { return *this << b; }
QOscBundle QOscBundle::operator+(const QOscBundle& other) const { return QOscBundle(*this) << other; }
QOscMessage& QOscBundle::operator[](int i) { return QList<QOscMessage>::operator[](i); }
const QOscMessage& QOscBundle::operator[](int i) const { return QList<QOscMessage>::operator[](i); }
bool QOscBundle::operator==(const QOscBundle& other) const {
  // Compares the messages and their order, not the times.
  return static_cast<const QList<QOscMessage>&>(*this) == other;
}
QByteArray QOscBundle::package() const { return {}; }
void QOscBundle::package(QIODevice*) const {}
QOscBundle QOscBundle::read(const QByteArray&) { return {}; }
QOscBundle QOscBundle::read(QIODevice*) { return {}; }
