#pragma once
// Reading and writing the OSC wire format over plain bytes. The reader never goes past the end of
// the data it was given: every read takes at most what remains.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QtEndian>

class QIODevice;

class QOscReader {
 public:
  QOscReader(const char* data, qsizetype size) : p(data), end(data + size) {}
  explicit QOscReader(const QByteArray& data) : QOscReader(data.constData(), data.size()) {}

  qsizetype remaining() const { return end - p; }
  bool atEnd() const { return p >= end; }
  const char* position() const { return p; }
  int peek() const { return p < end ? uchar(*p) : -1; }

  // A big-endian number of N bytes; when fewer remain they are consumed and ok turns false.
  quint32 readU32(bool* ok = nullptr);
  quint64 readU64(bool* ok = nullptr);
  // Up to n bytes (fewer when the data ends).
  QByteArray readBytes(qsizetype n);
  // The next n bytes, without copying (fewer when the data ends).
  QOscReader sub(qsizetype n);
  // An OSC-string: bytes up to a zero byte or the end, then the zero padding that is there.
  QString readString();
  QByteArray readStringBytes();
  // The same without copying: valid while the data is.
  QByteArrayView readStringView();
  // A size, the bytes, the padding.
  QByteArray readBlob();
  QByteArray readRest();
  void skipPadding(qsizetype used);

 private:
  const char* p;
  const char* end;
};

namespace QOscWire {
void writeU32(QByteArray& out, quint32 v);
void writeU64(QByteArray& out, quint64 v);
void writeString(QByteArray& out, const QString& s);
void writeStringBytes(QByteArray& out, const char* s, qsizetype n);
void writeBlob(QByteArray& out, const QByteArray& b);
void pad(QByteArray& out);
// Everything the device still holds, taken without consuming it.
QByteArray peekAll(QIODevice* dev);
}  // namespace QOscWire
