#pragma once
// The payloads behind QOscValue: one private class per kind, each knowing its tag and encoding, owned by the
// value that holds it.
#include <QByteArray>
#include <QColor>
#include <QString>
#include <cstddef>

#include "qoscvalue.h"
#include "qoscwire_p.h"

class QOscValuePrivate {
 public:
  explicit QOscValuePrivate(QOsc::ValueType t) : type(t) {}
  virtual ~QOscValuePrivate();
  QOSC_BLOCK_ALLOCATED
  char typeTag() const { return tagOf(QOsc::ValueType(type)); }
  virtual uint hash(uint seed) const = 0;

  // The wire form, by kind: the bytes of the payload, and writing them into room that is there.
  qsizetype dataSize() const;
  char* writeData(char* out) const;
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

class QOscBlobPrivate : public QOscValuePrivate {
 public:
  QOscBlobPrivate() : QOscValuePrivate(QOsc::Blob) {}
  uint hash(uint seed) const override;
  QByteArray data;
};

// A text read from a datagram stays in its UTF-8 bytes (wire) until it is asked for; a text given as
// a QString is kept as given (data).
class QOscStringPrivate : public QOscValuePrivate {
 public:
  QOscStringPrivate() : QOscValuePrivate(QOsc::String) {}
  uint hash(uint seed) const override;
  QString text() const { return wire.isNull() ? data : wire.toString(); }
  void setText(const QString& s) {
    data = s;
    wire.clear();
  }
  bool sameText(const QOscStringPrivate& other) const;
  QString data;
  QOscWireText<24> wire;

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
  uint hash(uint seed) const override;
  qint32 data = 0;

 protected:
  explicit QOscInt32Private(QOsc::ValueType t) : QOscValuePrivate(t) {}
};

class QOscCharPrivate : public QOscInt32Private {
 public:
  QOscCharPrivate() : QOscInt32Private(QOsc::Char) {}
};

class QOscFloat32Private : public QOscValuePrivate {
 public:
  QOscFloat32Private() : QOscValuePrivate(QOsc::Float32) {}
  uint hash(uint seed) const override;
  float data = 0;
};

class QOscInt64Private : public QOscValuePrivate {
 public:
  QOscInt64Private() : QOscValuePrivate(QOsc::Int64) {}
  uint hash(uint seed) const override;
  qint64 data = 0;
};

class QOscFloat64Private : public QOscValuePrivate {
 public:
  QOscFloat64Private() : QOscValuePrivate(QOsc::Float64) {}
  uint hash(uint seed) const override;
  double data = 0;
};

class QOscTimeTagPrivate : public QOscValuePrivate {
 public:
  QOscTimeTagPrivate() : QOscValuePrivate(QOsc::TimeTag) {}
  uint hash(uint seed) const override;
  quint64 data = 1;
};

class QOscColorPrivate : public QOscValuePrivate {
 public:
  QOscColorPrivate() : QOscValuePrivate(QOsc::Color) {}
  uint hash(uint seed) const override;
  QColor data;
};

class QOscMidiPrivate : public QOscValuePrivate {
 public:
  QOscMidiPrivate() : QOscValuePrivate(QOsc::Midi) {}
  uint hash(uint seed) const override;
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
  uint hash(uint seed) const override;
};

inline const QOscValuePrivate* QOscValue::d() const { return d_ptr ? d_ptr : QOscValuePrivate::nil(); }

// Time tags: seconds since 1900 with 32 fraction bits; 1 means immediately.
namespace QOscTime {
quint64 fromSeconds1970(double seconds);
QDateTime toDateTime(quint64 tag);
}  // namespace QOscTime
