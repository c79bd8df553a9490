#include "qoscvalue.h"

#include <QHash>
#include <cstring>
#include <cmath>
#include <limits>

#include "qoscvalue_p.h"

namespace {

constexpr double kEpochOffset = 2208988800.0;  // seconds from 1900-01-01 to 1970-01-01
constexpr double kFractionUnit = 4294967296.0;  // 2^32

template <typename Int>
Int saturate(double v) {
  if (std::isnan(v)) return 0;
  // The limits of a signed type are -2^n and 2^n - 1; 2^n itself is exactly representable.
  constexpr double top = -double(std::numeric_limits<Int>::min());
  if (v >= top) return std::numeric_limits<Int>::max();
  if (v <= -top) return std::numeric_limits<Int>::min();
  return Int(v);
}

template <typename P>
P* as(QOscValuePrivate* d) {
  return static_cast<P*>(d);
}
template <typename P>
const P* as(const QOscValuePrivate* d) {
  return static_cast<const P*>(d);
}

}  // namespace


const char* QOsc::readErrorText(ReadError error) {
  switch (error) {
    case NoReadError: return "no error";
    case TruncatedData: return "cut off by the end of the data";
    case UnterminatedString: return "a string without its terminating zero";
    case NonZeroPadding: return "padding that is not zero";
    case BadBlobSize: return "a blob size that the data does not hold";
    case BadTypeTags: return "a missing or unknown type tag";
    case BadPattern: return "an address pattern that does not compile";
    case BadBundleHeader: return "a bundle without its header";
    case BadElementSize: return "a bundle element size that does not fit";
    case UnknownElement: return "a bundle element that is neither a message nor a bundle";
    case TooDeep: return "bundles nested deeper than 8 levels";
    case TrailingData: return "bytes after the packet";
    case NotOscPacket: return "neither a message nor a bundle";
  }
  return "unknown";
}

// ---- time tags ----

quint64 QOscTime::fromSeconds1970(double seconds) {
  const double s = seconds + kEpochOffset;
  if (!(s >= 0)) return 1;
  const double v = s * kFractionUnit;
  if (v >= 18446744073709551616.0) return std::numeric_limits<quint64>::max();
  return quint64(v);
}

QDateTime QOscTime::toDateTime(quint64 tag) {
  const double ms = (double(tag) / kFractionUnit - kEpochOffset) * 1000.0;
  return QDateTime::fromMSecsSinceEpoch(qint64(ms), Qt::UTC);
}

// ---- privates ----

QOscValuePrivate::~QOscValuePrivate() = default;

uint QOscBlobPrivate::hash(uint seed) const { return uint(qHash(data, seed)); }
uint QOscStringPrivate::hash(uint seed) const { return uint(qHash(text(), seed)); }
uint QOscInt32Private::hash(uint seed) const { return uint(qHash(data, seed)); }
uint QOscFloat32Private::hash(uint seed) const { return uint(qHash(data, seed)); }
uint QOscInt64Private::hash(uint seed) const { return uint(qHash(data, seed)); }
uint QOscFloat64Private::hash(uint seed) const { return uint(qHash(data, seed)); }
uint QOscTimeTagPrivate::hash(uint seed) const { return uint(qHash(data, seed)); }
uint QOscColorPrivate::hash(uint seed) const { return uint(qHash(data.rgba(), seed)); }
uint QOscMidiPrivate::hash(uint seed) const {
  return uint(qHash(port, seed) ^ qHash(status, seed) ^ qHash(data1, seed) ^ qHash(data2, seed));
}

bool QOscStringPrivate::sameText(const QOscStringPrivate& other) const {
  // UTF-8 has one form of each text, and so has Latin-1: in the same encoding, equal bytes are equal texts.
  if (!wire.isNull() && !other.wire.isNull() && wire.isLatin1() == other.wire.isLatin1())
    return wire.bytes() == other.wire.bytes();
  if (!wire.isNull() && !other.wire.isNull()) return wire.toString() == other.wire.toString();
  if (!wire.isNull()) return wire.equals(other.data);
  if (!other.wire.isNull()) return other.wire.equals(data);
  return data == other.data;
}

