// The wiring between the room pages, the facade and the main window: a page's requests go to the facade, and the
// events of a room's object reach that room's page. The room's object hears only of its own room.

#include <QDebug>
#include <QPointer>

#include "sdk/KRCSDKDelegate.h"
#include "room/KRPageWidget.h"
#include "room/RoomSession.h"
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
    using Connections = std::vector<KRCSDK::NetworkAudioBroadcastConnectionInfo>;
    KRCSDK::KRCSDKDelegate *facade = m_facade;
    const QString r = room->roomId();
    auto pinned = [facade, r] {
        std::vector<KRCSDK::NDIPinnedSource> sources;
        facade->getNDIPinnedSources(r, sources);
        return sources;
    };

    connect(room, &S::roomPairedAndConnected, p, [this, r] { onRoomPairedAndConnected(r); });
    connect(room, &S::roomDisconnectNotificationReceived, p, [this, r] { onDisconnectNotification(r); });
    connect(room, &S::roomPairingStopped, p, [this, r](const QString &reason) { onRoomPairingStopped(r, reason); });
    connect(room, &S::roomPairingRetrying, p, &KRPageWidget::showPairingRetry);
    connect(room, &S::joinedMeeting, p, [=] {
        p->setCameraDevices(facade->getRoomCameraDeviceAry(r));
        p->meetingJoined();
        p->processNDIPinnedSources(pinned());
        p->updateContentChoicesForKRConnectionState(KR_IN_MEETING);
    });
    connect(room, &S::meetingLeft, p, [=] {
        p->meetingLeft();
        p->updateContentChoicesForKRConnectionState(KR_PAIRED_NOT_IN_MEETING);
        facade->listPersistentNDISources(r);
    });
    connect(room, &S::meetingParticipantsChanged, p, &KRPageWidget::setParticipants);
    connect(room, &S::participantsChanged, p, &KRPageWidget::applyParticipantChanges);
    // A report names every output it speaks of: the page applies it to those channels, and nothing is asked again.
    connect(room, &S::ndiUpdateInfo, p, [=](const KRCSDK::NDIUsageInfo &info) {
        qDebug() << "MainWindow::onNDIUpdateInfo" << r;
        p->processNDIEvents(info);
    });
    connect(room, &S::ndiPersistentSources, p, [=](const std::vector<KRCSDK::NDIPinnedSource> &sources) {
        p->processNDIPinnedSources(pinned());
        p->processNDIPersistentSourcesEvents(sources);
    });
    connect(room, &S::hwio_deviceListUpdate, p, &KRPageWidget::updateHWIODevices);
    connect(room, &S::hwio_deviceUpdatedEvent, p, &KRPageWidget::processHWIODeviceUpdate);
    connect(room, &S::hwio_assignDeviceEvent, p, &KRPageWidget::processHWIOAssignDeviceUpdate);
    // The channel shows the refusal and what the room last confirmed on it.
    connect(room, &S::hwio_assignDeviceError, p, &KRPageWidget::processHWIOAssignDeviceError);
    connect(room, &S::hwio_configureDeviceEvent, p, &KRPageWidget::processHWIOConfigureDeviceUpdate);
    connect(room, &S::hwio_serviceStatusUpdated, p, &KRPageWidget::processHWIOServiceStatusUpdated);
    connect(room, &S::myAudioNotification, p, [p](const KRCSDK::AudioStatus &s) { p->setAudioStatus(!s.isMuted); });
    connect(room, &S::meetingNeedsPassword, p,
            [this, r](bool show, bool wrong, const KRCSDK::ConfDeviceLockStatus &lock) {
                onMeetingNeedsPassword(r, show, wrong, lock);
            });
    connect(room, &S::consentNotification, p, &KRPageWidget::onConsentNotification);
    connect(room, &S::combinedConsentNotification, p, &KRPageWidget::onCombinedConsentNotification);
    connect(room, &S::customizedReminderNotification, p, &KRPageWidget::onCustomizedReminderNotification);
    connect(room, &S::meetingReminderNotification, p, &KRPageWidget::onMeetingReminderNotification);
    connect(room, &S::privacyAlertNotification, p, &KRPageWidget::onPrivacyAlertNotification);
    connect(room, &S::ndiDeviceListNotificationReceived, p, &KRPageWidget::setNDICameraDevices);
    connect(room, &S::ndiUsageSettingsNotificationReceived, p, &KRPageWidget::processNDISettings);
    connect(room, &S::localNetworkAudioDeviceCreated, p, &KRPageWidget::onLocalNetworkAudioDeviceCreated);
    connect(room, &S::localNetworkAudioDeviceInfoNotification, p,
            &KRPageWidget::onLocalNetworkAudioDeviceInfoNotification);
    connect(room, &S::listAllAudioConnections, p, [p](const Connections &c) { p->onListAllAudioConnections(c); });
    connect(room, &S::updateAudioConnection, p, [p](const Connections &c) { p->onUpdateAudioConnection(c); });
    connect(room, &S::bindAudioConnectionSuccess, p,
            [p](const Connections &c) { p->onBindAudioConnectionSuccess(c); });
    connect(room, &S::unbindAudioConnectionSuccess, p,
            [p](const Connections &c) { p->onUnbindAudioConnectionSuccess(c); });
    connect(room, &S::localNetworkAudioDeviceError, p, &KRPageWidget::onLocalNetworkAudioDeviceError);
    connect(room, &S::supportDanteChanged, p, &KRPageWidget::onSupportDanteChanged);
    connect(room, &S::danteConnectionRefused, p, &KRPageWidget::onDanteConnectionRefused);
    connect(room, &S::refreshNDISourcesForRoom, p, [=] {
        p->processNDIPinnedSources(pinned());
        facade->listPersistentNDISources(r);
    });
    // Only a room that waits enters the waiting-room state; the notice of its admission follows the joined meeting and
    // leaves the page in it.
    connect(room, &S::inSilentModeNotification, p, [p](const KRCSDK::InSilentModeInfo &info) {
        if (!info.isInSilentMode) return;
        p->updateContentChoicesForKRConnectionState(KR_IN_WAITING_ROOM);
        p->inWaitingRoom();
    });
    connect(room, &S::spotlightsEvents, p, &KRPageWidget::processSpotlightsEvents);
    connect(room, &S::myVideoNotification, p, [p](const KRCSDK::VideoStatus &s) { p->setVideoStatus(s.isSending); });
    connect(room, &S::onSharingSourceNotification, p, &KRPageWidget::onSharingSourceNotification);
    connect(room, &S::updateGalleryGridSelectionNotification, p,
            &KRPageWidget::onUpdateGalleryGridSelectionNotification);
    connect(room, &S::cameraListChanged, p, &KRPageWidget::setCameraDevices);
    connect(room, &S::microphoneListChanged, p, &KRPageWidget::onMicrophoneListChanged);
    connect(room, &S::currentMicrophoneChanged, p, &KRPageWidget::onCurrentMicrophoneChanged);
    connect(room, &S::updateMultiCameraEnabled, p, &KRPageWidget::onUpdateMultiCameraEnabled);
    connect(room, &S::proAVVideoOverlaySettingsNotification, p, &KRPageWidget::onProAVVideoOverlaySettingsNotfication);
    connect(room, &S::proAVUnassignedBehaviorNotification, p, &KRPageWidget::onProAVUnassignedBehaviorNotification);
    connect(room, &S::errorJoiningMeeting, p, &KRPageWidget::onErrorJoiningMeeting);
    connect(room, &S::boRoomListChanged, p, &KRPageWidget::onBOListChanged);
    connect(room, &S::boUserStatusChanged, p,
            [p](KRCSDK::BO_USER_STATUS status, const KRCSDK::BreakoutRoomInfo &info) {
                p->onBOUserStatusChanged(status, info);
            });
    connect(room, &S::boStatusChanged, p, [p](KRCSDK::BO_STATUS status) { p->onBOStatusChanged(status); });
}

void MainWindow::onMeetingNeedsPassword(const QString &roomId, bool showPasswordDialog, bool wrongAndRetry,
                                        const KRCSDK::ConfDeviceLockStatus &) {
    KRPageWidget *page = GetKRPageWidget(roomId);
    if (!page || !m_facade) return;
    // The room closed its prompt (after a passcode it took, or a cancel): nothing to answer, nothing to tell the
    // operator.
    if (!showPasswordDialog && !wrongAndRetry) return;
    // The room's prompt is cancelled first; the page's message then opens without waiting for the operator, since
    // this runs inside the room's callback.
    if (wrongAndRetry) {
        m_facade->cancelEnteringMeetingPassword(roomId);
        page->displayPasscodeError();
        return;
    }
    const QString passcode = page->getMeetingPasscode();
    if (!passcode.isEmpty()) {
        m_facade->sendPasscode(roomId, passcode);
        return;
    }
    m_facade->cancelEnteringMeetingPassword(roomId);
    page->displayEnterPasscode();
}
