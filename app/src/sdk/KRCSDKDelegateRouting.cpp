// The events the facade itself raises for a room (pairing and its loss, the meeting's handlers, Dante's device)
// reach that room's object here: one lookup, so that no listener filters the facade's events by room id. An event of a
// room without an object (never paired, or released) goes nowhere. The room's sink delegates tell the room's object
// of everything else themselves (roomsinks::forward), and the refusals of the room's output requests are told to
// the room's object where they happen (KRCSDKDelegate::tell).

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

    route(&F::hwio_serviceStatusUpdated, &S::hwio_serviceStatusUpdated);

    route(&F::localNetworkAudioDeviceCreated, &S::localNetworkAudioDeviceCreated);
    route(&F::localNetworkAudioDeviceError, &S::localNetworkAudioDeviceError);
    route(&F::supportDanteChanged, &S::supportDanteChanged);

    route(&F::joinedMeeting, &S::joinedMeeting);
    route(&F::meetingLeft, &S::meetingLeft);
    route(&F::meetingNeedsPassword, &S::meetingNeedsPassword);
    route(&F::errorJoiningMeeting, &S::errorJoiningMeeting);
    route(&F::myAudioNotification, &S::myAudioNotification);
    route(&F::inSilentModeNotification, &S::inSilentModeNotification);
    route(&F::meetingParticipantsChanged, &S::meetingParticipantsChanged);
}

} // namespace KRCSDK
