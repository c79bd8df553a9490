#include "dialogs/DialogStyle.h"

#include <QDialog>
#include <QIcon>
#include <QPushButton>
#include <QStyle>

void DialogStyle::applyChrome(QDialog *dialog) {
    dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    dialog->setWindowIcon(QIcon(QStringLiteral("://icons/png/CustomAV_Icon512.png")));
}

void DialogStyle::styleButton(QPushButton *button, const char *variant, const char *sentiment, bool isBtnType) {
    if (isBtnType) button->setProperty("is_btn_type", "true");
    button->setProperty("style_sentiment", sentiment);
    button->setProperty("style_variant", variant);
    button->style()->unpolish(button);
    button->style()->polish(button);
}
