#include "shell/ControllerApplicationEventFilter.h"
#include "common/AppLog.h"

#include <QCoreApplication>
#include <QFileOpenEvent>
#include <QSharedMemory>
#include <QUrl>
#include <QVariant>
#include <QtGlobal>

#include "shell/AuthCode.h"

ControllerApplicationEventFilter::ControllerApplicationEventFilter(QObject *parent) : QObject(parent) {}

bool ControllerApplicationEventFilter::eventFilter(QObject *watched, QEvent *event) {
    // A quit event passes on: the event loop ends, and the program finishes its keychain writes and closes the
    // SDK before it returns from main.
    if (event->type() == QEvent::FileOpen) OnFileOpenEvent(static_cast<QFileOpenEvent *>(event));
    return QObject::eventFilter(watched, event);
}

void ControllerApplicationEventFilter::OnFileOpenEvent(QFileOpenEvent *event) {
    const QString code = event->url().query().mid(5);
    if (code.isEmpty()) return;
    const QVariant held = qApp->property(authcode::kSegmentProperty);
    const QSharedPointer<QSharedMemory> segment =
        held.isValid() ? held.value<QSharedPointer<QSharedMemory>>() : QSharedPointer<QSharedMemory>();
    if (!segment) {
        AppLog::warning("SHM object not allocated yet");
        return;
    }
    if (!segment->isAttached() && !segment->attach(QSharedMemory::ReadWrite)) {
        AppLog::warning("failed to attach to SHM");
        return;
    }
    // Only a code of the valid form goes into the segment; anything else (and anything longer than
    // the segment) is dropped here, as the waiting side would never take it.
    authcode::writeCode(*segment, code);
}
