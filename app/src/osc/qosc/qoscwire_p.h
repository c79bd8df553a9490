#pragma once
// Reading and writing the OSC wire format over plain bytes. The reader never goes past the end of
// the data it was given, and refuses what breaks the format instead of making a value up.
#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QtEndian>

#include "qoscvalue.h"
#include <cstddef>
#include <cstring>
#include <functional>
#include <new>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

class QIODevice;

namespace QOscWire {
// Where the first byte that breaks UTF-8 stands in the bytes (n when none does).
qsizetype firstNonUtf8(const char* s, qsizetype n);
// Whether the characters are all ASCII.
bool isAscii(const char16_t* text, qsizetype n);
// The first zero byte from p on (none before end) and whether the bytes before it are all ASCII. Sixteen bytes at a
// time, then eight:
// the first zero byte of a word is where the lowest set bit of (w - 0x01..) & ~w & 0x80.. stands (the bytes before
// it borrow nothing).
struct StringScan {
  const char* zero;
  bool ascii;
};
Q_ALWAYS_INLINE StringScan scanString(const char* p, const char* end) {
  constexpr quint64 kOnes = 0x0101010101010101ull, kHighs = 0x8080808080808080ull;
#ifdef __SSE2__
  __m128i highs = _mm_setzero_si128();
  for (; end - p >= 16; p += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const unsigned zeros = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_setzero_si128())));
    if (zeros) {
      const int at = __builtin_ctz(zeros);
      const unsigned before = (1u << at) - 1;
      return {p + at, _mm_movemask_epi8(highs) == 0 && (unsigned(_mm_movemask_epi8(v)) & before) == 0};
    }
    highs = _mm_or_si128(highs, v);
  }
  quint64 high = _mm_movemask_epi8(highs) ? kHighs : 0;
#else
  quint64 high = 0;
#endif
  for (; end - p >= 8; p += 8) {
    quint64 w;
    std::memcpy(&w, p, 8);
    w = qFromLittleEndian(w);
    const quint64 zeros = (w - kOnes) & ~w & kHighs;
    if (zeros) {
      const int bits = __builtin_ctzll(zeros) & ~7;  // 8 times the index of the zero byte
      const quint64 before = bits ? (~0ull >> (64 - bits)) : 0;
      return {p + bits / 8, ((high | (w & before)) & kHighs) == 0};
    }
    high |= w;
  }
  for (; p < end; ++p) {
    const uchar c = uchar(*p);
    if (!c) return {p, (high & kHighs) == 0};
    high |= c;
  }
  return {nullptr, (high & kHighs) == 0};
}
}  // namespace QOscWire

// A strict reader: every rule of the wire format is checked, and the first one broken stops it (fail): the
// reason stays, and nothing more is read. It never goes past the end of the data it was given.
class QOscReader {
 public:
  QOscReader(const char* data, qsizetype size) : p(data), end(data + size), origin(data) {}
  // Blobs read from a byte array that owns its data share it instead of copying.
  explicit QOscReader(const QByteArray& data)
      : p(data.constData()), end(data.constData() + data.size()), origin(data.constData()),
        owner(ownsItsData(data) ? &data : nullptr) {}

  // Where the first byte that is not UTF-8 of a text read as Latin-1 stands from the start of the data (-1 until
  // there is one) goes to at, for this reader and the ones taken from it with sub().
  void watchLatin1(qsizetype* at) {
    latin1At = at;
    if (at) *at = -1;
  }
  void noteLatin1(const char* text, qsizetype n) {
    if (latin1At && *latin1At < 0) *latin1At = (text - origin) + QOscWire::firstNonUtf8(text, n);
  }

  qsizetype remaining() const { return end - p; }
  bool atEnd() const { return p >= end; }
  const char* position() const { return p; }
  int peek() const { return p < end ? uchar(*p) : -1; }
  QOsc::ReadError error() const { return err; }
  bool failed() const { return err != QOsc::NoReadError; }
  // Stops reading; the first reason given is the one that stays.
  void fail(QOsc::ReadError reason) {
    if (err == QOsc::NoReadError) err = reason;
    p = end;
  }

