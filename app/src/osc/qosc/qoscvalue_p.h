#pragma once
// The payloads behind QOscValue: one private class per kind, each knowing its tag, its encoding and the conversions
// its kind supports, owned by the value that holds it.
#include <QByteArray>
#include <QColor>
#include <QDateTime>
#include <QString>
#include <cstddef>

#include "qoscvalue.h"
#include "qoscwire_p.h"

class QIODevice;

// Every to-operation returns its default, every set-operation does nothing and every is-operation compares the kind
// with the one it names; a kind overrides what it supports.
class QOscValuePrivate {
 public:
  explicit QOscValuePrivate(QOsc::ValueType t) : type(t) {}
  virtual ~QOscValuePrivate();
  QOSC_BLOCK_ALLOCATED

  virtual void writeTypeTag(QIODevice* dev) const;
  // Writes what putData puts (nothing for the kinds without data).
  virtual void writeData(QIODevice* dev) const;
  // Reads the payload from the device's position and consumes what it read; the reader's rules are those of
  // QOscReader: nothing past the end of the data, and a payload that breaks the format is refused (the reason
  // returned, the payload left as it was).
  virtual QOsc::ReadError readData(QIODevice* dev);

  virtual int toInt32(int defaultValue) const;
  virtual void setInt32(int i);
  virtual bool isInt32() const;
  virtual long long toInt64(long long defaultValue) const;
  virtual void setInt64(long long l);
  virtual bool isInt64() const;
  virtual float toFloat32(float defaultValue) const;
  virtual void setFloat32(float f);
  virtual bool isFloat32() const;
  virtual double toFloat64(double defaultValue) const;
  virtual void setFloat64(double d);
  virtual bool isFloat64() const;
  virtual bool toBool(bool defaultValue) const;
  virtual bool isBool() const;
  virtual bool isTrue() const;
  virtual bool isFalse() const;
  virtual bool isInfinitum() const;
  virtual bool isNil() const;
  virtual char toChar(char defaultValue) const;
  virtual void setChar(char c);
  virtual bool isChar() const;
  virtual QColor toColor(const QColor& defaultValue) const;
  virtual void setColor(const QColor& c);
  virtual bool isColor() const;
  virtual QString toString(const QString& defaultValue) const;
  virtual void setString(const QString& s);
  virtual bool isString() const;
  virtual QByteArray toByteArray(const QByteArray& defaultValue) const;
  virtual void setByteArray(const QByteArray& b);
  virtual bool isByteArray() const;
  virtual QDateTime toDateTime(const QDateTime& defaultValue) const;
  virtual void setDateTime(const QDateTime& dt);
  virtual bool isDateTime() const;
  virtual uint hash(uint seed) const;

  char typeTag() const { return tagOf(QOsc::ValueType(type)); }
  // The payload as it goes on the wire: its size in bytes, and putting it into room of that size (the end
  // returned). One encoding of each kind, for the bytes of a message and for a device alike.
  qsizetype dataSize() const;
  char* putData(char* out) const;
  // A new private of the kind with that tag, its payload read from the data; nil for an unknown tag.
  static QOscValuePrivate* read(char tag, QOscReader& in);
  // A new private of that kind with an empty payload; none for a code above the last kind.
  static QOscValuePrivate* newFromType(QOsc::ValueType type);
  // A new private of the kind with that tag, empty; nil for an unknown tag.
  static QOscValuePrivate* newFromTag(char tag);
  // A new private of the source's kind holding a copy of its payload; none for none.
  static QOscValuePrivate* newCopyFrom(const QOscValuePrivate* from);
  // The one nil private that a value holding none reads as; never deleted.
  static const QOscValuePrivate* nil();

  // The type-tag characters, by kind code.
  static constexpr char kTags[] = "bcrfdihTFNImsSt";
  static char tagOf(QOsc::ValueType type) { return uint(type) < sizeof(kTags) - 1 ? kTags[type] : 'N'; }
  static void copy(const QOscValuePrivate* from, QOscValuePrivate* to);
  static bool compare(const QOscValuePrivate* a, const QOscValuePrivate* b);

  qint32 type;
};

// A kind's payload read from the device through its reader (the kind's readFrom(QOscReader&)).
template <typename P>
QOsc::ReadError readPayload(P* p, QIODevice* dev) {
  return QOscWire::readFromDevice(dev, [p](QOscReader& in) { p->readFrom(in); });
}

class QOscBlobPrivate : public QOscValuePrivate {
 public:
  QOscBlobPrivate() : QOscValuePrivate(QOsc::Blob) {}
  QOsc::ReadError readData(QIODevice* dev) override { return readPayload(this, dev); }
  QString toString(const QString& defaultValue) const override;
  QByteArray toByteArray(const QByteArray& defaultValue) const override;
  void setByteArray(const QByteArray& b) override { data = b; }
  uint hash(uint seed) const override;
  void readFrom(QOscReader& in) { data = in.readBlob(); }
  QByteArray data;
};

class QOscStringPrivate : public QOscValuePrivate {
 public:
  QOscStringPrivate() : QOscValuePrivate(QOsc::String) {}
  QOsc::ReadError readData(QIODevice* dev) override { return readPayload(this, dev); }
  QString toString(const QString& defaultValue) const override;
  void setString(const QString& s) override { data = s; }
  QByteArray toByteArray(const QByteArray& defaultValue) const override;
  uint hash(uint seed) const override;
  // Text that is not UTF-8 is read as Latin-1, a character a byte, as senders of that older encoding mean it.
  void readFrom(QOscReader& in);
  QString data;

