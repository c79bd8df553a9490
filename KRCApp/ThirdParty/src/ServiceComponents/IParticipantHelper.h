#pragma once
// The public helper for the participants of the room's meeting: the application registers its sink here, reads the
// participant lists and sends participant commands (host roles, renaming, hands, removal). User ids are the room's
// in-meeting ids.

#include <cstdint>
#include <string>
#include <vector>

#include "DataUtil/ParticipantRecords.h"
#include "KRCSDKError.h"

namespace KRCSDK {

// The room's conference session type, one bit per value. A participant list is named by 1 (the list of the session the
// room is in now, which may be a breakout room) or 2 (the main session's list).
enum ConfSessionType : int32_t {
    ConfSessionTypeUnknown = 0,
    ConfSessionTypeNotInMeeting = 1,
    ConfSessionTypeWaitingRoom = 2,
    ConfSessionTypeNormal = 4,
    ConfSessionTypeBOMaster = 8,
    ConfSessionTypeBOInBO = 16,
    ConfSessionTypeWebinarMaster = 32,
    ConfSessionTypeWebinarBackstage = 64,
    ConfSessionTypeWebinarInBO = 128,
    ConfSessionTypeWebinarDebriefSession = 256,
    ConfSessionTypePSTNCallout = 512,
    ConfSessionTypeIntegration = 1024,
};

// Every callback has an empty default, so an application overrides only what it needs.
class IParticipantHelperSink {
public:
    virtual ~IParticipantHelperSink() = default;
};

class IParticipantHelper {
public:
    virtual ~IParticipantHelper() = default;
    // A null sink is ignored, a registered one is not added twice; the sink is not owned. Both return 0.
    virtual KRCSDKError RegisterSink(IParticipantHelperSink *sink) = 0;
    virtual KRCSDKError DeregisterSink(IParticipantHelperSink *sink) = 0;
    // out: replaced by the real (respectively virtual) participants of the list that session names; filled only on
    // success.
    virtual KRCSDKError GetParticipantsInMeeting(std::vector<MeetingParticipant> &out, ConfSessionType session) = 0;
    virtual KRCSDKError GetVirtualParticipantsInMeeting(std::vector<MeetingParticipant> &out,
                                                        ConfSessionType session) = 0;
    virtual KRCSDKError AssignHost(int userID) = 0;
    virtual KRCSDKError AssignCohost(int userID, bool assign) = 0;
    // hostKey: never logged.
    virtual KRCSDKError ClaimHost(const std::string &hostKey) = 0;
    virtual KRCSDKError RenameUser(int userID, const std::string &name) = 0;
    virtual KRCSDKError RaiseHand(bool raise) = 0;
    virtual KRCSDKError LowerUserHand(int userID) = 0;
    virtual KRCSDKError LowerAllHands() = 0;
    virtual KRCSDKError ExpelUsers(const std::vector<int> &userIDs) = 0;
};

} // namespace KRCSDK
