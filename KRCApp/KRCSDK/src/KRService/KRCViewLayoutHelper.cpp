/*
 * Takes the room's layout reports from the notification center, files them in the meeting context
 * and passes them to the sinks, and answers layout questions from that context. A notice enters
 * through OnParseDone, which picks a handler by event name; the handler goes through Relay with
 * one callback that stores the payload and one that tells a sink. The questions cache nothing, so
 * an answer can change with the next notice. Where the context holds a per-screen layout status,
 * the HasScreenIn questions judge by that; otherwise most of them fall back to the flags of the
 * video layout status.
 */
#include "KRService/KRCViewLayoutHelper.h"

#include "KRService/KRCKaloRoomsService.h"
#include "KRService/KRCMeetingContext.h"
#include "KRService/KRCParticipantHelper.h"
#include "KRService/KRCParticipantList.h"
#include "KRService/KRCPreMeetingContext.h"
#include "KRService/KRCRoomReportRelay.h"
#include "Parser/KRCRoomMessage.h"
#include "Util/KRCLog.h"
#include "Util/KRCNotificationCenter.h"
#include "Util/KRCSinkList.h"

namespace KRC {

// The handler table is filled before the observer is registered, so a notice that arrives right
// after registration already finds its handler. Each key is the name taken from KRCEventKey, which
// OnParseDone compares with the message's eventName; emplace keeps the first entry if two events
// ever share a name.
KRCViewLayoutHelper::KRCViewLayoutHelper(EnableCreate<KRCViewLayoutHelper>::Private, KRCKaloRoomsService *roomsService)
    : m_pKaloRoomsService(roomsService) {
    m_handlers.emplace(KRCEventKey(KRCMeetingEventVideoThumbInfo).name, &KRCViewLayoutHelper::HandleVideoThumbInfoRes);
    m_handlers.emplace(KRCEventKey(KRCMeetingEventUpdateWallviewStyle).name,
                       &KRCViewLayoutHelper::HandleUpdateWallviewStyleNot);
    m_handlers.emplace(KRCEventKey(KRCMeetingEventPageUserVideos).name, &KRCViewLayoutHelper::HandlePageUserVideosNot);
    m_handlers.emplace(KRCEventKey(KRCMeetingEventShowMoreParticipantsInGallery).name,
                       &KRCViewLayoutHelper::HandleShowMoreParticipantsInGalleryNot);
    m_handlers.emplace(KRCEventKey(KRCMeetingEventVideoOrder).name, &KRCViewLayoutHelper::HandleVideoOrderNot);
    m_handlers.emplace(KRCEventKey(KRCMeetingEventDynamicLayoutOption).name,
                       &KRCViewLayoutHelper::HandleMeetingDynamicLayoutOptionNot);
    m_handlers.emplace(KRCEventKey(KRCMeetingEventConfidenceMonitor).name,
                       &KRCViewLayoutHelper::HandleMeetingConfidenceMonitorNot);
    m_handlers.emplace(KRCEventKey(KRCMeetingEventShowAudioParticipants).name,
                       &KRCViewLayoutHelper::HandleShowAudioParticipantsNot);
    m_handlers.emplace(KRCEventKey(KRCMeetingEventAutoSwitchSpeaker).name,
                       &KRCViewLayoutHelper::HandleAutoSwitchSpeakerNot);
    m_handlers.emplace(KRCEventKey(KRCMeetingEventChangeAttendeeView).name,
                       &KRCViewLayoutHelper::HandleChangeAttendeeViewNot);
    m_handlers.emplace(KRCEventKey(KRCMeetingEventGalleryGridSelection).name,
                       &KRCViewLayoutHelper::HandleGalleryGridSelectionNot);
    m_handlers.emplace(KRCEventKey(KRCMeetingEventScreenLayoutControl).name,
                       &KRCViewLayoutHelper::HandleScreenLayoutControlNOT);
    m_handlers.emplace(KRCEventKey(KRCMeetingEventThumbnailsPosition).name,
                       &KRCViewLayoutHelper::HandleThumbnailsPositionNot);
    KRC_LINE(2) << "[LifeCycle] pKaloRoomsService = " << static_cast<const void *>(roomsService);
    // Without a service the helper still exists but hears no notices, its request object gets no
    // sink here, and the questions answer false because both context getters return null.
    if (!m_pKaloRoomsService) return;
    // The callback captures a raw this, so the registration must not outlive the helper; the
    // destructor removes it under the same this pointer.
    m_pKaloRoomsService->GetNotificationCenter()->AddObserver(KRCChannel::kViewLayout, this,
                                                              [this](KRCNotification *n) { OnParseDone(n); });
    m_request.SetRequestSink(m_pKaloRoomsService);
}

KRCViewLayoutHelper::~KRCViewLayoutHelper() {
    KRC_LINE(2) << "[LifeCycle]";
    // Taken off first, so the notification center no longer holds a callback into an object whose
    // members are about to be destroyed.
    if (m_pKaloRoomsService) m_pKaloRoomsService->GetNotificationCenter()->RemoveObserver(this);
    m_request.SetRequestSink(nullptr);
}

// Sinks are held weakly: adding one does not keep it alive, and its owner must do so for as long
// as it wants calls. The KRC:: qualifier is needed because the member function of the same name
// hides the free one.
void KRCViewLayoutHelper::AddSink(std::weak_ptr<IKRCViewLayoutHelperSink> sink) {
    KRC::AddSink(m_sinks, std::move(sink));
}

// Looked up anew on each call and not owned. Callers must check for null and should not keep the
// pointer beyond the current call.
KRCPreMeetingContext *KRCViewLayoutHelper::GetPreMeetingContext() const {
    return m_pKaloRoomsService ? m_pKaloRoomsService->GetRawPreMeetingContext() : nullptr;
}

KRCMeetingContext *KRCViewLayoutHelper::GetMeetingContext() const {
    return m_pKaloRoomsService ? m_pKaloRoomsService->GetRawMeetingContext() : nullptr;
}

// ---- questions ----------------------------------------------------------------------------------

bool KRCViewLayoutHelper::IsSupportAutoSwitchSpeaker() {
    const KRCMeetingContext *meeting = GetMeetingContext();
    // The answer rests on the field that HandleAutoSwitchSpeakerNot fills, or empties when a
    // notice comes without the value.
    return meeting && meeting->HasAutoSwitchSpeakerEnabled();
}

bool KRCViewLayoutHelper::IsSupportShowUpTo49PerPageInGallery() {
    const KRCMeetingContext *meeting = GetMeetingContext();
    return meeting && meeting->HasShowUpTo49PerPageInGallery();
}

// Needs a reported attendee layout other than None and the own user as host or co-host. A missing
// context, participant helper or list gives false.
bool KRCViewLayoutHelper::CanChangeAttendeeViewLayoutType() {
    const KRCMeetingContext *meeting = GetMeetingContext();
    if (!meeting || meeting->GetAttendeeViewLayout() == KRCAttendeeViewLayoutNone) return false;
    IKRCParticipantHelper *participants = m_pKaloRoomsService ? m_pKaloRoomsService->GetParticipantHelper() : nullptr;
    if (!participants) return false;
    // The list is only lent as a weak pointer; locking it keeps it alive through the role check,
    // and an expired list counts as no permission.
    const std::shared_ptr<IKRCParticipantList> list = participants->GetCurrentConfParticipantList().lock();
    return list && list->AmIHostOrCohost();
}

// One match on one screen is enough. With screens at layouts 4 and 12 and the question {11, 12},
// the first screen matches neither, the second matches 12, and the answer is true. No screens, or
// no layouts asked for, gives false.
bool KRCViewLayoutHelper::AnyScreenIn(std::initializer_list<int32_t> layouts) {
    const KRCMeetingContext *meeting = GetMeetingContext();
    if (!meeting) return false;
    for (const KRCScreenLayoutInfo &screen : meeting->GetScreenLayoutStatus().screenLayoutInfos)
        for (int32_t layout : layouts)
            if (screen.layout == layout) return true;
    return false;
}

// Unlike its siblings this has no fallback: without a per-screen status the answer is false, even
// if the older flags report the wall view.
bool KRCViewLayoutHelper::HasScreenInGallery() {
    const KRCMeetingContext *meeting = GetMeetingContext();
    return meeting && meeting->HasScreenLayoutStatus() && AnyScreenIn({4});
}

bool KRCViewLayoutHelper::HasScreenInWallView() {
    const KRCMeetingContext *meeting = GetMeetingContext();
    if (!meeting) return false;
    // With a per-screen status the wall view means the same as the gallery, layout 4; the older
    // isInWallview flag is then ignored.
    if (meeting->HasScreenLayoutStatus()) return HasScreenInGallery();
    return meeting->GetVideoLayoutStatus().isInWallview != 0;
}

bool KRCViewLayoutHelper::HasScreenInImmersive() {
    const KRCMeetingContext *meeting = GetMeetingContext();
    if (!meeting) return false;
    // The per-screen status wins over the flag. If it lists a single screen at layout 4 while
    // isInImmersive is still 1, the answer is false.
    if (meeting->HasScreenLayoutStatus()) return AnyScreenIn({8});
    return meeting->GetVideoLayoutStatus().isInImmersive != 0;
}

bool KRCViewLayoutHelper::HasScreenInFloatingVideoStrip() {
    const KRCMeetingContext *meeting = GetMeetingContext();
    if (!meeting) return false;
    // Two layout values count as the strip, so a screen at either 11 or 12 is enough.
    if (meeting->HasScreenLayoutStatus()) return AnyScreenIn({11, 12});
    return meeting->GetVideoLayoutStatus().isInFloatingVideoStrip != 0;
}

bool KRCViewLayoutHelper::HasScreenInDynamicLayout() {
    const KRCMeetingContext *meeting = GetMeetingContext();
    if (!meeting) return false;
    if (meeting->HasScreenLayoutStatus()) return AnyScreenIn({10});
    return meeting->GetVideoLayoutStatus().isInDynamicLayout != 0;
}

bool KRCViewLayoutHelper::HasScreenInFloatingShareContent() {
    const KRCMeetingContext *meeting = GetMeetingContext();
    if (!meeting) return false;
    // Floating share content is one flag for the whole screen status, not a layout value of a
    // single screen, so AnyScreenIn is not used here.
    if (meeting->HasScreenLayoutStatus()) return meeting->GetScreenLayoutStatus().isInFloatingShareContent != 0;
    return meeting->GetVideoLayoutStatus().isInFloatingShareContent != 0;
}

// What blocks arranging depends on the layout model: a dynamic layout on some screen with the
// per-screen status, the immersive view with the older flags. Take screens at 4 and 10: the wall
// view is shown, but the dynamic layout makes the answer false unless the room supports gallery
// settings in multi-speaker.
bool KRCViewLayoutHelper::WallViewArrangeable() {
    const KRCMeetingContext *meeting = GetMeetingContext();
    if (!meeting || !HasScreenInWallView()) return false;
    if (meeting->HasScreenLayoutStatus()) {
        const KRCPreMeetingContext *preMeeting = GetPreMeetingContext();
        // A missing pre-meeting context counts as a room without the feature, which leaves the
        // stricter rule in force.
        const bool galleryInDynamic =
            preMeeting && preMeeting->GetFeatureListInfo().supportsGallerySettingsInMultiSpeaker != 0;
        return galleryInDynamic || !HasScreenInDynamicLayout();
    }
    return !HasScreenInImmersive();
}

// The order info must have been reported first. After that the floating strip alone suffices: with
// one screen at 11 the wall view is not arrangeable, yet the answer is true.
bool KRCViewLayoutHelper::IsSupportVideoOrder() {
    const KRCMeetingContext *meeting = GetMeetingContext();
    if (!meeting || !meeting->HasVideoOrderInfo()) return false;
    return WallViewArrangeable() || HasScreenInFloatingVideoStrip();
}

// The strip does not help here, as it does for the video order: a grid can be selected only while
// the wall view itself is arrangeable and the last grid notice had it enabled.
bool KRCViewLayoutHelper::IsSupportSelectGalleryGrid() {
    const KRCMeetingContext *meeting = GetMeetingContext();
    if (!meeting || !meeting->m_GalleryGridSelection.enabled) return false;
    return WallViewArrangeable();
}

// ---- reports of the room ------------------------------------------------------------------------

void KRCViewLayoutHelper::UpdateVideoPageStatus(const KRCVideoPageStatus &status) {
    KRCMeetingContext *meeting = GetMeetingContext();
    if (!meeting) return;
    switch (status.canTurnOnVideo) {
    case KRCPageVideoTypeGalleryView:
    case KRCPageVideoTypeDynamicLayoutView:
        meeting->SetVideoPageStatus(status);
        break;
    case KRCPageVideoTypeFloatingVideoStrip: {
        // The thumb info is copied, changed and stored back, so that its other fields survive a
        // notice that carries only a page status.
        KRCVideoThumbInfo thumb = meeting->GetVideoThumbInfo();
        thumb.videoPageStatus = status;
        meeting->SetVideoThumbInfo(thumb);
        break;
    }
    // Other values leave the context as it was, without a log line or an error.
    default:
        break;
    }
}

void KRCViewLayoutHelper::UpdateWallviewStyle(const KRCUpdateWallviewNot &notice) {
    KRCMeetingContext *meeting = GetMeetingContext();
    if (!meeting) return;
    meeting->SetVideoLayoutStatus(notice.videoLayoutStatus);
    // The thumb info must be stored before the page status. A strip page status is written into
    // the stored thumb info, so the reverse order would overwrite it with whatever the notice's
    // thumb info carries. A part absent from the notice leaves the earlier stored value in place.
    if (notice.videoThumbInfo.has_value()) meeting->SetVideoThumbInfo(notice.videoThumbInfo.value());
    if (notice.videoPageStatus.has_value()) UpdateVideoPageStatus(notice.videoPageStatus.value());
}

// Notifications that carry no room message, and events without an entry in the table, are ignored
// silently.
void KRCViewLayoutHelper::OnParseDone(KRCNotification *notification) {
    const KRCMessage *message = RoomMessageFrom(notification);
    if (!message) return;
    // Looked up with find rather than operator[], which would insert a null member pointer for an
    // unknown event and then call through it.
    const auto it = m_handlers.find(message->eventName);
    if (it == m_handlers.end()) return;
    (this->*(it->second))(message);
}

// Common path of the handlers: T selects the payload type, store writes it to the context and call
// hands it to one sink. The store callback captures by reference, so RelayRoomReport has to use it
// before it returns.
template <typename T, typename Store, typename Call>
void KRCViewLayoutHelper::Relay(const KRCMessage *message, const char *handler, const char *callText, Store &&store,
                                Call &&call) {
    RelayRoomReport<T>(
        m_sinks, this, message, handler, callText,
        [&](const T &payload) {
            // The context is fetched when the payload is there, and store is skipped if there is
            // none; store callbacks can therefore take a valid reference for granted.
            if (KRCMeetingContext *meeting = GetMeetingContext()) store(*meeting, payload);
        },
        call);
}

// Replaces the whole thumb info, including the page status that UpdateVideoPageStatus may have put
// inside it earlier.
void KRCViewLayoutHelper::HandleVideoThumbInfoRes(const KRCMessage *message) {
    Relay<KRCVideoThumbInfo>(
        message, "HandleVideoThumbInfoRes", "OnUpdateVideoThumbInfo(info)",
        [](KRCMeetingContext &m, const KRCVideoThumbInfo &v) { m.SetVideoThumbInfo(v); },
        [](IKRCViewLayoutHelperSink &s, const KRCVideoThumbInfo &v) { s.OnUpdateVideoThumbInfo(v); });
}

// The store callback ignores the context it is given, because UpdateWallviewStyle is also public
// and looks the context up and checks it itself.
void KRCViewLayoutHelper::HandleUpdateWallviewStyleNot(const KRCMessage *message) {
    Relay<KRCUpdateWallviewNot>(
        message, "HandleUpdateWallviewStyleNot", "OnUpdateWallviewStyleNotification(value)",
        [this](KRCMeetingContext &, const KRCUpdateWallviewNot &v) { UpdateWallviewStyle(v); },
        [](IKRCViewLayoutHelperSink &s, const KRCUpdateWallviewNot &v) { s.OnUpdateWallviewStyleNotification(v); });
}

// Sinks get the page status as reported, not the thumb info it may have been merged into.
void KRCViewLayoutHelper::HandlePageUserVideosNot(const KRCMessage *message) {
    Relay<KRCVideoPageStatus>(
        message, "HandlePageUserVideosNot", "OnUpdateVideoPageStatusNotification(videoPageStatus)",
        [this](KRCMeetingContext &, const KRCVideoPageStatus &v) { UpdateVideoPageStatus(v); },
        [](IKRCViewLayoutHelperSink &s, const KRCVideoPageStatus &v) { s.OnUpdateVideoPageStatusNotification(v); });
}

void KRCViewLayoutHelper::HandleShowMoreParticipantsInGalleryNot(const KRCMessage *message) {
    Relay<int>(
        message, "HandleShowMoreParticipantsInGalleryNot", "OnUpdateShowUpTo49PerPageInGallery(show)",
        [](KRCMeetingContext &m, int v) { m.SetShowUpTo49PerPageInGallery(v); },
        [](IKRCViewLayoutHelperSink &s, int v) { s.OnUpdateShowUpTo49PerPageInGallery(v); });
}

// Until such a notice has filled the order info, IsSupportVideoOrder stays false whatever the
// screens show.
void KRCViewLayoutHelper::HandleVideoOrderNot(const KRCMessage *message) {
    Relay<KRCVideoOrderInfo>(
        message, "HandleVideoOrderNot", "OnVideoOrderNotification(info)",
        [](KRCMeetingContext &m, const KRCVideoOrderInfo &v) { m.SetVideoOrderInfo(v); },
        [](IKRCViewLayoutHelperSink &s, const KRCVideoOrderInfo &v) { s.OnVideoOrderNotification(v); });
}

// The empty store callback is deliberate in effect: the option is passed to sinks but not kept, so
// a sink added later cannot find it in the context. HasScreenInDynamicLayout relies on the layout
// status instead.
void KRCViewLayoutHelper::HandleMeetingDynamicLayoutOptionNot(const KRCMessage *message) {
    Relay<KRCDynamicLayoutOption>(
        message, "HandleMeetingDynamicLayoutOptionNot", "OnDynamicLayoutOptionNotification(info)",
        [](KRCMeetingContext &, const KRCDynamicLayoutOption &) {},
        [](IKRCViewLayoutHelperSink &s, const KRCDynamicLayoutOption &v) { s.OnDynamicLayoutOptionNotification(v); });
}

void KRCViewLayoutHelper::HandleMeetingConfidenceMonitorNot(const KRCMessage *message) {
    Relay<KRCConfidenceMonitorInfo>(
        message, "HandleMeetingConfidenceMonitorNot", "OnConfidenceMonitorNotification(info)",
        [](KRCMeetingContext &m, const KRCConfidenceMonitorInfo &v) { m.m_ConfidenceMonitorInfo = v; },
        [](IKRCViewLayoutHelperSink &s, const KRCConfidenceMonitorInfo &v) { s.OnConfidenceMonitorNotification(v); });
}

void KRCViewLayoutHelper::HandleShowAudioParticipantsNot(const KRCMessage *message) {
    Relay<int>(
        message, "HandleShowAudioParticipantsNot",
        "OnUpdateIsAudioParticipantsShowedNotification(isShowAudioParticipants)",
        [](KRCMeetingContext &m, int v) { m.SetAudioParticipantsShowed(v); },
        [](IKRCViewLayoutHelperSink &s, int v) { s.OnUpdateIsAudioParticipantsShowedNotification(v); });
}

void KRCViewLayoutHelper::HandleAutoSwitchSpeakerNot(const KRCMessage *message) {
    Relay<KRCAutoSwitchSpeakerNot>(
        message, "HandleAutoSwitchSpeakerNot", "OnAutoSwitchSpeakerNotification(noti)",
        [](KRCMeetingContext &m, const KRCAutoSwitchSpeakerNot &v) {
            // An absent value clears the stored one, unlike the optional parts of a wall view
            // notice. If 1 was stored and the next notice omits the field, the context ends up
            // with an empty field, not with 1.
            m.SetAutoSwitchSpeakerEnabled(v.autoSwitchSpeaker.has_value()
                                              ? Pmx::OptionalField<int>(v.autoSwitchSpeaker.value())
                                              : Pmx::OptionalField<int>());
        },
        [](IKRCViewLayoutHelperSink &s, const KRCAutoSwitchSpeakerNot &v) { s.OnAutoSwitchSpeakerNotification(v); });
}

void KRCViewLayoutHelper::HandleChangeAttendeeViewNot(const KRCMessage *message) {
    Relay<KRCChangeAttendeeViewNot>(
        message, "HandleChangeAttendeeViewNot", "OnChangeAttendeeViewNotification(noti)",
        [](KRCMeetingContext &m, const KRCChangeAttendeeViewNot &v) {
            // Storing the None layout here makes CanChangeAttendeeViewLayoutType answer false,
            // even for a host.
            m.SetAttendeeViewLayout(v.layout);
            // Rebuilt as an OptionalField<int>, so a notice without this part empties the earlier
            // setting instead of keeping it.
            m.SetAttendeeViewLayoutEnableShareContentOnly(
                v.enableShareContentOnly.has_value() ? Pmx::OptionalField<int>(v.enableShareContentOnly.value())
                                                     : Pmx::OptionalField<int>());
        },
        [](IKRCViewLayoutHelperSink &s, const KRCChangeAttendeeViewNot &v) { s.OnChangeAttendeeViewNotification(v); });
}

// The notice is kept whole; IsSupportSelectGalleryGrid later reads its enabled flag straight from
// this field.
void KRCViewLayoutHelper::HandleGalleryGridSelectionNot(const KRCMessage *message) {
    Relay<KRCGalleryGridSelectionNot>(
        message, "HandleGalleryGridSelectionNot", "OnUpdateGalleryGridSelectionNotification(galleryGridSelectionNot)",
        [](KRCMeetingContext &m, const KRCGalleryGridSelectionNot &v) { m.m_GalleryGridSelection = v; },
        [](IKRCViewLayoutHelperSink &s, const KRCGalleryGridSelectionNot &v) {
            s.OnUpdateGalleryGridSelectionNotification(v);
        });
}

void KRCViewLayoutHelper::HandleScreenLayoutControlNOT(const KRCMessage *message) {
    Relay<KRCScreenLayoutControlNOT>(
        message, "HandleScreenLayoutControlNOT", "OnScreenLayoutControlNotification(notification)",
        [this](KRCMeetingContext &m, const KRCScreenLayoutControlNOT &v) {
            // Once the context reports having this status, the HasScreenIn questions judge by it
            // and no longer by the video layout flags.
            m.SetScreenLayoutStatus(v.screenLayoutStatus);
            // Same order as in UpdateWallviewStyle: thumb info first, since a strip page status is
            // then merged into it and would otherwise be lost.
            if (v.videoThumbInfo.has_value()) m.SetVideoThumbInfo(v.videoThumbInfo.value());
            if (v.videoPageStatus.has_value()) UpdateVideoPageStatus(v.videoPageStatus.value());
        },
        [](IKRCViewLayoutHelperSink &s, const KRCScreenLayoutControlNOT &v) {
            s.OnScreenLayoutControlNotification(v);
        });
}

// Writes only m_ThumbnailsPosition; the stored video thumb info is not touched, and none of the
// questions above depends on this value.
void KRCViewLayoutHelper::HandleThumbnailsPositionNot(const KRCMessage *message) {
    Relay<KRCThumbnailsPositionType>(
        message, "HandleThumbnailsPositionNot", "OnThumbnailsPositionNotification(positionType)",
        [](KRCMeetingContext &m, KRCThumbnailsPositionType v) { m.m_ThumbnailsPosition = v; },
        [](IKRCViewLayoutHelperSink &s, KRCThumbnailsPositionType v) { s.OnThumbnailsPositionNotification(v); });
}

} // namespace KRC
