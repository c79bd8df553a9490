#pragma once
// The meeting service of one room: created by its owner through the helper base with the room ID, initialised
// once, cleaned when the room's meeting or room data goes.

#include "IMeetingService.h"
#include "KRCSDKExternalIDMap.h"
#include "KRCSDKHelperBase.h"
#include "Utils.h"

namespace KRCSDK {

class CMeetingService : public IMeetingService, public KRCSDKHelperBase<CMeetingService> {
public:
    CMeetingService(Private key, const Pmx::CStringT<char> &roomID) : KRCSDKHelperBase(key, roomID) {}
    ~CMeetingService() override = default;

    void Initialize() override { m_className = "CMeetingService"; }
    void CleanupPreMeetingData() override {}
    void CleanupMeetingData() override { m_externalIDs.CleanUp(); }
    // A finished download for this room's meeting helpers.
    void OnDownloadingFinished(const Pmx::CStringT<char> & /*requestID*/, const Pmx::CStringT<char> & /*localFilePath*/,
                               unsigned /*result*/) {}

    // Ids of this scope handed to the application.
    KRCSDKExternalIDMap &GetExternalIDMap() { return m_externalIDs; }

private:
    KRCSDKExternalIDMap m_externalIDs{&Utils::EncodeExternalID};
};

} // namespace KRCSDK
