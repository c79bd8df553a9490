#pragma once
// Audio requests of a meeting: the room's own audio, a participant's or everybody's, mute on entry,
// the audio trouble-shooting log, attendees unmuting themselves, the answer to the host's request to
// unmute, the join and leave chime, and far-end audio control (asking for, taking and giving up the
// control of a remote participant's microphone and speaker, then selecting devices, setting volumes
// and muting). Each returns true when its one meeting request was handed to the room session.

#include <pmx/CStringT.h>

#include "Request/KRCRequest.h"

namespace KRC {

// A far-end audio control operation; its value selects the wire control type (see the table of
// MakeFarEndAudioControlReq). A value above the last leaves the wire type unset.
enum KRCFarEndAudioControlRequestType : int {
    KRCFarEndAudioControlRequestTypeRequest = 0,
    KRCFarEndAudioControlRequestTypeGiveUp = 1,
    KRCFarEndAudioControlRequestTypeBeginControl = 2,
    KRCFarEndAudioControlRequestTypeEndControl = 3,
    KRCFarEndAudioControlRequestTypeSelectMic = 4,
    KRCFarEndAudioControlRequestTypeSelectSpeaker = 5,
    KRCFarEndAudioControlRequestTypeAdjustMicVolume = 6,
    KRCFarEndAudioControlRequestTypeAdjustSpeakerVolume = 7,
    KRCFarEndAudioControlRequestTypeMuteMic = 8,
    KRCFarEndAudioControlRequestTypeApprove = 9,
    KRCFarEndAudioControlRequestTypeDecline = 10,
};

class KRCRequestAudio : public KRCRequest {
public:
    using KRCRequest::KRCRequest;
    using Text = Pmx::CStringT<char>;
    ~KRCRequestAudio() override = default;

    // Flags: any value but 0 means yes.
    bool UpdateMyAudio(int mute);
    bool MuteUserAudio(int userID, int mute);
    bool MuteAllAudios(int mute);
    bool MuteOnEntry(int mute);
    bool EnableMeetingAudioTroubleShooting(int enable);
    bool AllowAttendeesUnmuteThemselves(int allow);
    bool AnswerHostRequestUnmuteAudio(int accept);
    bool AllowPlayJoinAndLeaveSound(int allow);

    // Far-end audio control. A user id below 1, an empty device id or a volume outside 0-255 is
    // refused ("invalid param!") before anything is built. Device ids are logged by length only.
    bool RequestFarEndAudioControl(int farEndUserID);
    bool GiveUpFarEndAudioControl(int farEndUserID);
    bool BeginControlFarEndAudio(int farEndUserID);
    bool EndControlFarEndAudio(int farEndUserID);
    bool SelectFarEndAudioMicrophone(int farEndUserID, const Text &deviceID);
    bool SelectFarEndAudioSpeaker(int farEndUserID, const Text &deviceID);
    bool AdjustFarEndAudioMicrophoneVolume(int farEndUserID, const Text &deviceID, int volume);
    bool AdjustFarEndAudioSpeakerVolume(int farEndUserID, const Text &deviceID, int volume);
    bool MuteFarEndAudioMicrophone(int farEndUserID, int mute);
    bool ApproveFarEndAudioControlRequest(int requesterUserID);
    bool DeclineFarEndAudioControlRequest(int requesterUserID);

    // The one builder of the far-end requests: each input is written only when given. No log line.
    bool MakeFarEndAudioControlReq(KRCFarEndAudioControlRequestType type, const int *userID, const Text *deviceID,
                                   const int *volume, const int *mute);

private:
    // Logs "invalid param!" and answers false when the check failed.
    bool ParamValid(bool valid, const char *method) const;
    bool UserOnly(KRCFarEndAudioControlRequestType type, const char *method, const char *label, int userID);
    bool UserAndDevice(KRCFarEndAudioControlRequestType type, const char *method, const char *what, int userID,
                       const Text &deviceID);
    bool UserDeviceVolume(KRCFarEndAudioControlRequestType type, const char *method, const char *what, int userID,
                          const Text &deviceID, int volume);
};

} // namespace KRC
