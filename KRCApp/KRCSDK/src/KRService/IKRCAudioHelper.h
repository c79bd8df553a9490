#pragma once
// The meeting's audio operations as the public layer calls them. Each request answers 1 when it was
// handed to the room session, 0 otherwise; the queries answer 1 or 0.

#include <memory>

#include <pmx/CStringT.h>

#include "KRService/IKRCAudioHelperSink.h"
#include "KRService/IKRCRoomService.h"

namespace KRC {

class IKRCAudioHelper : public IKRCRoomService {
public:
    virtual void AddSink(std::weak_ptr<IKRCAudioHelperSink> sink) = 0;
    virtual int UpdateMyAudio(int mute) = 0;
    virtual int MuteUserAudio(int userId, int mute) = 0;
    virtual int MuteAllAudios(int mute) = 0;
    virtual int MuteOnEntry(int enable) = 0;
    virtual int EnableMeetingAudioTroubleShooting(int enable) = 0;
    virtual int AllowAttendeesUnmuteThemselves(int allow) = 0;
    virtual int AnswerHostRequestUnmuteAudio(int accept) = 0;
    virtual int AllowPlayJoinAndLeaveSound(int allow) = 0;
    // Far-end audio control. Begin first adds the user's empty device record to the meeting context,
    // end first deletes it, whatever the request then does.
    virtual int RequestFarEndAudioControl(int farEndUserID) = 0;
    virtual int GiveUpFarEndAudioControl(int farEndUserID) = 0;
    virtual int BeginControlFarEndAudio(int farEndUserID) = 0;
    virtual int EndControlFarEndAudio(int farEndUserID) = 0;
    virtual int SelectFarEndAudioMicrophone(int farEndUserID, const Pmx::CStringT<char> &deviceID) = 0;
    virtual int SelectFarEndAudioSpeaker(int farEndUserID, const Pmx::CStringT<char> &deviceID) = 0;
    virtual int AdjustFarEndAudioMicrophoneVolume(int farEndUserID, const Pmx::CStringT<char> &deviceID,
                                                  int volume) = 0;
    virtual int AdjustFarEndAudioSpeakerVolume(int farEndUserID, const Pmx::CStringT<char> &deviceID, int volume) = 0;
    virtual int MuteFarEndAudioMicrophone(int farEndUserID, int mute) = 0;
    virtual int ApproveFarEndAudioControlRequest(int farEndUserID) = 0;
    virtual int DeclineFarEndAudioControlRequest(int farEndUserID) = 0;
    // The room has joined the meeting audio, its microphone is allowed and not disabled.
    virtual int CanUpdateMyAudioStatus() = 0;
    // The participant is in the current list (backstage excepted), is neither a further video stream
    // nor the room itself, has joined audio, and is not in the green room unless the room is in the
    // webinar backstage.
    virtual int CanMuteUser(int userId) = 0;
    // The room last said that the join and leave chime may be switched.
    virtual int SupportPlayJoinAndLeaveSound() = 0;
};

} // namespace KRC
