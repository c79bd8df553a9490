#pragma once
// The room's public helper for the meeting-wide controls of the room's meeting, created by the meeting service's
// registry with the room id and initialised once. It keeps the application's sinks; its clean-ups have nothing of its
// own to drop.

#include <vector>

#include "KRCSDKHelperBase.h"
#include "ServiceComponents/IMeetingControlHelper.h"

namespace KRCSDK {

class CMeetingControlHelper : public IMeetingControlHelper, public KRCSDKHelperBase<CMeetingControlHelper> {
public:
    CMeetingControlHelper(Private key, const Pmx::CStringT<char> &roomID) : KRCSDKHelperBase(key, roomID) {}
    ~CMeetingControlHelper() override = default;

    void Initialize() override;
    void CleanupPreMeetingData() override;
    void CleanupMeetingData() override;

    KRCSDKError RegisterSink(IMeetingControlHelperSink *sink) override;
    KRCSDKError DeregisterSink(IMeetingControlHelperSink *sink) override;

private:
    std::vector<IMeetingControlHelperSink *> m_sinks; // not owned
};

} // namespace KRCSDK
