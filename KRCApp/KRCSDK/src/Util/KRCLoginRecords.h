#pragma once
// The room's sign-in as the pre-meeting channel reports it (a login credential and its result, an
// enforced logout) and the paired-controller notices (the paired devices of a phone controller, the
// room information of a third-party controller). Tokens, codes and room tokens are credentials:
// never logged.

#include <cstdint>
#include <vector>

#include <pmx/CStringT.h>
#include <pmx/OptionalField.h>

#include "Util/KRCCompanionRecords.h"
#include "Util/KRCContactEnums.h"
#include "Util/KRCPairedRoomInfoRecords.h"

namespace KRC {

struct KRCLoginCredential {
    KRCLoginType loginType = static_cast<KRCLoginType>(2); // None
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

struct KRCEnforceLogoutNOT {
    int32_t isShow = 0;
    uint64_t leftTimeInSeconds = 0;
};

struct KRCPairedDeviceInfoNot {
    std::vector<KRCCompanionModeItem> pairedDevices;
    KRCRoomInfoForPairedController roomInfo; // for a phone controller
};

struct KRCThirdPartyKRCNot {
    KRCRoomInfoForPairedController roomInfo; // for a third-party controller
};

} // namespace KRC

// The SDK's login type of a social sign-in type of the web's account records: 0 Facebook, 2 Google,
// 11 Phone, 24 Apple, 100 work e-mail, 101 SSO; any other number gives None.
extern "C" KRC::KRCLoginType loginTypeFromSNSType(int snsType);
