#include "qoscmessage.h"

#include <QBuffer>

#include <QIODevice>
#include <array>
#include <re2/re2.h>
#include <cstring>
#include <iterator>

#include "qoscbundle.h"
#include "qoscmessage_p.h"
#include "qoscvalue_p.h"

namespace {

// The only wildcard of a plain pattern is "*"; every other character stands for itself once the dots and
// parentheses are escaped, so the regular expression is always valid and the glob below decides the
// same as it.
bool isPlainPattern(const QString& pattern) {
  return !QOscWire::hasSpecialCharacter(reinterpret_cast<const char16_t*>(pattern.constData()), pattern.size());
}

char16_t unitAt(QStringView s, qsizetype i) { return s[i].unicode(); }

// One address part, "*" matching any run of characters (the part holds no "/").
template <typename Pattern>
bool matchPart(Pattern pat, QStringView addr) {
  qsizetype p = 0, a = 0, star = -1, resume = 0;
  while (a < addr.size()) {
    if (p < pat.size() && unitAt(pat, p) == u'*') {
      star = p++;
      resume = a;
    } else if (p < pat.size() && unitAt(pat, p) == addr[a].unicode()) {
      ++p;
      ++a;
    } else if (star >= 0) {
      p = star + 1;
      a = ++resume;
    } else {
      return false;
    }
  }
  while (p < pat.size() && unitAt(pat, p) == u'*') ++p;
  return p == pat.size();
}

// "*" never crosses a "/", so the k-th "/" of the pattern meets the k-th of the address.
template <typename Pattern>
bool globMatch(Pattern pat, QStringView addr) {
  for (;;) {
    const qsizetype ps = pat.indexOf(u'/');
    const qsizetype as = addr.indexOf(u'/');
    if ((ps < 0) != (as < 0)) return false;
    if (ps < 0) return matchPart(pat, addr);
    if (!matchPart(pat.left(ps), addr.left(as))) return false;
    pat = pat.mid(ps + 1);
    addr = addr.mid(as + 1);
  }
}

constexpr auto kKnownTag = [] {
  std::array<uchar, 256> table{};
  for (char c : {'i', 'f', 's', 'b', 'h', 't', 'd', 'S', 'c', 'r', 'm', 'T', 'F', 'N', 'I'}) table[uchar(c)] = 1;
  return table;
}();

// A comma and known tags only.
bool isTypeTagString(QByteArrayView tags) {
  if (tags.isEmpty() || tags[0] != ',') return false;
  uchar known = 1;
  for (qsizetype i = 1; i < tags.size(); ++i) known &= kKnownTag[uchar(tags[i])];
  return known;
}

// Steps through the tags of a checked type-tag string; taking the value at a step reads it from the
// data, so each step is taken once, in order, as building a list from a range does.
struct ArgumentReader {
  using iterator_category = std::forward_iterator_tag;
  using value_type = QOscValue;
  using difference_type = qsizetype;
  using pointer = const QOscValue*;
  using reference = QOscValue;
  const char* tag;
  QOscReader* in;
  QOscValue operator*() const { return QOscValue(*tag, *in); }
  ArgumentReader& operator++() {
    ++tag;
    return *this;
  }
  ArgumentReader operator++(int) {
    ArgumentReader before = *this;
    ++tag;
    return before;
  }
  bool operator==(const ArgumentReader& other) const { return tag == other.tag; }
  bool operator!=(const ArgumentReader& other) const { return tag != other.tag; }
};

}  // namespace

namespace {
template <typename Pattern>
bool globMatchAddress(Pattern pattern, const QString& address) {
  if (globMatch(pattern, address)) return true;
  // "$" also matches before a final line feed.
  return address.endsWith(u'\n') && globMatch(pattern, QStringView(address).chopped(1));
}
}  // namespace

