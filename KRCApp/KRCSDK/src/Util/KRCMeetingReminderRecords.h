#pragma once
// The prompts a room raises while it joins or runs a meeting and that the operator answers: the
// meeting password, waiting for the host, consents and combined consents.

#include <cstdint>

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

} // namespace KRC
