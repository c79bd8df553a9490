#pragma once
// Keeps a press from landing on a control the operator did not press. When the program puts a control under the keys
// in another's place (the room's answer hid the control that had them, the room changed its state by itself, a dialog
// opened or closed, a waiting button got its answer), a press that comes within the desktop's double-click time of
// that change was meant for the control that went (or for the wait that ended): the control refuses it (Space,
// Return, Enter or Select; in a text field, where Space is a character, Return, Enter or Select), and the window says
// once why. An operator who was typing into the control that went goes on typing for a while: as long as he does
// (keys less than kTypingPauseMs apart), whatever he types is refused too, and once he stops the window says what the
// control that went holds and what was typed after it went. Keys that the operator moves (Tab, Shift+Tab, a click, a
// shortcut), a choice in a list or menu he opened, a dialog he closed with Escape and a window given back to the
// control that had the keys before hold nothing back.
//
//     PressGuard::install();                 // once, when the application's first window is made
//     PressGuard::changedInPlace(button);    // the control under the keys now does something else

#include <QString>

class QWidget;

namespace PressGuard {
// The pause that ends typing: longer than the slowest typist's gap between two keys (about 1.2 s for one who hunts for
// each key), about the time a person takes to stop and start a new act (1.35 s), and short enough that a press the
// operator means after hearing where the keys went is not held back long.
inline constexpr int kTypingPauseMs = 1500;

// Watches every window of the application from now on; installing again does nothing.
void install();
// `control`, which has the keys, was changed in place by the program (its answer came): presses within the
// double-click time from now are refused as well.
void changedInPlace(QWidget *control);
// Whether a key press of `key` presses the control with the keys (Space, Return, Enter, Select).
bool isPressKey(int key);
// Whether `control` refuses a press now.
bool refuses(const QWidget *control);
// What a window says of a refused press on `control`: the keys came to it, or it was changed in place.
QString refusedWords(const QWidget *control, bool changedInPlace);
// What a window says once the operator stopped typing into a control the program took away: its name, what it holds
// (`held`) and what was typed after it went (`typedAfter`); a field that hides what it holds (a passcode) is told by
// counts.
QString typingCutOffWords(const QString &name, const QString &held, const QString &typedAfter, bool hidden);
} // namespace PressGuard