QString QOscMessagePrivate::patternToRegex(const QString& pattern) {
  QString text;
  text.reserve(pattern.size());
  // A run of stars matches what one star does; as one, it spares the expression the work that grows with
  // the run's length.
  for (qsizetype i = 0; i < pattern.size(); ++i) {
    const QChar c = pattern[i];
    if (c == u'.') text += QLatin1String("\\.");
    else if (c == u'(') text += QLatin1String("\\(");
    else if (c == u')') text += QLatin1String("\\)");
    else if (c == u'*') {
      text += QLatin1String("[^/]*");
      while (i + 1 < pattern.size() && pattern[i + 1] == u'*') ++i;
    } else if (c == u'[' && i + 1 < pattern.size() && pattern[i + 1] == u'!') {
      text += QLatin1String("[^");
      ++i;
    } else if (c == u'?') text += u'.';
    else text += c;
  }
  // Brace groups with a comma become alternatives: "{(([^,]+)(,([^,]+))+)}" searched from left to right.
  // A replacement holds no comma, so no later group can begin inside or before it: one pass gives what
  // searching again from the start after every replacement would. The text comes from a datagram: it is
  // searched with the linear-time matcher, built once.
  static const re2::RE2 alternatives("\\{(([^,]+)(,([^,]+))+)\\}");
  const QByteArray utf8 = text.toUtf8();
  re2::StringPiece rest(utf8.constData(), size_t(utf8.size()));
  re2::StringPiece group;
  QString out;
  const char* from = utf8.constData();
  while (re2::RE2::FindAndConsume(&rest, alternatives, &group)) {
    const char* groupStart = group.data() - 1; // its "{"
    out += QString::fromUtf8(from, groupStart - from);
    QString alternativesText = QRegularExpression::escape(QString::fromUtf8(group.data(), qsizetype(group.size())));
    alternativesText.replace(QLatin1String("\\,"), QLatin1String("|"));
    out += u'(' + alternativesText + u')';
    from = rest.data();
  }
  out += QString::fromUtf8(from, utf8.constData() + utf8.size() - from);
  return u'^' + out + u'$';
}

std::shared_ptr<const re2::RE2> QOscMessagePrivate::compileRegex(const QString& regex) {
  re2::RE2::Options options;
  options.set_log_errors(false);
  // A backslash before a character beyond ASCII makes it stand for itself, which it does in the matcher without.
  const QByteArray utf8 = regex.toUtf8();
  QByteArray text;
  text.reserve(utf8.size() + 3);
  for (qsizetype i = 0; i < utf8.size(); ++i) {
    if (utf8[i] == '\\' && i + 1 < utf8.size()) {
      if (uchar(utf8[i + 1]) < 0x80) text += utf8[i];
      text += utf8[++i];
    } else {
      text += utf8[i];
    }
  }
  // The "$" that ends the expression also matches before a final line feed (unless a backslash of the pattern
  // made it a dollar sign).
  qsizetype backslashes = 0;
  while (backslashes + 1 < text.size() && text[text.size() - 2 - backslashes] == '\\')
    ++backslashes;
  if (text.endsWith('$') && backslashes % 2 == 0) text.insert(text.size() - 1, "\\n?");
  return std::make_shared<const re2::RE2>(re2::StringPiece(text.constData(), size_t(text.size())), options);
}

bool QOscMessagePrivate::compilePattern() { return compilePattern(isPlainPattern(pattern)); }

bool QOscMessagePrivate::compilePattern(bool plain) {
  matcher.reset();
  if (plain) return true;
  // Valid as before: what PCRE compiles (compiling reads the pattern once; nothing is matched with it), and the
  // linear-time matcher compiles too.
  const QString regex = patternToRegex(pattern);
  std::shared_ptr<const re2::RE2> compiled = compileRegex(regex);
  if (compiled->ok() && QRegularExpression(regex).isValid()) {
    matcher = std::move(compiled);
    return true;
  }
  pattern = QString();
  return false;
}

