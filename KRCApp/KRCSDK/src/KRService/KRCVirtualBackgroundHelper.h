#pragma once
// The room's core helper for its virtual background: sends the virtual-background requests, keeps the room's list,
// options, selection, green-screen, immersive and detection states in the pre-meeting context (so they outlast a
// meeting) and tells its sinks. Registered in the room session as "KRCVirtualBackground"; no state of its own.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Common/EnableCreate.h"
#include "KRService/IKRCVirtualBackgroundHelper.h"
#include "Request/KRCRequestVirtualBackground.h"

namespace KRC {

inline constexpr const char *kVirtualBackgroundHelperName = "KRCVirtualBackground";

class KRCKaloRoomsService;
class KRCMessage;
class KRCNotification;
class KRCMeetingContext;
class KRCPreMeetingContext;

class KRCVirtualBackgroundHelper : public IKRCVirtualBackgroundHelper, public EnableCreate<KRCVirtualBackgroundHelper> {
public:
    KRCVirtualBackgroundHelper(EnableCreate<KRCVirtualBackgroundHelper>::Private, KRCKaloRoomsService *roomsService);
    ~KRCVirtualBackgroundHelper() override;
    KRCVirtualBackgroundHelper(const KRCVirtualBackgroundHelper &) = delete;
    KRCVirtualBackgroundHelper &operator=(const KRCVirtualBackgroundHelper &) = delete;

    // IKRCVirtualBackgroundHelper
    void AddSink(std::weak_ptr<IKRCVirtualBackgroundHelperSink> sink) override;
    int ListVirtualBackgrounds() override;
    int SelectPreviewVirtualBackground(const Pmx::CStringT<char> &imageId) override;
    int RedetectPreviewVirtualBackground() override;
    int EnablePreviewGreenScreen(int enable) override;
    int SelectVirtualBackground(const Pmx::CStringT<char> &imageId) override;
    int RedetectVirtualBackground(const Pmx::CStringT<char> &imageId) override;
    int NotifyVirtualBackgroundViewOpened() override;
    int EnableGreenScreen(int enable) override;
    int ConfirmLoadingVirtualBackground(int useVideo) override;
    int ConfirmLoadingVirtualBackgroundCanNotUseVideo() override;
    int IsVirtualBackgroundFeatureOn() override;

    void OnParseDone(KRCNotification *notification);
    // The room session's current state stores.
    KRCMeetingContext *GetMeetingContext() const;
    KRCPreMeetingContext *GetPreMeetingContext() const;
    // A list notice without a list clears the stored list (the feature counts as off) and still tells the sinks.
    void HandleVBListNot(const KRCMessage *message);
    void HandleVBUpdateNot(const KRCMessage *message);
    void HandleVBLoadingNeedConfirmNot(const KRCMessage *message);
    void HandleVirtualBackgroundUpdateNot(const KRCMessage *message);

private:
    using Handler = void (KRCVirtualBackgroundHelper::*)(const KRCMessage *);
    // Stores the parts an update carries; the detection state always.
    void UpdateVirtualBackground(const KRCVBUpdateNot &update);
    void TellStatus(const KRCMessage *message, const char *handler, const char *callText);

    std::map<std::string, Handler> m_handlers;
    KRCRequestVirtualBackground m_request;
    std::vector<std::weak_ptr<IKRCVirtualBackgroundHelperSink>> m_sinks;
    KRCKaloRoomsService *m_pKaloRoomsService = nullptr; // not owned
};

} // namespace KRC
