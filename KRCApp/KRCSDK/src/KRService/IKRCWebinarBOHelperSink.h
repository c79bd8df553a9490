#pragma once
// What the core webinar breakout-room helper of a room tells the public layer: one call per session event, the
// feature switch, the participants of the breakout room the room is in, and the users of a subscribed room.

#include <vector>

#include "KRService/IKRCCompanionServiceSink.h"
#include "Util/KRCMeetingQueryRecords.h"
#include "Util/KRCWebinarNoticeRecords.h"

namespace KRC {

class IKRCWebinarBOHelperSink {
public:
    virtual ~IKRCWebinarBOHelperSink() = default;
    virtual void OnWebinarBOOpened(const KRCWebinarBOSessionOpenNot &) {}
    virtual void OnWebinarBOSessionEdit(const KRCWebinarBOSessionEditNot &) {}
    virtual void OnWebinarBOSessionClosed(const KRCWebinarBOSessionClosedNot &) {}
    virtual void OnWebinarBOHostInvited(const KRCWebinarBOHostInviteNot &) {}
    virtual void OnWebinarBOLocalStateChanged(const KRCWebinarBOSessionLocalStateChangedNot &) {}
    virtual void OnWebinarBOAttendeeAgreeDisclaimerChanged(const KRCWebinarBOAttendeeAgreeDisclaimerChangedNot &) {}
    virtual void OnWebinarBOTimeUp() {}
    virtual void OnWebinarBOSessionSync(const KRCWebinarBOSessionSyncNot &) {}
    virtual void OnFeatureSwitchNotification(const KRCMeetingFeatureSwitchNot &) {}
    virtual void OnInWebinarBOPListChanged() {}
    virtual void OnListInWebinarBOParticipantsNotification(const KRCParticipantsInfo &) {}
    virtual void OnListInWebinarBOParticipantsResponse(const KRCParticipantsInfo &) {}
    virtual void OnInWebinarBOBatchUserChangedNotification(const std::vector<KRCUserChangedEntity> &,
                                                           const KRCParticipantCount &) {}
    virtual void OnWebinarBOListRoomUsersMetaInfoRes(const std::vector<int> &) {}
    virtual void OnWebinarBOListRoomUsersDetailInfoRes(const std::vector<KRCParticipant> &) {}
    virtual void OnWebinarBOUsersUpdateNotification(const std::vector<KRCWebinarBOUserChangeInfo> &) {}
};

} // namespace KRC
