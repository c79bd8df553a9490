#pragma once
// The public meeting service of one room. Its operations belong to the service itself; the room app and the
// application hold it only through this interface. Each returns 0 when the request was accepted; the
// outcome reaches the application later as an event.

#include <string>
#include <vector>

#include "IMeetingServiceSink.h"
#include "KRCSDKError.h"

namespace KRCSDK {

struct MeetingItem;
struct MeetingInfo;
struct LegacyRoomSystem;
class IMeetingAudioHelper;
class IMeetingVideoHelper;
class IMeetingShareHelper;
class IMeetingListHelper;
class IMeetingReminderHelper;
class IThirdPartyMeetingHelper;
class IWaitingRoomHelper;
class IMeetingViewLayoutHelper;
class ICameraControlHelper;
class IClosedCaptionHelper;
class IMeetingControlHelper;
class IParticipantHelper;
class IRecordingHelper;
class IBreakoutRoomHelper;
class IMeetingPollingHelper;
class IMeetingReactionEmojiHelper;
class IMeetingChatHelper;
class INDIHelper;
class IMeetingWebinarHelper;
class IVirtualBackgroundHelper;
class IMeetingQAHelper;
class ICloudWhiteboardHelper;
class ISmartTagHelper;
class IWebinarBreakoutRoomHelper;

enum RoomSystemProtocolType : int32_t {
    RoomSystemProtocolTypeH323 = 1,
    RoomSystemProtocolTypeSIP = 2,
};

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
    // userIds: contacts' ids as the application received them.
    virtual KRCSDKError MeetWithIMUsers(const std::vector<std::string> &userIds) = 0;
    // item: a meeting of the room's meeting list.
    virtual KRCSDKError StartMeeting(const MeetingItem &item, bool autoStartShare) = 0;
    virtual KRCSDKError StartMeetingWithHostKey(const std::string &hostKey) = 0;
    virtual KRCSDKError JoinMeeting(const std::string &meetingNumber, bool autoStartShare) = 0;
    virtual KRCSDKError JoinMeetingWithURL(const std::string &url, bool autoStartShare) = 0;
    // contactId: the contact's id as the application received it.
    virtual KRCSDKError JoinMeetingWithContactID(const std::string &contactId, bool autoStartShare) = 0;
    virtual KRCSDKError ExitMeeting(ExitMeetingCmd cmd) = 0;
    // The room's name in this meeting only, as the room asked for it; never logged.
    virtual KRCSDKError SetRoomTempDisplayNameForMeeting(const std::string &name) = 0;
    virtual KRCSDKError SendMeetingPassword(const std::string &password) = 0;
    virtual KRCSDKError CancelEnteringMeetingPassword() = 0;
    virtual KRCSDKError CancelWaitingForHost() = 0;
    // invitation: as OnIncomingCallNotification delivered it. Accepting declines the room's other calls.
    virtual KRCSDKError AnswerMeetingInvite(const MeetingInvitationInfo &invitation, bool accept) = 0;
    virtual KRCSDKError InviteAttendees(const std::vector<std::string> &userIds) = 0;
    virtual KRCSDKError InviteLegacyRoomSystems(const std::vector<LegacyRoomSystem> &systems) = 0;
    // cancel: withdraw the invitation of that address instead.
    virtual KRCSDKError InviteLegacyRoomSystemWithIpOrE164Number(const std::string &address,
                                                                 RoomSystemProtocolType protocol, bool cancel) = 0;
    // emails: one text; every address found in it is invited.
    virtual KRCSDKError SendMeetingInviteEmail(const std::string &emails) = 0;
    virtual KRCSDKError RequestE2ESecurityCode() = 0;
    // key: never logged.
    virtual KRCSDKError SendDTMF(const std::string &key, int userId) = 0;
    virtual KRCSDKError GetMeetingStatus(MeetingStatus &status) = 0;
    virtual KRCSDKError GetMeetingInfo(MeetingInfo &info) = 0;
    // Only while the room offers to extend the meeting, and only by its host or a co-host.
    virtual KRCSDKError ExtendMeeting() = 0;

    // The room's in-meeting helpers: each is created on first request and lives as long as this service.
    virtual IMeetingListHelper *GetMeetingListHelper() = 0;
    virtual IThirdPartyMeetingHelper *GetThirdPartyMeetingHelper() = 0;
    virtual IMeetingReminderHelper *GetMeetingReminderHelper() = 0;
    virtual IWaitingRoomHelper *GetWaitingRoomHelper() = 0;
    virtual IMeetingAudioHelper *GetMeetingAudioHelper() = 0;
    virtual IMeetingVideoHelper *GetMeetingVideoHelper() = 0;
    virtual IMeetingShareHelper *GetMeetingShareHelper() = 0;
    virtual IRecordingHelper *GetRecordingHelper() = 0;
    virtual IMeetingViewLayoutHelper *GetMeetingViewLayoutHelper() = 0;
    virtual ICameraControlHelper *GetCameraControlHelper() = 0;
    virtual IClosedCaptionHelper *GetClosedCaptionHelper() = 0;
    virtual IMeetingControlHelper *GetMeetingControlHelper() = 0;
    virtual IParticipantHelper *GetParticipantHelper() = 0;
    virtual IBreakoutRoomHelper *GetBreakoutRoomHelper() = 0;
    virtual IMeetingReactionEmojiHelper *GetMeetingReactionEmojiHelper() = 0;
    virtual IMeetingChatHelper *GetMeetingChatHelper() = 0;
    virtual INDIHelper *GetNDIHelper() = 0;
    virtual IMeetingWebinarHelper *GetMeetingWebinarHelper() = 0;
    virtual IVirtualBackgroundHelper *GetVirtualBackgroundHelper() = 0;
    virtual IMeetingPollingHelper *GetMeetingPollingHelper() = 0;
    virtual IMeetingQAHelper *GetMeetingQAHelper() = 0;
    virtual IWebinarBreakoutRoomHelper *GetWebinarBreakoutRoomHelper() = 0;
    virtual ICloudWhiteboardHelper *GetCloudWhiteboardHelper() = 0;
    virtual ISmartTagHelper *GetSmartTagHelper() = 0;
};

} // namespace KRCSDK
