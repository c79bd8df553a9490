#pragma once
// What the public meeting service tells the application about the room's meetings. Every operation
// has an empty default, so an application overrides only what it needs.

#include "DataUtil/MeetingFeatureStatusRecords.h"
#include "DataUtil/MeetingRecords.h"
#include "DataUtil/StatusRecords.h"
#include <cstdint>
#include <string>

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

// An invitation of the room to a meeting; the two ids are the ids handed to the application.
struct MeetingInvitationInfo {
    std::string callerJid;
    std::string callerName;
    std::string callerAvatarUrl;
    std::string calleeJid;
    std::string meetingId;
    std::string password;
    int64_t meetingOptions = 0;
    int64_t meetingNumber = 0;
    int64_t expireTime = 0;
};

struct E2ESecurityCode {
    std::string securityCode;
    int64_t seconds = -1; // -1 when the room sent none
};

struct BandwidthLimitInfo {
    bool isEnable = false;
    bool disableSendVideo = false;
    bool disableRecvVideo = false;
    int videoUpStreamLimit = 0;
    int videoDownStreamLimit = 0;
};

struct MeshInfo {
    int unsignedParticipantCount = 0;
    std::string meshMeetingPrivacyUrl;
};

class IMeetingServiceSink {
public:
    virtual ~IMeetingServiceSink() = default;
    virtual void OnStartMeetingResult(int /*result*/) {}
    virtual void OnStartPmiResult(int /*result*/, const std::string & /*text*/, int /*type*/) {}
    virtual void OnStartPMINotification(bool /*success*/) {}
    virtual void OnUpdateCallStatus(MeetingStatus /*status*/) {}
    virtual void OnConfReadyNotification() {}
    virtual void OnUpdateMeetingInfoNotification(const MeetingInfo & /*info*/) {}
    virtual void OnExitMeetingNotification(int /*result*/, ExitMeetingReason /*reason*/) {}
    virtual void OnMeetingErrorNotification(const MeetingErrorInfo & /*error*/) {}
    virtual void OnMeetingEndedNotification(const MeetingErrorInfo & /*error*/) {}
    virtual void OnIncomingCallNotification(const MeetingInvitationInfo & /*invitation*/) {}
    virtual void OnAnswerIncomingCallResponse(int /*result*/, const MeetingInvitationInfo & /*invitation*/,
                                              bool /*isDecline*/) {}
    virtual void OnTreatedIncomingCallNotification(const MeetingInvitationInfo & /*invitation*/, bool /*accepted*/) {}
    virtual void OnStartMeetingWithHostKeyNotification(int /*result*/) {}
    virtual void OnUpdateDataCenterRegionNotification(const DataCenterRegionMessage & /*message*/) {}
    // The code is shown to the operator only; it is not written to any log.
    virtual void OnUpdateE2ESecurityCode(const E2ESecurityCode & /*code*/) {}
    virtual void OnBandwidthLimitNotification(const BandwidthLimitInfo & /*limit*/) {}
    virtual void OnSendMeetingInviteEmailNotification(int /*result*/) {}
    // The room asks for a display name for this meeting; SetRoomTempDisplayNameForMeeting answers.
    virtual void OnMeetingNeedConfirmNotification(bool /*show*/) {}
    virtual void OnMeetingNeedsPasswordNotification(bool /*showPasswordDialog*/, bool /*wrongAndRetry*/,
                                                    const ConfDeviceLockStatus & /*lockStatus*/) {}
    virtual void OnConfDeviceLockStatusNotification(const ConfDeviceLockStatus & /*lockStatus*/) {}
    virtual void OnJBHWaitingHostNotification(bool /*show*/, WaitingHostReason /*reason*/) {}
    virtual void OnE2eeMeetingStatusNotification(const bool & /*isPqcProtected*/) {}
    virtual void OnMeshInfoNotification(const MeshInfo & /*mesh*/) {}
    // The room offers to extend the meeting; ExtendMeeting accepts.
    virtual void OnExtendMeeting() {}
    // extendTime: as the room sent it; 0 when the extension failed.
    virtual void OnExtendMeetingResult(int /*extendTime*/) {}
};

} // namespace KRCSDK
