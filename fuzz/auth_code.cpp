// The sign-in code as it reaches the application: from the command line of a second instance (the browser's
// cavkrc:// callback) and from the shared segment that instance writes it to, which the waiting instance reads.
// The first byte picks which; the rest is the argument or the segment's bytes.
// Checked against a scanner of this target's own: a callback gives a code exactly when it is "cavkrc:" with two
// or three slashes, an optional '?', "code=", 33 characters of letters, digits, '_' or '-', an optional slash and
// the end (a final line feed ends a pattern's text too); a code given is valid, and written to the segment it is
// read back the same. The segment's text is its bytes up to the first zero, within the segment's size.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

#include <QByteArray>
#include <QSharedMemory>
#include <QString>

#include "FuzzCheck.h"
#include "FuzzRun.h"
#include "shell/AuthCode.h"

namespace {

bool CodeCharacter(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '_' || u == '-';
}

// The text's end, or its last character when that is a line feed: where a pattern's end matches.
qsizetype EndOf(const QString &t) { return t.endsWith(QChar('\n')) ? t.size() - 1 : t.size(); }

bool ValidCode(const QString &t) {
    const qsizetype end = EndOf(t);
    if (end != 33) return false;
    for (qsizetype i = 0; i < end; ++i)
        if (!CodeCharacter(t[i])) return false;
    return true;
}

QString CodeOfCallback(const QString &url) {
    const QString head = QStringLiteral("cavkrc://");
    if (!url.startsWith(head)) return {};
    qsizetype at = head.size();
    if (at < url.size() && url[at] == '/') ++at;
    if (at < url.size() && url[at] == '?') ++at;
    if (url.mid(at, 5) != QStringLiteral("code=")) return {};
    at += 5;
    const QString code = url.mid(at, 33);
    if (code.size() != 33) return {};
    for (const QChar c : code)
        if (!CodeCharacter(c)) return {};
    at += 33;
    if (at < url.size() && url[at] == '/') ++at;
    return at == EndOf(url) ? code : QString();
}

// Made once, removed as the program ends (a segment outlives a process that does not remove it).
QSharedMemory &Segment() {
    static QSharedMemory segment(QStringLiteral("krc-fuzz-auth-code-%1").arg(qint64(::getpid())));
    if (!segment.isAttached() && !segment.create(authcode::kSegmentSize, QSharedMemory::ReadWrite) &&
        !segment.attach(QSharedMemory::ReadWrite)) {
        std::fprintf(stderr, "no shared segment: %s\n", qPrintable(segment.errorString()));
        std::abort();
    }
    return segment;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    FUZZ_READING(size);
    if (size == 0) return 0;
    const QByteArray bytes(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    QSharedMemory &segment = Segment();
    if (data[0] & 1) {
        // The segment's bytes, as the other instance left them.
        const qsizetype room = std::min<qsizetype>(segment.size(), authcode::kSegmentSize);
        FUZZ_CHECK(segment.lock());
        std::memset(segment.data(), 0, size_t(room));
        std::memcpy(segment.data(), bytes.constData(), size_t(std::min<qsizetype>(room, bytes.size())));
        const QString read = authcode::readCode(segment);
        segment.unlock();
        const QByteArray kept = bytes.left(room);
        const qsizetype zero = kept.indexOf('\0');
        FUZZ_CHECK(read == QString::fromLocal8Bit(zero < 0 ? kept : kept.left(zero)));
        FUZZ_CHECK(isValidAuthCode(read) == ValidCode(read));
        return 0;
    }
    const QString url = QString::fromLocal8Bit(bytes);
    const QString code = extractAuthCode(url);
    FUZZ_CHECK(code == CodeOfCallback(url));
    FUZZ_CHECK(isValidAuthCode(url) == ValidCode(url));
    if (code.isEmpty()) return 0;
    FUZZ_CHECK(isValidAuthCode(code));
    FUZZ_CHECK(authcode::writeCode(segment, code));
    FUZZ_CHECK(segment.lock());
    const QString back = authcode::readCode(segment);
    segment.unlock();
    FUZZ_CHECK(back == code);
    return 0;
}
