// The OSC datagram readers on hostile bytes. Properties:
// - a reader accepts exactly what a small reader of this target's own, written from the wire format's rules,
//   accepts (strings terminated and zero-padded, sizes the data holds, at most 8 nested bundles; without known type
//   tags the rest of a message is one blob; elements of no known kind, bytes after a message and the few after a
//   bundle's last element skipped), and reads as far as it does;
// - what a reader accepts, written back, is byte for byte the part of the input it read (a bundle: the outer
//   bundle's header and time, then every message element, those of nested bundles in their place);
// - a pattern without other wildcards than "*" matches as a plain glob of this target's own decides, and, for
//   a sample of the inputs, as the regular expression the pattern stands for (where that one's backtracking
//   stays within the engine's limits: a few runs of stars).
//
// Input: one datagram, read both as a message and as a bundle, from a view of the bytes (what is read is
// copied) and from a byte array of its own (what is read shares it): both read the same.

#include <QBuffer>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "FuzzRun.h"
#include "qoscbundle.h"
#include "qoscmessage.h"

namespace {

// ---- the reference reader ----

// The references' own branches are no news to the fuzzer: they are left out of its coverage, which also keeps them
// fast.
#define REFERENCE __attribute__((no_sanitize("coverage")))

struct Reference {
  const unsigned char* data;
  size_t size;
  size_t pos = 0;
  // A bundle's flat form and its number of messages, nested ones included, when asked for.
  std::string* flat = nullptr;
  size_t* messages = nullptr;
  // Set when something was read that writes back in other bytes: the rest of a message without known type tags as
  // one blob, or what a bundle skips.
  bool* rewritten = nullptr;

