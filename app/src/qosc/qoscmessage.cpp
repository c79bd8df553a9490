#include "qoscmessage.h"

#include "qoscbundle.h"

class QOscMessagePrivate {
 public:
  QString pattern;
  QRegularExpression matcher;
};

QOscMessage::QOscMessage() : d(new QOscMessagePrivate) {}
QOscMessage::QOscMessage(const QString& pattern) : d(new QOscMessagePrivate) { d->pattern = pattern; }
QOscMessage::QOscMessage(const QOscMessage& other) : QList<QOscValue>(other), d(new QOscMessagePrivate(*other.d)) {}
QOscMessage::QOscMessage(QOscMessage&& other) noexcept : QList<QOscValue>(std::move(other)), d(other.d) {
  other.d = nullptr;
}
QOscMessage::~QOscMessage() { delete d; }
QOscMessage& QOscMessage::operator=(const QOscMessage& other) {
  QOscMessage(other).swap(*this);
  return *this;
}
QOscMessage& QOscMessage::operator=(QOscMessage&& other) noexcept {
  swap(other);
  return *this;
}
void QOscMessage::swap(QOscMessage& other) noexcept {
  QList<QOscValue>::swap(other);
  std::swap(d, other.d);
}
bool QOscMessage::isValid() const { return false; }
QString QOscMessage::pattern() const { return d->pattern; }
void QOscMessage::setPattern(const QString& pattern) { d->pattern = pattern; }
QRegularExpression QOscMessage::matcher() const { return d->matcher; }
bool QOscMessage::match(const QString&) const { return false; }
QOscMessage& QOscMessage::operator<<(const QOscValue& v) {
  append(v);
  return *this;
}
QOscMessage& QOscMessage::operator+=(const QOscValue& v) { return *this << v; }
QOscMessage QOscMessage::operator+(const QOscValue& v) const { return QOscMessage(*this) << v; }
QOscBundle QOscMessage::operator+(const QOscMessage& other) const { return QOscBundle() << *this << other; }
QOscValue& QOscMessage::operator[](int i) { return QList<QOscValue>::operator[](i); }
const QOscValue& QOscMessage::operator[](int i) const { return QList<QOscValue>::operator[](i); }
bool QOscMessage::operator==(const QOscMessage& other) const {
  return static_cast<const QList<QOscValue>&>(*this) == other;
}
QByteArray QOscMessage::package() const { return {}; }
void QOscMessage::package(QIODevice*) const {}
QOscMessage QOscMessage::read(const QByteArray&) { return {}; }
QOscMessage QOscMessage::read(QIODevice*) { return {}; }
