#include "qoscwire_p.h"

#include <QIODevice>
#include <cstring>

namespace {
// Bytes of padding that bring a count of used bytes to a multiple of 4.
qsizetype padding(qsizetype used) { return (4 - (used & 3)) & 3; }
}  // namespace

template <typename T>
T QOscReader::readBig(bool* ok) {
  if (remaining() < qsizetype(sizeof(T))) {
    p = end;
    if (ok) *ok = false;
    return 0;
  }
  const T v = qFromBigEndian<T>(p);
  p += sizeof(T);
  if (ok) *ok = true;
  return v;
}

quint32 QOscReader::readU32(bool* ok) { return readBig<quint32>(ok); }
quint64 QOscReader::readU64(bool* ok) { return readBig<quint64>(ok); }

QByteArray QOscReader::readBytes(qsizetype n) {
  n = qBound(qsizetype(0), n, remaining());
  QByteArray out(p, n);
  p += n;
  return out;
}

QOscReader QOscReader::sub(qsizetype n) {
  n = qBound(qsizetype(0), n, remaining());
  QOscReader r(p, n);
  p += n;
  return r;
}

QByteArrayView QOscReader::readStringView() {
  const char* start = p;
  const void* zero = std::memchr(p, 0, size_t(remaining()));
  const char* stop = zero ? static_cast<const char*>(zero) : end;
  p = stop;
  if (p < end) {
    ++p;
    skipPadding(p - start);
  }
  return QByteArrayView(start, stop - start);
}

QByteArray QOscReader::readStringBytes() { return readStringView().toByteArray(); }

QString QOscReader::readString() {
  const QByteArrayView text = readStringView();
  return QString::fromLatin1(text.data(), text.size());
}

void QOscReader::skipPadding(qsizetype used) {
  for (qsizetype n = padding(used); n > 0 && p < end && *p == 0; --n) ++p;
}

QByteArray QOscReader::readBlob() {
  bool ok = false;
  const qint32 size = qint32(readU32(&ok));
  if (!ok || size <= 0) return {};
  // The size comes from outside: never take more than the data holds.
  QByteArray out = readBytes(size);
  skipPadding(out.size());
  return out;
}

QByteArray QOscReader::readRest() { return readBytes(remaining()); }

void QOscWire::writeU32(QByteArray& out, quint32 v) {
  char b[4];
  qToBigEndian(v, b);
  out.append(b, 4);
}

void QOscWire::writeU64(QByteArray& out, quint64 v) {
  char b[8];
  qToBigEndian(v, b);
  out.append(b, 8);
}

void QOscWire::pad(QByteArray& out) {
  static const char zeros[4] = {0, 0, 0, 0};
  out.append(zeros, padding(out.size()));
}

void QOscWire::writeStringBytes(QByteArray& out, const char* s, qsizetype n) {
  out.append(s, n);
  out.append('\0');
  pad(out);
}

char* QOscWire::putU32(char* out, quint32 v) {
  qToBigEndian(v, out);
  return out + 4;
}

char* QOscWire::putU64(char* out, quint64 v) {
  qToBigEndian(v, out);
  return out + 8;
}

namespace {
char* zeroPad(char* out, qsizetype used, qsizetype size) {
  std::memset(out, 0, size_t(size - used));
  return out + (size - used);
}
}  // namespace

char* QOscWire::putStringBytes(char* out, const char* s, qsizetype n) {
  if (n) std::memcpy(out, s, size_t(n));
  return zeroPad(out + n, n, stringSize(n));
}

char* QOscWire::putString(char* out, const QString& s) {
  // Latin-1: a character outside it becomes "?".
  const qsizetype n = s.size();
  const QChar* src = s.constData();
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t c = src[i].unicode();
    out[i] = c < 0x100 ? char(c) : '?';
  }
  return zeroPad(out + n, n, stringSize(n));
}

char* QOscWire::putBlob(char* out, const QByteArray& b) {
  out = putU32(out, quint32(b.size()));
  if (!b.isEmpty()) std::memcpy(out, b.constData(), size_t(b.size()));
  return zeroPad(out + b.size(), b.size(), padded(b.size()));
}

void QOscWire::readFromDevice(QIODevice* dev, const std::function<void(QOscReader&)>& load) {
  const QByteArray data = dev ? dev->peek(dev->bytesAvailable()) : QByteArray();
  QOscReader in(data);
  load(in);
  if (dev) dev->skip(in.position() - data.constData());
}

namespace {
// Freed blocks kept for reuse by the thread that freed them, up to a bound; blocks come from and go back
// to the general heap, so a block may be freed by another thread than the one that took it.
class BlockStore {
 public:
  static constexpr int kMaxKept = 4096;
  ~BlockStore() {
    while (head) ::operator delete(pop());
  }
  void* take() { return head ? pop() : ::operator new(QOscWire::kBlockSize); }
  void give(void* p) {
    if (kept >= kMaxKept) {
      ::operator delete(p);
      return;
    }
    auto* b = static_cast<Block*>(p);
    b->next = head;
    head = b;
    ++kept;
  }

 private:
  struct Block {
    Block* next;
  };
  void* pop() {
    Block* b = head;
    head = b->next;
    --kept;
    return b;
  }
  Block* head = nullptr;
  int kept = 0;
};

BlockStore& blockStore() {
  thread_local BlockStore store;
  return store;
}
}  // namespace

void* QOscWire::takeBlock(std::size_t size) {
  return size <= kBlockSize ? blockStore().take() : ::operator new(size);
}

void QOscWire::giveBlock(void* p, std::size_t size) {
  if (size <= kBlockSize)
    blockStore().give(p);
  else
    ::operator delete(p);
}
