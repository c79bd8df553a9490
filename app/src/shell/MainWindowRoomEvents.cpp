// The wiring between the room pages, the facade and the main window: a page's requests go to the facade, and what
// the main window does with the events of a room's object (the page follows the rest of them itself,
// KRPageWidget::followRoom). The room's object hears only of its own room.

#include <QDebug>
#include <QPointer>

#include "common/AppLog.h"
#include "room/KRPageWidget.h"
#include "room/RoomSession.h"
#include "sdk/KRCSDKDelegate.h"
#include "shell/MainWindow.h"

void MainWindow::connectPage(KRPageWidget *page) {
    using P = KRPageWidget;
    using F = KRCSDK::KRCSDKDelegate;
    KRCSDK::KRCSDKDelegate *f = m_facade;
    if (f) {
        connect(page, &P::pairRoom, f, &F::pairRoom);
        connect(page, &P::joinMeeting, f, &F::joinMeeting);
        connect(page, &P::unpairRoom, f, &F::unpairRoom);
        connect(page, &P::leaveMeeting, f, &F::leaveMeeting);
        connect(page, &P::switchBreakoutRoom, f, &F::switchBreakoutRoom);
        connect(page, &P::leaveBreakoutRoom, f, &F::leaveBreakoutRoom);
        connect(page, &P::ndiAssignChannel, f, &F::onNdiAssignChannel);
        connect(page, &P::hwioAssignChannel, f, &F::onHwioAssignChannel);
        connect(page, &P::hwioConfigureChannel, f, &F::onHwioConfigureChannel);
        // A request the SDK refuses leaves the room as it was, and so its button: the operator never sees the room
        // muted or its camera off when it is not.
        connect(page, &P::changeAudioState, f, [f, page](const QString &roomId, bool on) {
            if (f->changeMyAudioState(roomId, on) != KRCSDK::KRCSDKErrorSuccess) page->setAudioStatus(!on);
        });
        connect(page, &P::changeVideoState, f, [f, page](const QString &roomId, bool on) {
            if (f->changeMyVideoState(roomId, on) != KRCSDK::KRCSDKErrorSuccess) page->setVideoStatus(!on);
        });
        connect(page, &P::changeMultiCameraSelection, f, &F::setMultipleCameraSelection);
        connect(page, &P::changeMainCameraSelection, f, &F::setMainCameraSelection);
        connect(page, &P::microphoneSelectionChanged, f, &F::setMicrophoneDevice);
        connect(page, &P::ndiChangeResolution, f, &F::onNDIChangeResolution);
        connect(page, &P::ndiChangeFramerate, f, &F::onNDIChangeFramerate);
        connect(page, &P::ndiRetrievePersistentSources, f, &F::onNDIRetrievePersistentSources);
        connect(page, &P::combinedConsentResult, f, &F::onCombinedConsentResult);
        connect(page, &P::consentResult, f, &F::onConsentResult);
        connect(page, &P::customizedReminderResult, f, &F::onCustomizedReminderResult);
        connect(page, &P::meetingReminderResult, f, &F::onMeetingReminderResult);
        connect(page, &P::privacyAlertResult, f, &F::onPrivacyAlertResult);
        connect(page, &P::gallerySizeChanged, f, &F::onGallerySizeChanged);
        connect(page, &P::danteChannelsChanged, f, &F::onDanteChannelsChanged);
        connect(page, &P::unbindDanteChannel, f, &F::onUnbindDanteChannel);
        connect(page, &P::bindDanteChannelUserAudio, f, &F::onBindDanteChannelUserAudio);
        connect(page, &P::bindDanteChannelMixedAudio, f, &F::onBindDanteChannelMixedAudio);
        connect(page, &P::bindDanteChannelScreenShareAudio, f, &F::onBindDanteChannelScreenShareAudio);
        connect(page, &P::greenOutlineEnabledChanged, f, &F::onGreenOutlineEnabledChanged);
        connect(page, &P::reactionIconsEnabledChanged, f, &F::onReactionIconsEnabledChanged);
        connect(page, &P::raiseHandIconEnabledChanged, f, &F::onRaiseHandIconEnabledChanged);
        connect(page, &P::nameStrapEnabledChanged, f, &F::onNameStrapEnabledChanged);
        connect(page, &P::nameStrapPositionChanged, f, &F::onNameStrapPositionChanged);
        // The renewal is asynchronous now: the page goes on with the token it has.
        // A renewal the page waits for continues the page's request once it has answered; the page may be gone by
        // then (its tab closed).
        connect(page, &P::accessTokenExpired, f, [f, target = QPointer<KRPageWidget>(page)](bool waitForReply) {
            if (!waitForReply) return f->refreshAccessToken();
            f->refreshAccessToken([target] {
                if (target) target->openWebController();
            });
        });
    }
    connect(page, &P::paired, this, &MainWindow::onRoomPaired);
    connect(page, &P::unpaired, this, &MainWindow::onRoomUnpaired);
    if (f) {
        connect(page, &P::muteIconEnabledChanged, f, &F::onMuteIconEnabledChanged);
        connect(page, &P::pollOverlayEnabledChanged, f, &F::onPollOverlayEnabledChanged);
        connect(page, &P::wallpaperBehaviorChanged, f, &F::onWallpaperBehaviorChanged);
    }
}

