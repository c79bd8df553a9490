#pragma once
// The room's public helper for the webinar of the room's meeting, created by the meeting service's registry with the
// room id and initialised once. It keeps the application's sinks; its clean-ups have nothing of its own to drop.

#include <vector>

#include "KRCSDKHelperBase.h"
#include "ServiceComponents/IMeetingWebinarHelper.h"

namespace KRCSDK {

class CMeetingWebinarHelper : public IMeetingWebinarHelper, public KRCSDKHelperBase<CMeetingWebinarHelper> {
public:
    CMeetingWebinarHelper(Private key, const Pmx::CStringT<char> &roomID) : KRCSDKHelperBase(key, roomID) {}
    ~CMeetingWebinarHelper() override = default;

    void Initialize() override;
    void CleanupPreMeetingData() override;
    void CleanupMeetingData() override;

    KRCSDKError RegisterSink(IMeetingWebinarHelperSink *sink) override;
    KRCSDKError DeregisterSink(IMeetingWebinarHelperSink *sink) override;

private:
    std::vector<IMeetingWebinarHelperSink *> m_sinks; // not owned
};

} // namespace KRCSDK
