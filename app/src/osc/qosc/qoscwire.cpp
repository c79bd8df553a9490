#include "qoscwire_p.h"

#include <QIODevice>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

QByteArray QOscReader::readBytes(qsizetype n) {
  n = qBound(qsizetype(0), n, remaining());
  QByteArray out = bytesAt(p, n);
  p += n;
  return out;
}

QByteArray QOscReader::bytesAt(const char* at, qsizetype n) const {
  // at[n] lies within the owner's storage: a byte of its data, or the terminator after the data.
  if (!owner || n <= 0 || at[n] != 0) return QByteArray(at, n);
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
  const qint32 size = qint32(readU32(&ok));
  if (!ok || size <= 0) return {};
  // The size comes from outside: never take more than the data holds.
  QByteArray out = readBytes(size);
  skipPadding(out.size());
  return out;
}

QByteArray QOscReader::readRest() { return readBytes(remaining()); }

char* QOscWire::putStringBytes(char* out, const char* s, qsizetype n) {
  char* const end = clearLastWord(out, stringSize(n));
  if (n) std::memcpy(out, s, size_t(n));
  return end;
}

namespace {
inline char toLatin1OrQuestionMark(char16_t c) { return c < 0x100 ? char(c) : '?'; }

inline bool isSpecialUnit(unsigned c) {
  return (c == '$') | (c == '+') | (c == '?') | (c - '[' < 4u) | (c - '{' < 3u);
}

#ifdef __SSE2__
// Eight characters into eight Latin-1 bytes; false (nothing written) when one lies outside Latin-1.
inline bool packLatin1(const char16_t* src, char* out) {
  const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src));
  const __m128i high = _mm_and_si128(v, _mm_set1_epi16(qint16(0xff00)));
  if (_mm_movemask_epi8(_mm_cmpeq_epi16(high, _mm_setzero_si128())) != 0xffff) return false;
  _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(v, v));
  return true;
}

// The special characters among eight characters, as set lanes.
inline __m128i specialUnits(const char16_t* src) {
  const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src));
  __m128i m = _mm_or_si128(_mm_cmpeq_epi16(v, _mm_set1_epi16('$')), _mm_cmpeq_epi16(v, _mm_set1_epi16('+')));
  m = _mm_or_si128(m, _mm_cmpeq_epi16(v, _mm_set1_epi16('?')));
  // [ \ ] ^ and { | }: the distance from the first of each run, at most 3 and 2.
  const __m128i brackets = _mm_subs_epu16(_mm_sub_epi16(v, _mm_set1_epi16('[')), _mm_set1_epi16(3));
  const __m128i braces = _mm_subs_epu16(_mm_sub_epi16(v, _mm_set1_epi16('{')), _mm_set1_epi16(2));
  m = _mm_or_si128(m, _mm_cmpeq_epi16(brackets, _mm_setzero_si128()));
  return _mm_or_si128(m, _mm_cmpeq_epi16(braces, _mm_setzero_si128()));
}

// The same among sixteen Latin-1 bytes.
inline __m128i specialBytes(const char* src) {
  const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src));
  __m128i m = _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('$')), _mm_cmpeq_epi8(v, _mm_set1_epi8('+')));
  m = _mm_or_si128(m, _mm_cmpeq_epi8(v, _mm_set1_epi8('?')));
  const __m128i brackets = _mm_subs_epu8(_mm_sub_epi8(v, _mm_set1_epi8('[')), _mm_set1_epi8(3));
  const __m128i braces = _mm_subs_epu8(_mm_sub_epi8(v, _mm_set1_epi8('{')), _mm_set1_epi8(2));
  m = _mm_or_si128(m, _mm_cmpeq_epi8(brackets, _mm_setzero_si128()));
  return _mm_or_si128(m, _mm_cmpeq_epi8(braces, _mm_setzero_si128()));
}
#endif
}  // namespace

bool QOscWire::hasSpecialCharacter(const char16_t* text, qsizetype n) {
#ifdef __SSE2__
  if (n >= 8) {
    // Blocks of eight; the last one ends with the text (it may overlap the one before).
    __m128i found = _mm_setzero_si128();
    for (qsizetype i = 0; i + 8 < n; i += 8) found = _mm_or_si128(found, specialUnits(text + i));
    found = _mm_or_si128(found, specialUnits(text + n - 8));
    return _mm_movemask_epi8(found) != 0;
  }
#endif
  bool special = false;
  for (qsizetype i = 0; i < n; ++i) special |= isSpecialUnit(text[i]);
  return special;
}

bool QOscWire::hasSpecialCharacter(const char* bytes, qsizetype n) {
#ifdef __SSE2__
  if (n >= 16) {
    __m128i found = _mm_setzero_si128();
    for (qsizetype i = 0; i + 16 < n; i += 16) found = _mm_or_si128(found, specialBytes(bytes + i));
    found = _mm_or_si128(found, specialBytes(bytes + n - 16));
    return _mm_movemask_epi8(found) != 0;
  }
#endif
  bool special = false;
  for (qsizetype i = 0; i < n; ++i) special |= isSpecialUnit(uchar(bytes[i]));
  return special;
}

char* QOscWire::putString(char* out, const QString& s) {
  // Latin-1: a character outside it becomes "?".
  const qsizetype n = s.size();
  const char16_t* src = reinterpret_cast<const char16_t*>(s.constData());
  char* const end = clearLastWord(out, stringSize(n));
  qsizetype i = 0;
#ifdef __SSE2__
  for (; i + 8 <= n; i += 8)
    if (!packLatin1(src + i, out + i))
      for (qsizetype k = i; k < i + 8; ++k) out[k] = toLatin1OrQuestionMark(src[k]);
  // The rest as the last eight characters, where there are eight.
  if (i < n && n >= 8 && packLatin1(src + n - 8, out + n - 8)) i = n;
#endif
  for (; i < n; ++i) out[i] = toLatin1OrQuestionMark(src[i]);
  return end;
}

char* QOscWire::putBlob(char* out, const QByteArray& b) {
  out = putU32(out, quint32(b.size()));
  if (b.isEmpty()) return out;
  char* const end = (b.size() & 3) ? clearLastWord(out, padded(b.size())) : out + b.size();
  std::memcpy(out, b.constData(), size_t(b.size()));
  return end;
}

void QOscWire::readFromDevice(QIODevice* dev, const std::function<void(QOscReader&)>& load) {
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
