#pragma once
// What the room's core participant helper tells its sinks, after it has applied each message to the meeting's lists
// and the meeting context. Every callback has an empty default.

#include <vector>

#include <pmx/OptionalField.h>

#include "Parser/KRCParserParticipant.h"

namespace KRC {

class IKRCParticipantHelperSink {
public:
    virtual ~IKRCParticipantHelperSink() = default;
    virtual void OnListParticipantsNotification(const KRCParticipantsInfo &) {}
    virtual void OnListParticipantsResponse(const KRCListParticipantsRes &) {}
    virtual void OnBatchUserChangedNotification(const std::vector<KRCUserChangedEntity> &,
                                                const Pmx::OptionalField<KRCParticipantCount> &) {}
    virtual void OnHostChangedNotification(int /*hostId*/, int /*amIHost*/) {}
    virtual void OnFetchUserInfoResponse(const KRCFetchUserInfoRes &) {}
    virtual void OnClaimHostNotification(KRCClaimHostResult) {}
    virtual void OnAllowRaiseHandForAttendeeNotification(int) {}
    virtual void OnAllowAttendeesRenameThemselvesNotification(int) {}
    virtual void OnUpdateSharingAnnotationInfo(const KRCSharingAnnotationInfo &) {}
    virtual void OnUpdateHideProfilePictures(int) {}
    virtual void OnUpdateHasRemoteControlAdmin(int) {}
    virtual void OnUpdateHasRemoteControlAssistant(int) {}
};

} // namespace KRC
