#pragma once
// What the web returns about the signed-in account and the room: the user profile, the room's
// settings, how to reach the room, and the pair-mode encryption texts. Every part may be absent.

#include <cstdint>

#include <pmx/CStringT.h>
#include <pmx/OptionalField.h>

#include "Network/KRCRoomConnectionInfo.h"
#include "Util/KRCRoomSettings.h"

namespace KRC {

// The signed-in account; its presence is the sign-in. The room login keeps the sign-in that it passes on to the
// room here too (type, token and room e-mail), also while no account of the web is signed in.
struct KRCUserProfile {
    // The web's social sign-in type: 0 Facebook, 2 Google, 11 Phone, 24 Apple, 100 work e-mail, 101 SSO, 102 none.
    int32_t snsType = 102;
    int32_t profileVersion = 5;
    Pmx::CStringT<char> userId; // first text of device-status reports
    Pmx::CStringT<char> userName;
    Pmx::CStringT<char> email;     // the room account's e-mail that the room login passes on
    Pmx::CStringT<char> accountId; // sent as "X-Kalo-AccountId"
    Pmx::CStringT<char> displayName;
    Pmx::CStringT<char> loginToken; // secret: never logged
    int32_t accountStatus = 0;
    Pmx::CStringT<char> firstName;
    Pmx::CStringT<char> lastName;
    Pmx::CStringT<char> pictureUrl;
    Pmx::CStringT<char> timeZone;
    Pmx::CStringT<char> language;
    Pmx::CStringT<char> jid;
    Pmx::CStringT<char> vanityUrl;
    Pmx::CStringT<char> organization;
    int32_t userType = 0;
};

struct KRCLoginInfo {
    Pmx::OptionalField<KRCUserProfile> userProfile;
    Pmx::OptionalField<KRCRoomSettings> roomSettings;
    Pmx::OptionalField<KRCRoomConnectionInfo> roomConnectionInfo;
    Pmx::OptionalField<Pmx::CStringT<char>> pairModeKey;
    Pmx::OptionalField<Pmx::CStringT<char>> pairModeSecondValue;
};

} // namespace KRC
