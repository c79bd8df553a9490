#pragma once
// Parser of the channel "nnParticipant": who joined, left or changed in the room's meeting (the batches of changes),
// the participant list and its count notice, fetched user details, host changes and the participant permissions the
// host sets; and the converter of the meeting snapshot's participant lists. With the records they post.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <pmx/CStringT.h>
#include <pmx/OptionalField.h>

#include "Parser/KRCParser.h"
#include "Util/KRCAppSignalingRecords.h"
#include "Util/KRCCompanionServiceRecords.h"
#include "Util/KRCMeetingStateRecords.h"
#include "Util/KRCParticipantRecords.h"

namespace us::kalo::kalopresence {
class MeetingNotificationProto;
class MeetingParticipants;
class OnBatchUserChangedNOT;
} // namespace us::kalo::kalopresence

namespace KRC {

// The change types of a batch entry (KRCUserChangedEntity::changeType).
enum KRCUserChangeType : int32_t {
    KRCUserChangeTypeUnknown = -1,
    KRCUserChangeTypeJoinedMeeting = 0,
    KRCUserChangeTypeLeftMeeting = 1,
    KRCUserChangeTypeUserInfoUpdated = 2,
    KRCUserChangeTypeHostChanged = 3,
};

// One participant's change.
struct KRCUserChangedEntity {
    KRCUserChangedEntity() = default;
    // Builds the participant in place from make().
    template <typename Make>
    KRCUserChangedEntity(Make &&make, KRCUserChangeType type) : changeType(type), participant(make()) {}

    KRCUserChangeType changeType = KRCUserChangeTypeUnknown;
    KRCParticipant participant;
};

struct KRCMTBatchUserChangedNot {
    std::vector<KRCUserChangedEntity> changedUserList;
    Pmx::OptionalField<KRCParticipantCount> participantCount;
};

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

class KRCParserParticipant : public KRCParser {
public:
    KRCParserParticipant() : KRCParser(KRCChannel::kParticipant) {}

    // Posts a KRCMTBatchUserChangedNot ("KRCMeetingEventMeetingBatchUserChanged", kind 3).
    int ParseOnUserChangedNotification(const wire::MeetingNotificationProto &notification) const;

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

// The log texts of one kind of batch of participant changes: the handler they are written under, the missing user and
// action (each followed by the index), the line before the counts' dump and what ends that line.
struct KRCBatchTexts {
    const char *method;
    const char *userAbsent;
    const char *actionAbsent;
    const char *countLine;
    const char *countLineEnd = "";
};

// The batch's complete changes in order (incomplete ones are logged and skipped) and its counts when present, converted
// by parser's converters and logged under its head; the participant parser's batches and the breakout parser's share
// it. reuse: the list of an earlier batch, whose room this batch's changes take.
KRCMTBatchUserChangedNot ConvertBatchUserChanged(const KRCParser &parser, const wire::OnBatchUserChangedNOT &batch,
                                                 const KRCBatchTexts &texts,
                                                 std::vector<KRCUserChangedEntity> reuse = {});

} // namespace KRC
