#pragma once
// The public helper for the audio of the room in its meeting: the application registers its sink here,
// mutes or unmutes the room itself, one participant or everybody, sets mute on entry, answers the
// host's request to unmute, lets attendees unmute themselves, switches the join and leave chime and the
// audio trouble-shooting, and controls the audio devices of a far-end participant (far-end audio
// control: ask for control, begin and end controlling the devices, select them, set their volume, mute
// the microphone, give control back, and answer other participants' requests for the room's audio).

#include <string>
#include <vector>

#include "DataUtil/AudioTroubleShootingStatus.h"
#include "DataUtil/MeetingFeatureStatusRecords.h"
#include "KRCSDKError.h"

namespace KRCSDK {

struct AudioStatus;

// Every callback has an empty default, so an application overrides only what it needs.
class IMeetingAudioHelperSink {
public:
    virtual ~IMeetingAudioHelperSink() = default;
    virtual void OnUpdateMyAudioStatus(const AudioStatus &) {}
    virtual void OnMuteUserAudioNotification(int /*userID*/, const AudioStatus &) {}
    virtual void OnMuteOnEntryNotification(bool /*isMute*/) {}
    // requestType: 0 a plain request, 1 for a spotlight, 2 for view-only talk; isShow false: withdrawn.
    virtual void OnAudioRequestUnmuteByhostNotification(bool /*isShow*/, int /*requestType*/) {}
    virtual void OnAllowAttendeesUnmuteThemselvesNotification(bool /*canAttendeesUnmuteThemselves*/) {}
    virtual void OnAllowPlayJoinAndLeaveSoundNotification(bool /*allow*/) {}
    virtual void OnUpdateAudioTroubleShootingStatus(const AudioTroubleShootingStatus &) {}
    // Far-end audio control.
    virtual void OnFEACApproveNotification(int /*farEndUserID*/, const std::string & /*farEndUserName*/) {}
    virtual void OnFEACDeclineNotification(int /*farEndUserID*/, const std::string & /*farEndUserName*/) {}
    virtual void OnFEACTakeOverNotification(int /*farEndUserID*/, const std::string & /*farEndUserName*/,
                                            int /*farEndAudioControllingUserID*/,
                                            const std::string & /*farEndAudioControllingUserName*/) {}
    virtual void OnFEACMicListChangedNotification(int /*farEndUserID*/,
                                                  const std::vector<FarEndAudioDeviceInfo> & /*microphones*/) {}
    virtual void OnFEACSpeakerListChangedNotification(int /*farEndUserID*/,
                                                      const std::vector<FarEndAudioDeviceInfo> & /*speakers*/) {}
    virtual void OnFEACMuteStateChangedNotification(int /*farEndUserID*/, bool /*muteState*/) {}
    virtual void OnFEACUnmuteDisabledByHostNotification(int /*farEndUserID*/) {}
    virtual void OnFEACRequestNotification(int /*farEndUserID*/, const std::string & /*farEndUserName*/) {}
    virtual void OnFEACGiveUpNotification(int /*farEndUserID*/, const std::string & /*farEndUserName*/) {}
    virtual void OnFEACApproveControlRequestNotification(int /*farEndUserID*/) {}
    virtual void OnFEACDeclineControlRequestNotification(int /*farEndUserID*/) {}
};

class IMeetingAudioHelper {
public:
    virtual ~IMeetingAudioHelper() = default;
    // A null sink is ignored, a registered one is not added twice; the sink is not owned. Both return 0.
    virtual KRCSDKError RegisterSink(IMeetingAudioHelperSink *sink) = 0;
    virtual KRCSDKError DeregisterSink(IMeetingAudioHelperSink *sink) = 0;
    // mute: true mutes the room's own audio, false unmutes it.
    virtual KRCSDKError UpdateMyAudioStatus(bool mute) = 0;
    virtual KRCSDKError MuteUserAudio(int userID, bool mute) = 0;
    virtual KRCSDKError MuteAllAudios(bool mute) = 0;
    virtual KRCSDKError MuteOnEntry(bool mute) = 0;
    virtual KRCSDKError AnswerUnmuteAudioByHostRequest(bool accepted) = 0;
    virtual KRCSDKError AllowAttendeesUnmuteThemselves(bool allow) = 0;
    virtual KRCSDKError EnablePlayJoinOrLeaveChime(bool enable) = 0;
    virtual KRCSDKError IsMeetingAudioTroubleShootingAvailable(bool &isAvailable) = 0;
    virtual KRCSDKError EnableMeetingAudioTroubleShooting(bool enable) = 0;
    // Far-end audio control.
    virtual KRCSDKError RequestFarEndAudioControl(int farEndUserID) = 0;
    virtual KRCSDKError GiveUpFarEndAudioControl(int farEndUserID) = 0;
    virtual KRCSDKError BeginControlFarEndAudio(int farEndUserID) = 0;
    virtual KRCSDKError EndControlFarEndAudio(int farEndUserID) = 0;
    virtual KRCSDKError SelectFarEndAudioMicrophone(int farEndUserID, const std::string &deviceID) = 0;
    virtual KRCSDKError SelectFarEndAudioSpeaker(int farEndUserID, const std::string &deviceID) = 0;
    virtual KRCSDKError AdjustFarEndAudioSelectedMicrophoneVolume(int farEndUserID, int volume) = 0;
    virtual KRCSDKError AdjustFarEndAudioSelectedSpeakerVolume(int farEndUserID, int volume) = 0;
    virtual KRCSDKError MuteFarEndAudioMicrophone(int farEndUserID, bool mute) = 0;
    virtual KRCSDKError ApproveFarEndAudioControlRequest(int requesterUserID) = 0;
    virtual KRCSDKError DeclineFarEndAudioControlRequest(int requesterUserID) = 0;
    // The room's record of the participant's devices (farEndUserID 0 when it holds none).
    virtual KRCSDKError GetFarEndAudioControllingUserDeviceInfo(FarEndAudioControllingUserDeviceInfo &info,
                                                                int farEndUserID) = 0;
    virtual KRCSDKError GetAllFarEndAudioControllingUserDeviceInfo(
        std::vector<FarEndAudioControllingUserDeviceInfo> &infos) = 0;
};

} // namespace KRCSDK
