#include "qoscbundle.h"

#include <QIODevice>
#include <cstring>
#include <iterator>

#include "qoscbundle_p.h"
#include "qoscmessage_p.h"
#include "qoscvalue_p.h"

namespace {
constexpr char kHeader[] = "#bundle";  // with its terminating zero: 8 bytes

// Steps through the elements of a bundle that holds messages only; taking the message at a step reads it,
// so each step is taken once, in order, as building a list from a range does.
struct MessageElements {
  using iterator_category = std::forward_iterator_tag;
  using value_type = QOscMessage;
  using difference_type = qsizetype;
  using pointer = const QOscMessage*;
  using reference = QOscMessage;
  QOscReader* in;
  qsizetype index;
  QOscMessage operator*() const { return QOscBundlePrivate::readElement(*in); }
  MessageElements& operator++() {
    ++index;
    return *this;
  }
  MessageElements operator++(int) {
    MessageElements before = *this;
    ++index;
    return before;
  }
  bool operator==(const MessageElements& other) const { return index == other.index; }
  bool operator!=(const MessageElements& other) const { return index != other.index; }
};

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

QOscMessage QOscBundlePrivate::readElement(QOscReader& in) {
  QOscReader element = in.sub(qint32(in.readU32()));
  QOscMessage m;
  m.d->load(m, element);
  return m;
}

QOscValue QOscBundlePrivate::timeValue() const {
  auto* p = new QOscTimeTagPrivate;
  p->data = time;
  return QOscValue(p);
}

void QOscBundlePrivate::setTime(const QOscValue& t) {
  if (t.isTimeTag()) time = static_cast<const QOscTimeTagPrivate*>(t.d)->data;
}

QByteArray QOscBundlePrivate::write() const {
  // Sized first, then written in one go.
  qsizetype size = 16;
  for (const QOscMessage& m : *q) size += 4 + (m.d ? QOscWire::padded(m.d->wireSize(m)) : 0);
  QByteArray out(size, Qt::Uninitialized);
  char* p = QOscWire::putStringBytes(out.data(), kHeader, 7);
  p = QOscWire::putU64(p, timeTag());
  for (const QOscMessage& m : *q) {
    char* element = p + 4;
    p = m.d ? m.d->writeTo(m, element) : element;
    QOscWire::putU32(element - 4, quint32(p - element));
  }
  return out;
}

void QOscBundlePrivate::load(QOscReader& in, int depth) {
  const QOscReader header = in.sub(8);
  if (header.remaining() != 8 || std::memcmp(header.position(), kHeader, 7) != 0) return;
  q->clear();
  time = in.readU64();
  qsizetype elements = 0;
  bool onlyMessages = true;
  for (QOscReader walk = in; walk.remaining() > 4; ++elements)
    onlyMessages &= walk.sub(qint32(walk.readU32())).peek() == '/';
  if (onlyMessages && elements <= QOscWire::kListCapacity && q->capacity() == 0) {
    // The usual bundle: a kept list, each message read in its place.
    QOscWire::takeList<QOscMessage>(*q);
    q->resize(elements);
    for (QOscMessage* m = q->data(), *last = m + elements; m != last; ++m) {
      QOscReader element = in.sub(qint32(in.readU32()));
      m->d->load(*m, element);
    }
    return;
  }
  if (onlyMessages) {
    // The list is built in one go, each message read in its place.
    static_cast<QList<QOscMessage>&>(*q) =
        QList<QOscMessage>(MessageElements{&in, 0}, MessageElements{&in, elements});
    return;
  }
  q->reserve(q->size() + elements);
  while (in.remaining() > 4) {
    const qint32 size = qint32(in.readU32());
    QOscReader element = in.sub(size);
    switch (typeOf(element.peek())) {
      case QOsc::MessagePacket: {
        // Read in its place in the list.
        QOscMessage& m = q->emplaceBack();
        m.d->load(m, element);
        break;
      }
      case QOsc::BundlePacket:
        // Bundles nest by recursion: bounded, so that a datagram cannot exhaust the stack.
        if (depth < kMaxDepth) {
          QOscBundle inner;
          inner.d->load(element, depth + 1);
          q->append(inner);
        }
        break;
      case QOsc::UnknownPacket: break;
    }
  }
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

bool QOscBundle::isValid() const {
  if (!d || isEmpty()) return false;
  for (const QOscMessage& m : *this)
    if (!m.isValid()) return false;
  return true;
}

QOscValue QOscBundle::time() const { return d ? d->timeValue() : QOscValue::asap(); }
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
  return d ? d->write() : QByteArray();
}
void QOscBundle::package(QIODevice* dev) const {
  if (dev) dev->write(package());
}

QOscBundle QOscBundle::read(const QByteArray& data) {
  QOscReader in(data);
  QOscBundle b;
  b.d->load(in);
  return b;
}

QOscBundle QOscBundle::read(QIODevice* dev) {
  QOscBundle b;
  QOscWire::readFromDevice(dev, [&](QOscReader& in) { b.d->load(in); });
  return b;
}
