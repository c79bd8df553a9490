#pragma once
// The room's public helper for the virtual backgrounds of the room, created by the meeting service's registry with the
// room id and initialised once. It keeps the application's sinks; its clean-ups have nothing of its own to drop.

#include <vector>

#include "KRCSDKHelperBase.h"
#include "ServiceComponents/IVirtualBackgroundHelper.h"

namespace KRCSDK {

class CVirtualBackgroundHelper : public IVirtualBackgroundHelper, public KRCSDKHelperBase<CVirtualBackgroundHelper> {
public:
    CVirtualBackgroundHelper(Private key, const Pmx::CStringT<char> &roomID) : KRCSDKHelperBase(key, roomID) {}
    ~CVirtualBackgroundHelper() override = default;

    void Initialize() override;
    void CleanupPreMeetingData() override;
    void CleanupMeetingData() override;
    // A finished download: this helper acts only on request ids it issued, and it has issued none yet.
    void OnDownloadingFinished(const Pmx::CStringT<char> &requestID, const Pmx::CStringT<char> &localFilePath,
                               unsigned int result);

    KRCSDKError RegisterSink(IVirtualBackgroundHelperSink *sink) override;
    KRCSDKError DeregisterSink(IVirtualBackgroundHelperSink *sink) override;
    KRCSDKError SelectVirtualBackground(const std::string &backgroundId) override;

private:
    std::vector<IVirtualBackgroundHelperSink *> m_sinks; // not owned
};

} // namespace KRCSDK
