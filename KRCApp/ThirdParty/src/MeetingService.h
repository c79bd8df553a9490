#pragma once
// The meeting service of one room: created by its owner through the helper base with the room ID, initialised
// once, cleaned when the room's meeting or room data goes.

#include "Internal/CoreCommand.h"

#include <memory>
#include <vector>

#include "Internal/DataUtil/MeetingRecordsConvert.h"
#include "IMeetingService.h"
#include "KRCSDKExternalIDMap.h"
#include "KRCSDKHelperBase.h"
#include "KRService/IKRCInviteHelperSink.h"
#include "KRService/IKRCMeetingHelperSink.h"
#include "KRService/IKRCMeetingReminderHelperSink.h"
#include "Util/KRCNotification.h"
#include "Utils.h"
#include "Internal/DataUtil/ContactRecordsConvert.h"

namespace KRCSDK {

class CMeetingAudioHelper;
class CMeetingVideoHelper;
class CMeetingShareHelper;
class CMeetingListHelper;
class CMeetingReminderHelper;
class CThirdPartyMeetingHelper;
class CWaitingRoomHelper;
class CMeetingViewLayoutHelper;
class CCameraControlHelper;
class CClosedCaptionHelper;
class CMeetingControlHelper;
class CParticipantHelper;
class CRecordingHelper;
class CBreakoutRoomHelper;
class CMeetingPollingHelper;
class CMeetingReactionEmojiHelper;
class CMeetingChatHelper;
class CNDIHelper;
class CMeetingWebinarHelper;
class CVirtualBackgroundHelper;
class CMeetingQAHelper;
class CCloudWhiteboardHelper;
class CSmartTagHelper;
class CWebinarBreakoutRoomHelper;

class CMeetingService : public KRC::IKRCMeetingHelperSink,
                        public IMeetingService,
                        public KRC::IKRCInviteHelperSink,
                        public KRC::IKRCMeetingReminderHelperSink,
                        public KRCSDKHelperBase<CMeetingService> {
public:
    CMeetingService(Private key, const Pmx::CStringT<char> &roomID);
    ~CMeetingService() override;

    // Names the class and registers with the room's core meeting, invite and meeting-reminder helpers.
    void Initialize() override;
    // Both visit the chat helper first, then the other helpers in slot order; the helpers stay.
    void CleanupPreMeetingData() override;
    void CleanupMeetingData() override;
    // A finished download is offered to the participant, polling and virtual-background helpers.
    void OnDownloadingFinished(const Pmx::CStringT<char> &requestID, const Pmx::CStringT<char> &localFilePath,
                               unsigned int result);

    // Ids of this scope handed to the application.
    KRCSDKExternalIDMap &GetExternalIDMap() { return m_idMap; }

    // IMeetingService
    KRCSDKError RegisterSink(IMeetingServiceSink *sink) override;
    KRCSDKError DeregisterSink(IMeetingServiceSink *sink) override;
    KRCSDKError StartInstantMeeting() override;
    KRCSDKError MeetWithIMUsers(const std::vector<std::string> &userIds) override;
    KRCSDKError StartMeeting(const MeetingItem &item, bool autoStartShare) override;
    KRCSDKError StartMeetingWithHostKey(const std::string &hostKey) override;
    KRCSDKError JoinMeeting(const std::string &meetingNumber, bool autoStartShare) override;
    KRCSDKError JoinMeetingWithURL(const std::string &url, bool autoStartShare) override;
    KRCSDKError JoinMeetingWithContactID(const std::string &contactId, bool autoStartShare) override;
    KRCSDKError ExitMeeting(ExitMeetingCmd cmd) override;
    KRCSDKError SetRoomTempDisplayNameForMeeting(const std::string &name) override;
    KRCSDKError SendMeetingPassword(const std::string &password) override;
    KRCSDKError CancelEnteringMeetingPassword() override;
    KRCSDKError CancelWaitingForHost() override;
    KRCSDKError AnswerMeetingInvite(const MeetingInvitationInfo &invitation, bool accept) override;
    KRCSDKError InviteAttendees(const std::vector<std::string> &userIds) override;
    KRCSDKError InviteLegacyRoomSystems(const std::vector<LegacyRoomSystem> &systems) override;
    KRCSDKError InviteLegacyRoomSystemWithIpOrE164Number(const std::string &address, RoomSystemProtocolType protocol,
                                                         bool cancel) override;
    KRCSDKError SendMeetingInviteEmail(const std::string &emails) override;
    KRCSDKError RequestE2ESecurityCode() override;
    KRCSDKError SendDTMF(const std::string &key, int userId) override;
    KRCSDKError GetMeetingStatus(MeetingStatus &status) override;
    KRCSDKError GetMeetingInfo(MeetingInfo &info) override;
    KRCSDKError ExtendMeeting() override;
    IMeetingListHelper *GetMeetingListHelper() override;
    IThirdPartyMeetingHelper *GetThirdPartyMeetingHelper() override;
    IMeetingReminderHelper *GetMeetingReminderHelper() override;
    IWaitingRoomHelper *GetWaitingRoomHelper() override;
    IMeetingAudioHelper *GetMeetingAudioHelper() override;
    IMeetingVideoHelper *GetMeetingVideoHelper() override;
    IMeetingShareHelper *GetMeetingShareHelper() override;
    IRecordingHelper *GetRecordingHelper() override;
    IMeetingViewLayoutHelper *GetMeetingViewLayoutHelper() override;
    ICameraControlHelper *GetCameraControlHelper() override;
    IClosedCaptionHelper *GetClosedCaptionHelper() override;
    IMeetingControlHelper *GetMeetingControlHelper() override;
    IParticipantHelper *GetParticipantHelper() override;
    IBreakoutRoomHelper *GetBreakoutRoomHelper() override;
    IMeetingReactionEmojiHelper *GetMeetingReactionEmojiHelper() override;
    IMeetingChatHelper *GetMeetingChatHelper() override;
    INDIHelper *GetNDIHelper() override;
    IMeetingWebinarHelper *GetMeetingWebinarHelper() override;
    IVirtualBackgroundHelper *GetVirtualBackgroundHelper() override;
    IMeetingPollingHelper *GetMeetingPollingHelper() override;
    IMeetingQAHelper *GetMeetingQAHelper() override;
    IWebinarBreakoutRoomHelper *GetWebinarBreakoutRoomHelper() override;
    ICloudWhiteboardHelper *GetCloudWhiteboardHelper() override;
    ISmartTagHelper *GetSmartTagHelper() override;

    // KRC::IKRCMeetingHelperSink: the room's meeting events, forwarded to the application's sinks.
    void OnStartPmiResult(const KRC::KRCStartPMIRes &res) override;
    void OnStartPMINotification(const KRC::KRCStartPMINot &notification) override;
    void OnStartMeetingResult(const KRC::KRCStartMeetingRes &res) override;
    void OnMeetingErrorNotification(const KRC::KRCConnectMeetingErrorNot &notification) override;
    void OnMeetingEndedNotification(const KRC::KRCMeetingEndInfoNot &notification) override;
    void OnUpdateCallStatus(KRC::KRCMeetingStatus status) override;
    void OnStartMeetingWithHostKeyNotification(int result) override;
    void OnExitMeetingNotification(const KRC::KRCMTExitMeetingNot &notification) override;
    void OnConfReadyNotification(const KRC::KRCMeetingInitInfos &snapshot) override;
    void OnExtendMeeting(const KRC::KRCExtendMeetingInfo &info) override;
    void OnExtendMeetingResult(const KRC::KRCExtendMeetingResult &result) override;
    void OnIncomingCallNotification(const KRC::KRCIncomingCall &call) override;
    void OnAnswerIncomingCallResponse(const KRC::KRCIncomingCallRes &res) override;
    void OnTreatedIncomingCallNotification(const KRC::KRCTreatedIncomingCallNot &notification) override;
    void OnUpdateDataCenterRegionNotification(const KRC::KRCDataCenterRegionMessageNot &notification) override;
    void OnUpdateE2ESecurityCode(const KRC::KRCE2ESecurityCode &code) override;
    void OnBandwidthLimitNotification(const KRC::KRCBandwidthLimitNot &notification) override;
    // Meeting-info changes reach the sinks through "kvoMeetingInfo".
    void OnUpdateMeetingInfoNotification(const KRC::KRCUpdatedMeetingInfoNot &) override {}
    void OnE2eeMeetingStatusNotification(const KRC::KRCE2eeMeetingStatusNot &notification) override;
    void OnMeshInfoNotification(const KRC::KRCMeshInfoNot &notification) override;
    // KRC::IKRCMeetingReminderHelperSink
    void OnMeetingNeedsPasswordNotification(const KRC::KRCMTMeetingNeedsPasswordNot &notification) override;
    void OnJBHWaitingHostNotification(const KRC::KRCMTJBHWaitingHostNot &notification) override;
    void OnMeetingNeedConfirmNotification(const KRC::KRCMTMeetingNeedConfirmNot &notification) override;
    void OnConfDeviceLockStatusNotification(const KRC::KRCMTConfDeviceLockStatusNot &notification) override;
    // KRC::IKRCInviteHelperSink
    void OnSendMeetingInviteEmailNotification(int result) override;

    // Observer of "kvoMeetingStatus" and "kvoMeetingInfo" on the room's notification centre.
    void OnNotificationReceived(KRC::KRCNotification *notification);

private:
    // The sink list: no null entry, no pointer twice, in registration order.
    void AddSink(IMeetingServiceSink *sink);
    void RemoveSink(IMeetingServiceSink *sink);
    std::vector<IMeetingServiceSink *>::iterator FindSink(IMeetingServiceSink *sink);
    template <typename Fn> void CallSinks(Fn &&fn);
    // The application's form of a room invitation; registers the caller's and callee's ids in m_idMap.
    MeetingInvitationInfo ConvertInvitation(const KRC::KRCIncomingCall &call);

    // Creates the helper of a slot on first use; the slot keeps it for the life of the service.
    template <typename H> H *Helper(std::shared_ptr<H> &slot);
    // Calls `call` on every existing helper that the clean-ups visit, in their order; logs each empty slot.
    template <typename Call> void VisitCleanupSlots(const char *method, const char *callText, Call &&call);

    std::vector<IMeetingServiceSink *> m_sinks; // not owned
    // The 24 helper slots, in member order; empty until first requested, never emptied.
    std::shared_ptr<CMeetingAudioHelper> m_pAudioHelper;
    std::shared_ptr<CMeetingVideoHelper> m_pVideoHelper;
    std::shared_ptr<CMeetingShareHelper> m_pShareHelper;
    std::shared_ptr<CMeetingListHelper> m_pMeetingListHelper;
    std::shared_ptr<CMeetingReminderHelper> m_pMeetingReminderHelper;
    std::shared_ptr<CThirdPartyMeetingHelper> m_pThirdPartyMeetingHelper;
    std::shared_ptr<CWaitingRoomHelper> m_pWaitingRoomHelper;
    std::shared_ptr<CMeetingViewLayoutHelper> m_pMeetingViewLayoutHelper;
    std::shared_ptr<CCameraControlHelper> m_pCameraControlHelper;
    std::shared_ptr<CClosedCaptionHelper> m_pClosedCaptionHelper;
    std::shared_ptr<CMeetingControlHelper> m_pMeetingControlHelper;
    std::shared_ptr<CParticipantHelper> m_pParticipantHelper;
    std::shared_ptr<CRecordingHelper> m_pRecordingHelper;
    std::shared_ptr<CBreakoutRoomHelper> m_pBreakoutRoomHelper;
    std::shared_ptr<CMeetingPollingHelper> m_pMeetingPollingHelper;
    std::shared_ptr<CMeetingReactionEmojiHelper> m_pMeetingReactionEmojiHelper;
    std::shared_ptr<CMeetingChatHelper> m_pMeetingChatHelper;
    std::shared_ptr<CNDIHelper> m_pNDIHelper;
    std::shared_ptr<CMeetingWebinarHelper> m_pWebinarHelper;
    std::shared_ptr<CVirtualBackgroundHelper> m_pVirtualBackgroundHelper;
    std::shared_ptr<CMeetingQAHelper> m_pMeetingQAHelper;
    std::shared_ptr<CCloudWhiteboardHelper> m_pCloudWhiteboardHelper;
    std::shared_ptr<CSmartTagHelper> m_pSmartTagHelper;
    std::shared_ptr<CWebinarBreakoutRoomHelper> m_pWebinarBreakoutRoomHelper;
    KRCSDKExternalIDMap m_idMap;
    // True while the room offers to extend the meeting.
    bool m_isExtendMeetingPending = false;
    // The room's core helpers, looked up afresh on each call (nothing cached); each user locks the reference for
    // its call. Empty while the room has none.
    std::weak_ptr<KRC::IKRCBreakoutRoomHelper> GetKRCBreakoutRoomHelper() const;
    std::weak_ptr<KRC::IKRCContactHelper> GetKRCContactHelper() const;
    std::weak_ptr<KRC::IKRCInviteHelper> GetKRCInviteHelper() const;
    std::weak_ptr<KRC::IKRCMeetingHelper> GetKRCMeetingHelper() const;
    std::weak_ptr<KRC::IKRCMeetingReminderHelper> GetKRCMeetingReminderHelper() const;
    std::weak_ptr<KRC::IKRCPhoneCallService> GetKRCPhoneCallService() const;
};

} // namespace KRCSDK
