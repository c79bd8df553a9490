#pragma once
// Parser of the channel "nnParticipant": who joined, left or changed in the room's meeting.

#include <vector>

#include <pmx/OptionalField.h>

#include "Parser/KRCParser.h"
#include "Util/KRCParticipantRecords.h"

namespace us::kalo::kalopresence {
class MeetingNotificationProto;
}

namespace KRC {

// One participant's change: changeType 0 joined, 1 left, 2 info updated, 3 host changed, -1 other.
struct KRCMTUserChange {
    KRCMTUserChange() = default;
    // Builds the participant in place from make().
    template <typename Make> KRCMTUserChange(Make &&make, int32_t type) : participant(make()), changeType(type) {}

    KRCParticipant participant;
    int32_t changeType = -1;
};

struct KRCMTBatchUserChangedNot {
    std::vector<KRCMTUserChange> changedUserList;
    Pmx::OptionalField<KRCParticipantCount> participantCount;
};

class KRCParserParticipant : public KRCParser {
public:
    KRCParserParticipant() : KRCParser(KRCChannel::kParticipant) {}

    // Posts a KRCMTBatchUserChangedNot ("KRCMeetingEventMeetingBatchUserChanged", kind 3).
    int ParseOnUserChangedNotification(const wire::MeetingNotificationProto &notification) const;
};

} // namespace KRC
