#pragma once
// What the common service asks of the application (the SDK root implements it): the stored end
// points and key values, and the device's locale and identity.

#include <pmx/CStringT.h>

#include "Common/KRCRoomPasscodeLockInfo.h"
#include "WebService/KRNewDeviceInfoRequest_s.h"

namespace KRC {

class IKRCCommonServiceSink {
public:
    virtual ~IKRCCommonServiceSink() = default;
    virtual bool OnLoadEndPointsFromDBForKPController(const Pmx::CStringT<char> &key,
                                                      Pmx::CStringT<char> &endPoints) = 0;
    virtual bool OnStoreEndPointsToDBForKPController(const Pmx::CStringT<char> &key,
                                                     const Pmx::CStringT<char> &endPoints) = 0;
    virtual bool OnQueryWithKeyFromDBForKPController(const Pmx::CStringT<char> &key, Pmx::CStringT<char> &value) = 0;
    virtual bool OnSetKeyValueToDBForKPController(const Pmx::CStringT<char> &key, const Pmx::CStringT<char> &value) = 0;
    virtual int OnGetDeviceLocale() = 0;
    virtual void OnKRGetNewDeviceInfo(TX_webservice::KRNewDeviceInfoRequest_s &request) = 0;
    // Writes true when the device is a vendor's device that keeps its own passcode.
    virtual void GetVendorDeviceInfo(bool &) {}
    // The passcode lock-out was reset (a new passcode, or a clean-up).
    virtual void OnRoomPasscodeLockInfoChanged(const KRCRoomPasscodeLockInfo &) {}
};

} // namespace KRC
