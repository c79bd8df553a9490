#include "qoscmessage.h"

#include <QIODevice>
#include <array>
#include <cstring>

#include "qoscbundle.h"
#include "qoscmessage_p.h"
#include "qoscvalue_p.h"

namespace {

// The only wildcard of a plain pattern is "*"; every other character stands for itself once the dots and
// parentheses are escaped, so the regular expression is always valid and the glob below decides the
// same as it.
constexpr auto kSpecial = [] {
  std::array<bool, 128> table{};
  for (char c : {'\\', '^', '$', '|', '+', '[', ']', '{', '}', '?'}) table[size_t(c)] = true;
  return table;
}();

bool isPlainPattern(const QString& pattern) {
  for (QChar c : pattern)
    if (c.unicode() < 128 && kSpecial[c.unicode()]) return false;
  return true;
}

// The same on the Latin-1 bytes of a pattern read from the wire.
bool isPlainPattern(QByteArrayView pattern) {
  for (char c : pattern)
    if (uchar(c) < 128 && kSpecial[uchar(c)]) return false;
  return true;
}

// One address part, "*" matching any run of characters (the part holds no "/").
bool matchPart(QStringView pat, QStringView addr) {
  qsizetype p = 0, a = 0, star = -1, resume = 0;
  while (a < addr.size()) {
    if (p < pat.size() && pat[p] == u'*') {
      star = p++;
      resume = a;
    } else if (p < pat.size() && pat[p] == addr[a]) {
      ++p;
      ++a;
    } else if (star >= 0) {
      p = star + 1;
      a = ++resume;
    } else {
      return false;
    }
  }
  while (p < pat.size() && pat[p] == u'*') ++p;
  return p == pat.size();
}

// "*" never crosses a "/", so the k-th "/" of the pattern meets the k-th of the address.
bool globMatch(QStringView pat, QStringView addr) {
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

bool isTypeTag(char c) {
  switch (c) {
    case 'i': case 'f': case 's': case 'b': case 'h': case 't': case 'd': case 'S': case 'c': case 'r':
    case 'm': case 'T': case 'F': case 'N': case 'I':
      return true;
    default:
      return false;
  }
}

// A comma and known tags only.
bool isTypeTagString(QByteArrayView tags) {
  if (tags.isEmpty() || tags[0] != ',') return false;
  for (qsizetype i = 1; i < tags.size(); ++i)
    if (!isTypeTag(tags[i])) return false;
  return true;
}

}  // namespace

QString QOscMessagePrivate::patternToRegex(const QString& pattern) {
  QString text = pattern;
  text.replace(u'.', QLatin1String("\\."));
  text.replace(u'(', QLatin1String("\\("));
  text.replace(u')', QLatin1String("\\)"));
  // A run of stars matches what one star does; as one, it spares the expression the backtracking that
  // grows with the power of the run's length.
  static const QRegularExpression starRun(QStringLiteral("\\*+"));
  text.replace(starRun, QStringLiteral("[^/]*"));
  text.replace(QLatin1String("[!"), QLatin1String("[^"));
  text.replace(u'?', u'.');
  // Brace groups with a comma become alternatives. A replacement holds no comma, so no later group can
  // begin inside or before it: one pass from left to right gives what searching again from the start
  // after every replacement would, without the quadratic cost on long patterns.
  static const QRegularExpression alternatives(QStringLiteral("{(([^,]+)(,([^,]+))+)}"));
  QString out;
  qsizetype from = 0;
  for (QRegularExpressionMatch m = alternatives.match(text); m.hasMatch();
       m = alternatives.match(text, m.capturedEnd())) {
    out += QStringView(text).mid(from, m.capturedStart() - from);
    QString group = QRegularExpression::escape(m.captured(1));
    group.replace(QLatin1String("\\,"), QLatin1String("|"));
    out += u'(' + group + u')';
    from = m.capturedEnd();
  }
  out += QStringView(text).mid(from);
  return u'^' + out + u'$';
}

void QOscMessagePrivate::compilePattern() { compilePattern(isPlainPattern(pattern)); }

void QOscMessagePrivate::compilePattern(bool plain) {
  simple = plain;
  matcher.reset();
  if (simple) return;
  matcher.emplace(patternToRegex(pattern));
  if (!matcher->isValid()) pattern.clear();
}

QRegularExpression QOscMessagePrivate::regex() const {
  if (!matcher) matcher.emplace(patternToRegex(pattern));
  return *matcher;
}

bool QOscMessagePrivate::match(const QString& address) const {
  if (pattern.isEmpty()) return false;
  if (!simple) return matcher->match(address).hasMatch();
  if (globMatch(pattern, address)) return true;
  // "$" also matches before a final line feed.
  return address.endsWith(u'\n') && globMatch(pattern, QStringView(address).chopped(1));
}

void QOscMessagePrivate::write(QByteArray& out) const {
  if (!isValid()) return;
  // Sized first, then written in one go.
  const qsizetype n = q->size();
  qsizetype size = QOscWire::stringSize(pattern.size()) + QOscWire::stringSize(n + 1);
  for (const QOscValue& v : *q)
    if (v.d) size += v.d->dataSize();
  const qsizetype at = out.size();
  out.resize(at + size);
  char* p = QOscWire::putString(out.data() + at, pattern);
  char* tags = p;
  *p++ = ',';
  for (const QOscValue& v : *q) *p++ = v.d ? v.d->typeTag() : 'N';
  p = tags + QOscWire::stringSize(n + 1);
  std::memset(tags + n + 1, 0, size_t(p - (tags + n + 1)));
  for (const QOscValue& v : *q)
    if (v.d) p = v.d->writeData(p);
}

void QOscMessagePrivate::load(QOscReader& in) {
  q->clear();
  const QByteArrayView text = in.readStringView();
  pattern = QString::fromLatin1(text.data(), text.size());
  compilePattern(isPlainPattern(text));
  const QByteArrayView tags = in.readStringView();
  if (!isTypeTagString(tags)) {
    q->append(QOscValue(in.readRest()));
    return;
  }
  q->reserve(tags.size() - 1);
  for (qsizetype i = 1; i < tags.size(); ++i) {
    QOscValuePrivate* p = QOscValuePrivate::newFromTag(tags[i]);
    p->readData(in);
    q->append(QOscValue(p));
  }
}

QOscMessage::QOscMessage() : d(new QOscMessagePrivate(this)) {}
QOscMessage::QOscMessage(const QString& pattern) : d(new QOscMessagePrivate(this)) {
  d->pattern = pattern;
  d->compilePattern();
}
QOscMessage::QOscMessage(const QOscMessage& other)
    : QList<QOscValue>(other), d(new QOscMessagePrivate(this, *other.d)) {}
QOscMessage::QOscMessage(QOscMessage&& other) noexcept : QList<QOscValue>(std::move(other)), d(other.d) {
  other.d = nullptr;
  if (d) d->q = this;
}
QOscMessage::~QOscMessage() { delete d; }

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
  if (pattern == d->pattern) return;
  d->pattern = pattern;
  d->compilePattern();
}
QRegularExpression QOscMessage::matcher() const { return d ? d->regex() : QRegularExpression(); }
bool QOscMessage::match(const QString& address) const { return d && d->match(address); }