namespace {

char* putBits32(char* out, const void* v) {
  quint32 bits;
  std::memcpy(&bits, v, 4);
  return QOscWire::putU32(out, bits);
}
char* putBits64(char* out, const void* v) {
  quint64 bits;
  std::memcpy(&bits, v, 8);
  return QOscWire::putU64(out, bits);
}
}  // namespace

namespace {
// An OSC-string ends at its first zero byte: a text holding one is written up to it, since written whole, the rest
// of it would be read as the values after it.
QString wireText(const QString &s) {
    const qsizetype zero = s.indexOf(QChar(u'\0'));
    return zero < 0 ? s : s.left(zero);
}
} // namespace

qsizetype QOscValuePrivate::dataSize() const {
  switch (type) {
    case QOsc::Blob: return 4 + QOscWire::padded(as<QOscBlobPrivate>(this)->data.size());
    case QOsc::String:
    case QOsc::Symbol: {
        const auto *s = as<QOscStringPrivate>(this);
        return QOscWire::stringSize(s->wire.isNull() ? QOscWire::utf8Size(wireText(s->data)) : s->wire.size());
    }
    case QOsc::Int32:
    case QOsc::Char:
    case QOsc::Float32:
    case QOsc::Color:
    case QOsc::Midi: return 4;
    case QOsc::Int64:
    case QOsc::Float64:
    case QOsc::TimeTag: return 8;
    default: return 0;
  }
}

char* QOscValuePrivate::writeData(char* out) const {
  switch (type) {
    case QOsc::Blob: return QOscWire::putBlob(out, as<QOscBlobPrivate>(this)->data);
    case QOsc::String:
    case QOsc::Symbol: {
      const auto* s = as<QOscStringPrivate>(this);
      if (s->wire.isNull()) return QOscWire::putString(out, wireText(s->data));
      return QOscWire::putStringBytes(out, s->wire.data(), s->wire.size());
    }
    case QOsc::Int32:
    case QOsc::Char: return QOscWire::putU32(out, quint32(as<QOscInt32Private>(this)->data));
    case QOsc::Float32: return putBits32(out, &as<QOscFloat32Private>(this)->data);
    case QOsc::Int64: return QOscWire::putU64(out, quint64(as<QOscInt64Private>(this)->data));
    case QOsc::Float64: return putBits64(out, &as<QOscFloat64Private>(this)->data);
    case QOsc::TimeTag: return QOscWire::putU64(out, as<QOscTimeTagPrivate>(this)->data);
    case QOsc::Color: {
      const QColor rgb = as<QOscColorPrivate>(this)->data.toRgb();
      *out++ = char(rgb.red());
      *out++ = char(rgb.green());
      *out++ = char(rgb.blue());
      *out++ = char(rgb.alpha());
      return out;
    }
    case QOsc::Midi: {
      const auto* m = as<QOscMidiPrivate>(this);
      *out++ = char(m->port);
      *out++ = char(m->status);
      *out++ = char(m->data1);
      *out++ = char(m->data2);
      return out;
    }
    default: return out;  // the literals carry nothing
  }
}

namespace {
// Each kind's private is made in the value's own storage.
template <typename P>
P* makeIn(void* into) {
  static_assert(sizeof(P) <= QOscValue::kStorageSize && alignof(P) <= alignof(std::max_align_t));
  return new (into) P;
}
template <typename P, typename T>
void makeWith(void* into, T v) {
  makeIn<P>(into)->data = v;
}
template <typename P>
void makeWithBits32(void* into, quint32 bits) {
  std::memcpy(&makeIn<P>(into)->data, &bits, 4);
}
}  // namespace

