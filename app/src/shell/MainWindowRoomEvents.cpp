// The wiring between the room pages, the facade and the main window: a page's requests go to the facade, and each
// room event of the facade reaches that room's page. An event of a room without a page is ignored.

#include <QDebug>
#include <QPointer>

#include "sdk/KRCSDKDelegate.h"
#include "room/KRPageWidget.h"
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

void MainWindow::connectFacadeToPages(KRCSDK::KRCSDKDelegate *facade) {
    using F = KRCSDK::KRCSDKDelegate;
    using Connections = std::vector<KRCSDK::NetworkAudioBroadcastConnectionInfo>;
    // The room's page, or none: every slot below does nothing for a room without a page.
    auto page = [this](const QString &roomId) { return GetKRPageWidget(roomId); };
    auto pinned = [facade](const QString &roomId) {
        std::vector<KRCSDK::NDIPinnedSource> sources;
        facade->getNDIPinnedSources(roomId, sources);
        return sources;
    };

    connect(facade, &F::roomPairedAndConnected, this, &MainWindow::onRoomPairedAndConnected);
    connect(facade, &F::joinedMeeting, this, [=](const QString &r) {
        KRPageWidget *p = page(r);
        if (!p) return;
        p->setCameraDevices(facade->getRoomCameraDeviceAry(r));
        p->meetingJoined();
        p->processNDIPinnedSources(pinned(r));
        p->updateContentChoicesForKRConnectionState(KR_IN_MEETING);
    });
    connect(facade, &F::meetingLeft, this, [=](const QString &r) {
        KRPageWidget *p = page(r);
        if (!p) return;
        p->meetingLeft();
        p->updateContentChoicesForKRConnectionState(KR_PAIRED_NOT_IN_MEETING);
        facade->listPersistentNDISources(r);
    });
    connect(facade, &F::meetingParticipantsChanged, this,
            [=](const QString &r, const std::vector<KRCSDK::MeetingParticipant> &list) {
                if (KRPageWidget *p = page(r)) p->setParticipants(list);
            });
    connect(facade, &F::ndiUpdateInfo, this, [=](const QString &r, const KRCSDK::NDIUsageInfo &info) {
        qDebug() << "MainWindow::onNDIUpdateInfo" << r;
        KRPageWidget *p = page(r);
        if (!p) return;
        p->processNDIEvents(info);
        facade->listPersistentNDISources(r);
    });
    connect(facade, &F::ndiPersistentSources, this,
            [=](const QString &r, const std::vector<KRCSDK::NDIPinnedSource> &sources) {
                KRPageWidget *p = page(r);
                if (!p) return;
                p->processNDIPinnedSources(pinned(r));
                p->processNDIPersistentSourcesEvents(sources);
            });
    connect(facade, &F::hwio_deviceListUpdate, this, [=](const QString &r, const KRCSDK::HWIOInfo &info) {
        if (KRPageWidget *p = page(r)) p->updateHWIODevices(info);
    });
    connect(facade, &F::hwio_deviceUpdatedEvent, this, [=](const QString &r, const KRCSDK::HWIODeviceUpdate &u) {
        KRPageWidget *p = page(r);
        if (!p) return;
        p->processHWIODeviceUpdate(u);
        facade->hwio_discoverDevices(r);
    });
    connect(facade, &F::hwio_assignDeviceEvent, this, [=](const QString &r, const KRCSDK::HWIOAssignDeviceInfo &i) {
        if (KRPageWidget *p = page(r)) p->processHWIOAssignDeviceUpdate(i);
    });
    connect(facade, &F::hwio_assignDeviceError, this,
            [=](const QString &r, const KRCSDK::HWIOAssignDeviceInfo &i, int result) {
        KRPageWidget *p = page(r);
        if (!p) return;
        // The channel shows the refusal, and the room's device list (asked again) what the room holds.
        p->processHWIOAssignDeviceError(i, result);
        facade->hwio_discoverDevices(r);
    });
    connect(facade, &F::hwio_configureDeviceEvent, this,
            [=](const QString &r, const KRCSDK::HWIODeviceConfiguration &c) {
                if (KRPageWidget *p = page(r)) p->processHWIOConfigureDeviceUpdate(c);
            });
    connect(facade, &F::hwio_serviceStatusUpdated, this, [=](const QString &r, bool available) {
        if (KRPageWidget *p = page(r)) p->processHWIOServiceStatusUpdated(available);
    });
    connect(facade, &F::roomDisconnectNotificationReceived, this, &MainWindow::onDisconnectNotification);
    connect(facade, &F::myAudioNotification, this, [=](const QString &r, const KRCSDK::AudioStatus &s) {
        if (KRPageWidget *p = page(r)) p->setAudioStatus(!s.isMuted);
    });
    connect(facade, &F::meetingNeedsPassword, this, &MainWindow::onMeetingNeedsPassword);
    connect(facade, &F::consentNotification, this, [=](const QString &r, const KRCSDK::ConsentInfo &i) {
        if (KRPageWidget *p = page(r)) p->onConsentNotification(i);
    });
    connect(facade, &F::combinedConsentNotification, this, [=](const QString &r, const KRCSDK::CombinedConsent &c) {
        if (KRPageWidget *p = page(r)) p->onCombinedConsentNotification(c);
    });
    connect(facade, &F::customizedReminderNotification, this,
            [=](const QString &r, const KRCSDK::CustomizedMeetingReminderContent &c) {
                if (KRPageWidget *p = page(r)) p->onCustomizedReminderNotification(c);
            });
    connect(facade, &F::meetingReminderNotification, this,
            [=](const QString &r, const KRCSDK::MeetingReminderContent &c) {
                if (KRPageWidget *p = page(r)) p->onMeetingReminderNotification(c);
            });
    connect(facade, &F::privacyAlertNotification, this,
            [=](const QString &r, KRCSDK::PrivacyAlertAction action, KRCSDK::PrivacyAlertType type,
                const KRCSDK::DisclaimerPrivacy &message) {
                if (KRPageWidget *p = page(r)) p->onPrivacyAlertNotification(action, type, message);
            });
    connect(facade, &F::ndiDeviceListNotificationReceived, this,
            [=](const QString &r, const std::vector<KRCSDK::Device> &devices) {
                if (KRPageWidget *p = page(r)) p->setNDICameraDevices(devices);
            });
    connect(facade, &F::ndiUsageSettingsNotificationReceived, this,
            [=](const QString &r, const KRCSDK::NDIUsageSettings &s) {
                if (KRPageWidget *p = page(r)) p->processNDISettings(s);
            });
    connect(facade, &F::localNetworkAudioDeviceCreated, this, [=](const QString &r) {
        if (KRPageWidget *p = page(r)) p->onLocalNetworkAudioDeviceCreated();
    });
    connect(facade, &F::localNetworkAudioDeviceInfoNotification, this,
            [=](const QString &r, const KRCSDK::LocalNetworkAudioDeviceInfo &i) {
                if (KRPageWidget *p = page(r)) p->onLocalNetworkAudioDeviceInfoNotification(i);
            });
    connect(facade, &F::listAllAudioConnections, this, [=](const QString &r, const Connections &c) {
        if (KRPageWidget *p = page(r)) p->onListAllAudioConnections(c);
    });
    connect(facade, &F::updateAudioConnection, this, [=](const QString &r, const Connections &c) {
        if (KRPageWidget *p = page(r)) p->onUpdateAudioConnection(c);
    });
    connect(facade, &F::bindAudioConnectionSuccess, this, [=](const QString &r, const Connections &c) {
        if (KRPageWidget *p = page(r)) p->onBindAudioConnectionSuccess(c);
    });
    connect(facade, &F::unbindAudioConnectionSuccess, this, [=](const QString &r, const Connections &c) {
        if (KRPageWidget *p = page(r)) p->onUnbindAudioConnectionSuccess(c);
    });
    connect(facade, &F::localNetworkAudioDeviceError, this, [=](const QString &r) {
        if (KRPageWidget *p = page(r)) p->onLocalNetworkAudioDeviceError();
    });
    connect(facade, &F::supportDanteChanged, this, [=](const QString &r, bool supported) {
        if (KRPageWidget *p = page(r)) p->onSupportDanteChanged(supported);
    });
    connect(facade, &F::ndiAssignChannelRefused, this, [=](const QString &r, int index, int result) {
        if (KRPageWidget *p = page(r)) p->processNDIAssignChannelRefused(index, result);
    });
    connect(facade, &F::refreshNDISourcesForRoom, this, [=](const QString &r) {
        KRPageWidget *p = page(r);
        if (!p) return;
        p->processNDIPinnedSources(pinned(r));
        facade->listPersistentNDISources(r);
    });
    // Only a room that waits enters the waiting-room state; the notice of its admission follows the joined meeting and
    // leaves the page in it.
    connect(facade, &F::inSilentModeNotification, this, [=](const QString &r, const KRCSDK::InSilentModeInfo &info) {
        KRPageWidget *p = page(r);
        if (!p || !info.isInSilentMode) return;
        p->updateContentChoicesForKRConnectionState(KR_IN_WAITING_ROOM);
        p->inWaitingRoom();
    });
    connect(facade, &F::spotlightsEvents, this, [=](const QString &r, const KRCSDK::SpotlightStatus &s) {
        if (KRPageWidget *p = page(r)) p->processSpotlightsEvents(s);
    });
    connect(facade, &F::myVideoNotification, this, [=](const QString &r, const KRCSDK::VideoStatus &s) {
        if (KRPageWidget *p = page(r)) p->setVideoStatus(s.isSending);
    });
    connect(facade, &F::onSharingSourceNotification, this,
            [=](const QString &r, const std::vector<KRCSDK::ShareSource> &kr,
                const std::vector<KRCSDK::ShareSource> &krw) {
                if (KRPageWidget *p = page(r)) p->onSharingSourceNotification(kr, krw);
            });
    connect(facade, &F::updateGalleryGridSelectionNotification, this,
            [=](const QString &r, bool enabled, int row, int column) {
                if (KRPageWidget *p = page(r)) p->onUpdateGalleryGridSelectionNotification(enabled, row, column);
            });
    connect(facade, &F::cameraListChanged, this, [=](const QString &r, const std::vector<KRCSDK::Device> &cameras) {
        if (KRPageWidget *p = page(r)) p->setCameraDevices(cameras);
    });
    connect(facade, &F::microphoneListChanged, this,
            [=](const QString &r, const std::vector<KRCSDK::Device> &microphones) {
                if (KRPageWidget *p = page(r)) p->onMicrophoneListChanged(microphones);
            });
    connect(facade, &F::currentMicrophoneChanged, this, [=](const QString &r, bool exist, const KRCSDK::Device &d) {
        if (KRPageWidget *p = page(r)) p->onCurrentMicrophoneChanged(exist, d);
    });
    connect(facade, &F::updateMultiCameraEnabled, this, [=](const QString &r, bool enabled) {
        if (KRPageWidget *p = page(r)) p->onUpdateMultiCameraEnabled(enabled);
    });
    connect(facade, &F::proAVVideoOverlaySettingsNotification, this,
            [=](const QString &r, const KRCSDK::ProAVVideoOverlaySettings &s) {
                if (KRPageWidget *p = page(r)) p->onProAVVideoOverlaySettingsNotfication(s);
            });
    connect(facade, &F::proAVUnassignedBehaviorNotification, this,
            [=](const QString &r, const KRCSDK::ProAVUnassignedBehavior &b) {
                if (KRPageWidget *p = page(r)) p->onProAVUnassignedBehaviorNotification(b);
            });
    connect(facade, &F::errorJoiningMeeting, this, [=](const QString &r, int result) {
        if (KRPageWidget *p = page(r)) p->onErrorJoiningMeeting(result);
    });
    connect(facade, &F::boRoomListChanged, this,
            [=](const QString &r, const std::vector<KRCSDK::BreakoutRoomInfo> &rooms) {
                if (KRPageWidget *p = page(r)) p->onBOListChanged(rooms);
            });
    connect(facade, &F::boUserStatusChanged, this,
            [=](const QString &r, KRCSDK::BO_USER_STATUS status, const KRCSDK::BreakoutRoomInfo &room) {
                if (KRPageWidget *p = page(r)) p->onBOUserStatusChanged(status, room);
            });
    connect(facade, &F::boStatusChanged, this, [=](const QString &r, KRCSDK::BO_STATUS status) {
        if (KRPageWidget *p = page(r)) p->onBOStatusChanged(status);
    });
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
