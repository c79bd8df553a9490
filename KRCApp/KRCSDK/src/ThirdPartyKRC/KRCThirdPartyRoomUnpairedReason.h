#pragma once

namespace KRC {

// Why a paired room was unpaired without the operator asking.
enum KRCThirdPartyRoomUnpairedReason : int {
    KRCThirdPartyRoomUnpairedReason_TokenInvalid = 1,     // the web reported the room's token invalid
    KRCThirdPartyRoomUnpairedReason_RefreshTokenFail = 2, // the refresh token can no longer be refreshed
    KRCThirdPartyRoomUnpairedReason_RemovedOnKDM = 3,     // this controller was removed in device management
    KRCThirdPartyRoomUnpairedReason_KRInE2EMeeting = 5,   // the room is in an end-to-end encrypted meeting
};

} // namespace KRC