void QOscValuePrivate::read(char tag, QOscReader& in, void* into) {
  switch (tag) {
    case 'i': return makeWith<QOscInt32Private>(into, qint32(in.readU32()));
    case 'c': return makeWith<QOscCharPrivate>(into, qint32(in.readU32()));
    case 'f': return makeWithBits32<QOscFloat32Private>(into, in.readU32());
    case 'h': return makeWith<QOscInt64Private>(into, qint64(in.readU64()));
    case 't': return makeWith<QOscTimeTagPrivate>(into, in.readU64());
    case 'd': {
      const quint64 bits = in.readU64();
      std::memcpy(&makeIn<QOscFloat64Private>(into)->data, &bits, 8);
      return;
    }
    case 's': return makeIn<QOscStringPrivate>(into)->wire.read(in);
    case 'S': return makeIn<QOscSymbolPrivate>(into)->wire.read(in);
    case 'b': return makeWith<QOscBlobPrivate>(into, in.readBlob());
    case 'r': {
      const quint32 v = in.readU32();
      return makeWith<QOscColorPrivate>(into, QColor(int(v >> 24), int((v >> 16) & 0xff), int((v >> 8) & 0xff),
                                                     int(v & 0xff)));
    }
    case 'm': {
      const quint32 v = in.readU32();
      auto* p = makeIn<QOscMidiPrivate>(into);
      p->port = qint8(v >> 24);
      p->status = qint8(v >> 16);
      p->data1 = qint8(v >> 8);
      p->data2 = qint8(v);
      return;
    }
    default: makeFromTag(tag, into);  // the literals read nothing; nil for an unknown tag
  }
}

template <char Tag, QOsc::ValueType Type>
uint QOscLiteralPrivate<Tag, Type>::hash(uint seed) const {
  return uint(qHash(Tag, seed));
}

using QOscTruePrivate = QOscLiteralPrivate<'T', QOsc::True>;
using QOscFalsePrivate = QOscLiteralPrivate<'F', QOsc::False>;
using QOscNilPrivate = QOscLiteralPrivate<'N', QOsc::Nil>;
using QOscInfinitumPrivate = QOscLiteralPrivate<'I', QOsc::Infinitum>;

void QOscValuePrivate::makeOfType(QOsc::ValueType type, void* into) {
  switch (type) {
    case QOsc::Blob: makeIn<QOscBlobPrivate>(into); return;
    case QOsc::Char: makeIn<QOscCharPrivate>(into); return;
    case QOsc::Color: makeIn<QOscColorPrivate>(into); return;
    case QOsc::Float32: makeIn<QOscFloat32Private>(into); return;
    case QOsc::Float64: makeIn<QOscFloat64Private>(into); return;
    case QOsc::Int32: makeIn<QOscInt32Private>(into); return;
    case QOsc::Int64: makeIn<QOscInt64Private>(into); return;
    case QOsc::True: makeIn<QOscTruePrivate>(into); return;
    case QOsc::False: makeIn<QOscFalsePrivate>(into); return;
    case QOsc::Nil: makeIn<QOscNilPrivate>(into); return;
    case QOsc::Infinitum: makeIn<QOscInfinitumPrivate>(into); return;
    case QOsc::Midi: makeIn<QOscMidiPrivate>(into); return;
    case QOsc::String: makeIn<QOscStringPrivate>(into); return;
    case QOsc::Symbol: makeIn<QOscSymbolPrivate>(into); return;
    case QOsc::TimeTag: makeIn<QOscTimeTagPrivate>(into); return;
  }
  makeIn<QOscNilPrivate>(into);
}

void QOscValuePrivate::makeFromTag(char tag, void* into) {
  const char* const at = std::strchr(kTags, tag);
  makeOfType(tag && at ? QOsc::ValueType(at - kTags) : QOsc::Nil, into);
}

void QOscValuePrivate::destroy() {
  // Only texts and blobs hold anything that needs its destructor.
  if (type == QOsc::String || type == QOsc::Symbol || type == QOsc::Blob) this->~QOscValuePrivate();
}

