/*
 * Keeps one OSC argument as a heap object of its kind and turns it into wire bytes and back. A
 * QOscValue owns that object through d_ptr and forwards its questions to it; the base class
 * answers with defaults, and a kind overrides the conversions it has a payload for. Reading goes
 * from a type tag through read() to the readFrom() of the kind, writing through dataSize() and
 * then putData(), which have to agree on the length. Copying, comparing and sizing switch on the
 * type field and cast down, so that field must match the real class of the object.
 */
#include "qoscvalue.h"

#include <QHash>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

#include "qoscvalue_p.h"

#include <QIODevice>

namespace {

constexpr double kEpochOffset = 2208988800.0;  // seconds from 1900-01-01 to 1970-01-01
constexpr double kFractionUnit = 4294967296.0;  // 2^32

// Converts a floating-point number to a signed integer without the undefined behaviour of casting
// one that is out of range. For qint32 top is 2147483648.0: 3e9 gives 2147483647, -3e9 gives
// -2147483648, -1.9 is cut to -1, and NaN gives 0.
template <typename Int>
Int saturate(double v) {
  if (std::isnan(v)) return 0;
  // The limits of a signed type are -2^n and 2^n - 1; 2^n itself is exactly representable.
  constexpr double top = -double(std::numeric_limits<Int>::min());
  // Compared with 2^n, not with the maximum: 2^63 - 1 has no exact double, and rounding it would
  // give 2^63, which the cast below cannot take.
  if (v >= top) return std::numeric_limits<Int>::max();
  if (v <= -top) return std::numeric_limits<Int>::min();
  return Int(v);
}

// An unchecked cast: the caller must have looked at the type field first. Symbol shares the string
// class here and Char the Int32 one, so their payloads are reached through those.
template <typename P>
P* as(QOscValuePrivate* d) {
  return static_cast<P*>(d);
}
template <typename P>
const P* as(const QOscValuePrivate* d) {
  return static_cast<const P*>(d);
}

}  // namespace


// The texts are literals, so the pointer stays valid and is not to be freed. The switch has no
// default, which lets a compiler warn when a new reason lacks its text; a number outside the
// enumeration ends at "unknown".
const char* QOsc::readErrorText(ReadError error) {
  switch (error) {
    case NoReadError: return "no error";
    case TruncatedData: return "cut off by the end of the data";
    case UnterminatedString: return "a string without its terminating zero";
    case NonZeroPadding: return "padding that is not zero";
    case BadBlobSize: return "a blob size that the data does not hold";
    case BadPattern: return "an address pattern that does not compile";
    case BadBundleHeader: return "a bundle without its header";
    case BadElementSize: return "a bundle element size that does not fit";
    case TooDeep: return "bundles nested deeper than 8 levels";
    case NotOscPacket: return "neither a message nor a bundle";
  }
  return "unknown";
}

// ---- time tags ----

quint64 QOscTime::fromSeconds1970(double seconds) {
  // The sum needs 32 bits before the point for present dates, which leaves a double 21 bits after
  // it: tags made here move in steps of about half a microsecond, coarser than the format's own
  // 2^-32 s.
  const double s = seconds + kEpochOffset;
  // Written as a negation so that NaN takes this way too. Times before 1900 and NaN become 1, the
  // tag OSC reserves for "immediately" and the one isNow() looks for.
  if (!(s >= 0)) return 1;
  const double v = s * kFractionUnit;
  // 2^64 does not fit the result and casting it would be undefined. The limit is reached at
  // 2085978496 s after 1970, in 2036, when the 32 bits of seconds run out; later times all give
  // the largest tag.
  if (v >= 18446744073709551616.0) return std::numeric_limits<quint64>::max();
  return quint64(v);
}

// The tag for "immediately" gets no special treatment: 1 comes out as the start of 1900, so
// isNow() has to be asked before the date is used.
QDateTime QOscTime::toDateTime(quint64 tag) {
  const double ms = (double(tag) / kFractionUnit - kEpochOffset) * 1000.0;
  return QDateTime::fromMSecsSinceEpoch(qint64(ms), Qt::UTC);
}

