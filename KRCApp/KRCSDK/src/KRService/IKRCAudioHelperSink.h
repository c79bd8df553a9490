#pragma once
// What the core audio helper tells its sinks about the meeting's audio; every callback is empty by
// default. The room's own audio, mute on entry, the trouble-shooting status, the attendees' unmute
// permission and the chime setting are already in the meeting context when their callback runs.

#include <vector>

#include <pmx/CStringT.h>

#include "Util/KRCAudioNoticeRecords.h"

namespace KRC {

class IKRCAudioHelperSink {
public:
    virtual ~IKRCAudioHelperSink() = default;
    virtual void OnUpdateMyAudioNotification(const KRCAudioStatus &) {}
    virtual void OnMuteUserAudioNotification(const KRCMTMeetingMuteUserAudioNot &) {}
    virtual void OnMuteOnEntryNotification(int) {}
    virtual void OnUpdateAudioTroubleShootingStatus(const KRCAudioTroubleShootingStatus &) {}
    virtual void OnAllowAttendeesUnmuteThemselvesNotification(int) {}
    virtual void OnAudioRequestUnmuteByhostNotification(const KRCAudioRequestUnmuteByhostNot &) {}
    virtual void OnAllowPlayJoinAndLeaveSoundNotification(int) {}
    // Far-end audio control.
    virtual void OnFEACApproveNotification(int, const Pmx::CStringT<char> &) {}
    virtual void OnFEACDeclineNotification(int, const Pmx::CStringT<char> &) {}
    virtual void OnFEACTakeOverNotification(int, const Pmx::CStringT<char> &, int, const Pmx::CStringT<char> &) {}
    virtual void OnFEACMicListChangedNotification(int, const std::vector<KRCFarEndAudioDeviceInfo> &) {}
    virtual void OnFEACSpeakerListChangedNotification(int, const std::vector<KRCFarEndAudioDeviceInfo> &) {}
    virtual void OnFEACMuteStateChangedNotification(int, int) {}
    virtual void OnFEACUnmuteDisabledByHostNotification(int) {}
    virtual void OnFEACRequestNotification(int, const Pmx::CStringT<char> &) {}
    virtual void OnFEACGiveUpNotification(int, const Pmx::CStringT<char> &) {}
    virtual void OnFEACApproveControlRequestNotification(int) {}
    virtual void OnFEACDeclineControlRequestNotification(int) {}
};

} // namespace KRC
