#pragma once
// The room's public helper for the recording of the room's meeting, created by the meeting service's registry with the
// room id and initialised once. It keeps the application's sinks; its clean-ups have nothing of its own to drop.

#include <vector>

#include "KRCSDKHelperBase.h"
#include "ServiceComponents/IRecordingHelper.h"

namespace KRCSDK {

class CRecordingHelper : public IRecordingHelper, public KRCSDKHelperBase<CRecordingHelper> {
public:
    CRecordingHelper(Private key, const Pmx::CStringT<char> &roomID) : KRCSDKHelperBase(key, roomID) {}
    ~CRecordingHelper() override = default;

    void Initialize() override;
    void CleanupPreMeetingData() override;
    void CleanupMeetingData() override;

    KRCSDKError RegisterSink(IRecordingHelperSink *sink) override;
    KRCSDKError DeregisterSink(IRecordingHelperSink *sink) override;

private:
    std::vector<IRecordingHelperSink *> m_sinks; // not owned
};

} // namespace KRCSDK