// ---- privates ----

QOscValuePrivate::~QOscValuePrivate() = default;

void QOscValuePrivate::writeTypeTag(QIODevice* dev) const { dev->putChar(typeTag()); }
// Sends the payload in one write, from the stack up to 64 bytes and from the heap above that. It
// relies on putData() filling no more than dataSize() announced, as neither buffer is checked
// again.
void QOscValuePrivate::writeData(QIODevice* dev) const {
  const qsizetype size = dataSize();
  // The kinds without a payload end here: their type tag already says everything.
  if (!size) return;
  char small[64];
  QByteArray large;
  // The comma expression resizes first and takes the pointer afterwards; a pointer taken before
  // the resize would not point to the new room.
  char* out = size <= qsizetype(sizeof(small)) ? small : (large.resize(size), large.data());
  dev->write(out, putData(out) - out);
}
QOsc::ReadError QOscValuePrivate::readData(QIODevice*) { return QOsc::NoReadError; }

// From here on stand the answers of a kind that does not override them: a conversion returns the
// caller's default, a setter changes nothing. The tests compare the exact type and do not ask
// whether a conversion exists, so a Char is no Int32 although both keep their number in the same
// field.
int QOscValuePrivate::toInt32(int defaultValue) const { return defaultValue; }
void QOscValuePrivate::setInt32(int) {}
bool QOscValuePrivate::isInt32() const { return type == QOsc::Int32; }
long long QOscValuePrivate::toInt64(long long defaultValue) const { return defaultValue; }
void QOscValuePrivate::setInt64(long long) {}
bool QOscValuePrivate::isInt64() const { return type == QOsc::Int64; }
float QOscValuePrivate::toFloat32(float defaultValue) const { return defaultValue; }
void QOscValuePrivate::setFloat32(float) {}
bool QOscValuePrivate::isFloat32() const { return type == QOsc::Float32; }
double QOscValuePrivate::toFloat64(double defaultValue) const { return defaultValue; }
void QOscValuePrivate::setFloat64(double) {}
bool QOscValuePrivate::isFloat64() const { return type == QOsc::Float64; }
bool QOscValuePrivate::toBool(bool defaultValue) const { return defaultValue; }
// True and False are two types and not one type with a payload, so a boolean is recognised by
// either.
bool QOscValuePrivate::isBool() const { return type == QOsc::True || type == QOsc::False; }
bool QOscValuePrivate::isTrue() const { return type == QOsc::True; }
bool QOscValuePrivate::isFalse() const { return type == QOsc::False; }
bool QOscValuePrivate::isInfinitum() const { return type == QOsc::Infinitum; }
bool QOscValuePrivate::isNil() const { return type == QOsc::Nil; }
char QOscValuePrivate::toChar(char defaultValue) const { return defaultValue; }
void QOscValuePrivate::setChar(char) {}
bool QOscValuePrivate::isChar() const { return type == QOsc::Char; }
QColor QOscValuePrivate::toColor(const QColor& defaultValue) const { return defaultValue; }
void QOscValuePrivate::setColor(const QColor&) {}
bool QOscValuePrivate::isColor() const { return type == QOsc::Color; }
QString QOscValuePrivate::toString(const QString& defaultValue) const { return defaultValue; }
void QOscValuePrivate::setString(const QString&) {}
bool QOscValuePrivate::isString() const { return type == QOsc::String; }
QByteArray QOscValuePrivate::toByteArray(const QByteArray& defaultValue) const { return defaultValue; }
void QOscValuePrivate::setByteArray(const QByteArray&) {}
bool QOscValuePrivate::isByteArray() const { return type == QOsc::Blob; }
QDateTime QOscValuePrivate::toDateTime(const QDateTime& defaultValue) const { return defaultValue; }
void QOscValuePrivate::setDateTime(const QDateTime&) {}
bool QOscValuePrivate::isDateTime() const { return type == QOsc::TimeTag; }
// Enough for a kind whose tag is its whole value; one with a payload has to mix it in, or all its
// values would share one hash.
uint QOscValuePrivate::hash(uint seed) const { return uint(qHash(typeTag(), seed)); }

