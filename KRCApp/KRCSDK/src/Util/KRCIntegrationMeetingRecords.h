#pragma once
// A meeting of another vendor's service that the room joins through its integration, and the
// disclaimer the room shows for confirmation.

#include <cstdint>
#include <ostream>

#include <pmx/CStringT.h>
#include <pmx/OptionalField.h>

#include "Util/KRCContactEnums.h"
#include "Util/KRCMeetingItem.h"

namespace KRC {

// HDMI content sharing inside an integration meeting. contentShareState: 0 inactive, 1 active.
struct KRCIntegrationHDMIContentShare {
    int32_t isHDMIContentShareAvailable = 0;
    int32_t contentShareState = 0;
    int32_t isHDMIConnected = 0;
};

struct KRCIntegrationMeetingLayout {
    uint32_t availableLayoutType = 0;
    uint32_t selectedLayoutType = 0;
};

// meetingState: 0 none, 1 rejoining, 2 joining, 3 waiting room, 4 connected, 5 disconnecting,
// 6 disconnected, 7 need password.
struct KRCIntegrationMeetingInfo {
    Pmx::OptionalField<KRCThirdPartyMeetingServiceProvider> serviceProvider;
    Pmx::OptionalField<int32_t> meetingState;
    Pmx::OptionalField<Pmx::CStringT<char>> meetingTitle;
    Pmx::OptionalField<Pmx::CStringT<char>> meetingID;
    Pmx::OptionalField<int32_t> isAudioMuted;
    Pmx::OptionalField<int32_t> isVideoMuted;
    Pmx::OptionalField<KRCMeetingItem> meetingItem;
    Pmx::OptionalField<int32_t> errorCode;
    Pmx::OptionalField<Pmx::CStringT<char>> errorMessage;
    int32_t supportCameraControl = 0;
    Pmx::OptionalField<Pmx::CStringT<char>> correlationID;
    Pmx::OptionalField<KRCIntegrationHDMIContentShare> hdmiContentShare;
    Pmx::OptionalField<KRCIntegrationMeetingLayout> layout;
};

// Bits of KRCDisclaimerPrivacy::options.
inline constexpr int64_t kDisclaimerOptionExcludePrivacySection = 1;
inline constexpr int64_t kDisclaimerOptionHideLeaveMeeting = 2;

// A disclaimer the room shows for confirmation.
struct KRCDisclaimerPrivacy {
    Pmx::CStringT<char> title;
    Pmx::CStringT<char> description; // the message
    Pmx::CStringT<char> linkUrl;
    Pmx::CStringT<char> linkText;
    Pmx::CStringT<char> language;
    int64_t options = 0;
    Pmx::CStringT<char> positiveButtonText;
    Pmx::CStringT<char> negativeButtonText;
    Pmx::CStringT<char> section;
    Pmx::CStringT<char> prompt;
};

std::ostream &operator<<(std::ostream &os, const KRCIntegrationMeetingInfo &r);
std::ostream &operator<<(std::ostream &os, const KRCDisclaimerPrivacy &r);

} // namespace KRC
