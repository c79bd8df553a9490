#pragma once
// A push button that waits for the answer to its press ("Loading...", "Joining", "Pairing...") keeps the keys: it stays
// a stop of the window, takes no second press (by key, by pointer or by a screen reader's action; a refused key or
// reader's press is said once a wait, "Press not taken: still Joining"), is drawn out of use as a disabled button is,
// tells a reader that it is busy, and its text says what it waits for. A button disabled instead hands the keys to the
// next control, where the second press that anyone gives when nothing seems to happen acts on something the operator
// never chose.
//
//     WaitingButton::prepare(button);                       // once, when the button is made
//     WaitingButton::pressTaken(button, "Loading...");      // the press went out (said to a reader)
//     WaitingButton::done(button, "Open Web KRC");          // its answer came

#include <QAccessibleWidget>

class QPushButton;

namespace WaitingButton {
// Makes `button` one that can wait: before a screen reader first asks of it, so that a reader is told its busy state.
void prepare(QPushButton *button);
// The button waits, showing `text`; a press it was taking part in ends without a click.
void wait(QPushButton *button, const QString &text);
// The operator's press was taken: the button waits, showing `text`, and the window says `text` once (a reader on the
// button hears nothing of its new text or busy state, only the key).
void pressTaken(QPushButton *button, const QString &text);
// The wait is over; the button shows `text` and takes presses again, once the desktop's double-click time has passed
// (PressGuard): a press that comes as the answer does was meant for the wait. Nothing but the text changes for a
// button that was not waiting.
void done(QPushButton *button, const QString &text);
bool isWaiting(const QPushButton *button);
// Whether `button` takes no press now: it waits, or the keys have just come to it (PressGuard).
bool refusesPresses(const QPushButton *button);
} // namespace WaitingButton

// What a screen reader is told of a button made with prepare: a push button named by its text, busy while it waits,
// whose press action does nothing then.
class WaitingButtonAccessible : public QAccessibleWidget {
public:
    explicit WaitingButtonAccessible(QPushButton *button);
    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;
    QStringList keyBindingsForAction(const QString &actionName) const override;

private:
    QPushButton *button() const;
};
