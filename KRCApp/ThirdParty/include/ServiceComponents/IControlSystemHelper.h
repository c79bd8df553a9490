#pragma once
// The public control-system helper of one room: whether the room has a control-system device list, its devices and
// scenes, and the commands that connect or control a device, run a scene and open or close the room's control panel.
// The room's new device and scene lists reach the registered sinks.

#include <string>
#include <vector>

#include "DataUtil/ControlSystemRecords.h"
#include "KRCSDKError.h"

namespace KRCSDK {

class IControlSystemHelperSink {
public:
    virtual ~IControlSystemHelperSink() = default;
    virtual void OnKRCSEnabledNotification(bool enabled) = 0;
    // actionType: 0 the initial list, 1 added devices, 2 updated devices; the list is the one the room sent.
    virtual void OnKRCSDeviceListNotification(int actionType, const ControlSystemDeviceList &list) = 0;
    virtual void OnKRCSSceneListNotification(const std::vector<ControlSystemSceneInfo> &scenes) = 0;
};

class IControlSystemHelper {
public:
    virtual ~IControlSystemHelper() = default;
    virtual KRCSDKError RegisterSink(IControlSystemHelperSink *sink) = 0;
    virtual KRCSDKError DeregisterSink(IControlSystemHelperSink *sink) = 0;
    virtual KRCSDKError IsKRCSEnabled(bool &enabled) = 0;
    virtual KRCSDKError OpenRoomControls(bool open) = 0;
    virtual KRCSDKError GetKRCSDeviceList(ControlSystemDeviceList &list) = 0;
    virtual KRCSDKError ConnectKRCSDevice(const std::string &deviceID) = 0;
    virtual KRCSDKError ControlKRCSDevice(const std::string &deviceID, const std::string &methodID,
                                          const std::string &paramID, const std::string &value) = 0;
    // Appends the room's scenes to the caller's vector.
    virtual KRCSDKError GetKRCSSceneList(std::vector<ControlSystemSceneInfo> &scenes) = 0;
    virtual KRCSDKError ExecuteKRCSScene(const std::string &sceneID) = 0;
};

} // namespace KRCSDK