 protected:
  explicit QOscStringPrivate(QOsc::ValueType t) : QOscValuePrivate(t) {}
};

class QOscSymbolPrivate : public QOscStringPrivate {
 public:
  QOscSymbolPrivate() : QOscStringPrivate(QOsc::Symbol) {}
};

class QOscInt32Private : public QOscValuePrivate {
 public:
  QOscInt32Private() : QOscValuePrivate(QOsc::Int32) {}
  QOsc::ReadError readData(QIODevice* dev) override { return readPayload(this, dev); }
  int toInt32(int defaultValue) const override;
  void setInt32(int i) override { data = i; }
  long long toInt64(long long defaultValue) const override;
  float toFloat32(float defaultValue) const override;
  double toFloat64(double defaultValue) const override;
  uint hash(uint seed) const override;
  void readFrom(QOscReader& in) { data = qint32(in.readU32()); }
  qint32 data = 0;

 protected:
  explicit QOscInt32Private(QOsc::ValueType t) : QOscValuePrivate(t) {}
};

class QOscCharPrivate : public QOscInt32Private {
 public:
  QOscCharPrivate() : QOscInt32Private(QOsc::Char) {}
  char toChar(char defaultValue) const override;
  void setChar(char c) override { data = qint32(qint8(c)); }
};

class QOscFloat32Private : public QOscValuePrivate {
 public:
  QOscFloat32Private() : QOscValuePrivate(QOsc::Float32) {}
  QOsc::ReadError readData(QIODevice* dev) override { return readPayload(this, dev); }
  int toInt32(int defaultValue) const override;
  long long toInt64(long long defaultValue) const override;
  float toFloat32(float defaultValue) const override;
  void setFloat32(float f) override { data = f; }
  double toFloat64(double defaultValue) const override;
  uint hash(uint seed) const override;
  void readFrom(QOscReader& in);
  float data = 0;
};

class QOscInt64Private : public QOscValuePrivate {
 public:
  QOscInt64Private() : QOscValuePrivate(QOsc::Int64) {}
  QOsc::ReadError readData(QIODevice* dev) override { return readPayload(this, dev); }
  int toInt32(int defaultValue) const override;
  long long toInt64(long long defaultValue) const override;
  void setInt64(long long l) override { data = l; }
  float toFloat32(float defaultValue) const override;
  double toFloat64(double defaultValue) const override;
  uint hash(uint seed) const override;
  void readFrom(QOscReader& in) { data = qint64(in.readU64()); }
  qint64 data = 0;
};

class QOscFloat64Private : public QOscValuePrivate {
 public:
  QOscFloat64Private() : QOscValuePrivate(QOsc::Float64) {}
  QOsc::ReadError readData(QIODevice* dev) override { return readPayload(this, dev); }
  int toInt32(int defaultValue) const override;
  long long toInt64(long long defaultValue) const override;
  float toFloat32(float defaultValue) const override;
  double toFloat64(double defaultValue) const override;
  void setFloat64(double d) override { data = d; }
  uint hash(uint seed) const override;
  void readFrom(QOscReader& in);
  double data = 0;
};

// The same payload width and encoding as an Int64; the payload is the tag, 1 (immediately) when new.
class QOscTimeTagPrivate : public QOscValuePrivate {
 public:
  QOscTimeTagPrivate() : QOscValuePrivate(QOsc::TimeTag) {}
  QOsc::ReadError readData(QIODevice* dev) override { return readPayload(this, dev); }
  QDateTime toDateTime(const QDateTime& defaultValue) const override;
  void setDateTime(const QDateTime& dt) override;
  uint hash(uint seed) const override;
  void readFrom(QOscReader& in) { data = in.readU64(); }
  quint64 data = 1;
};

class QOscColorPrivate : public QOscValuePrivate {
 public:
  QOscColorPrivate() : QOscValuePrivate(QOsc::Color) {}
  QOsc::ReadError readData(QIODevice* dev) override { return readPayload(this, dev); }
  QColor toColor(const QColor& defaultValue) const override;
  void setColor(const QColor& c) override { data = c; }
  uint hash(uint seed) const override;
  void readFrom(QOscReader& in);
  QColor data;
};

class QOscMidiPrivate : public QOscValuePrivate {
 public:
  QOscMidiPrivate() : QOscValuePrivate(QOsc::Midi) {}
  QOsc::ReadError readData(QIODevice* dev) override { return readPayload(this, dev); }
  uint hash(uint seed) const override;
  void readFrom(QOscReader& in);
  qint8 port = 0;
  qint8 status = 0;
  qint8 data1 = 0;
  qint8 data2 = 0;
};

// True, false, nil and infinitum: a tag and no data.
template <char Tag, QOsc::ValueType Type>
class QOscLiteralPrivate : public QOscValuePrivate {
 public:
  QOscLiteralPrivate() : QOscValuePrivate(Type) {}
  bool toBool(bool) const override { return Type == QOsc::True || Type == QOsc::Infinitum; }
  uint hash(uint seed) const override;
};

inline const QOscValuePrivate* QOscValue::d() const { return d_ptr ? d_ptr : QOscValuePrivate::nil(); }

// Time tags: seconds since 1900 with 32 fraction bits; 1 means immediately.
namespace QOscTime {
quint64 fromSeconds1970(double seconds);
QDateTime toDateTime(quint64 tag);
}  // namespace QOscTime
