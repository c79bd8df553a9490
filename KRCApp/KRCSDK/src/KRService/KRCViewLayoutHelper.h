#pragma once
// The room's core helper for the view layout of its meeting: sends the layout requests, keeps what the room reports
// about its screens and layouts in the meeting context and tells its sinks, and answers whether a layout operation
// is possible now. Registered in the room session as "KRCViewLayout".

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Common/EnableCreate.h"
#include "KRService/IKRCViewLayoutHelper.h"
#include "Request/KRCRequestViewLayout.h"

namespace KRC {

class KRCKaloRoomsService;
class KRCMessage;
class KRCNotification;
class KRCPreMeetingContext;
class KRCMeetingContext;

inline constexpr const char *kViewLayoutHelperName = "KRCViewLayout";

class KRCViewLayoutHelper : public IKRCViewLayoutHelper, public EnableCreate<KRCViewLayoutHelper> {
public:
    KRCViewLayoutHelper(EnableCreate<KRCViewLayoutHelper>::Private, KRCKaloRoomsService *roomsService);
    ~KRCViewLayoutHelper() override;
    KRCViewLayoutHelper(const KRCViewLayoutHelper &) = delete;
    KRCViewLayoutHelper &operator=(const KRCViewLayoutHelper &) = delete;

    void AddSink(std::weak_ptr<IKRCViewLayoutHelperSink> sink) override;
    bool TurnVideoPage(int forward, KRCPageVideoType type) override { return m_request.TurnVideoPage(forward, type); }
    bool UpdateVideoLayoutStyle(KRCVideoLayoutStyle style) override { return m_request.UpdateVideoLayoutStyle(style); }
    bool SelectGalleryGrid(unsigned row, unsigned column) override { return m_request.SelectGalleryGrid(row, column); }
    bool SwitchToFloatingShareForSingleScreen(int floatingShare) override {
        return m_request.SwitchToFloatingShareForSingleScreen(floatingShare);
    }
    bool ControlVideoPosition(KRCVideoThumbPosition position, KRCVideoThumbSize size) override {
        return m_request.ControlVideoPosition(position, size);
    }
    bool EnableShowUpTo49PerPageInGallery(int enable) override {
        return m_request.EnableShowUpTo49PerPageInGallery(enable);
    }
    bool SelectVideoOrder(KRCVideoOrderType order) override { return m_request.SelectVideoOrder(order); }
    bool SetDynamicLayoutOption(KRCDynamicLayoutType type) override { return m_request.SetDynamicLayoutOption(type); }
    bool SetConfidenceMonitorLayout(KRCConfidenceMonitorLayout layout) override {
        return m_request.SetConfidenceMonitorLayout(layout);
    }
    bool EnableAutoSwitchSpeaker(int enable) override { return m_request.EnableAutoSwitchSpeaker(enable); }
    bool ChangeAttendeeView(KRCAttendeeViewLayout layout) override { return m_request.ChangeAttendeeView(layout); }
    bool ShowAudioParticipants(int show) override { return m_request.ShowAudioParticipants(show); }
    bool SetScreenLayout(KRCMeetingScreen screen, KRCScreenLayout layout) override {
        return m_request.SetScreenLayout(screen, layout);
    }
    bool SetShareContentOnly(int enable) override { return m_request.SetShareContentOnly(enable); }
    bool ShowScreenIndex(int show) override { return m_request.ShowScreenIndex(show); }
    bool ChangeThumbnailsPosition(KRCThumbnailsPositionType position) override {
        return m_request.ChangeThumbnailsPosition(position);
    }

    bool IsSupportAutoSwitchSpeaker() override;
    bool IsSupportShowUpTo49PerPageInGallery() override;
    bool CanChangeAttendeeViewLayoutType() override;
    bool IsSupportVideoOrder() override;
    bool IsSupportSelectGalleryGrid() override;
    bool HasScreenInWallView() override;
    bool HasScreenInGallery() override;
    bool HasScreenInImmersive() override;
    bool HasScreenInFloatingVideoStrip() override;
    bool HasScreenInDynamicLayout() override;
    bool HasScreenInFloatingShareContent() override;

    // Files a page status by its video type: the gallery's and the dynamic layout's as the video page status, the
    // strip's inside the video thumb info; the live webinar feed's is not kept.
    void UpdateVideoPageStatus(const KRCVideoPageStatus &status);
    void UpdateWallviewStyle(const KRCUpdateWallviewNot &notice);

    void OnParseDone(KRCNotification *notification);
    // The room session's current state stores.
    KRCMeetingContext *GetMeetingContext() const;
    KRCPreMeetingContext *GetPreMeetingContext() const;

private:
    using Handler = void (KRCViewLayoutHelper::*)(const KRCMessage *);
    // A screen of the newer layout model shows one of the layouts.
    bool AnyScreenIn(std::initializer_list<int32_t> layouts);
    // The wall view is on a screen and the layout lets the operator order or arrange it.
    bool WallViewArrangeable();
    template <typename T, typename Store, typename Call>
    void Relay(const KRCMessage *message, const char *handler, const char *callText, Store &&store, Call &&call);

    void HandleVideoThumbInfoRes(const KRCMessage *message);
    void HandleUpdateWallviewStyleNot(const KRCMessage *message);
    void HandlePageUserVideosNot(const KRCMessage *message);
    void HandleShowMoreParticipantsInGalleryNot(const KRCMessage *message);
    void HandleVideoOrderNot(const KRCMessage *message);
    void HandleMeetingDynamicLayoutOptionNot(const KRCMessage *message);
    void HandleMeetingConfidenceMonitorNot(const KRCMessage *message);
    void HandleShowAudioParticipantsNot(const KRCMessage *message);
    void HandleAutoSwitchSpeakerNot(const KRCMessage *message);
    void HandleChangeAttendeeViewNot(const KRCMessage *message);
    void HandleGalleryGridSelectionNot(const KRCMessage *message);
    void HandleScreenLayoutControlNOT(const KRCMessage *message);
    void HandleThumbnailsPositionNot(const KRCMessage *message);

    std::map<std::string, Handler> m_handlers;
    KRCRequestViewLayout m_request;
    std::vector<std::weak_ptr<IKRCViewLayoutHelperSink>> m_sinks;
    KRCKaloRoomsService *m_pKaloRoomsService = nullptr; // not owned
};

} // namespace KRC
