#pragma once
// What the waiting-room helper tells the public layer: the meeting's two waiting-room settings and the room's own
// silent-mode state, after they were stored.

#include "Util/KRCCompanionServiceRecords.h"

namespace KRC {

class IKRCWaitingRoomHelperSink {
public:
    virtual ~IKRCWaitingRoomHelperSink() = default;
    virtual void OnEnableWaitingRoomOnEntryNotification(int /*isEnable*/) {}
    virtual void OnUpdateAdmitGuestEnableNotification(int /*isEnabled*/) {}
    // The record is valid only during the call.
    virtual void OnInSilentModeNotification(const KRCMTInSilentModeNot & /*note*/) {}
};

} // namespace KRC