namespace {

// An OSC-string ends at its first zero byte: a text holding one is written up to it, since written whole, the rest
// of it would be read as the values after it.
struct WireText {
  // Borrowed from the QString, not copied: the view is good only while that string lives
  // unchanged.
  const char16_t* text;
  qsizetype size;
};
// For a text of 'a', 'b', zero, 'c' the size is 2. Both dataSize() and putData() take their text
// from here; if just one of them cut at the zero, the room reserved and the bytes written would
// differ.
WireText wireText(const QString& s) {
  const char16_t* text = reinterpret_cast<const char16_t*>(s.constData());
  return {text, QOscWire::lengthToZero(text, s.size())};
}

// Keeps the low eight bits of each number, so a signed MIDI byte of -112 goes out as 0x90. Returns
// the position after the four bytes, as putData() must.
char* putBytes4(char* out, int a, int b, int c, int d) {
  out[0] = char(a);
  out[1] = char(b);
  out[2] = char(c);
  out[3] = char(d);
  return out + 4;
}

}  // namespace

// The bytes of the payload without its type tag, padding included. Messages reserve their buffer
// by this sum, so a change here needs the same change in putData(). A blob of 5 bytes takes 12: 4
// for its size and 8 for the data padded to a multiple of four. The text "abc" takes 4 with its
// terminating zero, "abcd" takes 8.
qsizetype QOscValuePrivate::dataSize() const {
  switch (type) {
    case QOsc::Blob: return 4 + QOscWire::padded(as<QOscBlobPrivate>(this)->data.size());
    case QOsc::String:
    case QOsc::Symbol: {
      const WireText t = wireText(as<QOscStringPrivate>(this)->data);
      return QOscWire::stringSize(QOscWire::utf8Size(t.text, t.size));
    }
    case QOsc::Char:
    case QOsc::Color:
    case QOsc::Float32:
    case QOsc::Int32:
    case QOsc::Midi: return 4;
    case QOsc::Float64:
    case QOsc::Int64:
    case QOsc::TimeTag: return 8;
    // True, False, Nil and Infinitum: a tag and no data.
    default: return 0;
  }
}

// Writes the payload at out and returns the end, where the next argument begins. Nothing here
// checks the room: the caller must provide at least dataSize() bytes.
char* QOscValuePrivate::putData(char* out) const {
  switch (type) {
    case QOsc::Blob: return QOscWire::putBlob(out, as<QOscBlobPrivate>(this)->data);
    case QOsc::String:
    case QOsc::Symbol: {
      const WireText t = wireText(as<QOscStringPrivate>(this)->data);
      return QOscWire::putString(out, t.text, t.size);
    }
    case QOsc::Char:
    case QOsc::Int32: return QOscWire::putU32(out, quint32(as<QOscInt32Private>(this)->data));
    case QOsc::Float32: {
      quint32 bits;
      // Copies the bit pattern, where a cast would convert the number: 1.0f has to go out as
      // 0x3F800000, not as 1. Copying by memcpy also avoids reading a float through an integer
      // pointer, which the language does not allow.
      std::memcpy(&bits, &as<QOscFloat32Private>(this)->data, 4);
      return QOscWire::putU32(out, bits);
    }
    case QOsc::Int64: return QOscWire::putU64(out, quint64(as<QOscInt64Private>(this)->data));
    case QOsc::Float64: {
      quint64 bits;
      std::memcpy(&bits, &as<QOscFloat64Private>(this)->data, 8);
      return QOscWire::putU64(out, bits);
    }
    case QOsc::TimeTag: return QOscWire::putU64(out, as<QOscTimeTagPrivate>(this)->data);
    case QOsc::Color: {
      // A colour may be held as HSV or in another model; converting it once gives the four 8-bit
      // channels, sent in the order red, green, blue, alpha that readFrom() expects.
      const QColor rgb = as<QOscColorPrivate>(this)->data.toRgb();
      return putBytes4(out, rgb.red(), rgb.green(), rgb.blue(), rgb.alpha());
    }
    case QOsc::Midi: {
      const auto* m = as<QOscMidiPrivate>(this);
      return putBytes4(out, m->port, m->status, m->data1, m->data2);
    }
    default: return out;
  }
}

