#pragma once
// What the web returns about the signed-in account and the room: the user profile, the room's
// settings, how to reach the room, and the pair-mode encryption texts. Every part may be absent.

#include <cstdint>

#include <pmx/CStringT.h>
#include <pmx/OptionalField.h>

#include "Network/KRCRoomConnectionInfo.h"
#include "Util/KRCRoomSettings.h"

namespace KRC {

struct KRCUserProfile {
    int32_t profileType = 102;
    int32_t profileVersion = 5;
    Pmx::CStringT<char> userId; // first text of device-status reports
    Pmx::CStringT<char> userName;
    Pmx::CStringT<char> email;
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
    // The account's sign-in as the room login uses it: signed in, the web's social sign-in type
    // (0 Facebook, 2 Google, 11 Phone, 24 Apple, 100 work e-mail, 101 SSO, 102 none), the token
    // (secret, never logged) and the room account's e-mail.
    bool isSignedIn = false;
    int32_t snsType = 102;
    Pmx::CStringT<char> token;
    Pmx::CStringT<char> roomEmail;
};

} // namespace KRC
