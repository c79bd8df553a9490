#include "qoscbundle.h"

#include <QBuffer>
#include <QIODevice>
#include <cstring>
#include <iterator>

#include "qoscbundle_p.h"
#include "qoscmessage_p.h"
#include "qoscvalue_p.h"

namespace {
constexpr char kHeader[] = "#bundle";  // with its terminating zero: 8 bytes
static_assert(QOscBundlePrivate::kMaxDepth == 8, "the reason text of TooDeep names the bound");

QOsc::PacketType typeOf(int firstByte) {
  if (firstByte == '/') return QOsc::MessagePacket;
  if (firstByte == '#') return QOsc::BundlePacket;
  return QOsc::UnknownPacket;
}

}  // namespace

QOsc::PacketType QOsc::detectType(const QByteArray& data) {
  return data.isEmpty() ? UnknownPacket : typeOf(uchar(data[0]));
}

QOsc::PacketType QOsc::detectType(QIODevice* dev) {
  char c;
  if (!dev || dev->peek(&c, 1) != 1) return UnknownPacket;
  return typeOf(uchar(c));
}

quint64 QOscBundlePrivate::timeTag() const { return static_cast<const QOscTimeTagPrivate*>(time.d())->data; }

void QOscBundlePrivate::setTime(const QOscValue& t) {
  if (t.isTimeTag()) time = t;
}

bool QOscBundlePrivate::isValid() const {
  if (!time.isTimeTag() || q->isEmpty()) return false;
  for (const QOscMessage& m : *q)
    if (!m.isValid()) return false;
  return true;
}

qsizetype QOscBundlePrivate::wireSize() const {
  qsizetype size = 8 + time.d()->dataSize();
  for (const QOscMessage& m : *q) size += 4 + (m.d ? m.d->wireSize() : 0);
  return size;
}

char* QOscBundlePrivate::put(char* out) const {
  std::memcpy(out, kHeader, 8);
  out = time.d()->putData(out + 8);
  // Each message's form is a multiple of 4 bytes long; one that is not valid has none. Its length goes before it
  // once it is written.
  for (const QOscMessage& m : *q) {
    char* const element = out + 4;
    out = m.d ? m.d->put(element) : element;
    QOscWire::putU32(element - 4, quint32(out - element));
  }
  return out;
}

void QOscBundlePrivate::write(QIODevice* dev) const {
  if (!dev) return;
  // The whole bundle in one write.
  const qsizetype size = wireSize();
  char small[512];
  QByteArray large;
  char* out = size <= qsizetype(sizeof(small)) ? small : (large.resize(size), large.data());
  dev->write(out, put(out) - out);
}

QOsc::ReadError QOscBundlePrivate::load(QIODevice* dev) {
  QOsc::ReadError error = QOsc::NoReadError;
  QOscWire::readFromDevice(dev, [&](QOscReader& in) { error = load(in); });
  return error;
}

QOsc::ReadError QOscBundlePrivate::refuse(QOsc::ReadError reason) {
  q->clear();
  time = QOscValue::asap();
  return reason;
}

QOsc::ReadError QOscBundlePrivate::load(QOscReader& in, int depth) {
  // The header's eighth byte, the terminating zero of "#bundle", is not looked at.
  if (in.remaining() < 8 || std::memcmp(in.position(), kHeader, 7) != 0) return refuse(QOsc::BadBundleHeader);
  q->clear();
  in.sub(8);
  time = QOscValue(QOscValuePrivate::read('t', in));
  if (in.failed()) return refuse(in.error());
  // The usual bundle, a few messages and no bundle in it, is read into a kept list, each message in its place.
  qsizetype elements = 0;
  bool onlyMessages = true;
  for (QOscReader walk = in; onlyMessages && walk.remaining() > 4; ++elements) {
    const qint32 size = qint32(walk.readU32());
    onlyMessages = size > 0 && size <= walk.remaining() && walk.sub(size).peek() == '/';
  }
  if (onlyMessages && elements <= QOscWire::kListCapacity && q->capacity() == 0) QOscWire::takeList<QOscMessage>(*q);
  // A message whose pattern does not compile is kept, not valid, and so is the bundle; its reason is given once the
  // rest has been read.
  QOsc::ReadError patternError = QOsc::NoReadError;
  // Elements while more than a size remains; the one to four bytes that may be left after them are not looked at.
  while (in.remaining() > 4) {
    const qint32 size = qint32(in.readU32());
    // A negative size reads nothing; an empty element is of no kind and skipped, as is one of unknown kind.
    if (size <= 0) continue;
    // The size comes from outside: one that the data does not hold is refused, not cut to fit.
    if (size > in.remaining()) return refuse(QOsc::BadElementSize);
    QOscReader element = in.sub(size);
    switch (typeOf(element.peek())) {
      case QOsc::MessagePacket: {
        // Made at the end of the list, which has room for the usual bundle's messages.
        QOscMessage& m = q->emplaceBack();
        const QOsc::ReadError error = m.d->load(element);
        if (error == QOsc::BadPattern)
          patternError = error;
        else if (error != QOsc::NoReadError)
          return refuse(error);
        break;
      }
      case QOsc::BundlePacket: {
        // Its messages take its place. Bundles nest by recursion: bounded, so that a datagram cannot exhaust the
        // stack.
        if (depth >= kMaxDepth) return refuse(QOsc::TooDeep);
        QOscBundle inner;
        const QOsc::ReadError error = inner.d->load(element, depth + 1);
        if (error == QOsc::BadPattern)
          patternError = error;
        else if (error != QOsc::NoReadError)
          return refuse(error);
        q->append(static_cast<const QList<QOscMessage>&>(inner));
        break;
      }
      case QOsc::UnknownPacket: break;
    }
  }
  return patternError;
}

