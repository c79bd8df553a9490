#pragma once
// Browser sign-in: the authorization code comes back through the cavkrc:// URL scheme and reaches the
// waiting instance through a small shared-memory segment (a second instance started with the URL, or
// a file-open event delivered to the running one, writes it there).

#include <QSharedPointer>
#include <QString>

class QSharedMemory;
class QWidget;

namespace authcode {
constexpr const char *kSegmentKey = "KaloForBroadcast.app-group/shared";
constexpr int kSegmentSize = 42;
constexpr const char *kSegmentProperty = "shared_memory_obj";
// How often the sign-in wait looks at the segment when no event wakes it.
constexpr int kPollIntervalMs = 100;

// The process's segment object, kept in the application property; created on first use.
QSharedPointer<QSharedMemory> segmentObject();

// Clears the segment and writes the code at its start, under the segment's lock. Only a valid code
// is written, and never more than the segment holds. The segment must be attached.
bool writeCode(QSharedMemory &segment, const QString &code);
// The segment's text up to the first zero byte (at most the segment's size). Caller holds the lock.
QString readCode(const QSharedMemory &segment);
} // namespace authcode

// A valid authorization code, or the process ends (operator closed the page: 0; segment unusable: -1). The sign-in
// page says `reason` (why the operator has to sign in again), when there is one.
QString acquireAuthCode(QWidget *windowToHide, bool openBrowser, const QString &reason = QString());
// Shows the sign-in page and waits, without spinning, for a valid code in the segment, looking at it again after
// each round of the pending events (the page is the operator's while it waits).
QString waitForAuthCode(QSharedMemory *segment, QWidget *windowToHide, bool openBrowser,
                        const QString &reason = QString());
// The code of a cavkrc callback URL, or the empty text.
QString extractAuthCode(const QString &url);
bool isValidAuthCode(const QString &code);