// The bytes are taken as UTF-8 whatever they are; sequences that are not valid turn into
// replacement characters. The caller's default is not used, not even for an empty blob.
QString QOscBlobPrivate::toString(const QString&) const { return QString::fromUtf8(data); }
QByteArray QOscBlobPrivate::toByteArray(const QByteArray&) const { return data; }
uint QOscBlobPrivate::hash(uint seed) const { return uint(qHash(data, seed)); }

QString QOscStringPrivate::toString(const QString&) const { return data; }
QByteArray QOscStringPrivate::toByteArray(const QByteArray&) const { return data.toUtf8(); }
uint QOscStringPrivate::hash(uint seed) const { return uint(qHash(data, seed)); }
// Replaces the text only after a good read. The failure itself stays in the reader, where the
// loading message finds it after the last argument and refuses the whole message.
void QOscStringPrivate::readFrom(QOscReader& in) {
  QString text = QOscWire::readText(in);
  if (!in.failed()) data = std::move(text);
}

int QOscInt32Private::toInt32(int) const { return data; }
long long QOscInt32Private::toInt64(long long) const { return data; }
// A float has 24 significant bits, so large integers are rounded: 16777217 becomes 16777216. The
// conversion to double below is exact for every 32-bit integer.
float QOscInt32Private::toFloat32(float) const { return float(data); }
double QOscInt32Private::toFloat64(double) const { return double(data); }
uint QOscInt32Private::hash(uint seed) const { return uint(qHash(data, seed)); }

// The payload is a sign-extended 32-bit number, and only its lowest byte is the character:
// 0xFFFFFFE9 gives back 0xE9.
char QOscCharPrivate::toChar(char) const { return char(data & 0xff); }

// Fractions are cut towards zero, and numbers beyond the range stop at its ends: 2.9 gives 2, 1e10
// gives 2147483647.
int QOscFloat32Private::toInt32(int) const { return saturate<qint32>(data); }
long long QOscFloat32Private::toInt64(long long) const { return saturate<qint64>(data); }
float QOscFloat32Private::toFloat32(float) const { return data; }
double QOscFloat32Private::toFloat64(double) const { return double(data); }
uint QOscFloat32Private::hash(uint seed) const { return uint(qHash(data, seed)); }
// The wire carries the bit pattern, so it is copied into the float as it is, the reverse of
// putData().
void QOscFloat32Private::readFrom(QOscReader& in) {
  const quint32 bits = in.readU32();
  std::memcpy(&data, &bits, 4);
}

// Keeps the low 32 bits instead of stopping at the limits as the floating-point kinds do:
// 4294967297 gives 1.
int QOscInt64Private::toInt32(int) const { return qint32(quint32(quint64(data))); }
long long QOscInt64Private::toInt64(long long) const { return data; }
float QOscInt64Private::toFloat32(float) const { return float(data); }
// Exact up to 2^53; larger integers are rounded to the nearest double.
double QOscInt64Private::toFloat64(double) const { return double(data); }
uint QOscInt64Private::hash(uint seed) const { return uint(qHash(data, seed)); }

int QOscFloat64Private::toInt32(int) const { return saturate<qint32>(data); }
long long QOscFloat64Private::toInt64(long long) const { return saturate<qint64>(data); }
float QOscFloat64Private::toFloat32(float) const { return float(data); }
double QOscFloat64Private::toFloat64(double) const { return data; }
uint QOscFloat64Private::hash(uint seed) const { return uint(qHash(data, seed)); }
void QOscFloat64Private::readFrom(QOscReader& in) {
  const quint64 bits = in.readU64();
  std::memcpy(&data, &bits, 8);
}