QRegularExpression QOscMessagePrivate::regex() const { return QRegularExpression(patternToRegex(pattern)); }

bool QOscMessagePrivate::match(const QString& address) const {
  if (pattern.isEmpty()) return false;
  if (matcher) {
    const QByteArray text = address.toUtf8();
    return re2::RE2::PartialMatch(re2::StringPiece(text.constData(), size_t(text.size())), *matcher);
  }
  return globMatchAddress(QStringView(pattern), address);
}

void QOscMessagePrivate::write(QIODevice* dev) const {
  if (!isValid() || !dev) return;
  QOscWire::writeString(dev, pattern);
  // The type-tag string: "," and a tag a value, then zero padding; written in one go.
  const qsizetype size = QOscWire::stringSize(q->size() + 1);
  char small[32];
  QByteArray large;
  char* tags = size <= qsizetype(sizeof(small)) ? small : (large.resize(size), large.data());
  std::memset(tags + size - 4, 0, 4);
  tags[0] = ',';
  char* tag = tags + 1;
  for (const QOscValue& v : *q) *tag++ = v.d()->typeTag();
  dev->write(tags, size);
  for (const QOscValue& v : *q) v.d()->writeData(dev);
}

QOsc::ReadError QOscMessagePrivate::refuse(QOsc::ReadError reason) {
  q->clear();
  pattern = QString();
  matcher.reset();
  return reason;
}

QOsc::ReadError QOscMessagePrivate::load(QIODevice* dev) {
  QOsc::ReadError error = QOsc::NoReadError;
  QOscWire::readFromDevice(dev, [&](QOscReader& in) { error = load(in); });
  return error;
}

QOsc::ReadError QOscMessagePrivate::load(QOscReader& in) {
  QList<QOscValue>& args = *q;
  args.clear();
  QOscWire::StringScan scan;
  pattern = QOscWire::readText<true>(in, &scan);
  if (in.failed()) return refuse(in.error());
  // The usual pattern, without other wildcards than "*", is matched without an expression.
  if (!compilePattern(!scan.special)) return refuse(QOsc::BadPattern);
  if (in.atEnd()) return refuse(QOsc::BadTypeTags);
  const QByteArrayView tags = in.readStringView();
  if (in.failed()) return refuse(in.error());
  if (!isTypeTagString(tags)) return refuse(QOsc::BadTypeTags);
  const char* tag = tags.data() + 1;
  const char* const lastTag = tags.data() + tags.size();
  if (lastTag - tag <= QOscWire::kListCapacity && args.capacity() == 0) {
    // The usual message: a kept list of the thread's (no call to the heap) with room for every value, sized at once
    // (nils) and each value read in its place.
    QOscWire::takeList<QOscValue>(args);
    args.resize(lastTag - tag);
    for (QOscValue* v = args.data(); tag != lastTag; ++tag, ++v) v->read(*tag, in);
  } else {
    // The list is built in one go, each value read in its place.
    args = QList<QOscValue>(ArgumentReader{tag, &in}, ArgumentReader{lastTag, &in});
  }
  if (in.failed()) return refuse(in.error());
  return QOsc::NoReadError;
}

QOscMessage QOscMessagePrivate::readPacket(const QByteArray& data, QOsc::ReadError& error, qsizetype* latin1At) {
  QOscReader in(data);
  in.watchLatin1(latin1At);
  QOscMessage m;
  error = m.d->load(in);
  if (error == QOsc::NoReadError && !in.atEnd()) error = m.d->refuse(QOsc::TrailingData);
  return m;
}

static_assert(sizeof(QOscMessagePrivate) <= QOscWire::kBlockSize);

QOscMessage::QOscMessage() : d(new QOscMessagePrivate(this)) {}
QOscMessage::QOscMessage(const QString& pattern) : d(new QOscMessagePrivate(this)) {
  d->pattern = pattern;
  d->compilePattern();
}
QOscMessage::QOscMessage(QString&& pattern) : d(new QOscMessagePrivate(this)) {
  d->pattern = std::move(pattern);
  d->compilePattern();
}
QOscMessage::QOscMessage(const QOscMessage& other)
    : QList<QOscValue>(other), d(other.d ? new QOscMessagePrivate(this, *other.d) : new QOscMessagePrivate(this)) {}
