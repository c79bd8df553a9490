#pragma once
// The question asked before the "×" on a room's tab ends the room's pairing. It does not wait: the box opens over its
// window and `confirmed` runs later, once the operator chose to end the pairing; Cancel, Escape or closing the box
// keeps the room as it is.

#include <QString>

#include <functional>

class QMessageBox;
class QWidget;

class EndPairingQuestion {
public:
    static constexpr const char *kObjectName = "endPairingQuestion";

    static QMessageBox *ask(QWidget *parent, const QString &roomName, std::function<void()> confirmed);
    // The tooltip and accessible description of the "×" on a room's tab.
    static QString closeTabText(const QString &roomName);
    // The accessible name of the "×" on a room's tab.
    static QString removeRoomText(const QString &roomName);
    // What is said once a room's tab was closed.
    static QString removedRoomText(const QString &roomName);
};
