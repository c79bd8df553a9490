#pragma once
// The phone-call service of one room: created by its owner through the helper base with the room ID, initialised
// once, cleaned when the room's meeting or room data goes.

#include "IPhoneCallService.h"
#include "KRCSDKExternalIDMap.h"
#include "KRCSDKHelperBase.h"
#include "Utils.h"

namespace KRCSDK {

class CPhoneCallService : public IPhoneCallService, public KRCSDKHelperBase<CPhoneCallService> {
public:
    CPhoneCallService(Private key, const Pmx::CStringT<char> &roomID) : KRCSDKHelperBase(key, roomID) {}
    ~CPhoneCallService() override = default;

    void Initialize() override { m_className = "CPhoneCallService"; }
    void CleanupPreMeetingData() override { m_externalIDs.CleanUp(); }
    void CleanupMeetingData() override {}

    // Ids of this scope handed to the application.
    KRCSDKExternalIDMap &GetExternalIDMap() { return m_externalIDs; }

private:
    KRCSDKExternalIDMap m_externalIDs{&Utils::EncodeExternalID};
};

} // namespace KRCSDK