void QOscValuePrivate::copy(const QOscValuePrivate* from, QOscValuePrivate* to) {
  if (!from || !to || from->type != to->type) return;
  switch (from->type) {
    case QOsc::Blob: as<QOscBlobPrivate>(to)->data = as<QOscBlobPrivate>(from)->data; break;
    case QOsc::String:
    case QOsc::Symbol:
      as<QOscStringPrivate>(to)->data = as<QOscStringPrivate>(from)->data;
      as<QOscStringPrivate>(to)->wire = as<QOscStringPrivate>(from)->wire;
      break;
    case QOsc::Int32:
    case QOsc::Char: as<QOscInt32Private>(to)->data = as<QOscInt32Private>(from)->data; break;
    case QOsc::Float32: as<QOscFloat32Private>(to)->data = as<QOscFloat32Private>(from)->data; break;
    case QOsc::Int64: as<QOscInt64Private>(to)->data = as<QOscInt64Private>(from)->data; break;
    case QOsc::Float64: as<QOscFloat64Private>(to)->data = as<QOscFloat64Private>(from)->data; break;
    case QOsc::TimeTag: as<QOscTimeTagPrivate>(to)->data = as<QOscTimeTagPrivate>(from)->data; break;
    case QOsc::Color: as<QOscColorPrivate>(to)->data = as<QOscColorPrivate>(from)->data; break;
    case QOsc::Midi: {
      auto* t = as<QOscMidiPrivate>(to);
      auto* f = as<QOscMidiPrivate>(from);
      t->port = f->port;
      t->status = f->status;
      t->data1 = f->data1;
      t->data2 = f->data2;
      break;
    }
    default: break;  // the literals carry nothing
  }
}


void QOscValuePrivate::makeCopy(const QOscValuePrivate* from, void* into) {
  makeOfType(QOsc::ValueType(from->type), into);
  copy(from, static_cast<QOscValuePrivate*>(into));
}

bool QOscValuePrivate::compare(const QOscValuePrivate* a, const QOscValuePrivate* b) {
  if (!a || !b) return a == b;
  if (a->type != b->type) return false;
  switch (a->type) {
    case QOsc::Blob: return as<QOscBlobPrivate>(a)->data == as<QOscBlobPrivate>(b)->data;
    case QOsc::String:
    case QOsc::Symbol: return as<QOscStringPrivate>(a)->sameText(*as<QOscStringPrivate>(b));
    case QOsc::Int32:
    case QOsc::Char: return as<QOscInt32Private>(a)->data == as<QOscInt32Private>(b)->data;
    case QOsc::Float32: return as<QOscFloat32Private>(a)->data == as<QOscFloat32Private>(b)->data;
    case QOsc::Int64: return as<QOscInt64Private>(a)->data == as<QOscInt64Private>(b)->data;
    case QOsc::Float64: return as<QOscFloat64Private>(a)->data == as<QOscFloat64Private>(b)->data;
    case QOsc::TimeTag: return as<QOscTimeTagPrivate>(a)->data == as<QOscTimeTagPrivate>(b)->data;
    case QOsc::Color: return as<QOscColorPrivate>(a)->data == as<QOscColorPrivate>(b)->data;
    case QOsc::Midi: {
      auto* x = as<QOscMidiPrivate>(a);
      auto* y = as<QOscMidiPrivate>(b);
      return x->port == y->port && x->status == y->status && x->data1 == y->data1 && x->data2 == y->data2;
    }
    default: return true;
  }
}

// ---- QOscValue ----

template <typename P, typename T>
void QOscValue::become(const T& v) {
  d()->destroy();
  makeWith<P>(storage, v);
}

