#pragma once
// The public helper for the video of the room in its meeting: the application registers its sink here and starts or
// stops the room's own video, a participant's video, pins and spotlights. User ids are the room's in-meeting ids.

#include <string>
#include <vector>

#include "DataUtil/MeetingRecords.h"
#include "DataUtil/RoomStateRecords.h"
#include "KRCSDKError.h"

namespace KRCSDK {

struct VideoStatus;
struct SpotlightStatus;
struct ScreenStatusForPin;

// What the room's video preview shows.
enum PreviewVideoType : int32_t {
    PreviewVideoTypeCameraSettings = 0,
    PreviewVideoTypeVirtualBackground = 1,
    PreviewVideoTypeMeetingAlert = 2,
};

// The room's video settings stored for one scheduled meeting (a default item when the room's list lacks it).
struct MeetingVideoSettings {
    MyVideoSettings settings;
    MeetingItem meetingItem;
};

// Every callback has an empty default, so an application overrides only what it needs.
class IMeetingVideoHelperSink {
public:
    virtual ~IMeetingVideoHelperSink() = default;
    virtual void OnUpdateMyVideoNotification(const VideoStatus &) {}
    virtual void OnMuteUserVideoNotification(int /*userID*/, const VideoStatus &) {}
    // The host asks this user to start its video.
    virtual void OnVideoRequestUnmuteByhostNotification(int /*userID*/) {}
    // warningType: 1-4 as the room reports them, 0 for none (and for any other value).
    virtual void OnUpdateScreenStatusForPinNotification(const std::vector<ScreenStatusForPin> &, int /*warningType*/) {}
    virtual void OnSpotlightStatusNotification(const SpotlightStatus &) {}
    virtual void OnCanAttendeesStartVideoNotification(bool /*canStart*/) {}
    virtual void OnMyVideoSettingsNotification(const MyVideoSettings &) {}
    virtual void OnMeetingVideoSettingsNotification(const MeetingVideoSettings &) {}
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
    // The answer to the host's request to start the room's video.
    virtual KRCSDKError AnswerHostRequestUnmuteVideo(bool accepted) = 0;
    virtual KRCSDKError AllowAttendeesStartVideo(bool allow) = 0;
    virtual KRCSDKError ShowPinUserInstruction(bool show) = 0;
    // Grants (or takes back) a participant's right to pin several videos.
    virtual KRCSDKError AllowUserMultiPin(int userID, bool allow) = 0;
    virtual KRCSDKError PinUserOnScreen(int userID, int screenIndex) = 0;
    virtual KRCSDKError AddPinUserOnScreen(int userID, int screenIndex) = 0;
    virtual KRCSDKError UnpinUserFromScreen(int userID, int screenIndex) = 0;
    virtual KRCSDKError UnpinUserFromAllScreens(int userID) = 0;
    virtual KRCSDKError RemoveAllPinUsers() = 0;
    virtual KRCSDKError SpotlightUser(int userID) = 0;
    virtual KRCSDKError AddSpotlightUser(int userID) = 0;
    virtual KRCSDKError CancelSpotlightUser(int userID) = 0;
    virtual KRCSDKError RemoveAllSpotlightUsers() = 0;
    // Whether the room can hide its own video from its screens now.
    virtual KRCSDKError IsSupportSetMyVideoHidden(bool &support) = 0;
    virtual KRCSDKError SetMyVideoHidden(bool hidden) = 0;
    // Strengths and values 0-100.
    virtual KRCSDKError SetMyVideoTouchUp(const MyVideoTouchUpSettings &settings) = 0;
    virtual KRCSDKError SetMyVideoLowLight(const MyVideoLowLightSettings &settings) = 0;
    // The settings of one of the room's scheduled meetings; the room answers through the sinks.
    virtual KRCSDKError FetchMyMeetingVideoSettings(const MeetingItem &item) = 0;
    virtual KRCSDKError SetMyMeetingVideoTouchUp(const MeetingItem &item, const MyVideoTouchUpSettings &settings) = 0;
    virtual KRCSDKError SetMyMeetingVideoLowLight(const MeetingItem &item, const MyVideoLowLightSettings &settings) = 0;
    // A meeting alert's preview needs the meeting; the other previews ignore it.
    virtual KRCSDKError ShowVideoPreview(bool show, PreviewVideoType type, const MeetingItem &item) = 0;
};

} // namespace KRCSDK
