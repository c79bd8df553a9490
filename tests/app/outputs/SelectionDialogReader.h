#pragma once
// What a test reads off the camera and microphone dialogs, as the operator sees them: the rows listed now, the
// choices checked in them, the camera count and the microphone list.

#include <QAbstractButton>
#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QStringList>

#include "dialogs/CameraSelectionDialog.h"
#include "dialogs/MicrophoneSelectionDialog.h"

namespace SelectionDialogReader {

// The rows of an earlier listing go once their deletion has run; what is left is the listing shown now.
template <typename Row> QList<QAbstractButton *> rowsOf(const QDialog &dialog) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QList<QAbstractButton *> rows;
    for (Row *row : dialog.findChildren<Row *>())
        rows << row;
    return rows;
}

// The main camera list (radio buttons) and the multi camera list (check boxes), in listing order.
inline QList<QAbstractButton *> mainRows(const CameraSelectionDialog &d) { return rowsOf<QRadioButton>(d); }
inline QList<QAbstractButton *> multiRows(const CameraSelectionDialog &d) { return rowsOf<QCheckBox>(d); }

inline QAbstractButton *rowFor(const QList<QAbstractButton *> &rows, const QString &deviceId) {
    for (QAbstractButton *row : rows)
        if (row->property("deviceId").toString() == deviceId) return row;
    return nullptr;
}

inline QStringList checkedIds(const QList<QAbstractButton *> &rows) {
    QStringList ids;
    for (QAbstractButton *row : rows)
        if (row->isChecked()) ids << row->property("deviceId").toString();
    return ids;
}

// The camera checked in the main list, or empty when none is.
inline QString mainCameraId(const CameraSelectionDialog &d) { return checkedIds(mainRows(d)).value(0); }
inline QStringList multiCameraIds(const CameraSelectionDialog &d) { return checkedIds(multiRows(d)); }
inline QString caption(const CameraSelectionDialog &d) {
    const auto *label = d.findChild<QLabel *>(QStringLiteral("cameraCountLabel"));
    return label ? label->text() : QString();
}

inline QListWidget *microphoneList(const MicrophoneSelectionDialog &d) {
    return d.findChild<QListWidget *>(QStringLiteral("listWidget"));
}

} // namespace SelectionDialogReader
