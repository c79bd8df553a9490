#pragma once
// The room's public helper for the captions and transcription of the room's meeting, created by the meeting service's
// registry with the room id and initialised once. It keeps the application's sinks; its clean-ups have nothing of its
// own to drop.

#include <vector>

#include "KRCSDKHelperBase.h"
#include "ServiceComponents/IClosedCaptionHelper.h"

namespace KRCSDK {

class CClosedCaptionHelper : public IClosedCaptionHelper, public KRCSDKHelperBase<CClosedCaptionHelper> {
public:
    CClosedCaptionHelper(Private key, const Pmx::CStringT<char> &roomID) : KRCSDKHelperBase(key, roomID) {}
    ~CClosedCaptionHelper() override = default;

    void Initialize() override;
    void CleanupPreMeetingData() override;
    void CleanupMeetingData() override;

    KRCSDKError RegisterSink(IClosedCaptionHelperSink *sink) override;
    KRCSDKError DeregisterSink(IClosedCaptionHelperSink *sink) override;

private:
    std::vector<IClosedCaptionHelperSink *> m_sinks; // not owned
};

} // namespace KRCSDK