QOscValue::QOscValue() { makeIn<QOscNilPrivate>(storage); }
QOscValue::QOscValue(int i) { makeWith<QOscInt32Private>(storage, i); }
QOscValue::QOscValue(long long l) { makeWith<QOscInt64Private>(storage, l); }
QOscValue::QOscValue(float f) { makeWith<QOscFloat32Private>(storage, f); }
QOscValue::QOscValue(double v) { makeWith<QOscFloat64Private>(storage, v); }
QOscValue::QOscValue(bool b) {
  if (b)
    makeIn<QOscTruePrivate>(storage);
  else
    makeIn<QOscFalsePrivate>(storage);
}
QOscValue::QOscValue(char c) { makeWith<QOscCharPrivate>(storage, qint32(qint8(c))); }
QOscValue::QOscValue(const QColor& c) { makeWith<QOscColorPrivate, const QColor&>(storage, c); }
QOscValue::QOscValue(const QString& s) { makeWith<QOscStringPrivate, const QString&>(storage, s); }
QOscValue::QOscValue(QString&& s) { makeIn<QOscStringPrivate>(storage)->data = std::move(s); }
QOscValue::QOscValue(const char* s) { makeWith<QOscStringPrivate>(storage, QString::fromUtf8(s)); }
QOscValue::QOscValue(const QByteArray& b) { makeWith<QOscBlobPrivate, const QByteArray&>(storage, b); }
QOscValue::QOscValue(QByteArray&& b) { makeIn<QOscBlobPrivate>(storage)->data = std::move(b); }
QOscValue::QOscValue(const QDateTime& dt) {
  makeWith<QOscTimeTagPrivate>(storage, QOscTime::fromSeconds1970(double(dt.toMSecsSinceEpoch()) / 1000.0));
}
QOscValue::QOscValue(char tag, QOscReader& in) { QOscValuePrivate::read(tag, in, storage); }
void QOscValue::read(char tag, QOscReader& in) {
  d()->destroy();
  QOscValuePrivate::read(tag, in, storage);
}
QOscValue::QOscValue(const QOscValue& other) { QOscValuePrivate::makeCopy(other.d(), storage); }
QOscValue::QOscValue(QOscValue&& other) noexcept {
  // Every private moves as its bytes (see Q_DECLARE_TYPEINFO below the class); the other is left nil.
  std::memcpy(storage, other.storage, kStorageSize);
  makeIn<QOscNilPrivate>(other.storage);
}
QOscValue::~QOscValue() { d()->destroy(); }

QOscValue QOscValue::fromTimeTag(quint64 tag) {
  QOscValue v;
  makeWith<QOscTimeTagPrivate>(v.storage, tag);
  return v;
}
QOscValue QOscValue::fromUnixTimestamp(long long seconds) {
  return fromTimeTag(QOscTime::fromSeconds1970(double(seconds)));
}
QOscValue QOscValue::asap() { return fromTimeTag(1); }
QOscValue QOscValue::midiValue(qint8 port, qint8 status, qint8 data1, qint8 data2) {
  QOscValue v;
  auto* p = makeIn<QOscMidiPrivate>(v.storage);
  p->port = port;
  p->status = status;
  p->data1 = data1;
  p->data2 = data2;
  return v;
}
QOscValue QOscValue::trueValue() { return QOscValue(true); }
QOscValue QOscValue::falseValue() { return QOscValue(false); }
QOscValue QOscValue::nilValue() { return QOscValue(); }
QOscValue QOscValue::infinitumValue() {
  QOscValue v;
  makeIn<QOscInfinitumPrivate>(v.storage);
  return v;
}
QOscValue QOscValue::symbolValue(const QString& s) {
  QOscValue v;
  makeIn<QOscSymbolPrivate>(v.storage)->data = s;
  return v;
}

QOscValue& QOscValue::operator=(const QOscValue& other) {
  if (this == &other) return *this;
  if (d()->type == other.d()->type) {
    QOscValuePrivate::copy(other.d(), d());
  } else {
    d()->destroy();
    QOscValuePrivate::makeCopy(other.d(), storage);
  }
  return *this;
}
QOscValue& QOscValue::operator=(QOscValue&& other) noexcept {
  swap(other);
  return *this;
}
void QOscValue::swap(QOscValue& other) noexcept {
  unsigned char held[kStorageSize];
  std::memcpy(held, storage, kStorageSize);
  std::memcpy(storage, other.storage, kStorageSize);
  std::memcpy(other.storage, held, kStorageSize);
}

namespace {
// Overwrites the payload when the private already has the kind, otherwise replaces the private.
template <typename P, typename T>
bool sameKind(QOscValuePrivate* d, QOsc::ValueType kind, const T& v) {
  if (d->type != kind) return false;
  static_cast<P*>(d)->data = v;
  return true;
}
}  // namespace

