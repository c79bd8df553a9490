#pragma once
// The room's public helper for the meetings of other services, created by the meeting service's registry with the
// room id and initialised once. It keeps the application's sinks and the user name of its last call-out; everything
// else it reads from the room's state at the moment of a call, and every callback converts what the core hands over.
// The telephone and room-system calls are in ThirdPartyMeetingHelper.cpp, the integration meetings in
// ThirdPartyMeetingHelperIntegration.cpp.

#include "Internal/CoreCommand.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "KRCSDKHelperBase.h"
#include "KRService/IKRCInviteHelper.h"
#include "KRService/IKRCMeetingHelper.h"
#include "ServiceComponents/IThirdPartyMeetingHelper.h"

namespace KRC {
class KRCNotification;
}

namespace KRCSDK {

class CThirdPartyMeetingHelper : public IThirdPartyMeetingHelper,
                                 public KRC::IKRCInviteHelperSink,
                                 public KRC::IKRCMeetingHelperSink,
                                 public KRCSDKHelperBase<CThirdPartyMeetingHelper> {
public:
    // Named after the application's centre until Initialize names it after the class.
    CThirdPartyMeetingHelper(Private key, const Pmx::CStringT<char> &roomID) : KRCSDKHelperBase(key, roomID) {
        m_className = "KRCAppDefaultKaloRoomService";
    }
    ~CThirdPartyMeetingHelper() override = default;

    void Initialize() override;

    KRCSDKError RegisterSink(IThirdPartyMeetingHelperSink *sink) override;
    KRCSDKError DeregisterSink(IThirdPartyMeetingHelperSink *sink) override;
    KRCSDKError CallOutPSTNUser(const std::string &phoneNumber, bool cancelCall, bool hasVoicePrompt) override;
    KRCSDKError StartThirdPartyMeetingByPSTNCall(const MeetingItem &item) override;
    KRCSDKError SwitchPstnCallToMeeting() override;
    KRCSDKError StartThirdPartyMeetingByRoomSystemCall(const MeetingItem &item) override;
    KRCSDKError StartIntegrationMeeting(const MeetingItem &item) override;
    KRCSDKError JoinIntegrationMeeting(const std::string &meetingID, const std::string &password,
                                       ThirdPartyMeetingServiceProvider provider) override;
    KRCSDKError RejoinIntegrationMeeting() override;
    KRCSDKError LeaveIntegrationMeeting() override;
    KRCSDKError MuteIntegrationAudio(bool mute) override;
    KRCSDKError StopIntegrationVideo(bool stop) override;
    KRCSDKError StopIntegrationContentShare(bool stop) override;
    KRCSDKError ChangeIntegrationLayout(unsigned int selectedLayoutType) override;
    KRCSDKError GetInterOperabilityInfoByMeetingType(ThirdPartyMeetingServiceProvider provider,
                                                     InterOperabilityInfo &info) override;

    // KRC::IKRCInviteHelperSink
    void OnRoomSystemJoinedNotification(const KRC::KRCH323RoomJoinedNot &joined) override;
    void OnRoomSystemCallingStatusNotification(KRC::KRCRoomSystemCallingStatus status) override;
    // KRC::IKRCMeetingHelperSink
    void OnAskToJoinThirdPartyMeeting(const KRC::KRCMeetingItem &item) override;
    void OnPSTNCalloutResult(const KRC::KRCPSTNCallOutRes &result) override;
    void OnPSTNCallOutNotification(KRC::KRCPSTNCallOutStatus status) override;
    void OnUpdateIntegrationMeetingNotification(const KRC::KRCIntegrationMeetingNot &notification) override;
    void OnStartIntegrationMeetingResult(const KRC::KRCIntergrationMeetingRes &response) override;
    // The room's support of Teams, ad-hoc Teams and Google Meet integration meetings.
    void OnNotificationReceived(KRC::KRCNotification *notification);

private:
    // Weak references to the room's core helpers, empty when the room has none; every operation locks one for its
    // own duration.
    std::weak_ptr<KRC::IKRCMeetingHelper> GetKRCMeetingHelper() const;
    std::weak_ptr<KRC::IKRCInviteHelper> GetKRCInviteHelper() const;
    // The six operations on a running integration meeting: the lock, both contexts, the frame with the state check
    // (`leave` also accepts the waiting room), then the core call.
    KRCSDKError RunInMeeting(const char *api, bool leave, const std::function<int(KRC::IKRCMeetingHelper &)> &call);
    // The PSTN and room-system starts: the lock(s), the pre-meeting context, the equivalent meeting and the frame
    // with its checks; on success `equivalent` holds the room's own item.
    KRCSDKError CheckThirdPartyStart(const char *api, const MeetingItem &item, KRCSDKError notSupported,
                                     int (KRC::IKRCMeetingHelper::*canJoin)(const KRC::KRCThirdPartyMeeting &),
                                     KRC::IKRCMeetingHelper &core, KRC::KRCMeetingItem &equivalent);

    std::vector<IThirdPartyMeetingHelperSink *> m_sinks; // not owned
    std::string m_lastCallOutUserName;
};

} // namespace KRCSDK
