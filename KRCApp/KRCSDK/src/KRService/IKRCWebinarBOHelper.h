#pragma once
// The webinar breakout-room helper of a room: join, leave and close the breakout rooms, follow one room's users,
// and where the room is and what it may do.

#include <memory>
#include <vector>

#include "KRService/IKRCRoomService.h"
#include "KRService/IKRCWebinarBOHelperSink.h"

namespace KRC {

class IKRCWebinarBOHelper : public IKRCRoomService {
public:
    ~IKRCWebinarBOHelper() override = default;
    virtual void AddSink(std::weak_ptr<IKRCWebinarBOHelperSink> sink) = 0;
    // Requests: 1 when the request was handed to the room, 0 otherwise.
    virtual int JoinWebinarBOR(int roomID) = 0;
    virtual int LeaveWebinarBOR() = 0;
    virtual int CloseAllWebinarBOR() = 0;
    virtual int AttendeeAgreeDisclaimer(int agree) = 0;
    // 0 for a room the session does not list.
    virtual int SubscribeWebinarBORUsersChange(int roomID) = 0;
    virtual int UnSubscribeWebinarBORUsersChange() = 0;
    // Fetches the users' details in batches of 50, one request at a time; always 1.
    virtual int GetWebinarBORUsersDetailInfo(const std::vector<int> &uniqueJoinIndexes) = 0;
    // 1 with the room copied into info; 0 leaves info untouched.
    virtual int GetRoomInfo(int roomID, KRCNewBOInfo &info) = 0;
    virtual int CanIChooseBORoom() = 0;
    virtual int IsWebinarBOEnabled() = 0;
    virtual int IsWebinarBOAvaiable() = 0;
    virtual int AmIInWebinarBO() = 0;
    virtual int CanIManageWebinarBO() = 0;
    virtual int CanILeaveWebinarBO() = 0;
    virtual int IsBOStarted() = 0;
};

} // namespace KRC
