#pragma once
// The room's public helper for the sharing in the room's meeting, created by the meeting service's registry with the
// room id and initialised once. It keeps the application's sinks; its clean-ups have nothing of its own to drop.

#include <vector>

#include "KRCSDKHelperBase.h"
#include "ServiceComponents/IMeetingShareHelper.h"

namespace KRCSDK {

class CMeetingShareHelper : public IMeetingShareHelper, public KRCSDKHelperBase<CMeetingShareHelper> {
public:
    CMeetingShareHelper(Private key, const Pmx::CStringT<char> &roomID) : KRCSDKHelperBase(key, roomID) {}
    ~CMeetingShareHelper() override = default;

    void Initialize() override;
    void CleanupPreMeetingData() override;
    void CleanupMeetingData() override;

    KRCSDKError RegisterSink(IMeetingShareHelperSink *sink) override;
    KRCSDKError DeregisterSink(IMeetingShareHelperSink *sink) override;
    KRCSDKError ShareBlackMagic(bool isStart, bool isViewLocally) override;
    KRCSDKError ShareCamera(bool isStart, const std::string &deviceId) override;
    KRCSDKError StopSharing() override;

private:
    std::vector<IMeetingShareHelperSink *> m_sinks; // not owned
};

} // namespace KRCSDK
