#pragma once
// The waiting room of the room's meeting (silent mode on the wire) as the public layer uses it: admitting and sending
// back participants, the waiting room on entry, and the questions asked before. Results are 1 (true, or the request
// was handed to the room session) or 0.

#include <memory>
#include <vector>

#include "KRService/IKRCRoomService.h"
#include "KRService/IKRCWaitingRoomHelperSink.h"

namespace KRC {

class IKRCWaitingRoomHelper : public IKRCRoomService {
public:
    virtual void AddSink(std::weak_ptr<IKRCWaitingRoomHelperSink> sink) = 0;
    virtual int IsWaitingRoomLocked() = 0;
    virtual int IsWaitingRoomOnEntry() = 0;
    virtual int EnableWaitingRoomOnEntry(int enable) = 0;
    virtual int PutUsersIntoMeeting(std::vector<int> userIds) = 0;
    virtual int PutUsersIntoWaitingRoom(std::vector<int> userIds) = 0;
    virtual int PutAllUsersIntoMeeting() = 0;
    virtual int IsWaitingRoomMeeting() = 0;
    virtual int IsMeetingCanPutOnHold() = 0;
    virtual int IsAdmitGuestEnabled() = 0;
    virtual int CanUserBePutIntoWaitingRoom(int userId) = 0;
    virtual int CanUserBePutIntoMeeting(int userId) = 0;
    virtual int HasUserInSilentMode() = 0;
};

} // namespace KRC