  REFERENCE size_t left() const { return size - pos; }
  REFERENCE bool skip(size_t n) {
    if (left() < n) return false;
    pos += n;
    return true;
  }
  REFERENCE bool word(uint32_t& v) {
    if (left() < 4) return false;
    v = uint32_t(data[pos]) << 24 | uint32_t(data[pos + 1]) << 16 | uint32_t(data[pos + 2]) << 8 | data[pos + 3];
    pos += 4;
    return true;
  }
  REFERENCE bool padding(size_t used) {
    for (size_t n = (4 - used % 4) % 4; n > 0; --n)
      if (!left() || data[pos++] != 0) return false;
    return true;
  }
  // Any bytes up to the NUL: a text that is not UTF-8 is read as Latin-1.
  REFERENCE bool string(std::string_view* out) {
    const void* zero = left() ? std::memchr(data + pos, 0, left()) : nullptr;
    if (!zero) return false;
    const size_t n = size_t(static_cast<const unsigned char*>(zero) - (data + pos));
    const std::string_view s(reinterpret_cast<const char*>(data + pos), n);
    pos += n + 1;
    if (!padding(n + 1)) return false;
    if (out) *out = s;
    return true;
  }
  REFERENCE static bool knownTags(std::string_view tags) {
    if (tags.empty() || tags[0] != ',') return false;
    for (char tag : tags.substr(1))
      if (!std::strchr("ifsbhtdScrmTFNI", tag) || !tag) return false;
    return true;
  }
  REFERENCE bool message() {
    std::string_view tags;
    if (!string(nullptr)) return false;
    // No type-tag string, or one with a tag not known here: the rest is one blob.
    if (!left() || (string(&tags) && !knownTags(tags))) {
      pos = size;
      if (rewritten) *rewritten = true;
      return true;
    }
    if (!knownTags(tags)) return false;
    for (char tag : tags.substr(1)) {
      switch (tag) {
        case 'i': case 'f': case 'c': case 'r': case 'm':
          if (!skip(4)) return false;
          break;
        case 'h': case 'd': case 't':
          if (!skip(8)) return false;
          break;
        case 's': case 'S':
          if (!string(nullptr)) return false;
          break;
        case 'b': {
          uint32_t n;
          if (!word(n) || n > 0x7fffffff || n > left()) return false;
          pos += n;
          if (!padding(n)) return false;
          break;
        }
        case 'T': case 'F': case 'N': case 'I': break;
        default: return false;
      }
    }
    return true;
  }
  REFERENCE void rewrite() {
    if (rewritten) *rewritten = true;
  }
  REFERENCE bool bundle(int depth) {
    // The header's eighth byte is not looked at.
    if (left() < 16 || std::memcmp(data + pos, "#bundle", 7) != 0) return false;
    if (data[pos + 7]) rewrite();
    if (flat && depth == 0) flat->append(reinterpret_cast<const char*>(data + pos), 16);
    pos += 16;
    // A bundle of no elements is a bundle; elements while more than a size remains.
    while (left() > 4) {
      uint32_t n;
      word(n);
      // No size, or a negative one: an empty element, skipped.
      if (int32_t(n) <= 0) {
        rewrite();
        continue;
      }
      if (n > left()) return false;
      Reference element{data + pos, n, 0, flat, messages, rewritten};
      pos += n;
      if (element.data[0] == '/') {
        if (!element.message()) return false;
        if (element.left()) rewrite();
        if (flat) flat->append(reinterpret_cast<const char*>(data + pos - n - 4), n + 4);
        if (messages) ++*messages;
      } else if (element.data[0] == '#') {
        if (depth >= 8 || !element.bundle(depth + 1)) return false;
      } else {
        rewrite();
      }
    }
    if (left()) rewrite();
    return true;
  }
};

// ---- the reference glob ----

// "*" matches any run of characters other than "/"; every other character stands for itself. By a table of which
// pattern suffixes match which address suffixes, so that runs of stars cost no backtracking.
REFERENCE bool glob(QStringView pattern, QStringView address) {
  const char16_t* pat = pattern.utf16();
  const char16_t* addr = address.utf16();
  const qsizetype np = pattern.size(), na = address.size();
  // row[j]: whether pattern from i matches address from j, for the i of the row; filled from the end.
  std::vector<char> row(size_t(na + 1)), next(size_t(na + 1));
  for (qsizetype j = 0; j <= na; ++j) next[size_t(j)] = j == na;
  for (qsizetype i = np - 1; i >= 0; --i) {
    for (qsizetype j = na; j >= 0; --j) {
      if (pat[i] == u'*')
        // Match nothing, or one more character that is not "/".
        row[size_t(j)] = next[size_t(j)] || (j < na && addr[j] != u'/' && row[size_t(j + 1)]);
      else
        row[size_t(j)] = j < na && pat[i] == addr[j] && next[size_t(j + 1)];
    }
    std::swap(row, next);
  }
  return next[0];
}

bool isPlain(const QString& pattern) {
  for (QChar c : pattern)
    if (QStringView(u"$+?[\\]^{|}").contains(c)) return false;
  return true;
}

int starRuns(const QString& pattern) {
  int runs = 0;
  QChar previous;
  for (QChar c : pattern) {
    if (c == u'*' && previous != u'*') ++runs;
    previous = c;
  }
  return runs;
}

void checkMatching(const QOscMessage& m, bool withExpression) {
  // The message's own texts serve as addresses to match.
  QStringList addresses{QStringLiteral("/x/1"), m.pattern()};
  for (const QOscValue& v : m)
    if (v.isString()) addresses << v.toString();
  const QString pattern = m.pattern();
  if (isPlain(pattern) && pattern.size() <= 256) {
    for (const QString& a : addresses) {
      if (a.size() > 512) continue;
      // The expression's "$" also matches before a final line feed.
      const bool expected = glob(pattern, a) || (a.endsWith(u'\n') && glob(pattern, QStringView(a).chopped(1)));
      FUZZ_CHECK(m.match(a) == expected);
    }
  }
  if (!withExpression || starRuns(pattern) > 3) return;
  const QRegularExpression re = m.matcher();
  for (const QString& a : addresses) FUZZ_CHECK(m.match(a) == re.match(a).hasMatch());
}

void checkMessage(const QOscMessage& m, bool withExpression) {
  if (!m.isValid()) {
    FUZZ_CHECK(m.package().isEmpty());
    return;
  }
  const QByteArray once = m.package();
  FUZZ_CHECK(once.size() % 4 == 0);
  QOsc::ReadError error = QOsc::TruncatedData;
  const QOscMessage again = QOscMessage::read(once, &error);
  FUZZ_CHECK(error == QOsc::NoReadError);
  FUZZ_CHECK(again.pattern() == m.pattern());
  FUZZ_CHECK(again.size() == m.size());
  FUZZ_CHECK(again.package() == once);
  checkMatching(m, withExpression);
}

// A wildcard address that is not UTF-8 is read as Latin-1 and written back in UTF-8, so only input with a byte over
// 0x7f may come back in other bytes (what is written then reads back to itself: checkMessage and the bundle's check).
bool asciiOnly(const QByteArray& b) {
  for (char c : b)
    if (static_cast<unsigned char>(c) > 0x7f) return false;
  return true;
}

// A few inputs in a hundred, picked by their bytes, so that a run meets the same ones again.
bool sampled(const uint8_t* data, size_t size) {
  uint32_t h = 2166136261u;
  for (size_t i = 0; i < size; ++i) h = (h ^ data[i]) * 16777619u;
  return h % 64 == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FUZZ_READING(size);
  const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
  const QByteArray owned(reinterpret_cast<const char*>(data), qsizetype(size));
  const bool withExpression = sampled(data, size);

  // As a message, from a device: the part it read is what it consumed.
  QBuffer device(const_cast<QByteArray*>(&bytes));
  device.open(QIODevice::ReadOnly);
  QOsc::ReadError error = QOsc::NoReadError;
  const QOscMessage m = QOscMessage::read(&device, &error);
  bool messageRewritten = false;
  Reference message{data, size, 0, nullptr, nullptr, &messageRewritten};
  const bool referenceAccepts = message.message();
  if (error == QOsc::NoReadError) {
    FUZZ_CHECK(referenceAccepts);
    FUZZ_CHECK(device.pos() == qint64(message.pos));
    // An empty pattern is read, but makes no valid message.
    if (m.isValid())
      FUZZ_CHECK(m.package() == bytes.left(device.pos()) || !asciiOnly(bytes.left(device.pos())) ||
                 messageRewritten);
    else
      FUZZ_CHECK(m.pattern().isEmpty());
  } else if (error == QOsc::BadPattern) {
    // A pattern that does not compile leaves the message not valid, its arguments read as far as the reference reads.
    FUZZ_CHECK(referenceAccepts);
    FUZZ_CHECK(device.pos() == qint64(message.pos));
    FUZZ_CHECK(!m.isValid() && m.pattern().isEmpty());
  } else {
    FUZZ_CHECK(!referenceAccepts);
    FUZZ_CHECK(!m.isValid() && m.isEmpty());
  }
  checkMessage(m, withExpression);
  QOsc::ReadError sharedError = QOsc::NoReadError;
  const QOscMessage shared = QOscMessage::read(owned, &sharedError);
  FUZZ_CHECK(sharedError == error);
  FUZZ_CHECK(shared.pattern() == m.pattern());
  FUZZ_CHECK(shared.package() == m.package());

  // As a bundle: it reads the whole input.
  const QOscBundle b = QOscBundle::read(bytes, &error);
  std::string flat;
  size_t messages = 0;
  bool bundleRewritten = false;
  Reference bundle{data, size, 0, &flat, &messages, &bundleRewritten};
  const bool referenceAcceptsBundle = bundle.bundle(0);
  FUZZ_CHECK(QOscBundle::read(owned, &sharedError).package() == b.package());
  FUZZ_CHECK(sharedError == error);
  if (error == QOsc::NoReadError) {
    FUZZ_CHECK(referenceAcceptsBundle);
    // Read whole, it holds every message, nested ones in their place, and is valid once it holds one (each message
    // read is valid).
    FUZZ_CHECK(size_t(b.size()) == messages);
    FUZZ_CHECK(b.isValid() == (messages > 0));
    const QByteArray once = b.package();
    FUZZ_CHECK(once == QByteArray::fromStdString(flat) || !asciiOnly(bytes) || bundleRewritten);
    const QOscBundle again = QOscBundle::read(once);
    FUZZ_CHECK(again.size() == b.size());
    FUZZ_CHECK(again.package() == once);
    for (const QOscMessage& inner : b) checkMessage(inner, withExpression);
  } else if (error == QOsc::BadPattern) {
    // Its messages are all read, one of them not valid, and so is the bundle.
    FUZZ_CHECK(referenceAcceptsBundle);
    FUZZ_CHECK(size_t(b.size()) == messages);
    FUZZ_CHECK(!b.isValid());
  } else {
    FUZZ_CHECK(!referenceAcceptsBundle);
    FUZZ_CHECK(!b.isValid() && b.isEmpty());
  }
  return 0;
}
