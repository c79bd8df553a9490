#pragma once
// What the room tells about the audio of its meeting beyond its own and its participants' audio
// status: the host's request that the room unmute, and far-end audio control (who asks for, takes
// or gives up control of a remote participant's audio, and that participant's devices).

#include <cstdint>
#include <vector>

#include <pmx/CStringT.h>
#include <pmx/OptionalField.h>

#include "Util/KRCIntegrationMeetingRecords.h"
#include "Util/KRCMeetingStateRecords.h"
#include "Util/KRCParticipantRecords.h"

namespace KRC {

// Why the host asks the room to unmute: 0 a plain request, 1 for a spotlight, 2 for view-only talk.
enum KRCHostRequestUnmuteAudioReason : int32_t {
    KRCHostRequestUnmuteAudioReasonUnmute = 0,
    KRCHostRequestUnmuteAudioReasonSpotlight = 1,
    KRCHostRequestUnmuteAudioReasonViewOnlyTalk = 2,
};

// isShow: the host shows the request (false: the host withdraws it).
struct KRCAudioRequestUnmuteByhostNot {
    bool isShow = false;
    KRCHostRequestUnmuteAudioReason reason = KRCHostRequestUnmuteAudioReasonUnmute;
    Pmx::OptionalField<KRCDisclaimerPrivacy> disclaimer;
};

// A far-end audio control event: who is asked or controlled, and who took the control over.
struct KRCFarEndAudioControlInfo {
    KRCFarEndAudioControlNotiType type = KRCFarEndAudioControlNotiTypeNone;
    int32_t farEndUserID = 0;
    Pmx::CStringT<char> farEndUserName;
    int32_t farEndAudioControllingUserID = 0;
    Pmx::CStringT<char> farEndAudioControllingUserName;
};

// The devices of the controlled participant as one notice reports them. List entries carry id and
// name; the current devices carry id, volume and whether the volume can be set.
struct KRCFarEndAudioControlDeviceInfo {
    KRCFarEndAudioControlNotiType type = KRCFarEndAudioControlNotiTypeNone;
    int32_t farEndUserID = 0;
    int32_t muteState = 0;
    std::vector<KRCFarEndAudioDeviceInfo> microphones;
    std::vector<KRCFarEndAudioDeviceInfo> speakers;
    KRCFarEndAudioDeviceInfo currentMicrophone;
    KRCFarEndAudioDeviceInfo currentSpeaker;
};

} // namespace KRC
