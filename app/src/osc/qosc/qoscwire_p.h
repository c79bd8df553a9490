#pragma once
// Reading and writing the OSC wire format over plain bytes. The reader never goes past the end of
// the data it was given: every read takes at most what remains.
#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QtEndian>
#include <cstddef>
#include <cstring>
#include <functional>
#include <new>

class QIODevice;

class QOscReader {
 public:
  QOscReader(const char* data, qsizetype size) : p(data), end(data + size) {}
  // Texts and blobs read from a byte array that owns its data share it instead of copying.
  explicit QOscReader(const QByteArray& data)
      : p(data.constData()), end(data.constData() + data.size()), owner(ownsItsData(data) ? &data : nullptr) {}

  qsizetype remaining() const { return end - p; }
  bool atEnd() const { return p >= end; }
  const char* position() const { return p; }
  int peek() const { return p < end ? uchar(*p) : -1; }

  // A big-endian number of N bytes; when fewer remain they are consumed and ok turns false.
  quint32 readU32(bool* ok = nullptr) { return readBig<quint32>(ok); }
  quint64 readU64(bool* ok = nullptr) { return readBig<quint64>(ok); }
  // Up to n bytes (fewer when the data ends).
  QByteArray readBytes(qsizetype n);
  // The next n bytes, without copying (fewer when the data ends).
  QOscReader sub(qsizetype n) {
    n = qBound(qsizetype(0), n, remaining());
    QOscReader r(p, n);
    r.owner = owner;
    p += n;
    return r;
  }
  // An OSC-string: bytes up to a zero byte or the end, then the zero padding that is there.
  QString readString();
  QByteArray readStringBytes();
  // The same without copying: valid while the data is.
  QByteArrayView readStringView() {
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
  // A size, the bytes, the padding.
  QByteArray readBlob();
  QByteArray readRest();
  // Up to the next multiple of 4 of used, zero bytes only.
  void skipPadding(qsizetype used) {
    for (qsizetype n = (4 - (used & 3)) & 3; n > 0 && p < end && *p == 0; --n) ++p;
  }
  // Bytes of the data as a byte array of their own: sharing the owner's storage where there is one and
  // the byte after them ends them as a byte array's terminator does, a copy otherwise.
  QByteArray bytesAt(const char* at, qsizetype n) const;

 private:
  static bool ownsItsData(const QByteArray& data) { return const_cast<QByteArray&>(data).data_ptr().isMutable(); }
  template <typename T>
  T readBig(bool* ok) {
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
  template <qsizetype N>
  friend class QOscWireText;
  const char* p;
  const char* end;
  const QByteArray* owner = nullptr;
};

// The Latin-1 bytes of an OSC-string read from a datagram: up to N of them kept in place, longer ones
// sharing the datagram's storage where it allows (QOscReader::bytesAt). Null until read.
template <qsizetype N>
class QOscWireText {
 public:
  bool isNull() const { return n < 0; }
  qsizetype size() const { return n < 0 ? 0 : n; }
  const char* data() const { return n <= N ? small : shared.constData(); }
  QLatin1StringView view() const { return QLatin1StringView(data(), size()); }
  QByteArray toByteArray() const { return n <= N ? QByteArray(small, size()) : shared; }
  void clear() {
    n = -1;
    shared = QByteArray();
  }
  void read(QOscReader& in) {
    const QByteArrayView text = in.readStringView();
    n = text.size();
    if (n <= N) {
      // All N bytes at once where the data holds them (a copy of fixed size needs no call).
      if (in.end - text.data() >= N)
        std::memcpy(small, text.data(), size_t(N));
      else if (n)
        std::memcpy(small, text.data(), size_t(n));
      shared = QByteArray();
    } else {
      shared = in.bytesAt(text.data(), n);
    }
  }

 private:
  qsizetype n = -1;
  char small[N];
  QByteArray shared;
};

namespace QOscWire {
// A count of bytes brought up to a multiple of 4.
inline qsizetype padded(qsizetype n) { return (n + 3) & ~qsizetype(3); }
// An OSC-string of n characters: the terminator and the padding included.
inline qsizetype stringSize(qsizetype n) { return (n + 4) & ~qsizetype(3); }
// Writing into room that is there; each returns the end of what it wrote.
inline char* putU32(char* out, quint32 v) {
  qToBigEndian(v, out);
  return out + 4;
}
inline char* putU64(char* out, quint64 v) {
  qToBigEndian(v, out);
  return out + 8;
}
// The padding of a field of size bytes (a multiple of 4, at least 4): its last four bytes zeroed, to be
// written before the field's bytes, which then overwrite what of them is not padding. Returns the field's end.
inline char* clearLastWord(char* out, qsizetype size) {
  std::memset(out + size - 4, 0, 4);
  return out + size;
}
char* putString(char* out, const QString& s);
// Whether an address pattern holds a wildcard other than "*" (or a character a regular expression gives a
// meaning to): one of $ + ? [ \\ ] ^ { | }. On text and on Latin-1 bytes.
bool hasSpecialCharacter(const char16_t* text, qsizetype n);
bool hasSpecialCharacter(const char* bytes, qsizetype n);
char* putStringBytes(char* out, const char* s, qsizetype n);
char* putBlob(char* out, const QByteArray& b);

// Values, messages and bundles each keep a small private on the heap: these come from a per-thread
// store of equal blocks, which saves the general heap's work on every argument of every datagram.
constexpr std::size_t kBlockSize = 128;
struct BlockCache {
  void* head;
  int kept;
  // 0 until the thread's store is set up, 1 while it keeps blocks, 2 once it has been emptied at the
  // thread's end (blocks freed after that go straight back to the heap).
  int state;
};
constexpr int kMaxKeptBlocks = 4096;
inline thread_local BlockCache blockCache{nullptr, 0, 0};
void* takeFreshBlock();
void startBlockCache();
inline void* takeBlock(std::size_t size) {
  BlockCache& c = blockCache;
  if (size > kBlockSize || !c.head) return size > kBlockSize ? ::operator new(size) : takeFreshBlock();
  void* b = c.head;
  c.head = *static_cast<void**>(b);
  --c.kept;
  return b;
}
inline void giveBlock(void* p, std::size_t size) {
  BlockCache& c = blockCache;
  if (c.state != 1) startBlockCache();
  if (size > kBlockSize || c.state != 1 || c.kept >= kMaxKeptBlocks) {
    ::operator delete(p);
    return;
  }
  *static_cast<void**>(p) = c.head;
  c.head = p;
  ++c.kept;
}
#define QOSC_BLOCK_ALLOCATED                                                       \
  static void* operator new(std::size_t size) { return QOscWire::takeBlock(size); } \
  static void operator delete(void* p, std::size_t size) { QOscWire::giveBlock(p, size); }
// The lists of arguments or messages built one by one, emptied when their message or bundle ended and
// kept for the thread's next ones: most then take their list without a call to the heap. Lists of another
// capacity than such a list starts with (those read from a datagram have their exact size), or shared with
// a copy, are not kept.
constexpr int kKeptLists = 64;
constexpr qsizetype kListCapacity = 8;
template <typename T>
struct ListStore {
  alignas(QList<T>) unsigned char lists[kKeptLists][sizeof(QList<T>)];
  int kept;
  // As the store of blocks: 0 until set up, 1 while it keeps lists, 2 once emptied at the thread's end.
  int state;
  QList<T>& at(int i) { return *std::launder(reinterpret_cast<QList<T>*>(lists[i])); }
};
template <typename T>
inline thread_local ListStore<T> listStore{{}, 0, 0};

template <typename T>
struct ListStoreCleanup {
  ~ListStoreCleanup() {
    ListStore<T>& s = listStore<T>;
    while (s.kept > 0) s.at(--s.kept).~QList<T>();
    s.state = 2;
  }
};

// Room for kListCapacity elements in an empty list that has none.
template <typename T>
void takeList(QList<T>& list) {
  ListStore<T>& s = listStore<T>;
  if (s.kept == 0) {
    list.reserve(kListCapacity);
    return;
  }
  QList<T>& spare = s.at(--s.kept);
  list.swap(spare);
  spare.~QList<T>();
}

template <typename T>
void keepList(QList<T>& list) {
  if (list.capacity() != kListCapacity || !list.isDetached()) return;
  ListStore<T>& s = listStore<T>;
  if (s.state == 0) {
    thread_local ListStoreCleanup<T> cleanup;
    (void)cleanup;
    s.state = 1;
  }
  if (s.state != 1 || s.kept >= kKeptLists) return;
  list.clear();
  new (s.lists[s.kept++]) QList<T>(std::move(list));
}

// Runs load on everything the device holds, then consumes what it read.
void readFromDevice(QIODevice* dev, const std::function<void(QOscReader&)>& load);
}  // namespace QOscWire
