/*
 * Reads OSC data through a cursor that is clamped to the bytes remaining, and writes it into room
 * the caller has already sized, returning the new end. Byte arrays that are read share the
 * datagram's storage where they can. The per-thread block store is started and emptied here too:
 * its state goes from 0 to 1 on first use and to 2 at thread end.
 */
#include "qoscwire_p.h"

#include <QIODevice>
#include <cstring>

QByteArray QOscReader::readBytes(qsizetype n) {
  n = qBound(qsizetype(0), n, remaining());
  QByteArray out = bytesAt(p, n);
  p += n;
  return out;
}

QByteArray QOscReader::bytesAt(const char* at, qsizetype n) const {
  // at[n] lies within the owner's storage: a byte of its data, or the terminator after the data.
  if (!owner || n <= 0 || at[n] != 0) return QByteArray(at, n);
  // The reference keeps the whole datagram buffer alive as long as this slice. Sharing is limited
  // to slices followed by a zero, so constData() stays terminated.
  QByteArray::DataPointer shared = const_cast<QByteArray*>(owner)->data_ptr();  // takes a reference
  shared.setBegin(const_cast<char*>(at));
  shared.size = n;
  return QByteArray(std::move(shared));
}

QByteArray QOscReader::readStringBytes() {
  const QByteArrayView text = readStringView();
  return bytesAt(text.data(), text.size());
}

QString QOscReader::readString() {
  const QByteArrayView text = readStringView();
  return QString::fromLatin1(text.data(), text.size());
}

QByteArray QOscReader::readBlob() {
  bool ok = false;
  // Read as signed, so a size of 0x80000000 or more turns negative and yields an empty blob.
  const qint32 size = qint32(readU32(&ok));
  if (!ok || size <= 0) return {};
  // The size comes from outside: never take more than the data holds.
  QByteArray out = readBytes(size);
  skipPadding(out.size());
  return out;
}

QByteArray QOscReader::readRest() { return readBytes(remaining()); }

namespace {
char* zeroPad(char* out, qsizetype used, qsizetype size) {
  std::memset(out, 0, size_t(size - used));
  return out + (size - used);
}
}  // namespace

char* QOscWire::putStringBytes(char* out, const char* s, qsizetype n) {
  if (n) std::memcpy(out, s, size_t(n));
  // At least one zero is written: 3 characters take 4 bytes, 4 take 8.
  return zeroPad(out + n, n, stringSize(n));
}

char* QOscWire::putString(char* out, const QString& s) {
  // Latin-1: a character outside it becomes "?".
  const qsizetype n = s.size();
  const char16_t* src = reinterpret_cast<const char16_t*>(s.constData());
  // One byte per UTF-16 unit keeps the size computed from s.size() right; a surrogate pair becomes
  // two question marks.
  for (qsizetype i = 0; i < n; ++i) out[i] = src[i] < 0x100 ? char(src[i]) : '?';
  return zeroPad(out + n, n, stringSize(n));
}

char* QOscWire::putBlob(char* out, const QByteArray& b) {
  out = putU32(out, quint32(b.size()));
  if (!b.isEmpty()) std::memcpy(out, b.constData(), size_t(b.size()));
  return zeroPad(out + b.size(), b.size(), padded(b.size()));
}

void QOscWire::readFromDevice(QIODevice* dev, const std::function<void(QOscReader&)>& load) {
  // Peeking leaves the bytes in the device, so only those load consumed are skipped below. With no
  // device, load still runs, on empty data.
  const QByteArray data = dev ? dev->peek(dev->bytesAvailable()) : QByteArray();
  QOscReader in(data);
  load(in);
  if (dev) dev->skip(in.position() - data.constData());
}

namespace {
// Empties the thread's store of blocks when the thread ends.
struct BlockCacheCleanup {
  ~BlockCacheCleanup() {
    QOscWire::BlockCache& c = QOscWire::blockCache;
    while (c.head) {
      void* b = c.head;
      // A free block's first bytes hold the link to the next, so it is read before the block is
      // deleted.
      c.head = *static_cast<void**>(b);
      ::operator delete(b);
    }
    c.kept = 0;
    // Not 0, so a later startBlockCache() on this ending thread returns without restarting the
    // store.
    c.state = 2;
  }
};
}  // namespace

void QOscWire::startBlockCache() {
  BlockCache& c = blockCache;
  if (c.state != 0) return;
  thread_local BlockCacheCleanup cleanup;
  (void)cleanup;
  c.state = 1;
}

void* QOscWire::takeFreshBlock() {
  startBlockCache();
  return ::operator new(kBlockSize);
}
