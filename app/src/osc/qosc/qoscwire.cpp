#include "qoscwire_p.h"

#include <QBuffer>
#include <QIODevice>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

QByteArray QOscReader::bytesAt(const char* at, qsizetype n) const {
  // at[n] lies within the owner's storage: a byte of its data, or the terminator after the data.
  if (!owner || n <= 0 || at[n] != 0) return QByteArray(at, n);
  QByteArray::DataPointer shared = const_cast<QByteArray*>(owner)->data_ptr();  // takes a reference
  shared.setBegin(const_cast<char*>(at));
  shared.size = n;
  return QByteArray(std::move(shared));
}

QByteArray QOscReader::readBlob() {
  bool ok = false;
  const qint32 size = qint32(readU32(&ok));
  if (!ok) return {};
  // The size comes from outside: one that the data does not hold is refused, not cut to fit.
  if (size < 0 || size > remaining()) {
    fail(QOsc::BadBlobSize);
    return {};
  }
  QByteArray out = bytesAt(p, size);
  p += size;
  readPadding(size);
  return failed() ? QByteArray() : out;
}

qsizetype QOscWire::firstNonUtf8(const char* s, qsizetype n) {
  for (qsizetype i = 0; i < n;) {
    const uchar c = uchar(s[i]);
    if (c < 0x80) {
      ++i;
      continue;
    }
    // The length of the sequence its first byte gives, and the least code point of that length.
    const int more = (c & 0xe0) == 0xc0 ? 1 : (c & 0xf0) == 0xe0 ? 2 : (c & 0xf8) == 0xf0 ? 3 : 0;
    if (!more || n - i <= more) return i;
    char32_t cp = c & (0x3f >> more);
    for (int k = 1; k <= more; ++k) {
      const uchar cc = uchar(s[i + k]);
      if ((cc & 0xc0) != 0x80) return i;
      cp = (cp << 6) | (cc & 0x3f);
    }
    static constexpr char32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
    if (cp < kLeast[more] || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) return i;
    i += more + 1;
  }
  return n;
}

char* QOscWire::putStringBytes(char* out, const char* s, qsizetype n) {
  char* const end = clearLastWord(out, stringSize(n));
  if (n) std::memcpy(out, s, size_t(n));
  return end;
}

namespace {
constexpr bool isHighSurrogate(char16_t c) { return (c & 0xfc00) == 0xd800; }
constexpr bool isLowSurrogate(char16_t c) { return (c & 0xfc00) == 0xdc00; }

// UTF-16 into UTF-8; a surrogate without its other half becomes U+FFFD.
qsizetype utf8Length(const char16_t* s, qsizetype n) {
  qsizetype len = 0;
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t c = s[i];
    if (c < 0x80) {
      len += 1;
    } else if (c < 0x800) {
      len += 2;
    } else if (isHighSurrogate(c) && i + 1 < n && isLowSurrogate(s[i + 1])) {
      len += 4;
      ++i;
    } else {
      len += 3;
    }
  }
  return len;
}

char* putUtf8(char* out, const char16_t* s, qsizetype n) {
  for (qsizetype i = 0; i < n; ++i) {
    char32_t c = s[i];
    if (c < 0x80) {
      *out++ = char(c);
      continue;
    }
    if (c < 0x800) {
      *out++ = char(0xc0 | (c >> 6));
      *out++ = char(0x80 | (c & 0x3f));
      continue;
    }
    if (isHighSurrogate(char16_t(c)) && i + 1 < n && isLowSurrogate(s[i + 1])) {
      c = 0x10000 + ((c - 0xd800) << 10) + (s[++i] - 0xdc00);
      *out++ = char(0xf0 | (c >> 18));
      *out++ = char(0x80 | ((c >> 12) & 0x3f));
      *out++ = char(0x80 | ((c >> 6) & 0x3f));
      *out++ = char(0x80 | (c & 0x3f));
      continue;
    }
    if ((c & 0xf800) == 0xd800) c = 0xfffd;
    *out++ = char(0xe0 | (c >> 12));
    *out++ = char(0x80 | ((c >> 6) & 0x3f));
    *out++ = char(0x80 | (c & 0x3f));
  }
  return out;
}

#ifdef __SSE2__
// Eight ASCII characters into eight bytes.
inline void packAscii(const char16_t* src, char* out) {
  const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src));
  _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(v, v));
}
#endif
}  // namespace

