/*
 * Lets a message encode and decode its arguments without knowing their kinds. To write, the
 * message adds up dataSize() over its arguments, sizes the buffer once, puts the typeTag()
 * characters and then chains writeData(), each call starting where the last one ended. To read,
 * newFromTag() makes an empty payload for each tag and readData() fills it from the one shared
 * reader, so payloads must be read in tag order.
 */
#pragma once
// The payloads behind QOscValue: one private class per kind, each knowing its tag and encoding.
#include <QByteArray>
#include <QColor>
#include <QString>
#include <cstddef>

#include "qoscvalue.h"
#include "qoscwire_p.h"

class QOscValuePrivate {
 public:
  explicit QOscValuePrivate(QOsc::ValueType t) : type(t) {}
  // Virtual also for the allocator's sake: deleting through a base pointer then hands operator
  // delete the size of the real class, the same size operator new was given.
  virtual ~QOscValuePrivate();
  virtual char typeTag() const = 0;
  QOSC_BLOCK_ALLOCATED
  void writeTypeTag(QByteArray& out) const { out.append(typeTag()); }
  // The bytes of the payload on the wire, and writing them (the room is there).
  virtual qsizetype dataSize() const { return 0; }
  // Must return exactly out + dataSize(), because the buffer was sized from that sum and the next
  // argument is written at the returned pointer.
  virtual char* writeData(char* out) const { return out; }
  // Must leave the reader at the first byte of the next argument. The default takes nothing, which
  // suits the kinds that are only a tag.
  virtual void readData(QOscReader&) {}
  virtual uint hash(uint seed) const = 0;

  // A private of that kind with an empty payload; none for a code above the last kind.
  static QOscValuePrivate* newFromType(QOsc::ValueType type);
  // QOscMessagePrivate::load() uses the result without a null check, so each tag its isTypeTag()
  // accepts needs a private here.
  static QOscValuePrivate* newFromTag(char tag);
  static void copy(const QOscValuePrivate* from, QOscValuePrivate* to);
  static QOscValuePrivate* newCopyFrom(const QOscValuePrivate* from);
  static bool compare(const QOscValuePrivate* a, const QOscValuePrivate* b);

  qint32 type;
};

class QOscBlobPrivate : public QOscValuePrivate {
 public:
  QOscBlobPrivate() : QOscValuePrivate(QOsc::Blob) {}
  char typeTag() const override { return 'b'; }
  qsizetype dataSize() const override;
  char* writeData(char* out) const override;
  void readData(QOscReader& in) override;
  uint hash(uint seed) const override;
  QByteArray data;
};

class QOscStringPrivate : public QOscValuePrivate {
 public:
  QOscStringPrivate() : QOscValuePrivate(QOsc::String) {}
  char typeTag() const override { return 's'; }
  qsizetype dataSize() const override;
  char* writeData(char* out) const override;
  void readData(QOscReader& in) override;
  uint hash(uint seed) const override;
  QString data;

 protected:
  // Lets a derived kind reuse the storage and encoding under its own type, while outside code can
  // only make a real string.
  explicit QOscStringPrivate(QOsc::ValueType t) : QOscValuePrivate(t) {}
};

// A dynamic_cast to QOscStringPrivate succeeds for a symbol too, so code that must tell the two
// apart has to look at type or the tag.
class QOscSymbolPrivate : public QOscStringPrivate {
 public:
  QOscSymbolPrivate() : QOscStringPrivate(QOsc::Symbol) {}
  char typeTag() const override { return 'S'; }
};

class QOscInt32Private : public QOscValuePrivate {
 public:
  QOscInt32Private() : QOscValuePrivate(QOsc::Int32) {}
  char typeTag() const override { return 'i'; }
  qsizetype dataSize() const override;
  char* writeData(char* out) const override;
  void readData(QOscReader& in) override;
  uint hash(uint seed) const override;
  qint32 data = 0;

