#pragma once
// The room's public helper for its virtual backgrounds, created by the meeting service's registry with the room id
// and initialised once. The room's background state lives in its pre-meeting context: the helper checks calls
// against it and relays its changes to the application's sinks; it keeps only the ids of the image downloads it
// started.

#include "Internal/CoreCommand.h"

#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "KRCSDKHelperBase.h"
#include "KRService/IKRCVirtualBackgroundHelperSink.h"
#include "ServiceComponents/IVirtualBackgroundHelper.h"
#include "Util/KRCNotification.h"

namespace KRC {
class IKRCVirtualBackgroundHelper;
} // namespace KRC

namespace KRCSDK {

class CVirtualBackgroundHelper : public IVirtualBackgroundHelper,
                                 public KRC::IKRCVirtualBackgroundHelperSink,
                                 public KRCSDKHelperBase<CVirtualBackgroundHelper> {
public:
    CVirtualBackgroundHelper(Private key, const Pmx::CStringT<char> &roomID) : KRCSDKHelperBase(key, roomID) {}
    ~CVirtualBackgroundHelper() override = default;

    KRCSDKError RegisterSink(IVirtualBackgroundHelperSink *sink) override;
    KRCSDKError DeregisterSink(IVirtualBackgroundHelperSink *sink) override;
    KRCSDKError PreviewVirtualBackground(bool start) override;
    KRCSDKError SelectVirtualBackground(const std::string &backgroundId) override;
    KRCSDKError RedetectVirtualBackground() override;
    KRCSDKError DownloadVirtualBackgroundImage(std::string imgUrl, std::string localFilePath) override;
    KRCSDKError NotifyKRRefreshVirtualBackgroundListInMeeting() override;

    void Initialize() override;

    // True while the core helper exists and the room has sent its background list.
    bool IsFeatureOn();
    // Every download completion of the SDK: only the ids this helper started reach its sinks, once.
    void OnDownloadingFinished(const Pmx::CStringT<char> &requestID, const Pmx::CStringT<char> &localFilePath,
                               unsigned int result);

    // KRC::IKRCVirtualBackgroundHelperSink: the list itself arrives through the pre-meeting context's change.
    void OnUpdateVirtualBackgroundList(const Pmx::OptionalField<KRC::KRCVirtualBackgroundList> &list) override;
    void OnUpdateVirtualBackgroundStatus(const KRC::KRCVBUpdateNot &update) override;

    // The six background changes of the pre-meeting context.
    void OnNotificationReceived(KRC::KRCNotification *notification);

private:
    std::shared_ptr<KRC::IKRCVirtualBackgroundHelper> GetKRCVirtualBackgroundHelper() const;

    // Behind RegisterSink and DeregisterSink.
    void AddSink(IVirtualBackgroundHelperSink *sink);
    void RemoveSink(IVirtualBackgroundHelperSink *sink);
    std::vector<IVirtualBackgroundHelperSink *>::iterator FindSink(IVirtualBackgroundHelperSink *sink);

    std::vector<IVirtualBackgroundHelperSink *> m_sinks; // not owned
    std::unordered_set<std::string> m_pendingDownloads;
    // The room's core helpers, looked up afresh on each call and held only for it; null while the room has none.
    std::shared_ptr<KRC::IKRCVideoHelper> GetKRCVideoHelper() const;
};

} // namespace KRCSDK
