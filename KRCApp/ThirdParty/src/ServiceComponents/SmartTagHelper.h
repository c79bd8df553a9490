#pragma once
// The room's public helper for the smart tags of the room's meeting, created by the meeting service's registry with the
// room id and initialised once. It keeps the application's sinks; its clean-ups have nothing of its own to drop.

#include <vector>

#include "KRCSDKHelperBase.h"
#include "ServiceComponents/ISmartTagHelper.h"

namespace KRCSDK {

class CSmartTagHelper : public ISmartTagHelper, public KRCSDKHelperBase<CSmartTagHelper> {
public:
    CSmartTagHelper(Private key, const Pmx::CStringT<char> &roomID) : KRCSDKHelperBase(key, roomID) {}
    ~CSmartTagHelper() override = default;

    void Initialize() override;
    void CleanupPreMeetingData() override;
    void CleanupMeetingData() override;

    KRCSDKError RegisterSink(ISmartTagHelperSink *sink) override;
    KRCSDKError DeregisterSink(ISmartTagHelperSink *sink) override;

private:
    std::vector<ISmartTagHelperSink *> m_sinks; // not owned
};

} // namespace KRCSDK
