#pragma once
// The common look of the output dialogs: title and close button only, the product icon, and the
// button properties that the application's style sheet reads.

class QDialog;
class QPushButton;
class QRect;
class QWidget;

class DialogStyle {
public:
    static void applyChrome(QDialog *dialog);
    // variant: "primary" or "secondary"; sentiment: "neutral" or "danger".
    static void styleButton(QPushButton *button, const char *variant, const char *sentiment, bool isBtnType = true);
    // Each time the window opens, it is made to fit the available part of the screen it opens on (its opener's),
    // frame included: narrowed and shortened to it where it is larger (its contents scroll), moved onto it where it
    // runs past an edge. applyChrome does this for the dialogs it dresses.
    static void keepOnScreen(QWidget *window);
    // Does so once, now.
    static void fitToScreen(QWidget *window);

private:
    // Makes the window, frame included, fit `room` (a screen's available part).
    static void fitInto(QWidget *window, const QRect &room);
};
