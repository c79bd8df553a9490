#pragma once
// The public helper for the breakout rooms of the room's meeting. Its roles are parts of the one helper object: the
// creator prepares the rooms before they start, the admin (host or co-host) runs them, the assistant moves the room
// itself between rooms, the attendee is the room as an ordinary participant of a breakout room, and the data part
// answers questions about rooms and users. Every callback of a sink has an empty default; all are called on the SDK's
// thread with arguments valid only during the call.

#include <string>
#include <vector>

#include "DataUtil/ParticipantRecords.h"
#include "KRCSDKError.h"

namespace KRCSDK {

// The breakout session's state: 0 none or unknown.
enum BO_STATUS : int32_t {
    BO_STATUS_NONE = 0,
    BO_STATUS_EDIT = 1,
    BO_STATUS_STARTED = 2,
    BO_STATUS_STOPPING = 3, // the rooms are closing; a countdown may run
    BO_STATUS_ENDED = 4,
};

// Where the room itself is.
enum BO_USER_STATUS : int32_t {
    BO_USER_STATUS_UNKNOWN = -1,
    BO_USER_STATUS_IN_MAIN_SESSION = 1,
    BO_USER_STATUS_IN_BREAKOUT_ROOM = 2,
    BO_USER_STATUS_LEAVING = 3,
};

// How participants get into the rooms; any other value is refused.
enum BO_ASSIGN_PARTICIPANTS_TYPE : int32_t {
    BO_ASSIGN_AUTOMATICALLY = 0,
    BO_ASSIGN_MANUALLY = 1,
    BO_ASSIGN_PARTICIPANTS_CHOOSE = 2,
};

// The host's answer to the room's call for help.
enum BO_HELP_RESULT : int32_t {
    BO_HELP_RESULT_UNKNOWN = -1,
    BO_HELP_RESULT_ACCEPT = 0,
    BO_HELP_RESULT_BUSY = 1,
    BO_HELP_RESULT_IGNORE = 2,
    BO_HELP_RESULT_NO_SEND = 3,
};

// Countdowns are codes: 0 none, 1 = 10 s, 2 = 15 s, 3 = 30 s, 4 = 60 s, 5 = 120 s.
struct BOOptions {
    bool isParticipantCanChooseRoom = false;
    bool isParticipantCanReturnToMainSessionAtAnyTime = true;
    bool isAutoMoveAllAssignedParticipantsEnabled = false;
    bool isBOTimerEnabled = false;
    long long boTimerDuration = 0; // seconds
    bool isNotifyMeWhenTimeIsUp = false;
    int countdownSeconds = 0;
    int defaultCountDown = 4;
    long long defaultBOTimerDuration = 1800; // seconds
    bool isPreAssignEnabled = false;         // read only
    int maxRoomCount = 100;                  // read only
};

class IBreakoutRoomHelperSink {
public:
    virtual ~IBreakoutRoomHelperSink() = default;
    virtual void OnBOStatusChanged(BO_STATUS) {}
    virtual void OnHostInviteJoinBO(const std::string & /*operatorName*/, const BreakoutRoomInfo &) {}
    virtual void OnHostInviteReturnToMainSession(const std::string & /*operatorName*/) {}
    virtual void OnBOStopCountdown(long long /*seconds*/) {}
    virtual void OnBOStartJoin() {}
};

class IBOCreatorHelperSink {
public:
    virtual ~IBOCreatorHelperSink() = default;
    virtual void OnBOOptionsNotification(const BOOptions &) {}
    virtual void OnBORoomInfoListChanged(const std::vector<BreakoutRoomInfo> &) {}
};

class IBOAdminHelperSink {
public:
    virtual ~IBOAdminHelperSink() = default;
    virtual void OnBOHelpRequestReceived(const std::string & /*userGUID*/, const BreakoutRoomInfo &) {}
    virtual void OnBOEndTimerUpdate(long long /*remainingSeconds*/) {}
    virtual void OnBOTimeIsUpNotification() {}
};

class IBOAttendeeHelperSink {
public:
    virtual ~IBOAttendeeHelperSink() = default;
    virtual void OnBOHelpAttendeeResult(BO_HELP_RESULT) {}
};

class IBODataHelperSink {
public:
    virtual ~IBODataHelperSink() = default;
    virtual void OnBOUserStatusChanged(BO_USER_STATUS, const BreakoutRoomInfo &) {}
    // One page of the breakout participant list; isInit: start the list afresh.
    virtual void OnInitBOParticipants(const std::vector<MeetingParticipant> &, int /*totalOfParticipants*/,
                                      bool /*isInit*/) {}
    virtual void OnBOUserJoin(const std::vector<MeetingParticipant> &) {}
    virtual void OnBOUserLeave(const std::vector<MeetingParticipant> &) {}
    virtual void OnBOUserUpdate(const std::vector<MeetingParticipant> &) {}
};

// Each role's RegisterSink keeps one sink and replaces the previous one (null clears it).
class IBOCreatorHelper {
public:
    virtual void RegisterSink(IBOCreatorHelperSink *sink) = 0;
    virtual KRCSDKError CreateBreakoutRooms(int count, BO_ASSIGN_PARTICIPANTS_TYPE type) = 0;
    virtual KRCSDKError SetBOOptions(const BOOptions &options) = 0;
    virtual KRCSDKError GetBOOptions(BOOptions &options) = 0;
    virtual KRCSDKError AssignUsersToBO(const std::vector<std::string> &userGUIDs, const std::string &sessionBID) = 0;
    virtual KRCSDKError RenameBreakoutRoom(const std::string &sessionBID, const std::string &newBOName) = 0;
    virtual KRCSDKError AddBreakoutRoom() = 0;
    virtual KRCSDKError DeleteBreakoutRoom(const std::string &sessionBID) = 0;
    virtual KRCSDKError IsWebPreAssignBOEnabled(bool &enabled) = 0;
    virtual KRCSDKError RecoverToWebPreAssignBO() = 0;

protected:
    ~IBOCreatorHelper() = default;
};

class IBOAdminHelper {
public:
    virtual void RegisterSink(IBOAdminHelperSink *sink) = 0;
    virtual KRCSDKError StartBreakoutRooms() = 0;
    virtual KRCSDKError StopBreakoutRooms() = 0;
    virtual KRCSDKError MoveUserToRunningBO(const std::string &userGUID, const std::string &sessionBID) = 0;
    virtual KRCSDKError InviteBOUserReturnToMainSession(const std::string &userGUID) = 0;
    virtual KRCSDKError JoinBOByUserRequest(const std::string &userGUID, const BreakoutRoomInfo &roomInfo) = 0;
    virtual KRCSDKError IgnoreUserHelpRequest(const std::string &userGUID) = 0;
    virtual KRCSDKError BroadcastMessageToBreakoutRoom(const std::string &message) = 0;
    virtual KRCSDKError CanBroadcastMessageToBO(bool &can) = 0;

protected:
    ~IBOAdminHelper() = default;
};

class IBOAssistantHelper {
public:
    // sessionBID: the breakout room's id.
    virtual KRCSDKError JoinBreakoutRoom(const std::string &sessionBID) = 0;
    virtual KRCSDKError LeaveBreakoutRoom(const std::string &sessionBID) = 0;
    virtual KRCSDKError ResponseHostInviteToMainSession(bool accept) = 0;

protected:
    ~IBOAssistantHelper() = default;
};

class IBOAttendeeHelper {
public:
    virtual void RegisterSink(IBOAttendeeHelperSink *sink) = 0;
    // Joins the room's assigned breakout room.
    virtual KRCSDKError JoinBreakoutRoom() = 0;
    virtual KRCSDKError LeaveBreakoutRoom() = 0;
    virtual KRCSDKError AskHostForHelpInBO() = 0;
    virtual KRCSDKError IsHostInThisBO(bool &hostHere) = 0;
    virtual KRCSDKError IsCanReturnMainSession(bool &can) = 0;

protected:
    ~IBOAttendeeHelper() = default;
};

class IBODataHelper {
public:
    virtual void RegisterSink(IBODataHelperSink *sink) = 0;
    virtual KRCSDKError GetBOUserStatus(BO_USER_STATUS &status) = 0;
    virtual KRCSDKError GetBreakoutRoomList(std::vector<BreakoutRoomInfo> &rooms) = 0;
    virtual KRCSDKError GetBreakoutRoomUserList(std::vector<MeetingParticipant> &users) = 0;

protected:
    ~IBODataHelper() = default;
};

class IBreakoutRoomHelper : public IBOCreatorHelper,
                            public IBOAdminHelper,
                            public IBOAssistantHelper,
                            public IBOAttendeeHelper,
                            public IBODataHelper {
public:
    virtual ~IBreakoutRoomHelper() = default;
    // A null sink is ignored, a registered one is not added twice; the sink is not owned. Both return 0.
    virtual KRCSDKError RegisterSink(IBreakoutRoomHelperSink *sink) = 0;
    virtual KRCSDKError DeregisterSink(IBreakoutRoomHelperSink *sink) = 0;
    // The same object seen through one role; null once the helper is gone.
    virtual IBOCreatorHelper *GetBOCreatorHelper() = 0;
    virtual IBOAdminHelper *GetBOAdminHelper() = 0;
    virtual IBOAssistantHelper *GetBOAssistantHelper() = 0;
    virtual IBOAttendeeHelper *GetBOAttendeeHelper() = 0;
    virtual IBODataHelper *GetBODataHelper() = 0;
    virtual KRCSDKError IsBOEnabled(bool &enabled) = 0;
    virtual KRCSDKError IsBOStarted(bool &started) = 0;
    virtual KRCSDKError IsInMainSession(bool &inMain) = 0;
    virtual KRCSDKError GetBOStatus(BO_STATUS &status) = 0;

    using IBOAdminHelper::RegisterSink;
    using IBOAttendeeHelper::RegisterSink;
    using IBOCreatorHelper::RegisterSink;
    using IBODataHelper::RegisterSink;
    using IBOAssistantHelper::JoinBreakoutRoom;
    using IBOAssistantHelper::LeaveBreakoutRoom;
    using IBOAttendeeHelper::JoinBreakoutRoom;
    using IBOAttendeeHelper::LeaveBreakoutRoom;
};

} // namespace KRCSDK