QOscValue& QOscValue::operator=(int i) {
  if (!sameKind<QOscInt32Private>(d(), QOsc::Int32, i)) become<QOscInt32Private>(i);
  return *this;
}
QOscValue& QOscValue::operator=(long long l) {
  if (!sameKind<QOscInt64Private>(d(), QOsc::Int64, l)) become<QOscInt64Private>(l);
  return *this;
}
QOscValue& QOscValue::operator=(float f) {
  if (!sameKind<QOscFloat32Private>(d(), QOsc::Float32, f)) become<QOscFloat32Private>(f);
  return *this;
}
QOscValue& QOscValue::operator=(double v) {
  if (!sameKind<QOscFloat64Private>(d(), QOsc::Float64, v)) become<QOscFloat64Private>(v);
  return *this;
}
QOscValue& QOscValue::operator=(bool b) {
  if (d()->type == (b ? QOsc::True : QOsc::False)) return *this;
  QOscValue(b).swap(*this);
  return *this;
}
QOscValue& QOscValue::operator=(char c) {
  if (!sameKind<QOscCharPrivate>(d(), QOsc::Char, qint32(qint8(c)))) become<QOscCharPrivate>(qint32(qint8(c)));
  return *this;
}
QOscValue& QOscValue::operator=(const QColor& c) {
  if (!sameKind<QOscColorPrivate>(d(), QOsc::Color, c)) become<QOscColorPrivate>(c);
  return *this;
}
QOscValue& QOscValue::operator=(const QString& s) {
  if (d()->type == QOsc::Symbol || d()->type == QOsc::String) {
    as<QOscStringPrivate>(d())->setText(s);
    return *this;
  }
  become<QOscStringPrivate>(s);
  return *this;
}
QOscValue& QOscValue::operator=(const char* s) { return *this = QString::fromUtf8(s); }
QOscValue& QOscValue::operator=(const QByteArray& b) {
  if (!sameKind<QOscBlobPrivate>(d(), QOsc::Blob, b)) become<QOscBlobPrivate>(b);
  return *this;
}
QOscValue& QOscValue::operator=(const QDateTime& dt) {
  const quint64 tag = QOscTime::fromSeconds1970(double(dt.toMSecsSinceEpoch()) / 1000.0);
  if (!sameKind<QOscTimeTagPrivate>(d(), QOsc::TimeTag, tag)) become<QOscTimeTagPrivate>(tag);
  return *this;
}
QOsc::ValueType QOscValue::type() const { return QOsc::ValueType(d()->type); }

bool QOscValue::isInt32() const { return type() == QOsc::Int32; }
bool QOscValue::isInt64() const { return type() == QOsc::Int64; }
bool QOscValue::isFloat32() const { return type() == QOsc::Float32; }
bool QOscValue::isFloat64() const { return type() == QOsc::Float64; }
bool QOscValue::isBool() const { return type() == QOsc::True || type() == QOsc::False; }
bool QOscValue::isTrue() const { return type() == QOsc::True; }
bool QOscValue::isFalse() const { return type() == QOsc::False; }
bool QOscValue::isNil() const { return type() == QOsc::Nil; }
bool QOscValue::isInfinitum() const { return type() == QOsc::Infinitum; }
bool QOscValue::isChar() const { return type() == QOsc::Char; }
bool QOscValue::isColor() const { return type() == QOsc::Color; }
bool QOscValue::isMidi() const { return type() == QOsc::Midi; }
bool QOscValue::isString() const { return type() == QOsc::String; }
bool QOscValue::isSymbol() const { return type() == QOsc::Symbol; }
bool QOscValue::isBlob() const { return type() == QOsc::Blob; }
bool QOscValue::isTimeTag() const { return type() == QOsc::TimeTag; }
bool QOscValue::isNow() const { return isTimeTag() && as<QOscTimeTagPrivate>(d())->data == 1; }

