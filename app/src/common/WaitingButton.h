#pragma once
// A push button that waits for the answer to its press ("Loading...", "Joining", "Pairing...") keeps the keys: it stays
// a stop of the window, takes no second press (by key, by pointer or by a screen reader's action), is drawn out of
// use as a disabled button is, tells a reader that it is busy, and its text says what it waits for (a reader on it
// hears the new text). A button disabled instead hands the keys to the next control, where the second press that
// anyone gives when nothing seems to happen acts on something the operator never chose.
//
//     WaitingButton::prepare(button);                       // once, when the button is made
//     WaitingButton::wait(button, "Loading...");            // the press went out
//     WaitingButton::done(button, "Open Web KRC");          // its answer came

#include <QAccessibleWidget>

class QPushButton;

namespace WaitingButton {
// Makes `button` one that can wait: before a screen reader first asks of it, so that a reader is told its busy state.
void prepare(QPushButton *button);
// The button waits, showing `text`; a press it was taking part in ends without a click.
void wait(QPushButton *button, const QString &text);
// The wait is over; the button shows `text` and takes presses again. Nothing but the text changes for a button
// that was not waiting.
void done(QPushButton *button, const QString &text);
bool isWaiting(const QPushButton *button);
// Gives `to` (made with prepare) the keys that `from` waited with, once the answer put it in its place (Leave after
// Join, Unpair after Pair). A room may answer within the time of a double click: the presses that come until the
// desktop's double-click time from the press that started the wait has passed are that press given again, and `to`
// takes none of them.
void handKeys(QPushButton *to, const QPushButton *from);
// Whether `button` takes no press now: it waits, or took the keys from one that waited a moment ago.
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
