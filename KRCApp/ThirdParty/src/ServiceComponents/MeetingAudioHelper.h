#pragma once
// The room's public helper for the audio of the room in its meeting, created by the meeting service's registry with the
// room id and initialised once. Every operation checks the room's state before it hands the request to the core audio
// helper; the room's audio notices reach the application's sinks from the meeting context's change notifications and
// from the core helper. Far-end audio control also remembers the other participants' pending requests for the room's
// audio and ends the room's control of participants when they, or the room, can no longer take part in it.

#include "Internal/CoreCommand.h"

#include <memory>
#include <unordered_set>
#include <vector>

#include "KRCSDKHelperBase.h"
#include "KRService/IKRCAudioHelper.h"
#include "ServiceComponents/IMeetingAudioHelper.h"
#include "ServiceComponents/SinkList.h"

namespace KRC {
class KRCNotification;
} // namespace KRC

namespace KRCSDK {

class CMeetingAudioHelper : public IMeetingAudioHelper,
                            public KRC::IKRCAudioHelperSink,
                            public KRCSDKHelperBase<CMeetingAudioHelper> {
public:
    CMeetingAudioHelper(Private key, const Pmx::CStringT<char> &roomID) : KRCSDKHelperBase(key, roomID) {}
    ~CMeetingAudioHelper() override = default;

    void Initialize() override;
    // Ends the room's control of every far-end participant and forgets the pending requests.
    void CleanupMeetingData() override;

    KRCSDKError RegisterSink(IMeetingAudioHelperSink *sink) override;
    KRCSDKError DeregisterSink(IMeetingAudioHelperSink *sink) override;
    KRCSDKError UpdateMyAudioStatus(bool mute) override;
    KRCSDKError MuteUserAudio(int userID, bool mute) override;
    KRCSDKError MuteAllAudios(bool mute) override;
    KRCSDKError MuteOnEntry(bool mute) override;
    KRCSDKError AnswerUnmuteAudioByHostRequest(bool accepted) override;
    KRCSDKError AllowAttendeesUnmuteThemselves(bool allow) override;
    KRCSDKError EnablePlayJoinOrLeaveChime(bool enable) override;
    KRCSDKError IsMeetingAudioTroubleShootingAvailable(bool &isAvailable) override;
    KRCSDKError EnableMeetingAudioTroubleShooting(bool enable) override;

    KRCSDKError RequestFarEndAudioControl(int farEndUserID) override;
    KRCSDKError GiveUpFarEndAudioControl(int farEndUserID) override;
    KRCSDKError BeginControlFarEndAudio(int farEndUserID) override;
    KRCSDKError EndControlFarEndAudio(int farEndUserID) override;
    KRCSDKError SelectFarEndAudioMicrophone(int farEndUserID, const std::string &deviceID) override;
    KRCSDKError SelectFarEndAudioSpeaker(int farEndUserID, const std::string &deviceID) override;
    KRCSDKError AdjustFarEndAudioSelectedMicrophoneVolume(int farEndUserID, int volume) override;
    KRCSDKError AdjustFarEndAudioSelectedSpeakerVolume(int farEndUserID, int volume) override;
    KRCSDKError MuteFarEndAudioMicrophone(int farEndUserID, bool mute) override;
    KRCSDKError ApproveFarEndAudioControlRequest(int requesterUserID) override;
    KRCSDKError DeclineFarEndAudioControlRequest(int requesterUserID) override;
    KRCSDKError GetFarEndAudioControllingUserDeviceInfo(FarEndAudioControllingUserDeviceInfo &info,
                                                        int farEndUserID) override;
    KRCSDKError GetAllFarEndAudioControllingUserDeviceInfo(std::vector<FarEndAudioControllingUserDeviceInfo> &infos) override;

    // KRC::IKRCAudioHelperSink (the other audio notices arrive as the meeting context's change notifications)
    void OnMuteUserAudioNotification(const KRC::KRCMTMeetingMuteUserAudioNot &note) override;
    void OnAudioRequestUnmuteByhostNotification(const KRC::KRCAudioRequestUnmuteByhostNot &noti) override;
    void OnFEACApproveNotification(int farEndUserID, const Pmx::CStringT<char> &farEndUserName) override;
    void OnFEACDeclineNotification(int farEndUserID, const Pmx::CStringT<char> &farEndUserName) override;
    void OnFEACTakeOverNotification(int farEndUserID, const Pmx::CStringT<char> &farEndUserName,
                                    int farEndAudioControllingUserID,
                                    const Pmx::CStringT<char> &farEndAudioControllingUserName) override;
    void OnFEACMicListChangedNotification(int farEndUserID,
                                          const std::vector<KRC::KRCFarEndAudioDeviceInfo> &microphones) override;
    void OnFEACSpeakerListChangedNotification(int farEndUserID,
                                              const std::vector<KRC::KRCFarEndAudioDeviceInfo> &speakers) override;
    void OnFEACMuteStateChangedNotification(int farEndUserID, int muteState) override;
    void OnFEACUnmuteDisabledByHostNotification(int farEndUserID) override;
    void OnFEACRequestNotification(int farEndUserID, const Pmx::CStringT<char> &farEndUserName) override;
    void OnFEACGiveUpNotification(int farEndUserID, const Pmx::CStringT<char> &farEndUserName) override;
    void OnFEACApproveControlRequestNotification(int farEndUserID) override;
    void OnFEACDeclineControlRequestNotification(int farEndUserID) override;

    void OnNotificationReceived(KRC::KRCNotification *notification);
    // After a change of the current or the master conference's participant list.
    void OnPListChangedReceived(KRC::KRCNotification *notification);
    void CleanUpFEACData();

private:
    std::shared_ptr<KRC::IKRCAudioHelper> GetKRCAudioHelper() const;
    void AddSink(IMeetingAudioHelperSink *sink);
    void RemoveSink(IMeetingAudioHelperSink *sink);
    std::vector<IMeetingAudioHelperSink *>::iterator FindSink(IMeetingAudioHelperSink *sink);
    // Approve and decline: the pending request is taken out once the checks pass.
    KRCSDKError AnswerFarEndRequest(const char *operation, int requesterUserID, bool approve);
    KRCSDKError SelectFarEndDevice(const char *operation, int farEndUserID, const std::string &deviceID,
                                   bool microphone);
    KRCSDKError AdjustFarEndVolume(const char *operation, int farEndUserID, int volume, bool microphone);
    template <typename Fn> void ForEachSink(Fn &&fn) const { CallEachSink(m_sinks, fn); }

    // The room's other core helpers, looked up afresh on each call and held only for it; null while the room has
    // none.
    std::shared_ptr<KRC::IKRCParticipantHelper> GetKRCParticipantHelper() const;
    std::shared_ptr<KRC::IKRCWebinarBOHelper> GetKRCWebinarBOHelper() const;
    std::shared_ptr<KRC::IKRCWebinarHelper> GetKRCWebinarHelper() const;

    std::vector<IMeetingAudioHelperSink *> m_sinks;      // not owned
    std::unordered_set<int32_t> m_pendingFarEndRequests; // requesters' user ids shifted right by 10
};

} // namespace KRCSDK
