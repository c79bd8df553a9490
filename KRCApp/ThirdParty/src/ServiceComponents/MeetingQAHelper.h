#pragma once
// The room's public helper for the questions and answers of the room's meeting, created by the meeting service's
// registry with the room id and initialised once. It keeps the application's sinks; its clean-ups have nothing of its
// own to drop.

#include <vector>

#include "KRCSDKHelperBase.h"
#include "ServiceComponents/IMeetingQAHelper.h"

namespace KRCSDK {

class CMeetingQAHelper : public IMeetingQAHelper, public KRCSDKHelperBase<CMeetingQAHelper> {
public:
    CMeetingQAHelper(Private key, const Pmx::CStringT<char> &roomID) : KRCSDKHelperBase(key, roomID) {}
    ~CMeetingQAHelper() override = default;

    void Initialize() override;
    void CleanupPreMeetingData() override;
    void CleanupMeetingData() override;

    KRCSDKError RegisterSink(IMeetingQAHelperSink *sink) override;
    KRCSDKError DeregisterSink(IMeetingQAHelperSink *sink) override;

private:
    std::vector<IMeetingQAHelperSink *> m_sinks; // not owned
};

} // namespace KRCSDK
