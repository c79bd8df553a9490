// The page follows its room's object: the room's events reach the page's views straight from the room's signals (the
// room's object has written its models from them first), and what the page reads of the room it asks the room's
// object. What the main window does with a room's event (pairing and its loss, the passcode prompt, the room's
// cameras at a meeting's start) stays with the window (MainWindow::connectSession).

#include "room/KRPageWidget.h"
#include "room/RoomSession.h"

void KRPageWidget::followRoom() {
    using S = RoomSession;
    using Connections = std::vector<KRCSDK::NetworkAudioBroadcastConnectionInfo>;
    RoomSession *room = m_session;

    connect(room, &S::roomPairingRetrying, this, &KRPageWidget::showPairingRetry);
    connect(room, &S::roomPairingAttempt, this, &KRPageWidget::showPairingAttempt);
    connect(room, &S::meetingLeft, this, [this, room] {
        meetingLeft();
        updateContentChoicesForKRConnectionState(KR_PAIRED_NOT_IN_MEETING);
        room->listPersistentNdiSources();
    });
    connect(room, &S::meetingParticipantsChanged, this, &KRPageWidget::participantsFollowed);
    connect(room, &S::participantsChanged, this, &KRPageWidget::participantChangesApplied);
    connect(room, &S::ndiPersistentSources, this, [this, room](const std::vector<KRCSDK::NDIPinnedSource> &sources) {
        processNDIPinnedSources(room->ndiPinnedSources());
        processNDIPersistentSourcesEvents(sources);
    });
    connect(room, &S::hwio_deviceListUpdate, this, &KRPageWidget::updateHWIODevices);
    connect(room, &S::hwio_deviceUpdatedEvent, this, &KRPageWidget::processHWIODeviceUpdate);
    connect(room, &S::hwio_assignDeviceEvent, this, &KRPageWidget::processHWIOAssignDeviceUpdate);
    // The channel shows the refusal and what the room last confirmed on it.
    connect(room, &S::hwio_assignDeviceError, this, &KRPageWidget::processHWIOAssignDeviceError);
    connect(room, &S::hwio_configureDeviceEvent, this, &KRPageWidget::processHWIOConfigureDeviceUpdate);
    connect(room, &S::hwio_serviceStatusUpdated, this, &KRPageWidget::processHWIOServiceStatusUpdated);
    connect(room, &S::myAudioNotification, this, [this](const KRCSDK::AudioStatus &s) { setAudioStatus(!s.isMuted); });
    connect(room, &S::consentNotification, this, &KRPageWidget::onConsentNotification);
    connect(room, &S::combinedConsentNotification, this, &KRPageWidget::onCombinedConsentNotification);
    connect(room, &S::customizedReminderNotification, this, &KRPageWidget::onCustomizedReminderNotification);
    connect(room, &S::meetingReminderNotification, this, &KRPageWidget::onMeetingReminderNotification);
    connect(room, &S::privacyAlertNotification, this, &KRPageWidget::onPrivacyAlertNotification);
    connect(room, &S::ndiDeviceListNotificationReceived, this, &KRPageWidget::setNDICameraDevices);
    connect(room, &S::ndiUsageSettingsNotificationReceived, this, &KRPageWidget::processNDISettings);
    connect(room, &S::localNetworkAudioDeviceCreated, this, &KRPageWidget::onLocalNetworkAudioDeviceCreated);
    connect(room, &S::localNetworkAudioDeviceInfoNotification, this,
            &KRPageWidget::onLocalNetworkAudioDeviceInfoNotification);
    connect(room, &S::listAllAudioConnections, this, [this](const Connections &c) { onListAllAudioConnections(c); });
    connect(room, &S::updateAudioConnection, this, [this](const Connections &c) { onUpdateAudioConnection(c); });
    connect(room, &S::bindAudioConnectionSuccess, this,
            [this](const Connections &c) { onBindAudioConnectionSuccess(c); });
    connect(room, &S::unbindAudioConnectionSuccess, this,
            [this](const Connections &c) { onUnbindAudioConnectionSuccess(c); });
    connect(room, &S::localNetworkAudioDeviceError, this, &KRPageWidget::onLocalNetworkAudioDeviceError);
    connect(room, &S::supportDanteChanged, this, &KRPageWidget::onSupportDanteChanged);
    connect(room, &S::danteConnectionRefused, this, &KRPageWidget::onDanteConnectionRefused);
    connect(room, &S::refreshNDISourcesForRoom, this, [this, room] {
        processNDIPinnedSources(room->ndiPinnedSources());
        room->listPersistentNdiSources();
    });
    // Only a room that waits enters the waiting-room state; the notice of its admission follows the joined meeting and
    // leaves the page in it.
    connect(room, &S::inSilentModeNotification, this, [this](const KRCSDK::InSilentModeInfo &info) {
        if (!info.isInSilentMode) return;
        updateContentChoicesForKRConnectionState(KR_IN_WAITING_ROOM);
        inWaitingRoom();
    });
    connect(room, &S::spotlightsEvents, this, &KRPageWidget::processSpotlightsEvents);
    connect(room, &S::myVideoNotification, this, [this](const KRCSDK::VideoStatus &s) { setVideoStatus(s.isSending); });
    connect(room, &S::onSharingSourceNotification, this, &KRPageWidget::onSharingSourceNotification);
    connect(room, &S::updateGalleryGridSelectionNotification, this,
            &KRPageWidget::onUpdateGalleryGridSelectionNotification);
    connect(room, &S::cameraListChanged, this, &KRPageWidget::setCameraDevices);
    connect(room, &S::microphoneListChanged, this, &KRPageWidget::onMicrophoneListChanged);
    connect(room, &S::currentMicrophoneChanged, this, &KRPageWidget::onCurrentMicrophoneChanged);
    connect(room, &S::updateMultiCameraEnabled, this, &KRPageWidget::onUpdateMultiCameraEnabled);
    connect(room, &S::proAVVideoOverlaySettingsNotification, this,
            &KRPageWidget::onProAVVideoOverlaySettingsNotfication);
    connect(room, &S::proAVUnassignedBehaviorNotification, this, &KRPageWidget::onProAVUnassignedBehaviorNotification);
    connect(room, &S::errorJoiningMeeting, this,
            [this](int result) { onErrorJoiningMeeting(KRCSDK::KRCSDKError(result)); });
    connect(room, &S::boRoomListChanged, this, &KRPageWidget::onBOListChanged);
    connect(room, &S::boUserStatusChanged, this,
            [this](KRCSDK::BO_USER_STATUS status, const KRCSDK::BreakoutRoomInfo &info) {
                onBOUserStatusChanged(status, info);
            });
    connect(room, &S::boStatusChanged, this, [this](KRCSDK::BO_STATUS status) { onBOStatusChanged(status); });
}
