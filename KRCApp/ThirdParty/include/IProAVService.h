#pragma once
// The public professional-AV service of one room: the overlays on the room's output video, what an output shows while
// nothing is assigned to it, and the room's Dante output and HWIO helpers. The application registers one sink per
// room to hear the room's confirmed values.

#include "DataUtil/RoomStateRecords.h"
#include "KRCSDKError.h"
#include "ServiceComponents/IDanteOutputHelper.h"
#include "ServiceComponents/IHWIOHelper.h"

namespace KRCSDK {

class IProAVServiceSink {
public:
    virtual ~IProAVServiceSink() = default;
    virtual void OnProAVVideoOverlaySettingsNotification(const ProAVVideoOverlaySettings &settings) = 0;
    virtual void OnProAVUnassignedBehaviorNotification(const ProAVUnassignedBehavior &behavior) = 0;
};

class IProAVService {
public:
    virtual ~IProAVService() = default;
    virtual KRCSDKError RegisterSink(IProAVServiceSink *sink) = 0;
    virtual KRCSDKError DeregisterSink(IProAVServiceSink *sink) = 0;
    virtual IDanteOutputHelper *GetDanteOutputHelper() = 0;
    virtual IHWIOHelper *GetHWIOHelper() = 0;
    virtual KRCSDKError GetProAVVideoOverlaySettings(ProAVVideoOverlaySettings &settings) = 0;
    virtual KRCSDKError EnableProAVVideoActiveSpeakerGreenOutline(bool enable) = 0;
    virtual KRCSDKError EnableProAVVideoReactionIcons(bool enable) = 0;
    virtual KRCSDKError EnableProAVVideoRaiseHandIcon(bool enable) = 0;
    virtual KRCSDKError EnableProAVVideoMuteIcon(bool enable) = 0;
    virtual KRCSDKError EnableProAVVideoPollOverlay(bool enable) = 0;
    virtual KRCSDKError EnableProAVVideoNameStrap(bool enable) = 0;
    virtual KRCSDKError SetProAVVideoNameStrapPosition(ProAVVideoNameStrapPosition position) = 0;
    virtual KRCSDKError SetProAVUnassignedBehavior(const ProAVUnassignedBehavior &behavior) = 0;
    virtual KRCSDKError GetProAVUnassignedBehavior(ProAVUnassignedBehavior &behavior) = 0;
};

} // namespace KRCSDK
