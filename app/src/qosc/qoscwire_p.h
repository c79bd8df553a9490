#pragma once
// Reading and writing the OSC wire format over plain bytes. The reader never goes past the end of
// the data it was given: every read takes at most what remains.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QtEndian>
#include <cstddef>
#include <functional>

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
  template <typename T>
  T readBig(bool* ok);
  const char* p;
  const char* end;
};

namespace QOscWire {
// A count of bytes brought up to a multiple of 4.
inline qsizetype padded(qsizetype n) { return (n + 3) & ~qsizetype(3); }
// An OSC-string of n characters: the terminator and the padding included.
inline qsizetype stringSize(qsizetype n) { return (n + 4) & ~qsizetype(3); }
// Writing into room that is there; each returns the end of what it wrote.
char* putU32(char* out, quint32 v);
char* putU64(char* out, quint64 v);
char* putString(char* out, const QString& s);
char* putStringBytes(char* out, const char* s, qsizetype n);
char* putBlob(char* out, const QByteArray& b);

void writeU32(QByteArray& out, quint32 v);
void writeU64(QByteArray& out, quint64 v);
void writeStringBytes(QByteArray& out, const char* s, qsizetype n);
void pad(QByteArray& out);
// Values, messages and bundles each keep a small private on the heap: these come from a per-thread
// store of equal blocks, which saves the general heap's work on every argument of every datagram.
constexpr std::size_t kBlockSize = 64;
void* takeBlock(std::size_t size);
void giveBlock(void* p, std::size_t size);
#define QOSC_BLOCK_ALLOCATED                                                       \
  static void* operator new(std::size_t size) { return QOscWire::takeBlock(size); } \
  static void operator delete(void* p, std::size_t size) { QOscWire::giveBlock(p, size); }
// Runs load on everything the device holds, then consumes what it read.
void readFromDevice(QIODevice* dev, const std::function<void(QOscReader&)>& load);
}  // namespace QOscWire
