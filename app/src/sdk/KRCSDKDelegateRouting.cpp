// The facade hands each room event to that room's object: one lookup here, so that no listener filters the facade's
// events by room id. An event of a room without an object (never paired, or released) goes nowhere.

#include "sdk/KRCSDKDelegate.h"

namespace KRCSDK {

template <typename... Args, typename... To>
void KRCSDKDelegate::route(void (KRCSDKDelegate::*from)(const QString &, Args...), void (RoomSession::*to)(To...)) {
    connect(this, from, this, [this, to](const QString &roomId, Args... args) {
        if (RoomSession *room = findSession(roomId)) emit(room->*to)(args...);
    });
}

void KRCSDKDelegate::routeEventsToSessions() {
    using F = KRCSDKDelegate;
    using S = RoomSession;
    route(&F::roomPairedAndConnected, &S::roomPairedAndConnected);
    route(&F::roomDisconnectNotificationReceived, &S::roomDisconnectNotificationReceived);
    route(&F::roomLANandWANpairingFailed, &S::roomLANandWANpairingFailed);
    route(&F::roomPairingRetrying, &S::roomPairingRetrying);
    route(&F::roomPairingStopped, &S::roomPairingStopped);

    route(&F::hwio_deviceListUpdate, &S::hwio_deviceListUpdate);
    route(&F::hwio_deviceUpdatedEvent, &S::hwio_deviceUpdatedEvent);
    route(&F::hwio_assignDeviceEvent, &S::hwio_assignDeviceEvent);
    route(&F::hwio_assignDeviceError, &S::hwio_assignDeviceError);
    route(&F::hwio_configureDeviceEvent, &S::hwio_configureDeviceEvent);
    route(&F::hwio_serviceStatusUpdated, &S::hwio_serviceStatusUpdated);

    route(&F::localNetworkAudioDeviceCreated, &S::localNetworkAudioDeviceCreated);
    route(&F::localNetworkAudioDeviceInfoNotification, &S::localNetworkAudioDeviceInfoNotification);
    route(&F::listAllAudioConnections, &S::listAllAudioConnections);
    route(&F::updateAudioConnection, &S::updateAudioConnection);
    route(&F::bindAudioConnectionSuccess, &S::bindAudioConnectionSuccess);
    route(&F::unbindAudioConnectionSuccess, &S::unbindAudioConnectionSuccess);
    route(&F::localNetworkAudioDeviceError, &S::localNetworkAudioDeviceError);
    route(&F::supportDanteChanged, &S::supportDanteChanged);
    route(&F::danteConnectionRefused, &S::danteConnectionRefused);

    route(&F::ndiUpdateInfo, &S::ndiUpdateInfo);
    route(&F::ndiPersistentSources, &S::ndiPersistentSources);
    route(&F::ndiDeviceListNotificationReceived, &S::ndiDeviceListNotificationReceived);
    route(&F::ndiUsageSettingsNotificationReceived, &S::ndiUsageSettingsNotificationReceived);
    route(&F::refreshNDISourcesForRoom, &S::refreshNDISourcesForRoom);
    route(&F::ndiAssignChannelRefused, &S::ndiAssignChannelRefused);

    route(&F::joinedMeeting, &S::joinedMeeting);
    route(&F::meetingLeft, &S::meetingLeft);
    route(&F::meetingNeedsPassword, &S::meetingNeedsPassword);
    route(&F::errorJoiningMeeting, &S::errorJoiningMeeting);
    route(&F::myAudioNotification, &S::myAudioNotification);
    route(&F::inSilentModeNotification, &S::inSilentModeNotification);
    route(&F::meetingParticipantsChanged, &S::meetingParticipantsChanged);
    route(&F::myVideoNotification, &S::myVideoNotification);
    route(&F::spotlightsEvents, &S::spotlightsEvents);
    route(&F::onSharingSourceNotification, &S::onSharingSourceNotification);
    route(&F::updateGalleryGridSelectionNotification, &S::updateGalleryGridSelectionNotification);

    route(&F::consentNotification, &S::consentNotification);
    route(&F::combinedConsentNotification, &S::combinedConsentNotification);
    route(&F::customizedReminderNotification, &S::customizedReminderNotification);
    route(&F::meetingReminderNotification, &S::meetingReminderNotification);
    route(&F::privacyAlertNotification, &S::privacyAlertNotification);

    route(&F::cameraListChanged, &S::cameraListChanged);
    route(&F::microphoneListChanged, &S::microphoneListChanged);
    route(&F::currentMicrophoneChanged, &S::currentMicrophoneChanged);
    route(&F::updateMultiCameraEnabled, &S::updateMultiCameraEnabled);
    route(&F::proAVVideoOverlaySettingsNotification, &S::proAVVideoOverlaySettingsNotification);
    route(&F::proAVUnassignedBehaviorNotification, &S::proAVUnassignedBehaviorNotification);

    route(&F::receivedBOParticipantList, &S::receivedBOParticipantList);
    route(&F::participantsBOEvents, &S::participantsBOEvents);
    route(&F::boRoomListChanged, &S::boRoomListChanged);
    route(&F::boUserStatusChanged, &S::boUserStatusChanged);
    route(&F::boStatusChanged, &S::boStatusChanged);
}

} // namespace KRCSDK
