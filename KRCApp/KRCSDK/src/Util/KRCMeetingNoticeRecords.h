#pragma once
// What the room's notices about a running meeting carry once converted: bandwidth limits, a new
// meeting information, the encryption and mesh state, the security code, the join flow, integration
// meetings, and the live stream, archiving and phone-recording states. Plain values.

#include <cstdint>
#include <ostream>

#include <pmx/CStringT.h>
#include <pmx/OptionalField.h>

#include "Util/KRCContactEnums.h"
#include "Util/KRCIntegrationMeetingRecords.h"
#include "Util/KRCJoinFlowType.h"
#include "Util/KRCMeetingInfo.h"
#include "Util/KRCMeetingStateRecords.h"
#include "Util/KRCWebinarRecords.h"

namespace KRC {

struct KRCBandwidthLimitNot {
    int32_t isEnable = 0;
    int32_t disableSendVideo = 0;
    int32_t disableRecvVideo = 0;
    uint32_t videoUpStreamLimit = 0;
    uint32_t videoDownStreamLimit = 0;
};

// The whole meeting information again; it replaces the earlier one.
struct KRCUpdatedMeetingInfoNot {
    KRCMeetingInfo meetingInfo;
};

struct KRCE2eeMeetingStatusNot {
    int32_t isE2eeMeetingPqcProtected = 0;
};

struct KRCMeshInfoNot {
    int32_t unsignedParticipantCount = 0;
    Pmx::CStringT<char> meshMeetingPrivacyUrl;
};

// The code both ends of an end-to-end encrypted meeting compare.
struct KRCE2ESecurityCode {
    Pmx::CStringT<char> securityCode;
    Pmx::OptionalField<int64_t> seconds;
};

// joinFlowType: 0 video preview, 1 join before host, 2 silent mode, 3 go to webinar; -1 until known.
struct KRCNewJoinFlowNOT {
    KRCJoinFlowType joinFlowType = KRCJoinFlowTypeUnknown;
    KRCNewJoinFlowInfo info;
};

struct KRCIntegrationMeetingNot {
    Pmx::OptionalField<KRCIntegrationMeetingInfo> integrationMeetingInfo;
    Pmx::OptionalField<int32_t> supportIntegrationTeams;
    Pmx::OptionalField<int32_t> supportIntegrationTeamsForAdhoc;
    Pmx::OptionalField<int32_t> supportIntegrationGoogleMeet;
};

// The room's answer to starting or joining an integration meeting.
struct KRCIntergrationMeetingRes {
    int32_t result = 0;
    Pmx::CStringT<char> requestID;
    KRCThirdPartyMeetingServiceProvider serviceProvider = KRCThirdPartyMeetingServiceProvider(0);
};

struct KRCLiveStreamStatusNOT {
    Pmx::OptionalField<int> unencrypted; // non-zero: the live stream is not encrypted
    Pmx::OptionalField<KRCLiveStreamStatusInfo> liveStreamStatusInfo;
};

struct KRCArchivingStatusNOT {
    Pmx::OptionalField<KRCArchivingStatusInfo> statusInfo;
    Pmx::OptionalField<int32_t> showArchivingFail;
    Pmx::OptionalField<int64_t> archivingOptions; // the room's option bits as sent
};

// The phone system's automatic call recording reuses the archiving state.
struct KRCKaloPhoneACRStatusNOT {
    Pmx::OptionalField<KRCArchivingStatusInfo> statusInfo;
};

} // namespace KRC
