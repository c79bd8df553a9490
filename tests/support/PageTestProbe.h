#pragma once
// What the tests read and set of a room's page that the program itself never asks: its dialogs and bars, the message
// box it shows, the room's outputs and participants as the page holds them, and a shorter wait for the room's answer
// to an automatic assignment.

#include <QComboBox>
#include <QDialog>
#include <QMessageBox>
#include <QPointer>

#include "dialogs/ConsentDialog.h"
#include "room/KRPageWidget.h"

struct KRPageWidgetTestProbe {
    static RoomOutputs *outputs(const KRPageWidget &p) { return p.m_outputs; }
    static CustomAvSettingsDialog *getSettingsDialog(KRPageWidget &p) { return &p.settingsDialog; }
    static CameraSelectionDialog *getCameraSelectionDialog(const KRPageWidget &p) { return p.cameraSelectionDialog; }
    static MicrophoneSelectionDialog *getMicrophoneSelectionDialog(const KRPageWidget &p) {
        return p.microphoneSelectionDialog;
    }
    static QWidget *getBottomBar(const KRPageWidget &p) { return p.bottomBar; }
    static QComboBox *getBreakoutComboBox(const KRPageWidget &p) { return p.breakoutComboBox; }
    // The message box the page shows now (join errors, passcode, lost connection, web controller), if any.
    static QMessageBox *currentMessageBox(const KRPageWidget &p) { return p.m_messageBox; }
    static QDialog *getInfoDialog(const KRPageWidget &p) { return p.infoDialog; }
    // The prompts still open, in prompt-id order.
    static QList<ConsentDialog *> openConsentDialogs(const KRPageWidget &p) {
        QList<ConsentDialog *> result;
        for (const QPointer<ConsentDialog> &prompt : p.openPrompts)
            if (prompt) result << prompt.data();
        return result;
    }
    static int getMyUserId(const KRPageWidget &p) { return p.myUserId; }
    static const KRCSDK::SpotlightStatus &getSpotlightStatus(const KRPageWidget &p) { return p.spotlightStatus; }
    static void setAutoAssignAnswerTime(KRPageWidget &p, qint64 ms) { p.setAutoAssignAnswerTime(ms); }
};

using PageProbe = KRPageWidgetTestProbe;