QOscBundle::QOscBundle() : d(new QOscBundlePrivate(this)) {}
QOscBundle::QOscBundle(const QOscBundle& other)
    : QList<QOscMessage>(other), d(new QOscBundlePrivate(this, *other.d)) {}
QOscBundle::QOscBundle(QOscBundle&& other) noexcept : QList<QOscMessage>(std::move(other)), d(other.d) {
  other.d = nullptr;
  if (d) d->q = this;
}
QOscBundle::~QOscBundle() {
  delete d;
  QOscWire::keepList<QOscMessage>(*this);
}

QOscBundle& QOscBundle::operator=(const QOscBundle& other) {
  if (this != &other) QOscBundle(other).swap(*this);
  return *this;
}
QOscBundle& QOscBundle::operator=(QOscBundle&& other) noexcept {
  swap(other);
  return *this;
}
void QOscBundle::swap(QOscBundle& other) noexcept {
  QList<QOscMessage>::swap(other);
  std::swap(d, other.d);
  if (d) d->q = this;
  if (other.d) other.d->q = &other;
}

bool QOscBundle::isValid() const { return d && d->isValid(); }

QOscValue QOscBundle::time() const { return d ? d->time : QOscValue::asap(); }
void QOscBundle::setTime(const QOscValue& t) {
  if (d) d->setTime(t);
}

QOscBundle& QOscBundle::operator<<(const QOscMessage& m) {
  // Room for the messages of most bundles at once.
  if (capacity() == 0) QOscWire::takeList<QOscMessage>(*this);
  append(m);
  return *this;
}
QOscBundle& QOscBundle::operator+=(const QOscMessage& m) { return *this << m; }
QOscBundle& QOscBundle::operator<<(const QOscBundle& b) {
  append(static_cast<const QList<QOscMessage>&>(b));
  return *this;
}
QOscBundle& QOscBundle::operator+=(const QOscBundle& b) { return *this << b; }
QOscBundle QOscBundle::operator+(const QOscBundle& other) const { return QOscBundle(*this) << other; }
QOscMessage& QOscBundle::operator[](int i) { return QList<QOscMessage>::operator[](i); }
const QOscMessage& QOscBundle::operator[](int i) const { return QList<QOscMessage>::operator[](i); }
bool QOscBundle::operator==(const QOscBundle& other) const {
  return static_cast<const QList<QOscMessage>&>(*this) == static_cast<const QList<QOscMessage>&>(other);
}

QByteArray QOscBundle::package() const {
  QByteArray out;
  if (!d) return out;
  // The buffer writes into bytes sized at once (see QOscMessage::package()).
  out.reserve(d->wireSize());
  QBuffer buffer(&out);
  buffer.open(QIODevice::WriteOnly);
  package(&buffer);
  return out;
}
void QOscBundle::package(QIODevice* dev) const {
  if (d) d->write(dev);
}

QOscBundle QOscBundle::read(const QByteArray& data, QOsc::ReadError* error) {
  QBuffer buffer;
  buffer.setData(data);
  buffer.open(QIODevice::ReadOnly);
  return read(&buffer, error);
}

QOscBundle QOscBundle::read(QIODevice* dev, QOsc::ReadError* error) {
  QOscBundle b;
  const QOsc::ReadError e = b.d->load(dev);
  if (error) *error = e;
  return b;
}
