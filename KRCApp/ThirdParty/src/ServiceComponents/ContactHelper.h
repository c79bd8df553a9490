#pragma once
// The contact helper of one room, reached through its pre-meeting service: created by its owner through the helper base
// with the room ID, initialised once, cleaned when the room's meeting or room data goes.

#include "KRCSDKHelperBase.h"
#include "ServiceComponents/IContactHelper.h"

namespace KRCSDK {

class CContactHelper : public IContactHelper, public KRCSDKHelperBase<CContactHelper> {
public:
    CContactHelper(Private key, const Pmx::CStringT<char> &roomID) : KRCSDKHelperBase(key, roomID) {}
    ~CContactHelper() override = default;

    void Initialize() override { m_className = "CContactHelper"; }
    void CleanupPreMeetingData() override {}
    void CleanupMeetingData() override {}
};

} // namespace KRCSDK
