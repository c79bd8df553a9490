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

// An element holds at least one word, whole words, and no more than the data has.
bool elementSizeFits(qint32 size, qsizetype remaining) { return size > 0 && (size & 3) == 0 && size <= remaining; }

// A message that fills its element exactly.
QOsc::ReadError readElement(QOscMessagePrivate* d, QOscReader& element) {
  const QOsc::ReadError error = d->load(element);
  if (error != QOsc::NoReadError) return error;
  return element.atEnd() ? QOsc::NoReadError : d->refuse(QOsc::BadElementSize);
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

void QOscBundlePrivate::write(QIODevice* dev) const {
  if (!dev) return;
  dev->write(kHeader, 8);
  time.d()->writeData(dev);
  // Each message's form is a multiple of 4 bytes long; one that is not valid has none. On a device that can go back,
  // the message is written in place and its length put before it afterwards.
  const bool inPlace = !dev->isSequential();
  for (const QOscMessage& m : *q) {
    char size[4];
    if (inPlace) {
      const qint64 at = dev->pos();
      dev->write("\0\0\0\0", 4);
      m.package(dev);
      const qint64 end = dev->pos();
      QOscWire::putU32(size, quint32(end - at - 4));
      dev->seek(at);
      dev->write(size, 4);
      dev->seek(end);
      continue;
    }
    const QByteArray element = m.package();
    QOscWire::putU32(size, quint32(element.size()));
    dev->write(size, 4);
    dev->write(element);
  }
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
  if (in.remaining() < 8 || std::memcmp(in.position(), kHeader, 8) != 0) return refuse(QOsc::BadBundleHeader);
  q->clear();
  in.sub(8);
  time = QOscValue(QOscValuePrivate::read('t', in));
  if (in.failed()) return refuse(in.error());
  // The usual bundle, a few messages and no bundle in it, is read into a kept list, each message in its place.
  qsizetype elements = 0;
  bool onlyMessages = true;
  for (QOscReader walk = in; onlyMessages && !walk.atEnd(); ++elements) {
    const qint32 size = qint32(walk.readU32());
    onlyMessages = !walk.failed() && elementSizeFits(size, walk.remaining()) && walk.sub(size).peek() == '/';
  }
  // A bundle of no element breaks no rule of the format; it is read as one, and not valid.
  if (in.atEnd()) return QOsc::NoReadError;
  if (onlyMessages && elements <= QOscWire::kListCapacity && q->capacity() == 0) {
    QOscWire::takeList<QOscMessage>(*q);
    for (qsizetype i = 0; i < elements; ++i) {
      // The list has room for them all: each is made at its end, with no growth step.
      QOscMessage& m = q->emplaceBack();
      QOscReader element = in.sub(qint32(in.readU32()));
      const QOsc::ReadError error = readElement(m.d, element);
      if (error != QOsc::NoReadError) return refuse(error);
    }
    return QOsc::NoReadError;
  }
  while (!in.atEnd()) {
    const qint32 size = qint32(in.readU32());
    if (in.failed()) return refuse(in.error());
    if (!elementSizeFits(size, in.remaining())) return refuse(QOsc::BadElementSize);
    QOscReader element = in.sub(size);
    switch (typeOf(element.peek())) {
      case QOsc::MessagePacket: {
        QOscMessage& m = q->emplaceBack();
        const QOsc::ReadError error = readElement(m.d, element);
        if (error != QOsc::NoReadError) return refuse(error);
        break;
      }
      case QOsc::BundlePacket: {
        // Its messages take its place. Bundles nest by recursion: bounded, so that a datagram cannot exhaust the
        // stack.
        if (depth >= kMaxDepth) return refuse(QOsc::TooDeep);
        QOscBundle inner;
        const QOsc::ReadError error = inner.d->load(element, depth + 1);
        if (error != QOsc::NoReadError) return refuse(error);
        q->append(static_cast<const QList<QOscMessage>&>(inner));
        break;
      }
      case QOsc::UnknownPacket: return refuse(QOsc::UnknownElement);
    }
  }
  return QOsc::NoReadError;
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

QOscBundle&& QOscBundle::operator<<(const QOscMessage& m) && { return std::move(*this << m); }
QOscBundle&& QOscBundle::operator<<(QOscMessage&& m) && { return std::move(*this << std::move(m)); }
QOscBundle& QOscBundle::operator<<(const QOscMessage& m) & { return *this << QOscMessage(m); }
QOscBundle& QOscBundle::operator<<(QOscMessage&& m) & {
  // Room for the messages of most bundles at once.
  if (capacity() == 0) QOscWire::takeList<QOscMessage>(*this);
  append(std::move(m));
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
  // Room for the usual bundle at once.
  out.reserve(16 + 64 * size());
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
