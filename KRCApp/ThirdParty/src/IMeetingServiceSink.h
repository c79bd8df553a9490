#pragma once
// What the public meeting service tells the application about the room's meetings. Every operation
// has an empty default, so an application overrides only what it needs.

#include <cstdint>
#include <string>
#include "DataUtil/MeetingRecords.h"
#include "DataUtil/StatusRecords.h"

namespace KRCSDK {

enum MeetingStatus : int32_t {
    MeetingStatusNotInMeeting = 0,
    MeetingStatusConnectingMeeting = 1,
    MeetingStatusInMeeting = 2,
    MeetingStatusLoggedOut = 3,
};

enum ExitMeetingReason : int32_t {
    ExitMeetingReasonDefault = 0,
    ExitMeetingReasonJoinBO = 1,
    ExitMeetingReasonLeaveBO = 2,
};

enum WaitingHostReason : int32_t {
    WaitingHostReasonStartMeeting = 0,
    WaitingHostReasonEndAnotherMeeting = 1,
};

struct MeetingErrorInfo {
    int errorNumber = 0;
    std::string errorInfo;
    std::string errorTitle;
    std::string errorDescLink;
};

class IMeetingServiceSink {
public:
    virtual ~IMeetingServiceSink() = default;
    virtual void OnStartMeetingResult(int /*result*/) {}
    virtual void OnStartPmiResult(int /*result*/, const std::string & /*text*/, int /*type*/) {}
    virtual void OnStartPMINotification(bool /*success*/) {}
    virtual void OnUpdateCallStatus(MeetingStatus /*status*/) {}
    virtual void OnUpdateMeetingInfoNotification(const MeetingInfo & /*info*/) {}
    virtual void OnConfReadyNotification() {}
    virtual void OnExitMeetingNotification(int /*result*/, ExitMeetingReason /*reason*/) {}
    virtual void OnMeetingErrorNotification(const MeetingErrorInfo & /*error*/) {}
    virtual void OnMeetingEndedNotification(const MeetingErrorInfo & /*error*/) {}
    virtual void OnStartMeetingWithHostKeyNotification(int /*result*/) {}
    virtual void OnMeetingNeedsPasswordNotification(bool /*showPasswordDialog*/, bool /*wrongAndRetry*/,
                                                    const ConfDeviceLockStatus & /*lockStatus*/) {}
    virtual void OnJBHWaitingHostNotification(bool /*show*/, WaitingHostReason /*reason*/) {}
    // The room offers to extend the meeting; ExtendMeeting accepts.
    virtual void OnExtendMeeting() {}
    // extendTime: as the room sent it; 0 when the extension failed.
    virtual void OnExtendMeetingResult(int /*extendTime*/) {}
};

} // namespace KRCSDK
