#pragma once
// The public meeting service of one room. Its operations belong to the service itself; the room app and the
// application hold it only through this interface. Each returns 0 when the request was accepted; the
// outcome reaches the application later as an event.

#include <string>

#include "IMeetingServiceSink.h"
#include "KRCSDKError.h"

namespace KRCSDK {

enum ExitMeetingCmd : uint32_t {
    ExitMeetingCmdLeave = 0,
    ExitMeetingCmdEnd = 1,
};

class IMeetingService {
public:
    virtual ~IMeetingService() = default;
    // A null sink is ignored, a registered one is not added twice; the sink is not owned.
    virtual KRCSDKError RegisterSink(IMeetingServiceSink *sink) = 0;
    virtual KRCSDKError DeregisterSink(IMeetingServiceSink *sink) = 0;
    virtual KRCSDKError StartInstantMeeting() = 0;
    virtual KRCSDKError JoinMeeting(const std::string &meetingNumber, bool autoStartShare) = 0;
    virtual KRCSDKError JoinMeetingWithURL(const std::string &url, bool autoStartShare) = 0;
    // contactId: the contact's id as the application received it.
    virtual KRCSDKError JoinMeetingWithContactID(const std::string &contactId, bool autoStartShare) = 0;
    virtual KRCSDKError ExitMeeting(ExitMeetingCmd cmd) = 0;
    virtual KRCSDKError SendMeetingPassword(const std::string &password) = 0;
    virtual KRCSDKError CancelEnteringMeetingPassword() = 0;
    virtual KRCSDKError CancelWaitingForHost() = 0;
    virtual KRCSDKError GetMeetingStatus(MeetingStatus &status) = 0;
};

} // namespace KRCSDK
