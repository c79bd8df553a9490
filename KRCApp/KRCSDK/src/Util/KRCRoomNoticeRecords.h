#pragma once
// Notices a room sends about itself: it signed out, another controller took the connection, its
// operating system shuts down, it hands over its login credential, the information for a paired
// phone or third-party controller, an enforced logout.

#include <cstdint>
#include <vector>

#include <pmx/CStringT.h>
#include <pmx/OptionalField.h>

#include "Util/KRCCompanionRecords.h"
#include "Util/KRCContactEnums.h"
#include "Util/KRCPairedRoomInfoRecords.h"

namespace KRC {

struct KRCLogoutNot {
    Pmx::OptionalField<int32_t> reason; // the room's logout reason code, as sent
};

// Why the room dropped this controller (KickOutKRCInfo of the room protocol).
enum KRCKickOutKRCReason : int32_t {
    KickOutKRCReason_Unknown = 0,
    KickOutKRCReason_ThirdKRC_KRInE2EMeeting = 20,
    KickOutKRCReason_ThirdKRC_RemovedOnKDM = 21,
};

struct KRCOtherDeviceLoginNot {
    // Why, in one number: 0 unknown, 1 other controller, 2 other panel, 3 automation controller,
    // 4 maximum of connections, 10-14 and 20-21 the kick-out reasons (KRCKickOutKRCReason), 40 the room
    // asked for it.
    int32_t reason = 0;
    Pmx::CStringT<char> description; // the room's description of the kick-out
};

struct KRCShutdownOSNot {
    int32_t restartOS = 0;
};

// A credential the room logged in with; its texts are never logged.
struct KRCLoginCredential {
    KRCLoginType loginType = KRCLoginTypeNone;
    Pmx::CStringT<char> roomEmail;
    Pmx::CStringT<char> kaloToken;
    Pmx::CStringT<char> roomToken;
    Pmx::CStringT<char> activationCode;
    Pmx::CStringT<char> deployCode;
};

struct KRCLoginCredentialNot {
    int32_t loginResult = 0; // 0 success
    Pmx::OptionalField<KRCLoginCredential> credential;
};

struct KRCPairedDeviceInfoNot {
    std::vector<KRCCompanionModeItem> companionModeItems;
    KRCRoomInfoForPairedController roomInfo;
};

struct KRCThirdPartyKRCNot {
    KRCRoomInfoForPairedController roomInfo;
};

struct KRCEnforceLogoutNOT {
    int32_t isShow = 0; // 1: show the enforced-logout notice
    uint64_t leftTimeInSeconds = 0;
};

} // namespace KRC