qint8 QOscValue::port() const { return isMidi() ? as<QOscMidiPrivate>(d())->port : qint8(0); }
qint8 QOscValue::status() const { return isMidi() ? as<QOscMidiPrivate>(d())->status : qint8(0); }
qint8 QOscValue::data1() const { return isMidi() ? as<QOscMidiPrivate>(d())->data1 : qint8(0); }
qint8 QOscValue::data2() const { return isMidi() ? as<QOscMidiPrivate>(d())->data2 : qint8(0); }

int QOscValue::toInt32(int defaultValue) const {
  switch (type()) {
    case QOsc::Int32:
    case QOsc::Char: return as<QOscInt32Private>(d())->data;
    case QOsc::Int64: return qint32(quint32(quint64(as<QOscInt64Private>(d())->data)));
    case QOsc::Float32: return saturate<qint32>(as<QOscFloat32Private>(d())->data);
    case QOsc::Float64: return saturate<qint32>(as<QOscFloat64Private>(d())->data);
    default: return defaultValue;
  }
}

long long QOscValue::toInt64(long long defaultValue) const {
  switch (type()) {
    case QOsc::Int32:
    case QOsc::Char: return as<QOscInt32Private>(d())->data;
    case QOsc::Int64: return as<QOscInt64Private>(d())->data;
    case QOsc::Float32: return saturate<qint64>(as<QOscFloat32Private>(d())->data);
    case QOsc::Float64: return saturate<qint64>(as<QOscFloat64Private>(d())->data);
    default: return defaultValue;
  }
}

float QOscValue::toFloat32(float defaultValue) const {
  switch (type()) {
    case QOsc::Int32:
    case QOsc::Char: return float(as<QOscInt32Private>(d())->data);
    case QOsc::Int64: return float(as<QOscInt64Private>(d())->data);
    case QOsc::Float32: return as<QOscFloat32Private>(d())->data;
    case QOsc::Float64: return float(as<QOscFloat64Private>(d())->data);
    default: return defaultValue;
  }
}

double QOscValue::toFloat64(double defaultValue) const {
  switch (type()) {
    case QOsc::Int32:
    case QOsc::Char: return double(as<QOscInt32Private>(d())->data);
    case QOsc::Int64: return double(as<QOscInt64Private>(d())->data);
    case QOsc::Float32: return double(as<QOscFloat32Private>(d())->data);
    case QOsc::Float64: return as<QOscFloat64Private>(d())->data;
    default: return defaultValue;
  }
}

bool QOscValue::toBool(bool defaultValue) const {
  switch (type()) {
    case QOsc::True:
    case QOsc::Infinitum: return true;
    case QOsc::False:
    case QOsc::Nil: return false;
    default: return defaultValue;
  }
}

char QOscValue::toChar(char defaultValue) const {
  return isChar() ? char(as<QOscCharPrivate>(d())->data & 0xff) : defaultValue;
}

QColor QOscValue::toColor(const QColor& defaultValue) const {
  return isColor() ? as<QOscColorPrivate>(d())->data : defaultValue;
}

QString QOscValue::toString(const QString& defaultValue) const {
  switch (type()) {
    case QOsc::String:
    case QOsc::Symbol: return as<QOscStringPrivate>(d())->text();
    case QOsc::Blob: return QString::fromUtf8(as<QOscBlobPrivate>(d())->data);
    default: return defaultValue;
  }
}

QByteArray QOscValue::toByteArray(const QByteArray& defaultValue) const {
  switch (type()) {
    case QOsc::Blob: return as<QOscBlobPrivate>(d())->data;
    case QOsc::String:
    case QOsc::Symbol: {
      const auto* p = as<QOscStringPrivate>(d());
      return p->wire.isNull() ? p->data.toUtf8() : p->wire.toByteArray();
    }
    default: return defaultValue;
  }
}

QDateTime QOscValue::toDateTime(const QDateTime& defaultValue) const {
  return isTimeTag() ? QOscTime::toDateTime(as<QOscTimeTagPrivate>(d())->data) : defaultValue;
}

bool QOscValue::operator==(const QOscValue& other) const { return QOscValuePrivate::compare(d(), other.d()); }

uint QOscValue::hash(uint seed) const {
  return uint(d()->hash(seed) ^ qHash(int(d()->type), seed));
}
