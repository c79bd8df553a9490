#pragma once
// The meeting assistant as the room controls it: the notice shown before it is turned on and the
// features it lists, the entrances the room may use, what hosts and co-hosts can do, the assistant
// notification, the meeting-summary state and notification, and assistant recording.

#include <cstdint>
#include <ostream>
#include <vector>

#include <pmx/CStringT.h>
#include <pmx/OptionalField.h>

#include "Util/KRCMeetingEnums.h"
#include "Util/KRCRoomDisplayRecords.h"

namespace KRC {

enum KRCVRTRecordEvent : int32_t {
    KRCVRTRecordEventNone = -1,
    KRCVRTRecordEventShowQRCode = 0,
    KRCVRTRecordEventCancel = 1,
    KRCVRTRecordEventWaitingConfirm = 2,
    KRCVRTRecordEventConfirmed = 3,
    KRCVRTRecordEventTimeOut = 4,
    KRCVRTRecordEventKMCUnsupported = 5,
    KRCVRTRecordEventRecordWithContact = 6,
    KRCVRTRecordEventRecordWithKMC = 7,
};
// The word after the prefix; "Unknown(<n>)" otherwise.
std::ostream &operator<<(std::ostream &os, KRCVRTRecordEvent value);

struct KRCVeritorFeatureItem {
    int64_t ID = 0;
    Pmx::CStringT<char> title;
    Pmx::CStringT<char> iconUrl;
    Pmx::CStringT<char> learnMoreUrl;
    std::vector<Pmx::CStringT<char>> services;
};

struct KRCVeritorNoticeInfo {
    Pmx::CStringT<char> description;
    Pmx::CStringT<char> linkUrl;
    Pmx::CStringT<char> linkText;
    std::vector<KRCVeritorFeatureItem> VeritorFeatureItems;
};

struct KRCVeritorInfo {
    KRCVeritorNoticeInfo noticeInfo;
    int32_t isVeritorTurnOnEntranceEnabled = 0;
    int32_t isVeritorTurnOffEntranceEnabled = 0;
    int32_t isSmartRecordingEntranceEnabled = 0;
};

struct KRCVeritorHostCohostInfo {
    int32_t hostOrCohostHasInMeeting = 0;
    int32_t hostOrCohostSupportStartSummary = 0;
    int32_t hostOrCohostSupportStartQuestion = 0;
    int32_t hostOrCohostSupportControlVeritor = 0;
};

struct KRCMeetingSummaryInfo {
    int32_t isMeetingSummaryEntranceEnabled = 0;
    int32_t isMeetingSummaryFeatureOn = 0;
    int32_t isMeetingSummaryOn = 0;
    KRCVeritorEnableAIStrategy enableStrategy = KRCVeritorEnableAIStrategy(0);
};

// One assistant notification.
struct KRCVeritorNot {
    KRCVeritorAction action = KRCVeritorActionUnknown;
    Pmx::OptionalField<int32_t> isShow;
    std::vector<Pmx::CStringT<char>> senderNames;
    Pmx::OptionalField<int64_t> VRTOption;
    Pmx::OptionalField<int32_t> switchAction;
    Pmx::OptionalField<int32_t> agree;
    Pmx::OptionalField<int64_t> assetsOption;
    Pmx::OptionalField<KRCVeritorInfo> VRTInfo;
    Pmx::OptionalField<KRCVeritorHostCohostInfo> hostOrCohostInfo;
    Pmx::OptionalField<int32_t> isRemindLocked;
};

// A request about the meeting assistant as the room hands it on: type 1 a received switch request, 2 the enable
// flow.
struct KRCVeritorRequestInfo {
    int32_t type = 0;
    int32_t isShow = 0;
    std::vector<Pmx::CStringT<char>> senderNames; // the participants asking
    int64_t VRTOption = 0;                        // assistant feature bits
    int32_t switchAction = 0;                     // switch-action bits; 0 for the enable flow
};

// The assistant's status the room asks to confirm before the host joins.
struct KRCVeritorStatusInfo {
    int32_t isShow = 0;
    int64_t VRTOption = 0;    // assistant feature bits
    int64_t assetsOption = 0; // asset bits
};

struct KRCSmartSummaryNot {
    KRCPrivacyAlertAction alertAction = KRCPrivacyAlertAction(0);
    Pmx::OptionalField<int32_t> isMeetingSummaryOn;
    int32_t hasSetEmail = 0;
    Pmx::OptionalField<KRCMeetingSummaryInfo> meetingSummaryInfo;
};

// Assistant recording with a contact or a paired meeting client.
struct KRCVRTRecordNot {
    KRCVRTRecordEvent event = KRCVRTRecordEventNone;
    Pmx::OptionalField<int32_t> isShow;
    Pmx::CStringT<char> userJID;
    Pmx::CStringT<char> userName;
};

std::ostream &operator<<(std::ostream &os, const KRCVeritorFeatureItem &r);
std::ostream &operator<<(std::ostream &os, const KRCVeritorNoticeInfo &r);
std::ostream &operator<<(std::ostream &os, const KRCVeritorInfo &r);
std::ostream &operator<<(std::ostream &os, const KRCVeritorHostCohostInfo &r);
std::ostream &operator<<(std::ostream &os, const KRCMeetingSummaryInfo &r);
std::ostream &operator<<(std::ostream &os, const KRCVeritorNot &r);
std::ostream &operator<<(std::ostream &os, const KRCSmartSummaryNot &r);
std::ostream &operator<<(std::ostream &os, const KRCVRTRecordNot &r);

} // namespace KRC