QDateTime QOscTimeTagPrivate::toDateTime(const QDateTime&) const { return QOscTime::toDateTime(data); }
void QOscTimeTagPrivate::setDateTime(const QDateTime& dt) {
  data = QOscTime::fromSeconds1970(double(dt.toMSecsSinceEpoch()) / 1000.0);
}
uint QOscTimeTagPrivate::hash(uint seed) const { return uint(qHash(data, seed)); }

QColor QOscColorPrivate::toColor(const QColor&) const { return data; }
// Uses 8 bits a channel, so colours that differ more finely may share a hash while compare() still
// tells them apart.
uint QOscColorPrivate::hash(uint seed) const { return uint(qHash(data.rgba(), seed)); }
// Red stands in the highest byte and alpha in the lowest: 0x11223344 gives red 0x11, green 0x22,
// blue 0x33, alpha 0x44. After a failed read the colour stays as it was.
void QOscColorPrivate::readFrom(QOscReader& in) {
  const quint32 v = in.readU32();
  if (!in.failed()) data = QColor(int(v >> 24), int((v >> 16) & 0xff), int((v >> 8) & 0xff), int(v & 0xff));
}

// XOR ignores order: port 1 with status 2 hashes like port 2 with status 1. Equality is decided by
// compare(), which looks at each field in its place.
uint QOscMidiPrivate::hash(uint seed) const {
  return uint(qHash(port, seed) ^ qHash(status, seed) ^ qHash(data1, seed) ^ qHash(data2, seed));
}
// The four bytes come as one number, port first. 0x00903C7F gives port 0, status -112 (0x90 read
// as signed), data1 60 and data2 127.
void QOscMidiPrivate::readFrom(QOscReader& in) {
  const quint32 v = in.readU32();
  if (in.failed()) return;
  port = qint8(v >> 24);
  status = qint8(v >> 16);
  data1 = qint8(v >> 8);
  data2 = qint8(v);
}

namespace {
// T is deduced as a value, so callers with a QString, QByteArray or QColor at hand name the const
// reference type themselves and save a copy. The new object belongs to the caller.
template <typename P, typename T>
P* makeWith(T v) {
  auto* p = new P;
  p->data = v;
  return p;
}
// Returns an object even when the reader has failed, so the list of arguments never gets a null
// one from here; whoever reads a row of values checks the reader once at its end.
template <typename P>
P* readNew(QOscReader& in) {
  auto* p = new P;
  p->readFrom(in);
  return p;
}
}  // namespace

