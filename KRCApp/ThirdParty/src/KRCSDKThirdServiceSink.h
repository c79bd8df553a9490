#pragma once
// The root's sink registered with the controller service: device and application facts from the
// general edition's root sink (empty texts without one), and per-room pairing outcomes and
// unpair reasons passed to the root.

#include <memory>

#include "ThirdPartyKRC/IKRCThirdPartySink.h"

namespace KRCSDK {

class IKRCSDKSink;

class KRCSDKThirdServiceSink : public KRC::IKRCThirdPartySink,
                               public std::enable_shared_from_this<KRCSDKThirdServiceSink> {
public:
    std::weak_ptr<KRC::IKRCThirdPartySink> GetPtr() { return weak_from_this(); }
    void RegisterSDKSink(IKRCSDKSink *sink) { m_pSDKSink = sink; }

    Pmx::CStringT<char> OnGetDeviceManufacturer() override;
    Pmx::CStringT<char> OnGetDeviceModel() override;
    Pmx::CStringT<char> OnGetDeviceSerialNumber() override;
    Pmx::CStringT<char> OnGetDeviceMacAddress() override;
    Pmx::CStringT<char> OnGetDeviceIP() override;
    Pmx::CStringT<char> OnGetFirmwareVersion() override;
    Pmx::CStringT<char> OnGetAppName() override;
    Pmx::CStringT<char> OnGetAppVersion() override;
    Pmx::CStringT<char> OnGetAppDeveloper() override;
    Pmx::CStringT<char> OnGetAppContact() override;
    Pmx::CStringT<char> OnGetAppContentDirPath() override;
    void OnPairRoomResult(const Pmx::CStringT<char> &roomID, unsigned int result) override;
    void OnRoomUnpairedReason(const Pmx::CStringT<char> &roomID, KRC::KRCThirdPartyRoomUnpairedReason reason) override;

private:
    IKRCSDKSink *m_pSDKSink = nullptr;
};

} // namespace KRCSDK