bool QOscWire::isAscii(const char16_t* text, qsizetype n) {
  qsizetype i = 0;
#ifdef __SSE2__
  if (n >= 8) {
    __m128i any = _mm_setzero_si128();
    for (; i + 8 < n; i += 8) any = _mm_or_si128(any, _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i)));
    any = _mm_or_si128(any, _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + n - 8)));
    const __m128i high = _mm_and_si128(any, _mm_set1_epi16(qint16(0xff80)));
    return _mm_movemask_epi8(_mm_cmpeq_epi16(high, _mm_setzero_si128())) == 0xffff;
  }
#endif
  char16_t any = 0;
  for (; i < n; ++i) any |= text[i];
  return any < 0x80;
}

qsizetype QOscWire::utf8Size(const QString& s) { return utf8Size(reinterpret_cast<const char16_t*>(s.constData()), s.size()); }

qsizetype QOscWire::utf8Size(const char16_t* s, qsizetype n) { return isAscii(s, n) ? n : utf8Length(s, n); }

namespace {
// A text as UTF-8 whatever it holds: its field sized from its UTF-8 length.
char* putUtf8String(char* out, const char16_t* src, qsizetype n) {
  char* const end = QOscWire::clearLastWord(out, QOscWire::stringSize(utf8Length(src, n)));
  putUtf8(out, src, n);
  return end;
}

#ifdef __SSE2__
// Whether eight characters are all ASCII.
inline bool asciiUnits(const char16_t* src) {
  const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src));
  const __m128i high = _mm_and_si128(v, _mm_set1_epi16(qint16(0xff80)));
  return _mm_movemask_epi8(_mm_cmpeq_epi16(high, _mm_setzero_si128())) == 0xffff;
}
#endif
}  // namespace

char* QOscWire::putString(char* out, const QString& s) {
  return putString(out, reinterpret_cast<const char16_t*>(s.constData()), s.size());
}

char* QOscWire::putString(char* out, const char16_t* src, qsizetype n) {
  // ASCII, one byte a character, checked as it is written; at the first character beyond ASCII the whole text is
  // written again as UTF-8, whose longer field covers all that was written.
  char* const end = clearLastWord(out, stringSize(n));
  qsizetype i = 0;
#ifdef __SSE2__
  for (; i + 8 <= n; i += 8) {
    if (!asciiUnits(src + i)) return putUtf8String(out, src, n);
    packAscii(src + i, out + i);
  }
  // The rest as the last eight characters, where there are eight.
  if (i < n && n >= 8) {
    if (!asciiUnits(src + n - 8)) return putUtf8String(out, src, n);
    packAscii(src + n - 8, out + n - 8);
    i = n;
  }
#endif
  for (; i < n; ++i) {
    if (src[i] >= 0x80) return putUtf8String(out, src, n);
    out[i] = char(src[i]);
  }
  return end;
}

char* QOscWire::putBlob(char* out, const QByteArray& b) {
  out = putU32(out, quint32(b.size()));
  if (b.isEmpty()) return out;
  char* const end = (b.size() & 3) ? clearLastWord(out, padded(b.size())) : out + b.size();
  std::memcpy(out, b.constData(), size_t(b.size()));
  return end;
}

QOsc::ReadError QOscWire::readFromDevice(QIODevice* dev, const std::function<void(QOscReader&)>& load) {
  // An in-memory buffer is read in place (its bytes shared, not copied); any other device through a copy of what
  // it holds.
  const auto* buffer = qobject_cast<const QBuffer*>(dev);
  const QByteArray data = buffer ? buffer->data() : dev ? dev->peek(dev->bytesAvailable()) : QByteArray();
  const qsizetype from = buffer ? qBound(qsizetype(0), qsizetype(buffer->pos()), data.size()) : 0;
  QOscReader in(data);
  in.sub(from);
  load(in);
  const qsizetype used = in.position() - data.constData() - from;
  if (buffer)
    dev->seek(from + used);
  else if (dev)
    dev->skip(used);
  return in.error();
}

namespace {
// Empties the thread's store of blocks when the thread ends.
struct BlockCacheCleanup {
  ~BlockCacheCleanup() {
    QOscWire::BlockCache& c = QOscWire::blockCache;
    while (c.head) {
      void* b = c.head;
      c.head = *static_cast<void**>(b);
      ::operator delete(b);
    }
    c.kept = 0;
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
