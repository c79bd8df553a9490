#pragma once
// What a room page shows the operator, read from its widgets by their names: the room's status line, the pairing
// notice (empty while hidden), the pair button's caption and the pairing progress under it; the page's own words are
// PageWords'.

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QString>

#include "dialogs/EndPairingQuestion.h"

#include "room/KRPageWidget.h"
#include "room/PageWords.h"

// The question open before a click ends a room's pairing, or null.
inline QMessageBox *endPairingQuestion() {
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *box = qobject_cast<QMessageBox *>(w);
            box && box->isVisible() && box->objectName() == QLatin1String(EndPairingQuestion::kObjectName))
            return box;
    return nullptr;
}

// Answers that question: `unpair` ends the pairing, else Cancel. False when none is open.
inline bool answerEndPairing(bool unpair) {
    QMessageBox *box = endPairingQuestion();
    if (!box) return false;
    QAbstractButton *button =
        unpair ? box->findChild<QPushButton *>(QStringLiteral("endPairingButton")) : box->button(QMessageBox::Cancel);
    button->click();
    return true;
}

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

// The moving bar under the pair button shows: a pairing attempt runs.
inline bool pageShowsPairing(const KRPageWidget *page) {
    const auto *bar = page->findChild<QProgressBar *>(QStringLiteral("pairingBar"));
    return bar && bar->isVisibleTo(page);
}

// The seconds until the next automatic attempt as the page words them, or empty while none is scheduled.
inline QString pageRepairCountdown(const KRPageWidget *page) {
    const auto *label = page->findChild<QLabel *>(QStringLiteral("repairCountdown"));
    return label && label->isVisibleTo(page) ? label->text() : QString();
}

// How the failed attempt before the one under way ended, as the page says it beside the moving bar; empty when it
// says nothing of one.
inline QString pageLastFailure(const KRPageWidget *page) {
    const auto *label = page->findChild<QLabel *>(QStringLiteral("lastPairingFailure"));
    return label && label->isVisibleTo(page) ? label->text() : QString();
}

// "Try now" beside that countdown.
inline QPushButton *pageTryNowButton(const KRPageWidget *page) {
    return page->findChild<QPushButton *>(QStringLiteral("tryNowButton"));
}

// The pairing notice says that the pairing stopped, whatever the reason it gives.
inline bool saysPairingStopped(const QString &notice) {
    const QStringList frame = PageWords::pairingStopped(QStringLiteral("%1")).split(QStringLiteral("%1"));
    return notice.size() > frame[0].size() + frame[1].size() && notice.startsWith(frame[0]) &&
           notice.endsWith(frame[1]);
}
