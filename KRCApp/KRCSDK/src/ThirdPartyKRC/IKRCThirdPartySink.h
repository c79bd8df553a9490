#pragma once
// The public layer's answers to the controller service: the controller's identity (asked when
// the device information is built), where the application keeps its content, and the outcome of
// a pairing or an unpairing the operator did not ask for. Called on the SDK thread.

#include <pmx/CStringT.h>

#include "ThirdPartyKRC/KRCThirdPartyRoomUnpairedReason.h"

namespace KRC {

class IKRCThirdPartySink {
public:
    virtual ~IKRCThirdPartySink() = default;
    virtual Pmx::CStringT<char> OnGetDeviceManufacturer() = 0;
    virtual Pmx::CStringT<char> OnGetDeviceModel() = 0;
    virtual Pmx::CStringT<char> OnGetDeviceSerialNumber() = 0;
    virtual Pmx::CStringT<char> OnGetDeviceMacAddress() = 0;
    virtual Pmx::CStringT<char> OnGetDeviceIP() = 0;
    virtual Pmx::CStringT<char> OnGetFirmwareVersion() = 0;
    virtual Pmx::CStringT<char> OnGetAppName() = 0;
    virtual Pmx::CStringT<char> OnGetAppVersion() = 0;
    virtual Pmx::CStringT<char> OnGetAppDeveloper() = 0;
    virtual Pmx::CStringT<char> OnGetAppContact() = 0;
    virtual Pmx::CStringT<char> OnGetAppContentDirPath() = 0;
    // result: the web's code, or -1 / -2 / -3 / a connect failure in two's complement.
    virtual void OnPairRoomResult(const Pmx::CStringT<char> &roomID, unsigned int result) = 0;
    virtual void OnRoomUnpairedReason(const Pmx::CStringT<char> &roomID, KRCThirdPartyRoomUnpairedReason reason) = 0;
};

} // namespace KRC
