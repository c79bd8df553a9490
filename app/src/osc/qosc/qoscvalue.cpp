#include "qoscvalue.h"

#include <QHash>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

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
template <typename P, typename T>
P* makeWith(T v) {
  auto* p = new P;
  p->data = v;
  return p;
}
template <typename P>
P* makeWithBits32(quint32 bits) {
  auto* p = new P;
  std::memcpy(&p->data, &bits, 4);
  return p;
}
}  // namespace

QOscValuePrivate* QOscValuePrivate::read(char tag, QOscReader& in) {
  switch (tag) {
    case 'i': return makeWith<QOscInt32Private>(qint32(in.readU32()));
    case 'c': return makeWith<QOscCharPrivate>(qint32(in.readU32()));
    case 'f': return makeWithBits32<QOscFloat32Private>(in.readU32());
    case 'h': return makeWith<QOscInt64Private>(qint64(in.readU64()));
    case 't': return makeWith<QOscTimeTagPrivate>(in.readU64());
    case 'd': {
      const quint64 bits = in.readU64();
      auto* p = new QOscFloat64Private;
      std::memcpy(&p->data, &bits, 8);
      return p;
    }
    case 's': {
      auto* p = new QOscStringPrivate;
      p->wire.read(in);
      return p;
    }
    case 'S': {
      auto* p = new QOscSymbolPrivate;
      p->wire.read(in);
      return p;
    }
    case 'b': return makeWith<QOscBlobPrivate>(in.readBlob());
    case 'r': {
      const quint32 v = in.readU32();
      return makeWith<QOscColorPrivate>(
          QColor(int(v >> 24), int((v >> 16) & 0xff), int((v >> 8) & 0xff), int(v & 0xff)));
    }
    case 'm': {
      const quint32 v = in.readU32();
      auto* p = new QOscMidiPrivate;
      p->port = qint8(v >> 24);
      p->status = qint8(v >> 16);
      p->data1 = qint8(v >> 8);
      p->data2 = qint8(v);
      return p;
    }
    default: return newFromTag(tag);  // the literals read nothing; nil for an unknown tag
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

QOscValuePrivate* QOscValuePrivate::newFromType(QOsc::ValueType type) {
  switch (type) {
    case QOsc::Blob: return new QOscBlobPrivate;
    case QOsc::Char: return new QOscCharPrivate;
    case QOsc::Color: return new QOscColorPrivate;
    case QOsc::Float32: return new QOscFloat32Private;
    case QOsc::Float64: return new QOscFloat64Private;
    case QOsc::Int32: return new QOscInt32Private;
    case QOsc::Int64: return new QOscInt64Private;
    case QOsc::True: return new QOscTruePrivate;
    case QOsc::False: return new QOscFalsePrivate;
    case QOsc::Nil: return new QOscNilPrivate;
    case QOsc::Infinitum: return new QOscInfinitumPrivate;
    case QOsc::Midi: return new QOscMidiPrivate;
    case QOsc::String: return new QOscStringPrivate;
    case QOsc::Symbol: return new QOscSymbolPrivate;
    case QOsc::TimeTag: return new QOscTimeTagPrivate;
  }
  return nullptr;
}

QOscValuePrivate* QOscValuePrivate::newFromTag(char tag) {
  const char* const at = std::strchr(kTags, tag);
  return newFromType(tag && at ? QOsc::ValueType(at - kTags) : QOsc::Nil);
}

const QOscValuePrivate* QOscValuePrivate::nil() {
  static const QOscNilPrivate shared;
  return &shared;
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

QOscValuePrivate* QOscValuePrivate::newCopyFrom(const QOscValuePrivate* from) {
  if (!from) return nullptr;
  QOscValuePrivate* to = newFromType(QOsc::ValueType(from->type));
  copy(from, to);
  return to;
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
  delete d_ptr;
  d_ptr = makeWith<P>(v);
}

QOscValue::QOscValue() = default;
QOscValue::QOscValue(int i) : d_ptr(makeWith<QOscInt32Private>(i)) {}
QOscValue::QOscValue(long long l) : d_ptr(makeWith<QOscInt64Private>(l)) {}
QOscValue::QOscValue(float f) : d_ptr(makeWith<QOscFloat32Private>(f)) {}
QOscValue::QOscValue(double v) : d_ptr(makeWith<QOscFloat64Private>(v)) {}
QOscValue::QOscValue(bool b) {
  if (b)
    d_ptr = new QOscTruePrivate;
  else
    d_ptr = new QOscFalsePrivate;
}
QOscValue::QOscValue(char c) : d_ptr(makeWith<QOscCharPrivate>(qint32(qint8(c)))) {}
QOscValue::QOscValue(const QColor& c) : d_ptr(makeWith<QOscColorPrivate, const QColor&>(c)) {}
QOscValue::QOscValue(const QString& s) : d_ptr(makeWith<QOscStringPrivate, const QString&>(s)) {}
QOscValue::QOscValue(QString&& s) {
  auto* p = new QOscStringPrivate;
  p->data = std::move(s);
  d_ptr = p;
}
QOscValue::QOscValue(const char* s) : d_ptr(makeWith<QOscStringPrivate>(QString::fromUtf8(s))) {}
QOscValue::QOscValue(const QByteArray& b) : d_ptr(makeWith<QOscBlobPrivate, const QByteArray&>(b)) {}
QOscValue::QOscValue(QByteArray&& b) {
  auto* p = new QOscBlobPrivate;
  p->data = std::move(b);
  d_ptr = p;
}
QOscValue::QOscValue(const QDateTime& dt)
    : d_ptr(makeWith<QOscTimeTagPrivate>(QOscTime::fromSeconds1970(double(dt.toMSecsSinceEpoch()) / 1000.0))) {}
QOscValue::QOscValue(char tag, QOscReader& in) : d_ptr(QOscValuePrivate::read(tag, in)) {}
QOscValue::QOscValue(QOscValuePrivate* d) : d_ptr(d) {}
void QOscValue::read(char tag, QOscReader& in) {
  delete d_ptr;
  d_ptr = QOscValuePrivate::read(tag, in);
}
QOscValue::QOscValue(const QOscValue& other) : d_ptr(QOscValuePrivate::newCopyFrom(other.d_ptr)) {}
QOscValue::QOscValue(QOscValue&& other) noexcept : d_ptr(std::exchange(other.d_ptr, nullptr)) {}
QOscValue::~QOscValue() { delete d_ptr; }

QOscValue QOscValue::fromTimeTag(quint64 tag) { return QOscValue(makeWith<QOscTimeTagPrivate>(tag)); }
QOscValue QOscValue::fromUnixTimestamp(long long seconds) {
  return fromTimeTag(QOscTime::fromSeconds1970(double(seconds)));
}
QOscValue QOscValue::asap() { return fromTimeTag(1); }
QOscValue QOscValue::midiValue(qint8 port, qint8 status, qint8 data1, qint8 data2) {
  auto* p = new QOscMidiPrivate;
  p->port = port;
  p->status = status;
  p->data1 = data1;
  p->data2 = data2;
  return QOscValue(p);
}
QOscValue QOscValue::trueValue() { return QOscValue(true); }
QOscValue QOscValue::falseValue() { return QOscValue(false); }
QOscValue QOscValue::nilValue() { return QOscValue(new QOscNilPrivate); }
QOscValue QOscValue::infinitumValue() { return QOscValue(new QOscInfinitumPrivate); }
QOscValue QOscValue::symbolValue(const QString& s) { return QOscValue(makeWith<QOscSymbolPrivate, const QString&>(s)); }

QOscValue& QOscValue::operator=(const QOscValue& other) {
  if (this == &other) return *this;
  if (d_ptr && other.d_ptr && d_ptr->type == other.d_ptr->type) {
    QOscValuePrivate::copy(other.d_ptr, d_ptr);
  } else {
    delete d_ptr;
    d_ptr = QOscValuePrivate::newCopyFrom(other.d_ptr);
  }
  return *this;
}
QOscValue& QOscValue::operator=(QOscValue&& other) noexcept {
  swap(other);
  return *this;
}
void QOscValue::swap(QOscValue& other) noexcept { std::swap(d_ptr, other.d_ptr); }

namespace {
// Overwrites the payload when the private already has the kind, otherwise replaces the private.
template <typename P, typename T>
bool sameKind(QOscValuePrivate* d, QOsc::ValueType kind, const T& v) {
  if (!d || d->type != kind) return false;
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
  if (type() == (b ? QOsc::True : QOsc::False)) return *this;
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
  if (type() == QOsc::Symbol || type() == QOsc::String) {
    as<QOscStringPrivate>(d_ptr)->setText(s);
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
