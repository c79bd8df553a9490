#pragma once
// The room's public helper for the cloud whiteboards of the room's meeting, created by the meeting service's registry
// with the room id and initialised once. It keeps the application's sinks; its clean-ups have nothing of its own to
// drop.

#include <vector>

#include "KRCSDKHelperBase.h"
#include "ServiceComponents/ICloudWhiteboardHelper.h"

namespace KRCSDK {

class CCloudWhiteboardHelper : public ICloudWhiteboardHelper, public KRCSDKHelperBase<CCloudWhiteboardHelper> {
public:
    CCloudWhiteboardHelper(Private key, const Pmx::CStringT<char> &roomID) : KRCSDKHelperBase(key, roomID) {}
    ~CCloudWhiteboardHelper() override = default;

    void Initialize() override;
    void CleanupPreMeetingData() override;
    void CleanupMeetingData() override;

    KRCSDKError RegisterSink(ICloudWhiteboardHelperSink *sink) override;
    KRCSDKError DeregisterSink(ICloudWhiteboardHelperSink *sink) override;

private:
    std::vector<ICloudWhiteboardHelperSink *> m_sinks; // not owned
};

} // namespace KRCSDK
