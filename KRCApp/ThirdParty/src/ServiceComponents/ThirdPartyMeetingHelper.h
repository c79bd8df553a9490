#pragma once
// The room's public helper for the meetings of other services that the room joins, created by the meeting service's
// registry with the room id and initialised once. It keeps the application's sinks; its clean-ups have nothing of its
// own to drop.

#include <vector>

#include "KRCSDKHelperBase.h"
#include "ServiceComponents/IThirdPartyMeetingHelper.h"

namespace KRCSDK {

class CThirdPartyMeetingHelper : public IThirdPartyMeetingHelper, public KRCSDKHelperBase<CThirdPartyMeetingHelper> {
public:
    CThirdPartyMeetingHelper(Private key, const Pmx::CStringT<char> &roomID) : KRCSDKHelperBase(key, roomID) {}
    ~CThirdPartyMeetingHelper() override = default;

    void Initialize() override;
    void CleanupPreMeetingData() override;
    void CleanupMeetingData() override;

    KRCSDKError RegisterSink(IThirdPartyMeetingHelperSink *sink) override;
    KRCSDKError DeregisterSink(IThirdPartyMeetingHelperSink *sink) override;

private:
    std::vector<IThirdPartyMeetingHelperSink *> m_sinks; // not owned
};

} // namespace KRCSDK
