#pragma once
// Why the room session ended a connection on its own (the reasons a sink's kick-out call carries).

namespace KRC {

enum KPKickedOutReason : int {
    KPKickedOutByKaloPresenceVerifyTimeOut = 51,
    KPKickedOutByKaloPresenceNotSupportGCM = 52,
    KPKickedOutByKRCSDKNeedUpgrade = 53,
    KPKickedOutByKaloPresenceVerifyConnectionFail = 100,
};

} // namespace KRC
