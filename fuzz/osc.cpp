// The OSC datagram readers on hostile bytes: a message or bundle read from any data writes out to
// bytes that read back to the same bytes again, and a pattern without other wildcards than "*"
// matches exactly as its regular expression does (where that one stays within its limits).
//
// Input: one datagram, read both as a message and as a bundle, from a view of the bytes (what is read
// is copied) and from a byte array of its own (what is read shares it): both read the same.

#include <cstddef>
#include <cstdint>

#include "FuzzCheck.h"
#include "qoscbundle.h"
#include "qoscmessage.h"

namespace {

void checkMessage(const QOscMessage& m) {
  if (!m.isValid()) {
    FUZZ_CHECK(m.package().isEmpty());
    return;
  }
  const QByteArray once = m.package();
  FUZZ_CHECK(once.size() % 4 == 0);
  const QOscMessage again = QOscMessage::read(once);
  FUZZ_CHECK(again.pattern() == m.pattern());
  FUZZ_CHECK(again.size() == m.size());
  FUZZ_CHECK(again.package() == once);
  // The message's own texts serve as addresses to match.
  QStringList addresses{QStringLiteral("/x/1"), m.pattern()};
  for (const QOscValue& v : m)
    if (v.isString()) addresses << v.toString();
  // The expression is the reference where its backtracking stays within the engine's limits: a few
  // runs of stars.
  int starRuns = 0;
  QChar previous;
  for (QChar c : m.pattern()) {
    if (c == u'*' && previous != u'*') ++starRuns;
    previous = c;
  }
  if (starRuns > 3) return;
  const QRegularExpression re = m.matcher();
  for (const QString& a : addresses) FUZZ_CHECK(m.match(a) == re.match(a).hasMatch());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
  const QByteArray owned(reinterpret_cast<const char*>(data), qsizetype(size));
  const QOscMessage m = QOscMessage::read(bytes);
  checkMessage(m);
  const QOscMessage shared = QOscMessage::read(owned);
  FUZZ_CHECK(shared.pattern() == m.pattern());
  FUZZ_CHECK(shared.package() == m.package());
  const QOscBundle b = QOscBundle::read(bytes);
  FUZZ_CHECK(QOscBundle::read(owned).package() == b.package());
  for (const QOscMessage& m : b) checkMessage(m);
  if (b.isValid()) {
    const QByteArray once = b.package();
    const QOscBundle again = QOscBundle::read(once);
    FUZZ_CHECK(again.size() == b.size());
    FUZZ_CHECK(again.package() == once);
  }
  return 0;
}
