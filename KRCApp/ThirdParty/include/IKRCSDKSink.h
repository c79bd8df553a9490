#pragma once
// Root sinks that an application hands the SDK: the application edition's and the general
// edition's. The SDK never owns or deletes them.

#include <string>
#include <vector>

namespace KRCSDK {

struct DeviceCapability {
    bool ultrasoundCapability = false;
    bool hasMicrophone = false;
    int microphoneAccessStatus = 0; // 0 to 3
};

struct OpenAPIRoomInfo {
    std::string roomID;
    std::string roomName;
    std::string location;
};

class IKRCSDKSinkForVelmora {
public:
    virtual ~IKRCSDKSinkForVelmora() = default;
    virtual std::string OnGetDeviceID() = 0;
    virtual std::string OnGetDeviceName() = 0;
    virtual std::string OnGetOSName() = 0;
    virtual std::string OnGetOSVersion() = 0;
    virtual std::string OnGetDeviceIP() = 0;
    virtual std::string OnGetDeviceModel() = 0;
    virtual std::string OnGetAppID() = 0;
    virtual std::string OnGetAppVersion() = 0;
    virtual std::string OnGetLogDirPath() = 0;
    virtual void OnGetDeviceCapability(DeviceCapability &capability) = 0;
    virtual int OnPromptToInputUserNamePasswordForProxyServer(const std::string &host, unsigned port,
                                                              const std::string &text) = 0;
    virtual void OAuth_OnListKaloRoomsDone(unsigned result, const std::vector<OpenAPIRoomInfo> &rooms) = 0;
    // The stored rooms' tidings, told as the general edition's sink hears them (IKRCSDKSink, below) and at the same
    // moments. This edition opens no store of its own: they come once the general edition's RegisterSink of the same
    // process opened it. Nothing to do by default.
    virtual void OnStoredRoomsSetAside() {}
    virtual void OnStoredRoomsRead() {}
    virtual void OnStoredRoomsHeld() {}
};

class IKRCSDKSink {
public:
    virtual ~IKRCSDKSink() = default;
    virtual std::string OnGetDeviceManufacturer() = 0;
    virtual std::string OnGetDeviceModel() = 0;
    virtual std::string OnGetDeviceSerialNumber() = 0;
    virtual std::string OnGetDeviceMacAddress() = 0;
    virtual std::string OnGetDeviceIP() = 0;
    virtual std::string OnGetFirmwareVersion() = 0;
    virtual std::string OnGetAppName() = 0;
    virtual std::string OnGetAppVersion() = 0;
    virtual std::string OnGetAppDeveloper() = 0;
    virtual std::string OnGetAppContact() = 0;
    // Also the log directory.
    virtual std::string OnGetAppContentDirPath() = 0;
    virtual int OnPromptToInputUserNamePasswordForProxyServer(const std::string &host, unsigned port,
                                                              const std::string &text) = 0;
    // Told once, during RegisterSink, when the stored rooms could not be read (a damaged file, or its key no key):
    // the file was kept aside under a dated name, a fresh one started, and every room paired before must be paired
    // again. A store another process holds is not set aside, nor told here. Nothing to do by default.
    virtual void OnStoredRoomsSetAside() {}
    // Told once when the stored rooms, held by another process at RegisterSink (and so not read then), have been read
    // now that it let them go: they are in the room table as after a start (QueryAllKaloRoomsServices lists them).
    // Nothing to do by default.
    virtual void OnStoredRoomsRead() {}
    // Told once, during RegisterSink, when another process holds the stored rooms: none of them is in the room table
    // yet; they come in this run once it lets them go (OnStoredRoomsRead). Nothing to do by default.
    virtual void OnStoredRoomsHeld() {}
};

} // namespace KRCSDK
