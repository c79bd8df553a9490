#pragma once
// The room's core helper for the meeting's audio: sends the audio requests, keeps the audio state the
// room reports in the meeting context and the participant list, and tells its sinks. Far-end audio
// control keeps one device record per controlled participant in the meeting context and merges the
// participant's device notices into it. Registered in the room session as "KRCAudio".

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Common/EnableCreate.h"
#include "KRService/IKRCAudioHelper.h"
#include "Request/KRCRequestAudio.h"

namespace KRC {

class KRCKaloRoomsService;
class KRCMessage;
class KRCNotification;
class KRCMeetingContext;
class KRCPreMeetingContext;
struct KRCFarEndAudioControllingUserDeviceInfo;
struct KRCFarEndAudioDeviceInfo;

inline constexpr const char *kAudioHelperName = "KRCAudio";

class KRCAudioHelper : public IKRCAudioHelper, public EnableCreate<KRCAudioHelper> {
public:
    KRCAudioHelper(EnableCreate<KRCAudioHelper>::Private, KRCKaloRoomsService *roomsService);
    ~KRCAudioHelper() override;
    KRCAudioHelper(const KRCAudioHelper &) = delete;
    KRCAudioHelper &operator=(const KRCAudioHelper &) = delete;

    // IKRCAudioHelper
    void AddSink(std::weak_ptr<IKRCAudioHelperSink> sink) override;
    int UpdateMyAudio(int mute) override;
    int MuteUserAudio(int userId, int mute) override;
    int MuteAllAudios(int mute) override;
    int MuteOnEntry(int enable) override;
    int EnableMeetingAudioTroubleShooting(int enable) override;
    int AllowAttendeesUnmuteThemselves(int allow) override;
    int AnswerHostRequestUnmuteAudio(int accept) override;
    int AllowPlayJoinAndLeaveSound(int allow) override;
    int RequestFarEndAudioControl(int farEndUserID) override;
    int GiveUpFarEndAudioControl(int farEndUserID) override;
    int BeginControlFarEndAudio(int farEndUserID) override;
    int EndControlFarEndAudio(int farEndUserID) override;
    int SelectFarEndAudioMicrophone(int farEndUserID, const Pmx::CStringT<char> &deviceID) override;
    int SelectFarEndAudioSpeaker(int farEndUserID, const Pmx::CStringT<char> &deviceID) override;
    int AdjustFarEndAudioMicrophoneVolume(int farEndUserID, const Pmx::CStringT<char> &deviceID, int volume) override;
    int AdjustFarEndAudioSpeakerVolume(int farEndUserID, const Pmx::CStringT<char> &deviceID, int volume) override;
    int MuteFarEndAudioMicrophone(int farEndUserID, int mute) override;
    int ApproveFarEndAudioControlRequest(int farEndUserID) override;
    int DeclineFarEndAudioControlRequest(int farEndUserID) override;
    int CanUpdateMyAudioStatus() override;
    int CanMuteUser(int userId) override;
    int SupportPlayJoinAndLeaveSound() override;

    void OnParseDone(KRCNotification *notification);
    // The room session's current state stores.
    KRCMeetingContext *GetMeetingContext() const;
    KRCPreMeetingContext *GetPreMeetingContext() const;
    void HandleUpdateMyAudioNot(const KRCMessage *message);
    void HandleMuteUserAudioNot(const KRCMessage *message);
    void HandleMuteOnEntryNot(const KRCMessage *message);
    void HandleAudioTroubleShootingNot(const KRCMessage *message);
    void HandleAllowAttendeesUnmuteThemselvesNot(const KRCMessage *message);
    void HandleAudioRequestUnmuteByhostNot(const KRCMessage *message);
    void HandleAllowPlayJoinAndLeaveSoundNot(const KRCMessage *message);
    // A control event reaches the sinks only; a device notice for a user the room does not control is
    // refused ("Not my controlling user's device info!").
    void HandleFarEndAudioControlInfoNot(const KRCMessage *message);
    void HandleFarEndAudioControlDeviceInfoNot(const KRCMessage *message);

private:
    using Handler = void (KRCAudioHelper::*)(const KRCMessage *);
    // The merges of one device notice (N) into the stored record of its user; each ends with one sink call.
    void UpdateFEACFirstDevice(const KRCFarEndAudioControlDeviceInfo &notice, bool microphone, bool listNotice);
    void UpdateFEACMuteState(const KRCFarEndAudioControlDeviceInfo &notice);
    void UpdateFEACCurrentDevice(const KRCFarEndAudioControlDeviceInfo &notice, bool microphone);
    // The device becomes the record's selected microphone (or speaker), stored at once.
    void StoreFEACSelection(KRCFarEndAudioControllingUserDeviceInfo &record, const KRCFarEndAudioDeviceInfo &device,
                            bool microphone);
    // Stores the record's microphone (or speaker) list and tells the sinks the list; `update` names the update
    // in the expired-sink line.
    void StoreFEACList(KRCFarEndAudioControllingUserDeviceInfo &record, int farEndUserID, bool microphone,
                       const char *update);

    std::map<std::string, Handler> m_handlers;
    KRCRequestAudio m_request;
    std::vector<std::weak_ptr<IKRCAudioHelperSink>> m_sinks;
    KRCKaloRoomsService *m_pKaloRoomsService = nullptr; // not owned
};

} // namespace KRC
