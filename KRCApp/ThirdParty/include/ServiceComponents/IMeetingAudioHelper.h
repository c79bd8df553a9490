#pragma once
// The public helper for the audio of the room in its meeting: the application registers its sink here, mutes or unmutes
// the room itself, one participant or everybody, and lets attendees unmute themselves or not.

#include <string>
#include <vector>

#include "KRCSDKError.h"

namespace KRCSDK {

struct AudioStatus;

// Every callback has an empty default, so an application overrides only what it needs.
class IMeetingAudioHelperSink {
public:
    virtual ~IMeetingAudioHelperSink() = default;
    virtual void OnUpdateMyAudioStatus(const AudioStatus &) {}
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
    virtual KRCSDKError AllowAttendeesUnmuteThemselves(bool allow) = 0;
};

} // namespace KRCSDK