 protected:
  explicit QOscInt32Private(QOsc::ValueType t) : QOscValuePrivate(t) {}
};

// The character sits in the inherited qint32 and is encoded just as an int32 is; only tag and type
// differ.
class QOscCharPrivate : public QOscInt32Private {
 public:
  QOscCharPrivate() : QOscInt32Private(QOsc::Char) {}
  char typeTag() const override { return 'c'; }
};

class QOscFloat32Private : public QOscValuePrivate {
 public:
  QOscFloat32Private() : QOscValuePrivate(QOsc::Float32) {}
  char typeTag() const override { return 'f'; }
  qsizetype dataSize() const override;
  char* writeData(char* out) const override;
  void readData(QOscReader& in) override;
  uint hash(uint seed) const override;
  float data = 0;
};

class QOscInt64Private : public QOscValuePrivate {
 public:
  QOscInt64Private() : QOscValuePrivate(QOsc::Int64) {}
  char typeTag() const override { return 'h'; }
  qsizetype dataSize() const override;
  char* writeData(char* out) const override;
  void readData(QOscReader& in) override;
  uint hash(uint seed) const override;
  qint64 data = 0;
};

class QOscFloat64Private : public QOscValuePrivate {
 public:
  QOscFloat64Private() : QOscValuePrivate(QOsc::Float64) {}
  char typeTag() const override { return 'd'; }
  qsizetype dataSize() const override;
  char* writeData(char* out) const override;
  void readData(QOscReader& in) override;
  uint hash(uint seed) const override;
  double data = 0;
};

class QOscTimeTagPrivate : public QOscValuePrivate {
 public:
  QOscTimeTagPrivate() : QOscValuePrivate(QOsc::TimeTag) {}
  char typeTag() const override { return 't'; }
  qsizetype dataSize() const override;
  char* writeData(char* out) const override;
  void readData(QOscReader& in) override;
  uint hash(uint seed) const override;
  // Starts at "immediately", unlike the other numbers here: 0 would name the start of 1900.
  quint64 data = 1;
};

class QOscColorPrivate : public QOscValuePrivate {
 public:
  QOscColorPrivate() : QOscValuePrivate(QOsc::Color) {}
  char typeTag() const override { return 'r'; }
  qsizetype dataSize() const override;
  char* writeData(char* out) const override;
  void readData(QOscReader& in) override;
  uint hash(uint seed) const override;
  // A default QColor is invalid rather than black, so isValid() tells a color that was never set.
  QColor data;
};

class QOscMidiPrivate : public QOscValuePrivate {
 public:
  QOscMidiPrivate() : QOscValuePrivate(QOsc::Midi) {}
  char typeTag() const override { return 'm'; }
  qsizetype dataSize() const override;
  char* writeData(char* out) const override;
  void readData(QOscReader& in) override;
  uint hash(uint seed) const override;
  // These are signed: a status byte of 0x90 is held as -112, so convert to uchar before comparing
  // or shifting.
  qint8 port = 0;
  qint8 status = 0;
  qint8 data1 = 0;
  qint8 data2 = 0;
};

// True, false, nil and infinitum: a tag and no data.
template <char Tag, QOsc::ValueType Type>
class QOscLiteralPrivate : public QOscValuePrivate {
 public:
  // The base's empty dataSize(), writeData() and readData() stay in force, so a literal costs one
  // byte in the tag string and nothing after it.
  QOscLiteralPrivate() : QOscValuePrivate(Type) {}
  char typeTag() const override { return Tag; }
  uint hash(uint seed) const override;
};

// Time tags: seconds since 1900 with 32 fraction bits; 1 means immediately.
namespace QOscTime {
// The 1900 epoch lies 2208988800 seconds before 1970. Half a second is 0x80000000 in the low word.
quint64 fromSeconds1970(double seconds);
// QDateTime keeps milliseconds, so a tag turned into a date and back need not be the same tag.
QDateTime toDateTime(quint64 tag);
}  // namespace QOscTime
