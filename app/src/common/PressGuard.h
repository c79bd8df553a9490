#pragma once
// Keeps a press from landing on a control the operator did not press. When the program puts a control under the keys
// in another's place (the room's answer hid the control that had them, the room changed its state by itself, a dialog
// opened or closed, a waiting button got its answer), a press that comes within the desktop's double-click time of
// that change was meant for the control that went (or for the wait that ended): the control refuses it (Space,
// Return, Enter or Select), and the window says once why. Keys that the operator moves (Tab, Shift+Tab, a click, a
// shortcut) and a window given back to the control that had the keys before hold nothing back.
//
//     PressGuard::install();                 // once, when the application's first window is made
//     PressGuard::changedInPlace(button);    // the control under the keys now does something else

#include <QString>

class QWidget;

namespace PressGuard {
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
} // namespace PressGuard
