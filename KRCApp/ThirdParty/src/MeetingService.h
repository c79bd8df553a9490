#pragma once
// The meeting service of one room: created by its owner through the helper base with the room ID, initialised
// once, cleaned when the room's meeting or room data goes.

#include <vector>

#include "IMeetingService.h"
#include "KRCSDKExternalIDMap.h"
#include "KRCSDKHelperBase.h"
#include "KRService/IKRCMeetingHelperSink.h"
#include "KRService/IKRCMeetingReminderHelperSink.h"
#include "Utils.h"

namespace KRCSDK {

class CMeetingService : public IMeetingService,
                        public KRC::IKRCMeetingHelperSink,
                        public KRC::IKRCMeetingReminderHelperSink,
                        public KRCSDKHelperBase<CMeetingService> {
public:
    CMeetingService(Private key, const Pmx::CStringT<char> &roomID) : KRCSDKHelperBase(key, roomID) {}
    ~CMeetingService() override = default;

    // Names the class and registers with the room's core meeting and meeting-reminder helpers.
    void Initialize() override;
    void CleanupPreMeetingData() override {}
    void CleanupMeetingData() override { m_externalIDs.CleanUp(); }
    // A finished download for this room's meeting helpers.
    void OnDownloadingFinished(const Pmx::CStringT<char> & /*requestID*/, const Pmx::CStringT<char> & /*localFilePath*/,
                               unsigned /*result*/) {}

    // Ids of this scope handed to the application.
    KRCSDKExternalIDMap &GetExternalIDMap() { return m_externalIDs; }

    // IMeetingService
    KRCSDKError RegisterSink(IMeetingServiceSink *sink) override;
    KRCSDKError DeregisterSink(IMeetingServiceSink *sink) override;
    KRCSDKError StartInstantMeeting() override;
    KRCSDKError JoinMeeting(const std::string &meetingNumber, bool autoStartShare) override;
    KRCSDKError JoinMeetingWithURL(const std::string &url, bool autoStartShare) override;
    KRCSDKError JoinMeetingWithContactID(const std::string &contactId, bool autoStartShare) override;
    KRCSDKError ExitMeeting(ExitMeetingCmd cmd) override;
    KRCSDKError SendMeetingPassword(const std::string &password) override;
    KRCSDKError CancelEnteringMeetingPassword() override;
    KRCSDKError CancelWaitingForHost() override;
    KRCSDKError GetMeetingStatus(MeetingStatus &status) override;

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
    // KRC::IKRCMeetingReminderHelperSink
    void OnMeetingNeedsPasswordNotification(const KRC::KRCMTMeetingNeedsPasswordNot &notification) override;
    void OnJBHWaitingHostNotification(const KRC::KRCMTJBHWaitingHostNot &notification) override;

private:
    template <typename Fn> void CallSinks(Fn &&fn);

    std::vector<IMeetingServiceSink *> m_sinks; // not owned
    KRCSDKExternalIDMap m_externalIDs{&Utils::EncodeExternalID};
};

} // namespace KRCSDK
