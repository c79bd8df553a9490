// The other events the facade itself raises for a room (pairing and its loss, its participant lists, a meeting it
// could not join, Dante's device) reach that room's object here: one look-up, so that no listener filters the
// facade's events by room id (a failed pairing attempt and a pairing that stopped are the room's alone: the facade
// tells them to its object straight away, KRCSDKDelegate::tellRoom). An event of a room without an object (never
// paired, or released) goes nowhere. The room's sink delegates tell the room's object of everything else themselves
// (roomsinks::forward), and the meeting's handlers and the refusals of the room's output requests tell it where they
// find it (KRCSDKDelegate::tell).

#include "sdk/KRCSDKDelegate.h"

namespace KRCSDK {

template <typename... Args, typename... To>
void KRCSDKDelegate::route(void (KRCSDKDelegate::*from)(const QString &, Args...), void (RoomSession::*to)(To...)) {
    connect(this, from, this, [this, to](const QString &roomId, Args... args) { tellRoom(roomId, to, args...); });
}

void KRCSDKDelegate::routeEventsToSessions() {
    using F = KRCSDKDelegate;
    using S = RoomSession;
    route(&F::roomPairedAndConnected, &S::roomPairedAndConnected);
    route(&F::roomDisconnectNotificationReceived, &S::roomDisconnectNotificationReceived);
    route(&F::roomLANandWANpairingFailed, &S::roomLANandWANpairingFailed);
    route(&F::roomPairingAttempt, &S::roomPairingAttempt);

    route(&F::localNetworkAudioDeviceCreated, &S::localNetworkAudioDeviceCreated);
    route(&F::localNetworkAudioDeviceError, &S::localNetworkAudioDeviceError);
    route(&F::supportDanteChanged, &S::supportDanteChanged);

    route(&F::errorJoiningMeeting, &S::errorJoiningMeeting);
    route(&F::meetingParticipantsChanged, &S::meetingParticipantsChanged);
}

} // namespace KRCSDK
