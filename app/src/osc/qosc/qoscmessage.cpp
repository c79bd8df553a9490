#include "qoscmessage.h"

#include <QBuffer>
#include <QHash>
#include <QIODevice>
#include <QRegularExpression>
#include <QVarLengthArray>
#include <cstring>
#include <re2/re2.h>

#include "qoscbundle.h"
#include "qoscmessage_p.h"
#include "qoscvalue_p.h"

namespace {

// "," and known tags only, by the expression built once (its first use may come from any thread). Its "$" also
// matches before a final line feed, which is no tag: such a string is one of unknown tags.
bool isTypeTagString(QByteArrayView tags) {
  static const QRegularExpression typeTags(QStringLiteral("^,[ifsbhtdScrmTFNI]*$"));
  if (tags.endsWith('\n')) return false;
  QVarLengthArray<char16_t, 64> text(tags.size());
  for (qsizetype i = 0; i < tags.size(); ++i) text[i] = char16_t(uchar(tags[i]));
  return typeTags.match(QStringView(text.constData(), text.size())).hasMatch();
}

}  // namespace

QString QOscMessagePrivate::patternToRegex(const QString& pattern) {
  QString text;
  text.reserve(pattern.size());
  for (qsizetype i = 0; i < pattern.size(); ++i) {
    const QChar c = pattern[i];
    if (c == u'.') text += QLatin1String("\\.");
    else if (c == u'(') text += QLatin1String("\\(");
    else if (c == u')') text += QLatin1String("\\)");
    else if (c == u'*') {
      // A run of stars is one wildcard: it matches the same addresses, and a backtracking engine running the
      // expression the message hands out (matcher()) gives up on a long run of separate ones.
      text += QLatin1String("[^/]*");
      while (i + 1 < pattern.size() && pattern[i + 1] == u'*') ++i;
    }
    else if (c == u'[' && i + 1 < pattern.size() && pattern[i + 1] == u'!') {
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

namespace {
// The patterns this thread compiled last, by their text (a null matcher for one that does not compile): the same
// few addresses come again and again, in the controller's commands and in every reply built, and compiling one
// costs far more than the rest of its message. Bounded: short patterns only, and emptied when full.
struct CompiledPatterns {
  static constexpr qsizetype kMaxPatterns = 256;
  static constexpr qsizetype kMaxPatternSize = 256;
  QHash<QString, std::shared_ptr<const re2::RE2>> byPattern;
  // The last few looked up, compared before the table is hashed into: a controller's commands and the replies
  // built for them come in turn from a handful of addresses, and hashing the text cost more than comparing it.
  struct Recent {
    QString pattern;
    std::shared_ptr<const re2::RE2> matcher;
  };
  static constexpr int kRecent = 4;
  Recent recent[kRecent];
  int recentUsed = 0;
  int recentNext = 0;
  const Recent* findRecent(const QString& pattern) const {
    for (int i = 0; i < recentUsed; ++i)
      if (recent[i].pattern.size() == pattern.size() && recent[i].pattern == pattern) return &recent[i];
    return nullptr;
  }
  // The same for the bytes of an ASCII pattern, before a text is made of them.
  const Recent* findRecent(QLatin1StringView ascii) const {
    for (int i = 0; i < recentUsed; ++i)
      if (recent[i].pattern.size() == ascii.size() && recent[i].pattern == ascii) return &recent[i];
    return nullptr;
  }
  void noteRecent(const QString& pattern, const std::shared_ptr<const re2::RE2>& matcher) {
    recent[recentNext] = {pattern, matcher};
    recentNext = (recentNext + 1) % kRecent;
    recentUsed = qMax(recentUsed, recentNext == 0 ? kRecent : recentNext);
  }
};
thread_local CompiledPatterns compiledPatterns;
}  // namespace

bool QOscMessagePrivate::compilePattern() {
  matcher.reset();
  CompiledPatterns& cache = compiledPatterns;
  const bool cacheable = pattern.size() <= CompiledPatterns::kMaxPatternSize;
  const CompiledPatterns::Recent* recent = cacheable ? cache.findRecent(pattern) : nullptr;
  const auto known = cacheable && !recent ? cache.byPattern.constFind(pattern) : cache.byPattern.constEnd();
  if (recent) {
    matcher = recent->matcher;
  } else if (known != cache.byPattern.constEnd()) {
    matcher = *known;
    cache.noteRecent(pattern, matcher);
  } else {
    // Valid as the expression is: what PCRE compiles (compiling reads the pattern once; nothing is matched with
    // it), and the linear-time matcher compiles too.
    const QString regex = patternToRegex(pattern);
    std::shared_ptr<const re2::RE2> compiled = compileRegex(regex);
    if (compiled->ok() && QRegularExpression(regex).isValid()) matcher = std::move(compiled);
    if (cacheable) {
      if (cache.byPattern.size() >= CompiledPatterns::kMaxPatterns) cache.byPattern.clear();
      cache.byPattern.insert(pattern, matcher);
      cache.noteRecent(pattern, matcher);
    }
  }
  if (matcher) return true;
  pattern = QString();
  return false;
}

bool QOscMessagePrivate::takeRecentPattern(QByteArrayView ascii) {
  if (ascii.size() > CompiledPatterns::kMaxPatternSize) return false;
  const CompiledPatterns::Recent* recent = compiledPatterns.findRecent(QLatin1StringView(ascii.data(), ascii.size()));
  if (!recent) return false;
  // As compilePattern() leaves it: the text (shared with the one kept) and its matcher, or neither.
  matcher = recent->matcher;
  pattern = matcher ? recent->pattern : QString();
  return true;
}

QRegularExpression QOscMessagePrivate::regex() const { return QRegularExpression(patternToRegex(pattern)); }

bool QOscMessagePrivate::match(const QString& address) const {
  if (!matcher) return false;
  const QByteArray text = address.toUtf8();
  return re2::RE2::PartialMatch(re2::StringPiece(text.constData(), size_t(text.size())), *matcher);
}

qsizetype QOscMessagePrivate::wireSize() const {
  if (!isValid()) return 0;
  qsizetype size = QOscWire::stringSize(QOscWire::utf8Size(pattern)) + QOscWire::stringSize(q->size() + 1);
  for (const QOscValue& v : *q) size += v.d()->dataSize();
  return size;
}

char* QOscMessagePrivate::put(char* out) const {
  if (!isValid()) return out;
  out = QOscWire::putString(out, pattern);
  // The type-tag string: "," and a tag a value, then zero padding.
  char* const tagsEnd = QOscWire::clearLastWord(out, QOscWire::stringSize(q->size() + 1));
  *out++ = ',';
  for (const QOscValue& v : *q) *out++ = v.d()->typeTag();
  out = tagsEnd;
  for (const QOscValue& v : *q) out = v.d()->putData(out);
  return out;
}

void QOscMessagePrivate::write(QIODevice* dev) const {
  if (!isValid() || !dev) return;
  // The whole message in one write.
  const qsizetype size = wireSize();
  char small[256];
  QByteArray large;
  char* out = size <= qsizetype(sizeof(small)) ? small : (large.resize(size), large.data());
  dev->write(out, put(out) - out);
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
  QOscWire::StringScan found;
  const QByteArrayView patternBytes = in.readStringView(&found);
  if (in.failed()) return refuse(in.error());
  // The pattern compiled at once. One of the last few, in ASCII as addresses are, takes the text and matcher kept for
  // it: no text is made of the bytes of every command that comes again.
  bool compiled;
  if (found.ascii && takeRecentPattern(patternBytes)) {
    compiled = matcher != nullptr;
  } else {
    pattern = QOscWire::textOf(in, patternBytes, found);
    compiled = compilePattern();
  }
  // A pattern that does not compile is cleared, and the message not valid; its arguments are read all the same.
  const QOsc::ReadError patternError = compiled ? QOsc::NoReadError : QOsc::BadPattern;
  QByteArrayView tags;
  if (!in.atEnd()) tags = in.readStringView();
  if (in.failed()) return refuse(in.error());
  if (!isTypeTagString(tags)) {
    // No type-tag string (older senders write none), or tags this reader does not know: what follows is kept as
    // one blob.
    auto* rest = new QOscBlobPrivate;
    rest->data = in.readRest();
    args.append(QOscValue(rest));
    return patternError;
  }
  const char* tag = tags.data() + 1;
  const char* const lastTag = tags.data() + tags.size();
  // The usual message takes a kept list of the thread's (no call to the heap), with room for every value.
  if (lastTag - tag <= QOscWire::kListCapacity && args.capacity() == 0)
    QOscWire::takeList<QOscValue>(args);
  else
    args.reserve(lastTag - tag);
  for (; tag != lastTag; ++tag) args.emplaceBack(QOscValuePrivate::read(*tag, in));
  if (in.failed()) return refuse(in.error());
  return patternError;
}

QOscMessage QOscMessagePrivate::readPacket(const QByteArray& data, QOsc::ReadError& error, qsizetype* latin1At) {
  QOscReader in(data);
  in.watchLatin1(latin1At);
  QOscMessage m;
  error = m.d->load(in);
  return m;
}

static_assert(sizeof(QOscMessagePrivate) <= QOscWire::kBlockSize);

QOscMessage::QOscMessage() : d(new QOscMessagePrivate(this)) {}
QOscMessage::QOscMessage(const QString& pattern) : d(new QOscMessagePrivate(this)) {
  d->pattern = pattern;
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

QOscMessage& QOscMessage::operator<<(const QOscValue& v) {
  // Room for the arguments of most messages at once.
  if (capacity() == 0) QOscWire::takeList<QOscValue>(*this);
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
  if (!d) return out;
  // The buffer writes into bytes sized at once: the message's whole form goes to it in one write.
  out.reserve(d->wireSize());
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
