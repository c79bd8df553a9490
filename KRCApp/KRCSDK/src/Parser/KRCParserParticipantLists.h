#pragma once
// The participant parser's handlers of the channel "nnParticipant" beyond the batch of changes: the participant
// list and its count notice, fetched user details, host changes and the participant permissions the host sets; and
// the converter of the meeting snapshot's participant lists. With the records they post.

#include <cstdint>
#include <vector>

#include <pmx/CStringT.h>

#include "Parser/KRCParserParticipant.h"
#include "Util/KRCAppSignalingRecords.h"
#include "Util/KRCCompanionServiceRecords.h"
#include "Util/KRCMeetingStateRecords.h"

namespace us::kalo::kalopresence {
class MeetingParticipants;
}

namespace KRC {

// One entry of a batch of participant changes (change type and participant).
using KRCUserChangedEntity = KRCMTUserChange;

struct KRCFetchUserInfoRes {
    int32_t result = 0;
    Pmx::CStringT<char> requestID;
    std::vector<KRCParticipant> participantList;
};

struct KRCMTChangeHostNot {
    int32_t hostId = 0;
    int32_t amIHost = 0;
};

enum KRCClaimHostResult : int32_t {
    KRCClaimHostResultSuccess = 0,
    KRCClaimHostResultInvalidHostKey = 1,
    KRCClaimHostResultUnknownError = 2,
};

class KRCParserParticipantLists : public KRCParserParticipant {
public:
    // Each handler returns 1 when it posted its message, 0 when a required part was absent.
    int ParseListParticipants(const wire::MeetingResponseProto &response) const;
    int ParseFetchUserInfo(const wire::MeetingResponseProto &response) const;
    int ParseListMeetingParticipantNotification(const wire::MeetingNotificationProto &notification) const;
    int ParseOnHostChangedNotification(const wire::MeetingNotificationProto &notification) const;
    int ParseClaimHostNotification(const wire::MeetingNotificationProto &notification) const;
    int ParseAllowRaiseHandForAttendeeNotification(const wire::MeetingNotificationProto &notification) const;
    int ParseAllowAttendeesRenameThemselvesNotification(const wire::MeetingNotificationProto &notification) const;
    int ParseAllowAttendeesAnnotateNotification(const wire::MeetingNotificationProto &notification) const;
    int ParseHideProfilePicturesNotification(const wire::MeetingNotificationProto &notification) const;
    int ParseRemoteAdminStatusNotification(const wire::MeetingNotificationProto &notification) const;

    // Appends the snapshot's participants to info; 0 (participants kept) when the total count is absent. Posts nothing.
    int ParseInitMeetingParticipants(const wire::MeetingParticipants &in, KRCParticipantsInfo &info) const;
};

} // namespace KRC
