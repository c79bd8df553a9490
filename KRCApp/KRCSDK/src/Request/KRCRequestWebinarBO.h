#pragma once
// The meeting requests of webinar breakout rooms: the participants of the breakout room the room is in, details of
// chosen users, the user updates of one breakout room, and join, leave, close all and the join disclaimer.

#include "Request/KRCRequest.h"
#include "Util/KRCWebinarNoticeRecords.h"

namespace KRC {

class KRCRequestWebinarBO : public KRCRequest {
public:
    using KRCRequest::KRCRequest;

    // Sends the session request of req.action with the fields that action uses; an unknown action is sent empty.
    bool MakeWebinarBOSessionReq(const KRCWebinarBOSessionReq &req);

    // index and count are sent as given, negative ones too.
    bool ListInWebinarBOParticipants(int index, int count);
    bool ListWebinarBORoomUsersDetailInfo(const KRCWebinarBOListRoomUsersDetailInfoReq &req);
    bool ListWebinarBORoomUsersMetaInfo(const KRCWebinarBOListRoomUsersMetaInfoReq &req);
    bool JoinWebinarBOR(int roomID);
    bool LeaveWebinarBOR();
    bool CloseAllWebinarBOR();
    bool AttendeeAgreeDisclaimer(int agree);
};

} // namespace KRC
