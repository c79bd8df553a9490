#pragma once
// The control-system helper of one room: created by its owner through the helper base with the room ID, initialised
// once, cleaned when the room's meeting or room data goes.

#include "KRCSDKHelperBase.h"
#include "ServiceComponents/IControlSystemHelper.h"

namespace KRCSDK {

class CControlSystemHelper : public IControlSystemHelper, public KRCSDKHelperBase<CControlSystemHelper> {
public:
    CControlSystemHelper(Private key, const Pmx::CStringT<char> &roomID) : KRCSDKHelperBase(key, roomID) {}
    ~CControlSystemHelper() override = default;

    void Initialize() override { m_className = "CControlSystemHelper"; }
    void CleanupPreMeetingData() override {}
    void CleanupMeetingData() override {}
};

} // namespace KRCSDK
