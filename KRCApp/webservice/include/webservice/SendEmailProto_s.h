#pragma once
// The module's record of a templated e-mail (ITXReportAPI::SendEmail). Every field starts absent
// and every text empty. Header-only.

#include <cstdint>
#include <vector>

#include <pmx/CStringT.h>
#include <pmx/OptionalField.h>

namespace TX_webservice {

enum SendEmailProto_EmailTemplateType : int32_t {
    EmailTemplateType_None = 0,
    EmailTemplateType_SharingContent = 1,
    EmailTemplateType_ReleaseCalendarEvent = 2,
    EmailTemplateType_MeetingFeedback = 3,
    EmailTemplateType_MeetingInvite = 4,
    EmailTemplateType_ReportRoomIssueToIT = 5,
};

enum ReleaseCalendarEventInfo_CalendarEventType : int32_t {
    CalendarEventType_Default = 0,
    CalendarEventType_Occurrence = 1,
    CalendarEventType_Recurrence = 2,
};

struct SendEmailProto_s {
    using Text = Pmx::OptionalField<Pmx::CStringT<char>>;
    struct SharingContentInfo {
        Pmx::OptionalField<int32_t> type;
        Text fileDownloadUrl;
    };
    struct ReleaseCalendarEventInfo {
        Pmx::OptionalField<int32_t> eventType;
        Text creator, room, meetingName, timeScope, releaseTime, currentCount, totalCount;
    };
    struct MeetingFeedbackInfo {
        Text room, meetingNumber, krVersion, krcVersion;
    };
    struct MeetingInviteInfo {
        Text meetingId, inviteEmail, meetingIdHash;
    };
    struct RoomIssueItem {
        Pmx::OptionalField<int32_t> id;
        Text name;
    };
    struct ReportRoomIssueToITInfo {
        Text time;
        std::vector<RoomIssueItem> issues;
        Text contactEmail;
    };

    Pmx::OptionalField<int32_t> templateType;
    Text emailToAddress;
    Text emailToUserId;
    Pmx::OptionalField<SharingContentInfo> sharingcontentinfo;
    Pmx::OptionalField<ReleaseCalendarEventInfo> releasecalendareventinfo;
    Pmx::OptionalField<MeetingFeedbackInfo> meetingfeedbackinfo;
    Pmx::OptionalField<MeetingInviteInfo> meetinginviteinfo;
    Pmx::OptionalField<ReportRoomIssueToITInfo> reportroomissuetoitinfo;
    std::vector<Pmx::CStringT<char>> furtherList;
};

} // namespace TX_webservice
