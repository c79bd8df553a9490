#pragma once
// The public helper for the video of the room in its meeting: the application registers its sink here and starts or
// stops the room's own video, a participant's video, pins and spotlights. User ids are the room's in-meeting ids.

#include <string>
#include <vector>

#include "KRCSDKError.h"

namespace KRCSDK {

struct VideoStatus;
struct SpotlightStatus;

// Every callback has an empty default, so an application overrides only what it needs.
class IMeetingVideoHelperSink {
public:
    virtual ~IMeetingVideoHelperSink() = default;
    virtual void OnUpdateMyVideoNotification(const VideoStatus &) {}
    virtual void OnSpotlightStatusNotification(const SpotlightStatus &) {}
};

class IMeetingVideoHelper {
public:
    virtual ~IMeetingVideoHelper() = default;
    // A null sink is ignored, a registered one is not added twice; the sink is not owned. Both return 0.
    virtual KRCSDKError RegisterSink(IMeetingVideoHelperSink *sink) = 0;
    virtual KRCSDKError DeregisterSink(IMeetingVideoHelperSink *sink) = 0;
    // stop: true stops the room's own video, false starts it.
    virtual KRCSDKError UpdateMyVideo(bool stop) = 0;
    // mute: true stops the participant's video, false asks it to start.
    virtual KRCSDKError MuteUserVideo(int userID, bool mute) = 0;
    virtual KRCSDKError PinUserOnScreen(int userID, int screenIndex) = 0;
    virtual KRCSDKError AddPinUserOnScreen(int userID, int screenIndex) = 0;
    virtual KRCSDKError UnpinUserFromScreen(int userID, int screenIndex) = 0;
    virtual KRCSDKError RemoveAllPinUsers() = 0;
    virtual KRCSDKError SpotlightUser(int userID) = 0;
    virtual KRCSDKError AddSpotlightUser(int userID) = 0;
    virtual KRCSDKError CancelSpotlightUser(int userID) = 0;
    virtual KRCSDKError RemoveAllSpotlightUsers() = 0;
};

} // namespace KRCSDK
