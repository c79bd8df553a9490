#pragma once
// Finds what a room's page shows among its widgets, the way the operator meets it: its dialogs and bars, the message
// box it shows now and the prompts still open.

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QMessageBox>

#include <algorithm>

#include "dialogs/CameraSelectionDialog.h"
#include "dialogs/ConsentDialog.h"
#include "dialogs/CustomAvSettingsDialog.h"
#include "dialogs/MicrophoneSelectionDialog.h"
#include "room/KRPageWidget.h"

namespace PageView {

inline CustomAvSettingsDialog *getSettingsDialog(const KRPageWidget &p) {
    return p.findChild<CustomAvSettingsDialog *>(QString(), Qt::FindDirectChildrenOnly);
}
inline CameraSelectionDialog *getCameraSelectionDialog(const KRPageWidget &p) {
    return p.findChild<CameraSelectionDialog *>(QString(), Qt::FindDirectChildrenOnly);
}
inline MicrophoneSelectionDialog *getMicrophoneSelectionDialog(const KRPageWidget &p) {
    return p.findChild<MicrophoneSelectionDialog *>(QString(), Qt::FindDirectChildrenOnly);
}
inline QWidget *getBottomBar(const KRPageWidget &p) {
    for (QWidget *w : p.findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        if (w->property("style_id").toString() == QLatin1String("krpagewidget_bottom_horizontal_container")) return w;
    return nullptr;
}
inline QComboBox *getBreakoutComboBox(const KRPageWidget &p) {
    return p.findChild<QComboBox *>(QStringLiteral("breakoutComboBox"));
}
inline QDialog *getInfoDialog(const KRPageWidget &p) { return p.findChild<QDialog *>(QStringLiteral("infoDialog")); }

// The message box the page shows now (join errors, passcode, lost connection, web controller), if any: the newest
// one not yet deleted, which belongs to the page's parent (or to a page without one).
inline QMessageBox *currentMessageBox(const KRPageWidget &p) {
    const QWidget *owner = p.parentWidget() ? p.parentWidget() : &p;
    const QList<QMessageBox *> boxes =
        owner->findChildren<QMessageBox *>(QStringLiteral("pageMessageBox"), Qt::FindDirectChildrenOnly);
    return boxes.isEmpty() ? nullptr : boxes.last();
}

// The prompts still open (answered ones delete themselves), in prompt-id order. They belong to the page's parent.
inline QList<ConsentDialog *> openConsentDialogs(const KRPageWidget &p) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QList<ConsentDialog *> prompts;
    if (const QWidget *owner = p.parentWidget())
        prompts = owner->findChildren<ConsentDialog *>(QString(), Qt::FindDirectChildrenOnly);
    else
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *prompt = qobject_cast<ConsentDialog *>(w)) prompts << prompt;
    std::sort(prompts.begin(), prompts.end(),
              [](const ConsentDialog *a, const ConsentDialog *b) { return a->getDialogId() < b->getDialogId(); });
    return prompts;
}

} // namespace PageView
