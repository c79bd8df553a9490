#pragma once
// One typed argument of an OSC message: numbers, texts, blobs, time tags, colours, MIDI messages and
// the payload-less literals, with their type-tag characters and wire encodings.
#include <QByteArray>
#include <QColor>
#include <QDateTime>
#include <QString>
#include <cstddef>

namespace QOsc {
// The codes order the kinds; they are fixed.
enum ValueType {
  Blob = 0,
  Char = 1,
  Color = 2,
  Float32 = 3,
  Float64 = 4,
  Int32 = 5,
  Int64 = 6,
  True = 7,
  False = 8,
  Nil = 9,
  Infinitum = 10,
  Midi = 11,
  String = 12,
  Symbol = 13,
  TimeTag = 14,
};

// Why a reader refused a packet. A packet cut short (a number, a string or a size that the data does not hold) or
// with padding that is not zero is refused whole: nothing of it is guessed or cut to fit. Text that is not UTF-8 is
// read as Latin-1; a message without a type-tag string or with an unknown tag keeps its rest as one blob; bytes after
// a message, bundle elements of no known kind and the few bytes after a bundle's last element are not looked at.
enum ReadError {
  NoReadError = 0,
  TruncatedData,       // a number, a size or a header cut off by the end of the data
  UnterminatedString,  // a string without its terminating zero
  NonZeroPadding,      // padding bytes that are not zero
  BadBlobSize,         // a blob whose size is negative or runs past the end of the data
  BadPattern,          // an address pattern that does not compile: the packet is read, its message not valid
  BadBundleHeader,     // a bundle that does not begin with "#bundle"
  BadElementSize,      // a bundle element whose size runs past the end of the data
  TooDeep,             // bundles nested deeper than the reader's bound
  NotOscPacket,        // a datagram that is neither a message nor a bundle
};
// A short description of the reason, for log lines.
const char* readErrorText(ReadError error);
}  // namespace QOsc

class QOscValuePrivate;

// A value owns one private of its kind (qoscvalue_p.h), which holds the payload. A value moved from holds none and
// reads as nil until it is assigned.
class QOscValue {
 public:
  QOscValue();  // Nil
  QOscValue(int i);
  QOscValue(long long l);
  QOscValue(float f);
  QOscValue(double d);
  QOscValue(bool b);
  QOscValue(char c);
  QOscValue(const QColor& c);
  QOscValue(const QString& s);
  // A text given as a C string is a String, not the boolean the pointer would otherwise convert to.
  QOscValue(const char* s);
  QOscValue(const QByteArray& b);
  QOscValue(const QDateTime& dt);
  // Takes ownership of the private (none: nil).
  explicit QOscValue(QOscValuePrivate* d);
  QOscValue(const QOscValue& other);
  QOscValue(QOscValue&& other) noexcept;
  ~QOscValue();

  static QOscValue fromUnixTimestamp(long long seconds);
  static QOscValue asap();
  static QOscValue midiValue(qint8 port, qint8 status, qint8 data1, qint8 data2);
  static QOscValue trueValue();
  static QOscValue falseValue();
  static QOscValue nilValue();
  static QOscValue infinitumValue();
  static QOscValue symbolValue(const QString& s);

  QOscValue& operator=(const QOscValue& other);
  QOscValue& operator=(QOscValue&& other) noexcept;
  QOscValue& operator=(int i);
  QOscValue& operator=(long long l);
  QOscValue& operator=(float f);
  QOscValue& operator=(double d);
  QOscValue& operator=(bool b);
  QOscValue& operator=(char c);
  QOscValue& operator=(const QColor& c);
  QOscValue& operator=(const QString& s);
  QOscValue& operator=(const char* s);
  QOscValue& operator=(const QByteArray& b);
  QOscValue& operator=(const QDateTime& dt);
  void swap(QOscValue& other) noexcept;

  QOsc::ValueType type() const;

  bool isInt32() const;
  bool isInt() const { return isInt32(); }
  bool isInt64() const;
  bool isLong() const { return isInt64(); }
  bool isFloat32() const;
  bool isFloat() const { return isFloat32(); }
  bool isFloat64() const;
  bool isDouble() const { return isFloat64(); }
  bool isBool() const;
  bool isTrue() const;
  bool isFalse() const;
  bool isNil() const;
  bool isInfinitum() const;
  bool isChar() const;
  bool isColor() const;
  bool isMidi() const;
  bool isString() const;
  bool isSymbol() const;
  bool isBlob() const;
  bool isByteArray() const { return isBlob(); }
  bool isTimeTag() const;
  bool isDateTime() const { return isTimeTag(); }
  bool isNow() const;

  // The four fields of a MIDI value; 0 for any other kind.
  qint8 port() const;
  qint8 status() const;
  qint8 data1() const;
  qint8 data2() const;

  int toInt32(int defaultValue = 0) const;
  int toInt(int defaultValue = 0) const { return toInt32(defaultValue); }
  long long toInt64(long long defaultValue = 0) const;
  long long toLong(long long defaultValue = 0) const { return toInt64(defaultValue); }
  float toFloat32(float defaultValue = 0) const;
  float toFloat(float defaultValue = 0) const { return toFloat32(defaultValue); }
  double toFloat64(double defaultValue = 0) const;
  double toDouble(double defaultValue = 0) const { return toFloat64(defaultValue); }
  bool toBool(bool defaultValue = false) const;
  char toChar(char defaultValue = 0) const;
  QColor toColor(const QColor& defaultValue = QColor()) const;
  QString toString(const QString& defaultValue = QString()) const;
  QString toSymbol(const QString& defaultValue = QString()) const { return toString(defaultValue); }
  QByteArray toByteArray(const QByteArray& defaultValue = QByteArray()) const;
  QByteArray toBlob(const QByteArray& defaultValue = QByteArray()) const { return toByteArray(defaultValue); }
  QDateTime toDateTime(const QDateTime& defaultValue = QDateTime()) const;
  QDateTime toTimeTag(const QDateTime& defaultValue = QDateTime()) const { return toDateTime(defaultValue); }

  bool operator==(const QOscValue& other) const;
  bool operator!=(const QOscValue& other) const { return !(*this == other); }
  uint hash(uint seed = 0) const;

 private:
  friend class QOscValuePrivate;
  friend class QOscMessagePrivate;
  friend class QOscBundlePrivate;
  // The private held; the const form gives the shared nil private when the value holds none.
  QOscValuePrivate* d() { return d_ptr; }
  inline const QOscValuePrivate* d() const;
  template <typename P, typename T>
  void become(const T& v);
  static QOscValue fromTimeTag(quint64 tag);
  QOscValuePrivate* d_ptr = nullptr;
};

// A value is one pointer: a list moves it as its bytes.
Q_DECLARE_TYPEINFO(QOscValue, Q_RELOCATABLE_TYPE);

inline size_t qHash(const QOscValue& v, size_t seed = 0) { return v.hash(uint(seed)); }