// The tag alone decides how many bytes are consumed, since the data carries no types of its own.
// The values must therefore be read in the order of their tags: one tag skipped or misread shifts
// all that follow.
QOscValuePrivate* QOscValuePrivate::read(char tag, QOscReader& in) {
  switch (tag) {
    case 'i': return readNew<QOscInt32Private>(in);
    case 'c': return readNew<QOscCharPrivate>(in);
    case 'f': return readNew<QOscFloat32Private>(in);
    case 'h': return readNew<QOscInt64Private>(in);
    case 't': return readNew<QOscTimeTagPrivate>(in);
    case 'd': return readNew<QOscFloat64Private>(in);
    case 's': return readNew<QOscStringPrivate>(in);
    case 'S': return readNew<QOscSymbolPrivate>(in);
    case 'b': return readNew<QOscBlobPrivate>(in);
    case 'r': return readNew<QOscColorPrivate>(in);
    case 'm': return readNew<QOscMidiPrivate>(in);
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

// A fresh object of the kind, owned by the caller. The payload is filled in afterwards by copy()
// or by the caller; null comes back only for a number that is no ValueType.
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
  // The position in kTags is the number of the type, so the order of that string and of the
  // ValueType enumeration must stay the same. A tag that is not in it makes a nil.
  const char* const at = std::strchr(kTags, tag);
  // The tag itself is tested too, because strchr finds a zero character at the end of the string:
  // without the test its position, one past the last tag, would be taken for a type.
  return newFromType(tag && at ? QOsc::ValueType(at - kTags) : QOsc::Nil);
}

// One constant object for the whole process, made at the first call, which C++ keeps to a single
// thread. It must not be put into a QOscValue, whose destructor would delete it; nilValue() makes
// a new one for that reason.
const QOscValuePrivate* QOscValuePrivate::nil() {
  static const QOscNilPrivate shared;
  return &shared;
}

// Overwrites the payload in place and allocates no new private. Objects of different kinds, or a
// null on either side, are left untouched, because the casts below would otherwise reach into the
// wrong class. A new kind with a payload needs a case here and in compare(), or its data is
// silently left out.
void QOscValuePrivate::copy(const QOscValuePrivate* from, QOscValuePrivate* to) {
  if (!from || !to || from->type != to->type) return;
  switch (from->type) {
    case QOsc::Blob: as<QOscBlobPrivate>(to)->data = as<QOscBlobPrivate>(from)->data; break;
    case QOsc::String:
    case QOsc::Symbol:
      as<QOscStringPrivate>(to)->data = as<QOscStringPrivate>(from)->data;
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

// Null stays null, so a copy of a moved-from value is in the same state as its source.
QOscValuePrivate* QOscValuePrivate::newCopyFrom(const QOscValuePrivate* from) {
  if (!from) return nullptr;
  QOscValuePrivate* to = newFromType(QOsc::ValueType(from->type));
  copy(from, to);
  return to;
}

// Kinds must match before payloads are looked at: an Int32 of 1 differs from an Int64 of 1, and a
// string from a symbol with the same text. Floats follow the rules of ==, so a NaN is not equal to
// itself.
bool QOscValuePrivate::compare(const QOscValuePrivate* a, const QOscValuePrivate* b) {
  if (!a || !b) return a == b;
  if (a->type != b->type) return false;
  switch (a->type) {
    case QOsc::Blob: return as<QOscBlobPrivate>(a)->data == as<QOscBlobPrivate>(b)->data;
    case QOsc::String:
    case QOsc::Symbol: return as<QOscStringPrivate>(a)->data == as<QOscStringPrivate>(b)->data;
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
    // Kinds without a payload are equal as soon as their types are.
    default: return true;
  }
}

// ---- QOscValue ----

template <typename P, typename T>
void QOscValue::become(const T& v) {
  delete d_ptr;
  d_ptr = makeWith<P>(v);
}

QOscValue::QOscValue() : d_ptr(new QOscNilPrivate) {}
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
// Passing through qint8 gives the same number whether plain char is signed on the platform or not:
// 0xE9 is stored as -23. The setter's counterpart below does the same when it makes a new object.
QOscValue::QOscValue(char c) : d_ptr(makeWith<QOscCharPrivate>(qint32(qint8(c)))) {}
QOscValue::QOscValue(const QColor& c) : d_ptr(makeWith<QOscColorPrivate, const QColor&>(c)) {}
QOscValue::QOscValue(const QString& s) : d_ptr(makeWith<QOscStringPrivate, const QString&>(s)) {}
// Needed beside the QString constructor: without it a literal would turn into a bool, as C++
// prefers that built-in conversion of a pointer to one through a class. A null pointer gives an
// empty string.
QOscValue::QOscValue(const char* s) : d_ptr(makeWith<QOscStringPrivate>(QString::fromUtf8(s))) {}
QOscValue::QOscValue(const QByteArray& b) : d_ptr(makeWith<QOscBlobPrivate, const QByteArray&>(b)) {}
// Divided as a double, so the milliseconds survive as a fraction of the second.
QOscValue::QOscValue(const QDateTime& dt)
    : d_ptr(makeWith<QOscTimeTagPrivate>(QOscTime::fromSeconds1970(double(dt.toMSecsSinceEpoch()) / 1000.0))) {}
// Takes over the object, which must come from new and belong to nobody else.
QOscValue::QOscValue(QOscValuePrivate* d) : d_ptr(d) {}
QOscValue::QOscValue(const QOscValue& other) : d_ptr(QOscValuePrivate::newCopyFrom(other.d_ptr)) {}
// Leaves the source without an object. It can still be destroyed or assigned to, which is why the
// assignments below test d_ptr before using it.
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
// The wire data is that of a string; only the type tag and the type differ.
QOscValue QOscValue::symbolValue(const QString& s) { return QOscValue(makeWith<QOscSymbolPrivate, const QString&>(s)); }

QOscValue& QOscValue::operator=(const QOscValue& other) {
  if (this == &other) return *this;
  // With equal kinds the object is kept and just its payload copied, which saves a delete and a
  // new.
  if (d_ptr && other.d_ptr && d_ptr->type == other.d_ptr->type) {
    QOscValuePrivate::copy(other.d_ptr, d_ptr);
  } else {
    delete d_ptr;
    d_ptr = QOscValuePrivate::newCopyFrom(other.d_ptr);
  }
  return *this;
}
QOscValue& QOscValue::operator=(QOscValue&& other) noexcept {
  // The old content moves into the other value and is freed when that one is. Assigning a value to
  // itself changes nothing.
  swap(other);
  return *this;
}
void QOscValue::swap(QOscValue& other) noexcept { std::swap(d_ptr, other.d_ptr); }

// Assigning keeps the private when it already has the target kind and overwrites its payload; otherwise the private
// is replaced by a new one of that kind.
QOscValue& QOscValue::operator=(int i) {
  if (d_ptr && d_ptr->isInt32())
    d_ptr->setInt32(i);
  else
    become<QOscInt32Private>(i);
  return *this;
}
QOscValue& QOscValue::operator=(long long l) {
  if (d_ptr && d_ptr->isInt64())
    d_ptr->setInt64(l);
  else
    become<QOscInt64Private>(l);
  return *this;
}
QOscValue& QOscValue::operator=(float f) {
  if (d_ptr && d_ptr->isFloat32())
    d_ptr->setFloat32(f);
  else
    become<QOscFloat32Private>(f);
  return *this;
}
QOscValue& QOscValue::operator=(double v) {
  if (d_ptr && d_ptr->isFloat64())
    d_ptr->setFloat64(v);
  else
    become<QOscFloat64Private>(v);
  return *this;
}
QOscValue& QOscValue::operator=(bool b) {
  if (type() == (b ? QOsc::True : QOsc::False)) return *this;
  // A boolean has no payload to overwrite, so a change needs an object of the other type; the
  // temporary leaves with the old one and deletes it.
  QOscValue(b).swap(*this);
  return *this;
}
QOscValue& QOscValue::operator=(char c) {
  if (d_ptr && d_ptr->isChar())
    d_ptr->setChar(c);
  else
    become<QOscCharPrivate>(qint32(qint8(c)));
  return *this;
}
QOscValue& QOscValue::operator=(const QColor& c) {
  if (d_ptr && d_ptr->isColor())
    d_ptr->setColor(c);
  else
    become<QOscColorPrivate>(c);
  return *this;
}
QOscValue& QOscValue::operator=(const QString& s) {
  // A symbol stays a symbol.
  if (d_ptr && (d_ptr->isString() || d_ptr->type == QOsc::Symbol))
    d_ptr->setString(s);
  else
    become<QOscStringPrivate>(s);
  return *this;
}
// Goes through the QString assignment, so a symbol keeps its kind here as well.
QOscValue& QOscValue::operator=(const char* s) { return *this = QString::fromUtf8(s); }
QOscValue& QOscValue::operator=(const QByteArray& b) {
  if (d_ptr && d_ptr->isByteArray())
    d_ptr->setByteArray(b);
  else
    become<QOscBlobPrivate>(b);
  return *this;
}
QOscValue& QOscValue::operator=(const QDateTime& dt) {
  if (d_ptr && d_ptr->isDateTime())
    d_ptr->setDateTime(dt);
  else
    become<QOscTimeTagPrivate>(QOscTime::fromSeconds1970(double(dt.toMSecsSinceEpoch()) / 1000.0));
  return *this;
}
QOsc::ValueType QOscValue::type() const { return QOsc::ValueType(d()->type); }

bool QOscValue::isInt32() const { return d()->isInt32(); }
bool QOscValue::isInt64() const { return d()->isInt64(); }
bool QOscValue::isFloat32() const { return d()->isFloat32(); }
bool QOscValue::isFloat64() const { return d()->isFloat64(); }
bool QOscValue::isBool() const { return d()->isBool(); }
bool QOscValue::isTrue() const { return d()->isTrue(); }
bool QOscValue::isFalse() const { return d()->isFalse(); }
bool QOscValue::isNil() const { return d()->isNil(); }
bool QOscValue::isInfinitum() const { return d()->isInfinitum(); }
bool QOscValue::isChar() const { return d()->isChar(); }
bool QOscValue::isColor() const { return d()->isColor(); }
bool QOscValue::isMidi() const { return type() == QOsc::Midi; }
bool QOscValue::isString() const { return d()->isString(); }
bool QOscValue::isSymbol() const { return type() == QOsc::Symbol; }
bool QOscValue::isBlob() const { return d()->isByteArray(); }
bool QOscValue::isTimeTag() const { return d()->isDateTime(); }
// The type is tested first, since the cast is valid for a time tag only.
bool QOscValue::isNow() const { return isTimeTag() && as<QOscTimeTagPrivate>(d())->data == 1; }

// Zero also stands for "not a MIDI value" in these four, so isMidi() is what tells a real zero
// apart.
qint8 QOscValue::port() const { return isMidi() ? as<QOscMidiPrivate>(d())->port : qint8(0); }
qint8 QOscValue::status() const { return isMidi() ? as<QOscMidiPrivate>(d())->status : qint8(0); }
qint8 QOscValue::data1() const { return isMidi() ? as<QOscMidiPrivate>(d())->data1 : qint8(0); }
qint8 QOscValue::data2() const { return isMidi() ? as<QOscMidiPrivate>(d())->data2 : qint8(0); }

// The default comes back only when the kind has no such conversion, not when the number fits
// badly: a Float32 holding NaN gives 0 whatever the default is.
int QOscValue::toInt32(int defaultValue) const { return d()->toInt32(defaultValue); }
long long QOscValue::toInt64(long long defaultValue) const { return d()->toInt64(defaultValue); }
float QOscValue::toFloat32(float defaultValue) const { return d()->toFloat32(defaultValue); }
double QOscValue::toFloat64(double defaultValue) const { return d()->toFloat64(defaultValue); }
bool QOscValue::toBool(bool defaultValue) const { return d()->toBool(defaultValue); }
char QOscValue::toChar(char defaultValue) const { return d()->toChar(defaultValue); }
QColor QOscValue::toColor(const QColor& defaultValue) const { return d()->toColor(defaultValue); }
QString QOscValue::toString(const QString& defaultValue) const { return d()->toString(defaultValue); }
QByteArray QOscValue::toByteArray(const QByteArray& defaultValue) const { return d()->toByteArray(defaultValue); }
QDateTime QOscValue::toDateTime(const QDateTime& defaultValue) const { return d()->toDateTime(defaultValue); }

bool QOscValue::operator==(const QOscValue& other) const { return QOscValuePrivate::compare(d(), other.d()); }

uint QOscValue::hash(uint seed) const {
  // The type is mixed in because payload hashes know nothing of it; a string and a symbol with the
  // same text are unequal and should not meet in one hash.
  return uint(d()->hash(seed) ^ qHash(int(d()->type), seed));
}
