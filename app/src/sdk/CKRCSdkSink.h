#pragma once
// The program's root sink: answers the SDK's device and application questions. Every identity query
// answers the machine's unique id.

#include <string>

#include "IKRCSDKSink.h"
#include "sdk/IKRCSdkSinkDelegate.h"

class CKRCSdkSink : public KRCSDK::IKRCSDKSinkForVelmora {
public:
    CKRCSdkSink();
    ~CKRCSdkSink() override;

    std::string OnGetDeviceID() override { return m_deviceId; }
    std::string OnGetDeviceName() override { return m_deviceId; }
    std::string OnGetOSName() override { return m_deviceId; }
    std::string OnGetOSVersion() override { return m_deviceId; }
    std::string OnGetDeviceIP() override { return m_deviceId; }
    std::string OnGetDeviceModel() override { return m_deviceId; }
    std::string OnGetAppID() override { return m_deviceId; }
    std::string OnGetAppVersion() override { return m_deviceId; }
    // The program's log directory (created when missing), in the user's state directory.
    std::string OnGetLogDirPath() override;
    void OnGetDeviceCapability(KRCSDK::DeviceCapability &) override {}
    int OnPromptToInputUserNamePasswordForProxyServer(const std::string &, unsigned, const std::string &) override {
        return 1;
    }
    void OAuth_OnListKaloRoomsDone(unsigned, const std::vector<KRCSDK::OpenAPIRoomInfo> &) override {}
    // The stored rooms' tidings go to the facade, which the window tells the operator from.
    void OnStoredRoomsHeld() override { tell(IKRCSdkSinkDelegate::StoredRooms::Held); }
    void OnStoredRoomsSetAside() override { tell(IKRCSdkSinkDelegate::StoredRooms::SetAside); }
    void OnStoredRoomsRead() override { tell(IKRCSdkSinkDelegate::StoredRooms::Read); }

    virtual void SetSinkDelegate(IKRCSdkSinkDelegate *delegate) { m_delegate = delegate; }

private:
    void tell(IKRCSdkSinkDelegate::StoredRooms news) {
        if (m_delegate) m_delegate->onStoredRooms(news);
    }
    std::string m_deviceId;
    IKRCSdkSinkDelegate *m_delegate = nullptr;
};