QOscMessage& QOscMessage::operator<<(const QOscValue& v) {
  append(v);
  return *this;
}
QOscMessage& QOscMessage::operator+=(const QOscValue& v) { return *this << v; }
QOscMessage QOscMessage::operator+(const QOscValue& v) const { return QOscMessage(*this) << v; }
QOscBundle QOscMessage::operator+(const QOscMessage& other) const { return QOscBundle() << *this << other; }
QOscValue& QOscMessage::operator[](int i) { return QList<QOscValue>::operator[](i); }
const QOscValue& QOscMessage::operator[](int i) const { return QList<QOscValue>::operator[](i); }
bool QOscMessage::operator==(const QOscMessage& other) const {
  return static_cast<const QList<QOscValue>&>(*this) == static_cast<const QList<QOscValue>&>(other);
}

QByteArray QOscMessage::package() const {
  QByteArray out;
  if (d) d->write(out);
  return out;
}
void QOscMessage::package(QIODevice* dev) const {
  if (dev) dev->write(package());
}

QOscMessage QOscMessage::read(const QByteArray& data) {
  QOscReader in(data);
  QOscMessage m;
  m.d->load(in);
  return m;
}

QOscMessage QOscMessage::read(QIODevice* dev) {
  QOscMessage m;
  QOscWire::readFromDevice(dev, [&](QOscReader& in) { m.d->load(in); });
  return m;
}
