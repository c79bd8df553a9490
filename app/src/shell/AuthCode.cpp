#include "shell/AuthCode.h"

#include <cstdio>
#include <cstring>
#include <unistd.h>

#include <QApplication>
#include <QDesktopServices>
#include <QEventLoop>
#include <QRegularExpression>
#include <QSharedMemory>
#include <QTimer>
#include <QVariant>

#include "common/AppSettings.h"
#include "shell/OAuthLoginWidget.h"

namespace {

const QRegularExpression &codePattern() {
    static const QRegularExpression re(QStringLiteral("^[A-Za-z0-9_-]{33}$"));
    return re;
}

const QRegularExpression &callbackPattern() {
    static const QRegularExpression re(QStringLiteral("^cavkrc:///?\\??code=(?<auth_code>[A-Za-z0-9_-]{33})/?$"));
    return re;
}

[[noreturn]] void endProcess(int status) {
    std::fflush(nullptr);
    ::_exit(status);
}

} // namespace

namespace authcode {

QSharedPointer<QSharedMemory> segmentObject() {
    QVariant held = qApp->property(kSegmentProperty);
    if (held.isValid()) return held.value<QSharedPointer<QSharedMemory>>();
    // Owned by the shared pointer alone: with the application as parent as well, the object would be
    // deleted twice when the application goes.
    QSharedPointer<QSharedMemory> segment(new QSharedMemory(QString::fromLatin1(kSegmentKey)));
    qApp->setProperty(kSegmentProperty, QVariant::fromValue(segment));
    return segment;
}

bool writeCode(QSharedMemory &segment, const QString &code) {
    if (!isValidAuthCode(code) || !segment.isAttached()) return false;
    const QByteArray bytes = code.toLocal8Bit();
    const int room = std::min<int>(segment.size(), kSegmentSize);
    if (bytes.size() + 1 > room) return false;
    if (!segment.lock()) return false;
    char *data = static_cast<char *>(segment.data());
    std::memset(data, 0, static_cast<size_t>(room));
    std::memcpy(data, bytes.constData(), static_cast<size_t>(bytes.size()));
    segment.unlock();
    return true;
}

QString readCode(const QSharedMemory &segment) {
    const char *data = static_cast<const char *>(segment.constData());
    if (!data) return QString();
    const int room = std::min<int>(segment.size(), kSegmentSize);
    const void *end = std::memchr(data, 0, static_cast<size_t>(room));
    const int length = end ? static_cast<int>(static_cast<const char *>(end) - data) : room;
    return QString::fromLocal8Bit(data, length);
}

} // namespace authcode

bool isValidAuthCode(const QString &code) { return codePattern().match(code).hasMatch(); }

QString extractAuthCode(const QString &url) {
    const QRegularExpressionMatch m = callbackPattern().match(url);
    return m.hasMatch() ? m.captured(QStringLiteral("auth_code")) : QString();
}

QString acquireAuthCode(QWidget *windowToHide, bool openBrowser, const QString &reason) {
    QSharedPointer<QSharedMemory> segment = authcode::segmentObject();
    if (!segment) endProcess(-1);

    if (segment->isAttached() || segment->create(authcode::kSegmentSize, QSharedMemory::ReadWrite))
        return waitForAuthCode(segment.data(), windowToHide, openBrowser, reason);

    // Another instance owns the segment: this one may be the browser's hand-over of the code.
    if (segment->error() != QSharedMemory::AlreadyExists || !segment->attach(QSharedMemory::ReadWrite)) endProcess(-1);

    QString code;
    const QStringList args = QCoreApplication::arguments();
    for (const QString &arg : args) {
        code = extractAuthCode(arg.trimmed());
        if (!code.isEmpty()) break;
    }
    if (!code.isEmpty()) endProcess(authcode::writeCode(*segment, code) ? 0 : -1);
    return waitForAuthCode(segment.data(), windowToHide, openBrowser, reason);
}

QString waitForAuthCode(QSharedMemory *segment, QWidget *windowToHide, bool openBrowser, const QString &reason) {
    if (!segment) return QString();
    QSharedPointer<OAuthLoginWidget> page(new OAuthLoginWidget(nullptr));
    page->setReason(reason);
    page->show();
    if (windowToHide) windowToHide->hide();
    if (openBrowser) page->openKaloOAuthPage();
    if (!segment->isAttached()) segment->attach(QSharedMemory::ReadWrite);

    // Each turn looks at the segment and then lets the pending events run (a file-open event writes the code
    // there); the page closed by the operator ends the program. Between turns the wait sleeps until an event
    // comes, and the timer wakes it for a code another process wrote, so the operator's time at the page costs no
    // busy processor.
    QTimer wake;
    wake.start(authcode::kPollIntervalMs);
    QString code;
    for (;;) {
        if (!page->isVisible()) endProcess(0);
        if (segment->lock()) {
            code = authcode::readCode(*segment);
            if (!code.isEmpty() && isValidAuthCode(code)) break;
            segment->unlock();
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    wake.stop();

    std::memset(segment->data(), 0, static_cast<size_t>(std::min<int>(segment->size(), authcode::kSegmentSize)));
    if (windowToHide) windowToHide->show();
    page->close();
    segment->unlock();
    return code;
}
