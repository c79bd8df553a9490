#pragma once
// The public helper for the webinar breakout rooms of the room's meeting, seen through five roles: the creator (the
// session's options and room list), the admin (stop the rooms), the assistant (join a chosen room, answer the host's
// invitation back), the attendee (join the assigned room, leave, may the room return) and the data role (where the
// room is, the rooms, a room's users). The session status is 0 none, 1 edit, 2 started, 3 stopping; the room's own
// status -1 unknown, 1 in the main session, 2 in a breakout room.

#include <cstdint>
#include <string>
#include <vector>

#include "DataUtil/MeetingRecords.h"
#include "DataUtil/ParticipantRecords.h"
#include "KRCSDKError.h"
#include "ServiceComponents/IBreakoutRoomHelper.h"

namespace KRCSDK {

struct WebinarBOOptions {
    bool isPanelistCanChooseRoom = false;
    bool isAttendeeCanChooseRoom = false;
    bool isParticipantCanReturnToMainSessionAtAnyTime = true;
    bool isAutoJoinEnabled = false;
    int32_t maxUserCountPerRoom = 500;
    bool isBOTimerEnabled = false;
    int64_t boTimerDuration = 0; // seconds
    bool isNotifyMeWhenTimeIsUp = false;
    // 0 none, 1 ten, 2 fifteen, 3 thirty, 4 sixty, 5 one hundred and twenty seconds.
    int32_t countdownSeconds = 0;
};

// The users of one breakout room, by their unique join indexes.
struct BreakoutRoomUserList {
    std::string sessionBID;
    int32_t userCount = 0;
    std::vector<int> userList;
};

// Every callback has an empty default, so an application overrides only what it needs.
class IWebinarBreakoutRoomHelperSink {
public:
    virtual ~IWebinarBreakoutRoomHelperSink() = default;
    virtual void OnBOStatusChanged(BO_STATUS /*status*/) {}
    virtual void OnHostInviteJoinBO(const std::string & /*operatorName*/, const BreakoutRoomInfo &) {}
    virtual void OnHostInviteReturnToMainSession() {}
    virtual void OnBOStopCountdown(int64_t /*remainingSeconds*/) {}
    virtual void OnBOStartJoin() {}
    virtual void OnBOMeetingInfoUpdated(const MeetingInfo &) {}
};

class IWebinarBOCreatorHelperSink {
public:
    virtual ~IWebinarBOCreatorHelperSink() = default;
    virtual void OnBOOptionsNotification(const WebinarBOOptions &) {}
    virtual void OnBORoomInfoListChanged(const std::vector<BreakoutRoomInfo> &) {}
};

class IWebinarBOAdminHelperSink {
public:
    virtual ~IWebinarBOAdminHelperSink() = default;
    virtual void OnBOEndTimerUpdate(int64_t /*remainingSeconds*/) {}
    virtual void OnBOTimeIsUpNotification() {}
};

class IWebinarBODataHelperSink {
public:
    virtual ~IWebinarBODataHelperSink() = default;
    virtual void OnGetBreakoutRoomUserList(const BreakoutRoomUserList &) {}
};

class IWebinarBOCreatorHelper {
public:
    // One sink; a new one replaces it, null clears it.
    virtual void RegisterSink(IWebinarBOCreatorHelperSink *sink) = 0;
    // 1 until the session's configuration has arrived.
    virtual KRCSDKError GetBOOptions(WebinarBOOptions &options) = 0;

protected:
    ~IWebinarBOCreatorHelper() = default;
};

class IWebinarBOAdminHelper {
public:
    virtual void RegisterSink(IWebinarBOAdminHelperSink *sink) = 0;
    virtual KRCSDKError StopBreakoutRooms() = 0;

protected:
    ~IWebinarBOAdminHelper() = default;
};

class IWebinarBOAssistantHelper {
public:
    virtual KRCSDKError JoinBreakoutRoom(const std::string &sessionBID) = 0;
    virtual KRCSDKError ResponseHostInviteToMainSession(bool accept) = 0;

protected:
    ~IWebinarBOAssistantHelper() = default;
};

class IWebinarBOAttendeeHelper {
public:
    virtual KRCSDKError JoinBreakoutRoom() = 0;
    virtual KRCSDKError LeaveBreakoutRoom() = 0;
    virtual KRCSDKError IsCanReturnMainSession(bool &canReturn) = 0;

protected:
    ~IWebinarBOAttendeeHelper() = default;
};

class IWebinarBODataHelper {
public:
    virtual void RegisterSink(IWebinarBODataHelperSink *sink) = 0;
    virtual KRCSDKError GetBOUserStatus(BO_USER_STATUS &status) = 0;
    virtual KRCSDKError GetBreakoutRoomList(std::vector<BreakoutRoomInfo> &rooms) = 0;
    // The users arrive through the data sink's OnGetBreakoutRoomUserList.
    virtual KRCSDKError GetBreakoutRoomUserList(const std::string &sessionBID) = 0;

protected:
    ~IWebinarBODataHelper() = default;
};

class IWebinarBreakoutRoomHelper : public IWebinarBOCreatorHelper,
                                   public IWebinarBOAdminHelper,
                                   public IWebinarBOAssistantHelper,
                                   public IWebinarBOAttendeeHelper,
                                   public IWebinarBODataHelper {
public:
    virtual ~IWebinarBreakoutRoomHelper() = default;
    using IWebinarBOAdminHelper::RegisterSink;
    using IWebinarBOAssistantHelper::JoinBreakoutRoom;
    using IWebinarBOAttendeeHelper::JoinBreakoutRoom;
    using IWebinarBOCreatorHelper::RegisterSink;
    using IWebinarBODataHelper::RegisterSink;
    // A null sink is ignored, a registered one is not added twice; the sink is not owned. Both return 0.
    virtual KRCSDKError RegisterSink(IWebinarBreakoutRoomHelperSink *sink) = 0;
    virtual KRCSDKError DeregisterSink(IWebinarBreakoutRoomHelperSink *sink) = 0;
    // The helper itself through each role; null once the helper is gone.
    virtual IWebinarBOCreatorHelper *GetWebinarBOCreatorHelper() = 0;
    virtual IWebinarBOAdminHelper *GetWebinarBOAdminHelper() = 0;
    virtual IWebinarBOAssistantHelper *GetWebinarBOAssistantHelper() = 0;
    virtual IWebinarBOAttendeeHelper *GetWebinarBOAttendeeHelper() = 0;
    virtual IWebinarBODataHelper *GetWebinarBODataHelper() = 0;
    virtual KRCSDKError IsBOEnabled(bool &enabled) = 0;
    virtual KRCSDKError IsBOStarted(bool &started) = 0;
    virtual KRCSDKError IsInMainSession(bool &inMainSession) = 0;
    virtual KRCSDKError GetBOStatus(BO_STATUS &status) = 0;
};

} // namespace KRCSDK
