#pragma once
// The common look of the output dialogs: title and close button only, the product icon, and the
// button properties that the application's style sheet reads.

class QDialog;
class QPushButton;

class DialogStyle {
public:
    static void applyChrome(QDialog *dialog);
    // variant: "primary" or "secondary"; sentiment: "neutral" or "danger".
    static void styleButton(QPushButton *button, const char *variant, const char *sentiment, bool isBtnType = true);
};
