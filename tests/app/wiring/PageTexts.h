#pragma once
// What a room page shows the operator, read from its widgets by their names: the room's status line, the pairing
// notice (empty while hidden) and the pair button's caption.

#include <QLabel>
#include <QPushButton>
#include <QString>

#include "room/KRPageWidget.h"

inline QString pageStatusText(const KRPageWidget *page) {
    const auto *label = page->findChild<QLabel *>(QStringLiteral("roomStatus"));
    return label ? label->text() : QString();
}

inline QString pageMessageText(const KRPageWidget *page) {
    const auto *label = page->findChild<QLabel *>(QStringLiteral("pageMessage"));
    return label && !label->isHidden() ? label->text() : QString();
}

inline QString pagePairButtonText(const KRPageWidget *page) {
    const auto *button = page->findChild<QPushButton *>(QStringLiteral("pairButton"));
    return button ? button->text() : QString();
}
