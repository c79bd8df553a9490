/*
 * Builds and opens the box that asks before a room is unpaired, and words the texts used round
 * that action. ask returns while the box is still open; the answer arrives through its
 * buttonClicked signal.
 */
#include "dialogs/EndPairingQuestion.h"

#include <QMessageBox>
#include <QPushButton>

QMessageBox *EndPairingQuestion::ask(QWidget *parent, const QString &roomName, std::function<void()> confirmed) {
    auto *box = new QMessageBox(parent);
    box->setObjectName(QLatin1String(kObjectName));
    // The box deletes itself once closed, so the returned pointer is good only until then.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setIcon(QMessageBox::Question);
    box->setWindowTitle(QStringLiteral("Unpair room"));
    box->setText(QStringLiteral("Unpair \u201C%1\u201D?").arg(roomName));
    box->setInformativeText(
        QStringLiteral("Its outputs are no longer controlled from here, its tab closes and it leaves "
                       "your paired rooms. Pair it again to control it."));
    QPushButton *unpair = box->addButton(QStringLiteral("Unpair"), QMessageBox::DestructiveRole);
    unpair->setObjectName(QStringLiteral("endPairingButton"));
    QPushButton *keep = box->addButton(QMessageBox::Cancel);
    // Both Return on the freshly opened box and Escape land on Cancel, so unpairing takes a
    // deliberate choice.
    box->setDefaultButton(keep);
    box->setEscapeButton(keep);
    // The lambda holds its own copy of the callback, as ask has returned by the time it runs. An
    // empty callback is skipped.
    QObject::connect(box, &QMessageBox::buttonClicked, box, [unpair, confirmed](QAbstractButton *clicked) {
        if (clicked == unpair && confirmed) confirmed();
    });
    box->open();
    return box;
}

QString EndPairingQuestion::closeTabText(const QString &roomName) {
    return QStringLiteral("Unpair %1 and close its tab").arg(roomName);
}

QString EndPairingQuestion::removeRoomText(const QString &roomName) {
    return QStringLiteral("Remove room %1").arg(roomName);
}

QString EndPairingQuestion::removedRoomText(const QString &roomName) {
    return QStringLiteral("Room %1 removed: its tab is closed.").arg(roomName);
}
