#pragma once
// The room's core meeting helper ("KRCMeeting") as the public layer reads it.

#include "KRService/IKRCRoomService.h"
#include "Util/KRCMeetingQueryRecords.h"

namespace KRC {

class IKRCMeetingHelper : public IKRCRoomService {
public:
    // The session type of the room's current meeting (NotInMeeting outside one).
    virtual KRCConfSessionType GetConfSessionType() = 0;
};

} // namespace KRC