  // A big-endian number of N bytes; when fewer remain the reader fails and ok turns false.
  quint32 readU32(bool* ok = nullptr) { return readBig<quint32>(ok); }
  quint64 readU64(bool* ok = nullptr) { return readBig<quint64>(ok); }
  // The next n bytes (0 <= n <= remaining()), without copying.
  QOscReader sub(qsizetype n) {
    n = qBound(qsizetype(0), n, remaining());
    QOscReader r(p, n);
    r.origin = origin;
    r.owner = owner;
    r.latin1At = latin1At;
    p += n;
    return r;
  }
  // An OSC-string: bytes up to a zero byte, then zero padding to a multiple of 4. Without copying: valid
  // while the data is; empty once the reader has failed. The scan says more of its bytes (see scanString).
  Q_ALWAYS_INLINE QByteArrayView readStringView(QOscWire::StringScan* scan = nullptr) {
    const char* start = p;
    const QOscWire::StringScan found = QOscWire::scanString(p, end);
    if (scan) *scan = found;
    if (!found.zero) {
      fail(QOsc::UnterminatedString);
      return {};
    }
    const qsizetype n = found.zero - start;
    const qsizetype size = (n + 4) & ~qsizetype(3);
    if (end - start < size) {
      fail(QOsc::TruncatedData);
      return {};
    }
    // The last word of the string holds its zero and the padding: from the zero on, all of it zero.
    quint32 last;
    std::memcpy(&last, start + size - 4, 4);
    if (quint64(qFromLittleEndian(last)) >> (8 * (n - (size - 4)))) {
      fail(QOsc::NonZeroPadding);
      return {};
    }
    p = start + size;
    return QByteArrayView(start, n);
  }
  // A size, the bytes, the padding.
  QByteArray readBlob();
  // All the bytes left.
  QByteArray readRest() {
    QByteArray out = bytesAt(p, remaining());
    p = end;
    return out;
  }
  // The zero bytes up to the next multiple of 4 of used.
  void readPadding(qsizetype used) {
    const qsizetype n = (4 - (used & 3)) & 3;
    if (remaining() < n) return fail(QOsc::TruncatedData);
    char any = 0;
    for (qsizetype i = 0; i < n; ++i) any |= p[i];
    if (any) return fail(QOsc::NonZeroPadding);
    p += n;
  }
  // Bytes of the data as a byte array of their own: sharing the owner's storage where there is one and
  // the byte after them ends them as a byte array's terminator does, a copy otherwise.
  QByteArray bytesAt(const char* at, qsizetype n) const;

 private:
  static bool ownsItsData(const QByteArray& data) { return const_cast<QByteArray&>(data).data_ptr().isMutable(); }
  template <typename T>
  T readBig(bool* ok) {
    if (remaining() < qsizetype(sizeof(T))) {
      fail(QOsc::TruncatedData);
      if (ok) *ok = false;
      return 0;
    }
    const T v = qFromBigEndian<T>(p);
    p += sizeof(T);
    if (ok) *ok = true;
    return v;
  }
  const char* p;
  const char* end;
  const char* origin;
  const QByteArray* owner = nullptr;
  qsizetype* latin1At = nullptr;
  QOsc::ReadError err = QOsc::NoReadError;
};

namespace QOscWire {
// An OSC-string as text: UTF-8, or where its bytes are not UTF-8, Latin-1, a character a byte, as senders of that
// older encoding mean them (the reader notes where). Empty once the reader has failed. textOf: the same of a string
// already read.
inline QString textOf(QOscReader& in, QByteArrayView text, const StringScan& found) {
  if (found.ascii) return QString::fromLatin1(text.data(), text.size());
  if (text.isValidUtf8()) return QString::fromUtf8(text.data(), text.size());
  in.noteLatin1(text.data(), text.size());
  return QString::fromLatin1(text.data(), text.size());
}
inline QString readText(QOscReader& in) {
  StringScan found;
  const QByteArrayView text = in.readStringView(&found);
  if (in.failed()) return QString();
  return textOf(in, text, found);
}
}  // namespace QOscWire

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
// The UTF-8 bytes of a text (a lone surrogate counts as U+FFFD, as it is written).
qsizetype utf8Size(const QString& s);
qsizetype utf8Size(const char16_t* s, qsizetype n);
// A text as an OSC-string in UTF-8.
char* putString(char* out, const QString& s);
char* putString(char* out, const char16_t* s, qsizetype n);
// The characters of a text before its first zero character (all of them when it holds none).
inline qsizetype lengthToZero(const char16_t* s, qsizetype n) {
  for (qsizetype i = 0; i < n; ++i)
    if (!s[i]) return i;
  return n;
}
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
// The lists of arguments or messages, emptied when their message or bundle ended and kept for the thread's next
// ones: most then take their list without a call to the heap. Lists of another capacity than such a list starts
// with (a long one read from a datagram has its exact size), or shared with a copy, are not kept.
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

// Runs load on everything the device holds from its position, then consumes what it read; the reader's error.
QOsc::ReadError readFromDevice(QIODevice* dev, const std::function<void(QOscReader&)>& load);
}  // namespace QOscWire