void MainWindow::connectSession(RoomSession *room, KRPageWidget *p) {
    using S = RoomSession;
    KRCSDK::KRCSDKDelegate *facade = m_facade;
    const QString r = room->roomId();

    connect(room, &S::roomPairedAndConnected, p, [this, r] { onRoomPairedAndConnected(r); });
    connect(room, &S::roomDisconnectNotificationReceived, p, [this, r] { onDisconnectNotification(r); });
    connect(room, &S::roomPairingStopped, p, [this, r](const QString &reason) { onRoomPairingStopped(r, reason); });
    connect(room, &S::joinedMeeting, p, [=] {
        p->setCameraDevices(facade->getRoomCameraDeviceAry(r));
        p->meetingJoined();
        p->processNDIPinnedSources(room->ndiPinnedSources());
        p->updateContentChoicesForKRConnectionState(KR_IN_MEETING);
    });
    // The page applies a report to the outputs it names, and the room is asked again for what the report may have
    // changed besides: its pinned sources after a usage report, its device list after a device update or a refused
    // assignment (the channel shows the refusal through the room's object).
    connect(room, &S::ndiUpdateInfo, p, [=](const KRCSDK::NDIUsageInfo &info) {
        AppLog::debug(AppLog::spaced("MainWindow::onNDIUpdateInfo", r));
        p->processNDIEvents(info);
        facade->listPersistentNDISources(r);
    });
    connect(room, &S::hwio_deviceUpdatedEvent, p, [=] { facade->hwio_discoverDevices(r); });
    connect(room, &S::hwio_assignDeviceError, p, [=] { facade->hwio_discoverDevices(r); });
    connect(room, &S::meetingNeedsPassword, p,
            [this, r](bool show, bool wrong, const KRCSDK::ConfDeviceLockStatus &lock) {
                onMeetingNeedsPassword(r, show, wrong, lock);
            });
}

void MainWindow::onMeetingNeedsPassword(const QString &roomId, bool showPasswordDialog, bool wrongAndRetry,
                                        const KRCSDK::ConfDeviceLockStatus &) {
    KRPageWidget *page = GetKRPageWidget(roomId);
    if (!page || !m_facade) return;
    // The room closed its prompt (after a passcode it took, or a cancel): nothing to answer, nothing to tell the
    // operator.
    if (!showPasswordDialog && !wrongAndRetry) return;
    // The page's message opens without waiting for the operator, since this runs inside the room's callback; the
    // room's prompt is cancelled right after it.
    if (wrongAndRetry) {
        page->displayPasscodeError();
        m_facade->cancelEnteringMeetingPassword(roomId);
        return;
    }
    const QString passcode = page->getMeetingPasscode();
    if (!passcode.isEmpty()) {
        m_facade->sendPasscode(roomId, passcode);
        return;
    }
    page->displayEnterPasscode();
    m_facade->cancelEnteringMeetingPassword(roomId);
}
