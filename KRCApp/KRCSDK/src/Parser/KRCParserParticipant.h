#pragma once
// Parser of the channel "nnParticipant": who joined, left or changed in the room's meeting.

#include <string>
#include <utility>
#include <vector>

#include <pmx/OptionalField.h>

#include "Parser/KRCParser.h"
#include "Util/KRCParticipantRecords.h"

namespace us::kalo::kalopresence {
class MeetingNotificationProto;
class OnBatchUserChangedNOT;
} // namespace us::kalo::kalopresence

namespace KRC {

class KRCReceivedBatch;

// The change types of a batch entry (KRCMTUserChange::changeType).
enum KRCUserChangeType : int32_t {
    KRCUserChangeTypeUnknown = -1,
    KRCUserChangeTypeJoinedMeeting = 0,
    KRCUserChangeTypeLeftMeeting = 1,
    KRCUserChangeTypeUserInfoUpdated = 2,
    KRCUserChangeTypeHostChanged = 3,
};

// One participant's change.
struct KRCMTUserChange {
    KRCMTUserChange() = default;
    // Builds the participant in place from make().
    template <typename Make>
    KRCMTUserChange(Make &&make, KRCUserChangeType type) : participant(make()), changeType(type) {}

    KRCParticipant participant;
    KRCUserChangeType changeType = KRCUserChangeTypeUnknown;
};

struct KRCMTBatchUserChangedNot {
    std::vector<KRCMTUserChange> changedUserList;
    Pmx::OptionalField<KRCParticipantCount> participantCount;
};

class KRCParserParticipant : public KRCParser {
public:
    KRCParserParticipant() : KRCParser(KRCChannel::kParticipant) {}

    // Posts a KRCMTBatchUserChangedNot ("KRCMeetingEventMeetingBatchUserChanged", kind 3).
    // takeFrom: the same notification when nobody reads it again (see ConvertBatchUserChanged).
    // received: the batch's entries are read from its bytes (the notification was decoded without them): they are
    // converted into received.converted, and PostReceivedBatch posts them once the message has been dispatched to
    // its observers of the bytes; 0 when an entry does not decode.
    int ParseOnUserChangedNotification(const wire::MeetingNotificationProto &notification,
                                       wire::MeetingNotificationProto *takeFrom = nullptr,
                                       KRCReceivedBatch *received = nullptr) const;
    int PostReceivedBatch(KRCReceivedBatch &received) const;

protected:
    // For parsers of other channels that post participant batches of their own.
    explicit KRCParserParticipant(std::string channelName) : KRCParser(std::move(channelName)) {}

    // The log texts of one kind of batch: the handler they are written under, the missing user and action (each
    // followed by the index), the line before the counts' dump and what ends that line.
    struct BatchTexts {
        const char *method;
        const char *userAbsent;
        const char *actionAbsent;
        const char *countLine;
        const char *countLineEnd = "";
    };
    // The batch's complete changes in order (incomplete ones are logged and skipped) and its counts when present.
    // takeFrom: the same batch when nobody reads it again; the participants' texts are then moved out of it.
    // reuse: the changes of an earlier batch, over which this batch's are made.
    // received: the batch's entries, read from its bytes (batch holds none); the conversion stops at one that does not
    // decode (received->Undecodable()).
    KRCMTBatchUserChangedNot ConvertBatchUserChanged(const wire::OnBatchUserChangedNOT &batch, const BatchTexts &texts,
                                                     wire::OnBatchUserChangedNOT *takeFrom = nullptr,
                                                     std::vector<KRCMTUserChange> reuse = {},
                                                     KRCReceivedBatch *received = nullptr) const;

private:
    int PostBatchUserChanged(KRCMTBatchUserChangedNot &&record, const char *method) const;
};

} // namespace KRC
