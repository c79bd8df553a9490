#pragma once
// The prompts a room raises while it joins or runs a meeting and that the operator answers: the
// meeting password, waiting for the host, consents and combined consents.

#include <cstdint>
#include <vector>

#include <pmx/CStringT.h>
#include <pmx/OptionalField.h>

#include "Util/KRCIntegrationMeetingRecords.h"
#include "Util/KRCMeetingEnums.h"
#include "Util/KRCMeetingItem.h"
#include "Util/KRCWebinarRecords.h"

namespace KRC {

struct KRCConfDeviceLockStatus {
    int32_t isLocked = 0;
    int32_t remainTimeSec = 0;      // seconds left of the lock
    int32_t wrongPswInputCount = 0; // wrong password entries so far
};

struct KRCMTMeetingNeedsPasswordNot {
    int32_t showPasswordDialog = 0;
    int32_t wrongAndRetry = 0; // the last password was wrong: ask again
    Pmx::OptionalField<KRCConfDeviceLockStatus> lockStatus;
};

struct KRCMTJBHWaitingHostNot {
    int32_t showWaitForHostDialog = 0;
    int32_t waitingReason = 0; // 0 the host has to start the meeting, 1 to end another meeting
    int32_t startMeetingWithHost = 0;
    Pmx::OptionalField<KRCMeetingItem> meetingItem;
    Pmx::OptionalField<KRCNewJoinFlowInfo> newJoinFlowInfo;
};

struct KRCConsentNOT {
    KRCConsentType type = KRCConsentTypeBeingLiveStreamed;
    int32_t show = 0;
    KRCDisclaimerPrivacy disclaimer;
};

// Several consents in one prompt; the answer carries `type` back unchanged.
struct KRCCombinedConsentNot {
    int32_t isShow = 0;
    int64_t type = 0;
    KRCDisclaimerPrivacy disclaimer;
};

// Why the room could not open its video.
enum KRCMessageEvent : int32_t {
    KRCMessageEventNone = 0,
    KRCMessageEventOpenVideoFailForHostStop = 1,
    KRCMessageEventOpenVideoFailForForceVBButUserOptionDisabled = 2,
    KRCMessageEventOpenVideoFailForForceVBButNoGreenScreen = 3,
    KRCMessageEventOpenVideoFailForForceVBButDeviceNotSupport = 4,
};

// What the room asks the operator to confirm.
enum KRCMeetingConfirmType : int32_t {
    KRCMeetingConfirmTypeNone = -1,
    KRCMeetingConfirmTypeCNMeetingPrivacy = 0,
    KRCMeetingConfirmTypeJoinMeetingVideoPreview = 1,
    KRCMeetingConfirmTypeMeetingDisclaimer = 2,
    KRCMeetingConfirmTypeJoinWebinarAsPanelist = 3,
    KRCMeetingConfirmTypeJoinExternalMeeting = 4,
    KRCMeetingConfirmTypeCustomized = 5,
    KRCMeetingConfirmTypeTempDisplayName = 6,
};

struct KRCMTMeetingNeedConfirmNot {
    KRCMeetingConfirmType type = KRCMeetingConfirmTypeNone;
    int32_t customizedId = 0;
    int32_t show = 0;
    Pmx::CStringT<char> privacyUrl;
    KRCDisclaimerPrivacy disclaimer;
    bool hasDisclaimer = false; // 1 when the room sent the disclaimer above
    Pmx::OptionalField<KRCNewJoinFlowInfo> newJoinFlowInfo; // video preview only
    Pmx::OptionalField<int32_t> tempVBDownloadStatus;       // video preview only: 0, 1, 2 or -1 unknown
    Pmx::CStringT<char> tempDisplayName;                    // temporary display name only; never logged
};

struct KRCMTConfDeviceLockStatusNot {
    int32_t isLocked = 0;
    int32_t remainTimeSec = 0;
    int32_t wrongPswInputCount = 0;
};

struct KRCVanityUrlItem {
    Pmx::CStringT<char> vanityUrl;
    int32_t itemFlag = 0; // as the room sent it
};

struct KRCSelectVanityUrlNot {
    int32_t isShow = 0;
    std::vector<KRCVanityUrlItem> vanityUrlList;
};

} // namespace KRC
