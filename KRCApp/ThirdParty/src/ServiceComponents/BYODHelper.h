#pragma once
// The bring-your-own-device helper of one room: created by its owner through the helper base with the room ID,
// initialised once, cleaned when the room's meeting or room data goes.

#include "KRCSDKHelperBase.h"
#include "ServiceComponents/IBYODHelper.h"

namespace KRCSDK {

class CBYODHelper : public IBYODHelper, public KRCSDKHelperBase<CBYODHelper> {
public:
    CBYODHelper(Private key, const Pmx::CStringT<char> &roomID) : KRCSDKHelperBase(key, roomID) {}
    ~CBYODHelper() override = default;

    void Initialize() override { m_className = "CBYODHelper"; }
    void CleanupPreMeetingData() override {}
    void CleanupMeetingData() override {}
};

} // namespace KRCSDK
