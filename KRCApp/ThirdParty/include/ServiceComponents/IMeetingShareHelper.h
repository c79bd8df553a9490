#pragma once
// The public helper for the sharing in the room's meeting: the application registers its sink here and starts or stops
// sharing the room's capture device or one of its cameras.

#include <string>
#include <vector>

#include "KRCSDKError.h"

namespace KRCSDK {

struct ShareSource;
struct DocsShareSettingsInfo;
struct MeetingShareSetting;
struct SharingStatus;
struct AirplayBlackMagicStatus;
struct CameraSharingStatus;
struct SlideControlInfo;

// Every callback has an empty default, so an application overrides only what it needs.
class IMeetingShareHelperSink {
public:
    virtual ~IMeetingShareHelperSink() = default;
    // The meeting's complete share sources, then those of the room's whiteboard device, in the room's order.
    virtual void OnMeetingShareSettingNotification(const MeetingShareSetting &) {}
    virtual void OnSharingStatusNotification(const SharingStatus &) {}
    virtual void OnAirPlayBlackMagicStatusNotification(const AirplayBlackMagicStatus &) {}
    virtual void OnCameraSharingStatusNotification(const CameraSharingStatus &) {}
    virtual void OnSharingSourceNotification(const std::vector<ShareSource> &, const std::vector<ShareSource> &) {}
    // isAllow, isOn, and why it is not available: -1 unknown, 0 available, 1 to 5 (HDMI60FPSShareDisableReason).
    virtual void OnHDMI60FPSShareInfoNotification(bool, bool, int) {}
    virtual void OnHDMIShareAudioPlaybackNotification(bool) {}
    virtual void OnWhiteboardShareStatusNotification(bool) {}
    virtual void OnLocalViewOfTripleScreenNotification(bool) {}
    virtual void OnSlideControlNotification(const std::vector<SlideControlInfo> &) {}
    virtual void OnDocsShareSettingsNotification(const DocsShareSettingsInfo &) {}
};

class IMeetingShareHelper {
public:
    virtual ~IMeetingShareHelper() = default;
    // A null sink is ignored, a registered one is not added twice; the sink is not owned. Both return 0.
    virtual KRCSDKError RegisterSink(IMeetingShareHelperSink *sink) = 0;
    virtual KRCSDKError DeregisterSink(IMeetingShareHelperSink *sink) = 0;
    // The room's capture device: start (true) or stop sharing it, with or without a local view.
    virtual KRCSDKError ShareBlackMagic(bool isStart, bool isViewLocally) = 0;
    // deviceId: the id of one of the room's cameras.
    virtual KRCSDKError ShareCamera(bool isStart, const std::string &deviceId) = 0;
    // Stops the meeting's share; while the room receives a share, stops the room whiteboard device's share.
    virtual KRCSDKError StopSharing() = 0;
    virtual KRCSDKError StopKRWSharing() = 0;
};

} // namespace KRCSDK
