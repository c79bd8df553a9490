#pragma once
// The public helper for the meetings of other services in one room: telephone participants dialled into the room's
// meeting, meetings of other services started through their telephone bridge or room-system address, integration
// meetings that the room runs with its own client for the service, and the room's interoperability per service.

#include <string>

#include "DataUtil/RoomStateRecords.h"
#include "DataUtil/ThirdPartyMeetingRecords.h"
#include "KRCSDKError.h"

namespace KRCSDK {

// Every callback has an empty default, so an application overrides only what it needs.
class IThirdPartyMeetingHelperSink {
public:
    virtual ~IThirdPartyMeetingHelperSink() = default;
    virtual void OnAskToJoinThirdPartyMeeting(const MeetingItem & /*item*/) {}
    virtual void OnPSTNCallOutNotification(PSTNCallOutStatus /*status*/) {}
    virtual void OnPSTNCalloutResult(bool /*isCancel*/, bool /*isSwitchToNormalMeeting*/,
                                     const std::string & /*phoneNumber*/, const std::string & /*userName*/) {}
    virtual void OnRoomSystemJoinedNotification(unsigned int /*userId*/, const std::string & /*userName*/) {}
    virtual void OnRoomSystemCallingStatusNotification(RoomSystemCallingStatus /*status*/) {}
    virtual void OnStartIntegrationMeetingResult(int /*result*/, int /*meetingType*/) {}
    virtual void OnUpdateIntegrationMeetingNotification(const IntegrationMeetingInfo & /*info*/) {}
    virtual void OnIntegrationMeetingErrorNotification(const IntegrationMeetingError & /*error*/) {}
    virtual void OnIntegrationContentShareNotification(const ThirdPartyContentShareInfo & /*info*/) {}
    virtual void OnIntegrationLayoutNotification(const ThirdPartyLayoutInfo & /*info*/) {}
    virtual void OnSupportIntegrationTeamsChanged(bool /*support*/) {}
    virtual void OnSupportIntegrationTeamsForAdhocChanged(bool /*support*/) {}
    virtual void OnSupportIntegrationGoogleMeetChanged(bool /*support*/) {}
};

class IThirdPartyMeetingHelper {
public:
    virtual ~IThirdPartyMeetingHelper() = default;
    // A null sink is ignored, a registered one is not added twice; the sink is not owned. Both return 0.
    virtual KRCSDKError RegisterSink(IThirdPartyMeetingHelperSink *sink) = 0;
    virtual KRCSDKError DeregisterSink(IThirdPartyMeetingHelperSink *sink) = 0;
    // A cancel names the callee of the call-out it cancels.
    virtual KRCSDKError CallOutPSTNUser(const std::string &phoneNumber, bool cancelCall, bool hasVoicePrompt) = 0;
    virtual KRCSDKError StartThirdPartyMeetingByPSTNCall(const MeetingItem &item) = 0;
    virtual KRCSDKError SwitchPstnCallToMeeting() = 0;
    virtual KRCSDKError StartThirdPartyMeetingByRoomSystemCall(const MeetingItem &item) = 0;
    virtual KRCSDKError StartIntegrationMeeting(const MeetingItem &item) = 0;
    virtual KRCSDKError JoinIntegrationMeeting(const std::string &meetingID, const std::string &password,
                                               ThirdPartyMeetingServiceProvider provider) = 0;
    virtual KRCSDKError RejoinIntegrationMeeting() = 0;
    virtual KRCSDKError LeaveIntegrationMeeting() = 0;
    virtual KRCSDKError MuteIntegrationAudio(bool mute) = 0;
    virtual KRCSDKError StopIntegrationVideo(bool stop) = 0;
    virtual KRCSDKError StopIntegrationContentShare(bool stop) = 0;
    virtual KRCSDKError ChangeIntegrationLayout(unsigned int selectedLayoutType) = 0;
    // Leaves info unchanged unless it returns 0.
    virtual KRCSDKError GetInterOperabilityInfoByMeetingType(ThirdPartyMeetingServiceProvider provider,
                                                             InterOperabilityInfo &info) = 0;
};

} // namespace KRCSDK