QOscMessage::QOscMessage(QOscMessage&& other) noexcept : QList<QOscValue>(std::move(other)), d(other.d) {
  other.d = nullptr;
  if (d) d->q = this;
}
QOscMessage::~QOscMessage() {
  delete d;
  QOscWire::keepList<QOscValue>(*this);
}

QOscMessage& QOscMessage::operator=(const QOscMessage& other) {
  if (this != &other) QOscMessage(other).swap(*this);
  return *this;
}
QOscMessage& QOscMessage::operator=(QOscMessage&& other) noexcept {
  swap(other);
  return *this;
}
void QOscMessage::swap(QOscMessage& other) noexcept {
  QList<QOscValue>::swap(other);
  std::swap(d, other.d);
  if (d) d->q = this;
  if (other.d) other.d->q = &other;
}

bool QOscMessage::isValid() const { return d && d->isValid(); }
QString QOscMessage::pattern() const { return d ? d->pattern : QString(); }
void QOscMessage::setPattern(const QString& pattern) {
  if (!d) d = new QOscMessagePrivate(this);
  if (d->pattern == pattern) return;
  d->pattern = pattern;
  d->compilePattern();
}
QRegularExpression QOscMessage::matcher() const { return d ? d->regex() : QRegularExpression(); }
bool QOscMessage::match(const QString& address) const { return d && d->match(address); }

QOscMessage& QOscMessage::operator<<(const QOscValue& v) & { return *this << QOscValue(v); }
QOscMessage&& QOscMessage::operator<<(const QOscValue& v) && { return std::move(*this << QOscValue(v)); }
QOscMessage&& QOscMessage::operator<<(QOscValue&& v) && { return std::move(*this << std::move(v)); }
QOscMessage& QOscMessage::operator<<(QOscValue&& v) & {
  // Room for the arguments of most messages at once.
  if (capacity() == 0) QOscWire::takeList<QOscValue>(*this);
  append(std::move(v));
  return *this;
}
QOscMessage& QOscMessage::operator+=(const QOscValue& v) { return *this << v; }
QOscMessage& QOscMessage::operator+=(QOscValue&& v) { return *this << std::move(v); }
QOscMessage QOscMessage::operator+(const QOscValue& v) const { return QOscMessage(*this) << v; }
QOscBundle QOscMessage::operator+(const QOscMessage& other) const { return QOscBundle() << *this << other; }
QOscValue& QOscMessage::operator[](int i) { return QList<QOscValue>::operator[](i); }
const QOscValue& QOscMessage::operator[](int i) const { return QList<QOscValue>::operator[](i); }
bool QOscMessage::operator==(const QOscMessage& other) const {
  return static_cast<const QList<QOscValue>&>(*this) == static_cast<const QList<QOscValue>&>(other);
}

QByteArray QOscMessage::package() const {
  QByteArray out;
  // Room for the usual message at once.
  out.reserve(64 + 8 * size());
  QBuffer buffer(&out);
  buffer.open(QIODevice::WriteOnly);
  package(&buffer);
  return out;
}
void QOscMessage::package(QIODevice* dev) const {
  if (d) d->write(dev);
}

QOscMessage QOscMessage::read(const QByteArray& data, QOsc::ReadError* error) {
  QBuffer buffer;
  buffer.setData(data);
  buffer.open(QIODevice::ReadOnly);
  return read(&buffer, error);
}

QOscMessage QOscMessage::read(QIODevice* dev, QOsc::ReadError* error) {
  QOscMessage m;
  const QOsc::ReadError e = m.d->load(dev);
  if (error) *error = e;
  return m;
}
