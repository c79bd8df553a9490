#pragma once
// The professional-AV service of one room (outputs, cameras): created by its owner through the helper base with the
// room ID, initialised once, cleaned when the room's meeting or room data goes.

#include "IProAVService.h"
#include "KRCSDKHelperBase.h"

namespace KRCSDK {

class CProAVService : public IProAVService, public KRCSDKHelperBase<CProAVService> {
public:
    CProAVService(Private key, const Pmx::CStringT<char> &roomID) : KRCSDKHelperBase(key, roomID) {}
    ~CProAVService() override = default;

    void Initialize() override { m_className = "CProAVService"; }
    void CleanupPreMeetingData() override {}
    void CleanupMeetingData() override {}
};

} // namespace KRCSDK
