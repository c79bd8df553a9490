/*
 * Keeps the room's video state current and answers questions about it. Notices arrive on the video
 * channel, OnParseDone picks a handler by event name, and the handler writes the payload to the
 * meeting or pre-meeting context, where it has a place there, before calling the sinks. The
 * queries read those contexts, the participant lists and the session's other helpers afresh at
 * each call, and answer 0 when something they need is absent. Requests go out through m_request
 * without changing the contexts, so a query reflects a request once the room's notice of it has
 * come in.
 */
#include "KRService/KRCVideoHelper.h"

#include <cstdint>
#include <map>

#include "Common/KRCCommonService.h"
#include "Common/KRCServiceManager.h"
#include "Common/KRCServiceNames.h"
#include "KRService/IKRCBreakoutRoomHelper.h"
#include "KRService/IKRCParticipantHelper.h"
#include "KRService/IKRCWebinarBOHelper.h"
#include "KRService/IKRCWebinarHelper.h"
#include "KRService/KRCBreakoutRoomHelper.h"
#include "KRService/KRCKaloRoomsService.h"
#include "KRService/KRCMeetingContext.h"
#include "KRService/KRCParticipantHelper.h"
#include "KRService/KRCParticipantList.h"
#include "KRService/KRCPreMeetingContext.h"
#include "KRService/KRCViewLayoutHelper.h"
#include "KRService/KRCWebinarBOHelper.h"
#include "KRService/KRCWebinarHelper.h"
#include "Parser/KRCRoomMessage.h"
#include "Util/KRCLog.h"
#include "Util/KRCNotificationCenter.h"
#include "Util/KRCProAVOutputSettingsNoti.h"
#include "Util/KRCSinkList.h"

namespace KRC {

namespace {

// Two user ids denote the same user when they differ only in the device or stream number of their low 10 bits.
bool SameUser(uint32_t a, uint32_t b) { return (a ^ b) <= 0x3FFu; }

// User ids are compared without their low 10 bits. For 0x1401 and 0x1402 the XOR is 3, within
// 0x3FF, so they are one user; for 0x1401 and 0x1801 it is 0xC00, so they are two. An empty list
// gives false.
bool HasSameUser(const std::vector<uint32_t> &ids, int userId) {
    for (const uint32_t id : ids)
        if (SameUser(id, static_cast<uint32_t>(userId))) return true;
    return false;
}

// The screens of the room that a pin notice may name in its list of room screens.
constexpr int kLastRoomScreen = 2;
// A marker and not a position: the notice handler tests for it apart from the range 0 to
// kLastRoomScreen, so it does not index the screen list.
constexpr int kConfidenceMonitorScreen = 100;

// Tracking events of hiding and showing a user's full-room view.
constexpr int64_t kHideFullRoomViewEvent = 110;
constexpr int64_t kShowFullRoomViewEvent = 111;

} // namespace

// The handler table is filled before the null check, the subscription made after it. A helper
// without a service can thus be constructed, but it hears no notices and its queries answer 0.
KRCVideoHelper::KRCVideoHelper(EnableCreate<KRCVideoHelper>::Private, KRCKaloRoomsService *roomsService)
    : m_pKaloRoomsService(roomsService) {
    // A new notice needs an entry here as well as a handler: OnParseDone ignores names it does not
    // find. emplace keeps the first entry if two events had the same name.
    m_handlers.emplace(KRCEventKey(KRCMeetingEventUpdateMyVideo).name, &KRCVideoHelper::HandleUpdateMyVideoNot);
    m_handlers.emplace(KRCEventKey(KRCMeetingEventMuteUserVideo).name, &KRCVideoHelper::HandleMuteUserVideoNot);
    m_handlers.emplace(KRCEventKey(KRCMeetingEventVideoRequestUnmuteByHost).name,
                       &KRCVideoHelper::HandleVideoRequestUnmuteByHostNot);
    m_handlers.emplace(KRCEventKey(KRCMeetingEventUpdateScreenStatueForPin).name,
                       &KRCVideoHelper::HandleUpdateScreenStatueForPinNot);
    m_handlers.emplace(KRCEventKey(KRCMeetingEventSpotlightStatus).name, &KRCVideoHelper::HandleSpotlightStatusNot);
    m_handlers.emplace(KRCEventKey(KRCMeetingEventAllowAttendeesStartVideo).name,
                       &KRCVideoHelper::HandleAllowAttendeesStartVideoNot);
    m_handlers.emplace(KRCEventKey(KRCMeetingEventHideFullRoomView).name, &KRCVideoHelper::HandleHideFullRoomViewNot);
    // Unlike the entries above this is a Pt event, not a meeting event, and its handler writes to
    // the pre-meeting context.
    m_handlers.emplace(KRCEventKey(KRCPtEventProAVOutputSettings).name, &KRCVideoHelper::HandleProAVOutputSettingsNot);
    KRC_LINE(2) << "[LifeCycle] pKaloRoomsService = " << static_cast<const void *>(roomsService);
    if (!m_pKaloRoomsService) return;
    // The lambda captures a bare this, so the observer must be removed before the object is gone;
    // the destructor does so with the same key.
    m_pKaloRoomsService->GetNotificationCenter()->AddObserver(KRCChannel::kVideo, this,
                                                              [this](KRCNotification *n) { OnParseDone(n); });
    m_request.SetRequestSink(m_pKaloRoomsService);
}

KRCVideoHelper::~KRCVideoHelper() {
    KRC_LINE(2) << "[LifeCycle]";
    // Uses the unowned service pointer, so the service has to outlive this helper.
    if (m_pKaloRoomsService) m_pKaloRoomsService->GetNotificationCenter()->RemoveObserver(this);
    m_request.SetRequestSink(nullptr);
}

// Qualified with KRC:: because the member of the same name hides the free function that does the
// work.
void KRCVideoHelper::AddSink(std::weak_ptr<IKRCVideoHelperSink> sink) { KRC::AddSink(m_sinks, std::move(sink)); }

// Holds what is known apart from a meeting: here the hardware status and the ProAV settings. Null
// without a service.
KRCPreMeetingContext *KRCVideoHelper::GetPreMeetingContext() const {
    return m_pKaloRoomsService ? m_pKaloRoomsService->GetRawPreMeetingContext() : nullptr;
}

KRCMeetingContext *KRCVideoHelper::GetMeetingContext() const {
    return m_pKaloRoomsService ? m_pKaloRoomsService->GetRawMeetingContext() : nullptr;
}

// dynamic_cast yields null both for a null pointer and for an object that is not an H, so callers
// need one test to cover either case. As the template is defined in this source file, its uses
// belong here too.
template <typename H> H *KRCVideoHelper::RoomHelper(const char *name) const {
    return m_pKaloRoomsService ? dynamic_cast<H *>(m_pKaloRoomsService->GetServiceInterface(name)) : nullptr;
}

// Locks the helper's weak pointer. Callers keep the returned shared pointer in a local for as long
// as they use participants found in the list. Null when the helper or the list is gone.
std::shared_ptr<IKRCParticipantList> KRCVideoHelper::CurrentExceptBackstageList() const {
    auto *participants = RoomHelper<IKRCParticipantHelper>(kParticipantHelperName);
    return participants ? participants->GetCurrentExpectInBackstageParticipantList().lock() : nullptr;
}

// Gives a pointer into the context's own vector, so use it at once and do not keep it past the
// next pin notice. With two screens stored, index 1 gives an entry, while 2 and -1 give null.
const KRCPinStatusOfScreen *KRCVideoHelper::ScreenEntry(int screenIndex) const {
    const KRCMeetingContext *context = GetMeetingContext();
    if (!context || screenIndex < 0) return nullptr;
    const std::vector<KRCPinStatusOfScreen> &screens = context->GetPinStatusOfScreens();
    return static_cast<size_t>(screenIndex) < screens.size() ? &screens[static_cast<size_t>(screenIndex)] : nullptr;
}

// --- requests: each goes to the request object unchecked ---

int KRCVideoHelper::UpdateMyVideo(int stop) { return m_request.UpdateMyVideo(stop) ? 1 : 0; }
int KRCVideoHelper::ShowPinUserInstruction(int show) { return m_request.ShowPinUserInstruction(show) ? 1 : 0; }
// The 1 or 0 tells what the request object returned, not that the user is pinned. The stored pin
// state changes in UpdateScreenStatusForPin, when the room reports it.
int KRCVideoHelper::PinUserOnScreen(int userId, int screen) {
    return m_request.PinUserOnScreen(userId, screen) ? 1 : 0;
}
int KRCVideoHelper::UnpinUserFromScreen(int userId, int screen) {
    return m_request.UnpinUserFromScreen(userId, screen) ? 1 : 0;
}
int KRCVideoHelper::UnpinUserFromAllScreens(int userId) { return m_request.UnpinUserFromAllScreens(userId) ? 1 : 0; }
int KRCVideoHelper::AddPinUserOnScreen(int userId, int screen) {
    return m_request.AddPinUserOnScreen(userId, screen) ? 1 : 0;
}
int KRCVideoHelper::RemoveAllPinUsers() { return m_request.RemoveAllPinUsers() ? 1 : 0; }
int KRCVideoHelper::AllowUserMultiPin(int userId, int allow) {
    return m_request.AllowUserMultiPin(userId, allow) ? 1 : 0;
}
int KRCVideoHelper::SpotlightUser(int userId) { return m_request.SpotlightUser(userId) ? 1 : 0; }
int KRCVideoHelper::CancelSpotlightUser(int userId) { return m_request.CancelSpotlightUser(userId) ? 1 : 0; }
int KRCVideoHelper::AddSpotlightUser(int userId) { return m_request.AddSpotlightUser(userId) ? 1 : 0; }
int KRCVideoHelper::removeAllspotlightUsers() { return m_request.removeAllspotlightUsers() ? 1 : 0; }
int KRCVideoHelper::MuteUserVideo(int userId, int mute) { return m_request.MuteUserVideo(userId, mute) ? 1 : 0; }
// The host's request itself reaches the sinks through HandleVideoRequestUnmuteByHostNot.
int KRCVideoHelper::AnswerHostRequestUnmuteVideo(int accepted) {
    return m_request.AnswerHostRequestUnmuteVideo(accepted) ? 1 : 0;
}
int KRCVideoHelper::AllowAttendeesStartVideo(int allow) { return m_request.AllowAttendeesStartVideo(allow) ? 1 : 0; }

// Tracks the action and then sends the request. Tracking is optional: without a service manager or
// common service the request still goes out.
int KRCVideoHelper::HideFullRoomView(int hide, int userId) {
    IKRCServiceManager *manager = IKRCServiceManager::GetInstance();
    const auto common =
        manager
            ? std::dynamic_pointer_cast<KRCCommonService>(manager->GetService(Pmx::CStringT<char>(kCommonServiceName)))
            : nullptr;
    // Logged before the request is made, so it counts the attempt whatever the result. Any nonzero
    // hide gives event 110, zero gives 111.
    if (common) common->KRCTrackingEvent(hide ? kHideFullRoomViewEvent : kShowFullRoomViewEvent, {});
    return m_request.HideFullRoomView(hide, userId) ? 1 : 0;
}

// Like the other ProAV setters below, it leaves the pre-meeting context alone; that is updated
// when the settings come back through HandleProAVOutputSettingsNot.
int KRCVideoHelper::EnableProAVVideoActiveSpeakerGreenOutline(int enable) {
    return m_request.EnableProAVVideoActiveSpeakerGreenOutline(enable) ? 1 : 0;
}
int KRCVideoHelper::EnableProAVVideoReactionIcons(int enable) {
    return m_request.EnableProAVVideoReactionIcons(enable) ? 1 : 0;
}
int KRCVideoHelper::EnableProAVVideoRaiseHandIcon(int enable) {
    return m_request.EnableProAVVideoRaiseHandIcon(enable) ? 1 : 0;
}
int KRCVideoHelper::EnableProAVVideoMuteIcon(int enable) { return m_request.EnableProAVVideoMuteIcon(enable) ? 1 : 0; }
int KRCVideoHelper::EnableProAVVideoPollOverlay(int enable) {
    return m_request.EnableProAVVideoPollOverlay(enable) ? 1 : 0;
}
int KRCVideoHelper::EnableProAVVideoNameStrap(int enable) {
    return m_request.EnableProAVVideoNameStrap(enable) ? 1 : 0;
}
int KRCVideoHelper::SetProAVVideoNameStrapPosition(KRCProAVVideoNameStrapPosition position) {
    return m_request.SetProAVVideoNameStrapPosition(position) ? 1 : 0;
}
// The stored behavior follows from the unassignedBehavior part of the same settings notice.
int KRCVideoHelper::SetProAVUnassignedBehavior(const KRCProAVUnassignedBehavior &behavior) {
    return m_request.SetProAVUnassignedBehavior(behavior) ? 1 : 0;
}
int KRCVideoHelper::ShowVideoPreview(int show, KRCPreviewVideoType type, const Pmx::CStringT<char> &eventId) {
    return m_request.ShowVideoPreview(show, type, eventId) ? 1 : 0;
}

// --- queries ---

int KRCVideoHelper::CanUpdateMyVideo() {
    const KRCMeetingContext *meeting = GetMeetingContext();
    const KRCPreMeetingContext *preMeeting = GetPreMeetingContext();
    // Both contexts are needed: the meeting one for video status and meeting info, the pre-meeting
    // one for the camera's hardware status.
    if (!meeting || !preMeeting) return 0;
    const KRCVideoStatus &video = meeting->GetVideoStatus();
    const KRCMeetingInfo &info = meeting->GetMeetingInfo();
    // Every condition has to hold. The video ban counts in a PAC meeting alone: with isPAC false,
    // isPACVideoForbidden is disregarded. A disabled camera gives 0 even when the video has a
    // source and can be controlled.
    return video.hasSource != 0 && video.canControl != 0 && !(info.isPAC && info.isPACVideoForbidden) &&
                   preMeeting->GetHardwareStatus().isCameraDisabled == 0
               ? 1
               : 0;
}

// Answers from the participant's own video status, where CanUpdateMyVideo uses the room's. The
// list searched leaves out the backstage, so a user found only there gives 0.
int KRCVideoHelper::CanMuteUserVideo(int userId) {
    auto *webinar = RoomHelper<IKRCWebinarHelper>(kWebinarHelperName);
    const KRCMeetingContext *meeting = GetMeetingContext();
    const std::shared_ptr<IKRCParticipantList> list = CurrentExceptBackstageList();
    if (!webinar || !meeting || !list) return 0;
    const KRCMeetingInfo &info = meeting->GetMeetingInfo();
    // The ban applies to the whole meeting, so it is settled before the participant is looked up.
    if (info.isPAC && info.isPACVideoForbidden) return 0;
    const KRCParticipant *participant = list->ParticipantByUserId(userId);
    // videoStatus may be unset and has to be tested before Get is called on it below.
    if (!participant || participant->isMultiStreamVideoUser || !participant->videoStatus) return 0;
    const KRCVideoStatus &video = participant->videoStatus.Get();
    if (video.hasSource == 0 || video.canControl == 0) return 0;
    // From the backstage the green-room flag does not matter. Outside it, a participant in the
    // green room gives 0 and another gives 1.
    if (webinar->IsInBackstage()) return 1;
    return participant->isInGreenRoom == 0 ? 1 : 0;
}

// Repeats what the room last reported for the screen; an index with no entry counts as not
// pinnable.
int KRCVideoHelper::CanScreenBePinned(int screenIndex) {
    const KRCPinStatusOfScreen *screen = ScreenEntry(screenIndex);
    return screen && screen->canBePinned ? 1 : 0;
}

// Matches by user and not by exact id, so a user pinned under another stream or device number is
// found too.
int KRCVideoHelper::IsUserPinnedOnScreen(int userId, int screenIndex) {
    const KRCPinStatusOfScreen *screen = ScreenEntry(screenIndex);
    return screen && HasSameUser(screen->pinnedUserIDs, userId) ? 1 : 0;
}

// Searches the room's numbered screens. Pins on the KRW and on the confidence monitor are handed
// to the context through separate setters and are not looked at here.
int KRCVideoHelper::IsUserPinnedOnScreen(int userId) {
    const KRCMeetingContext *meeting = GetMeetingContext();
    if (!meeting) return 0;
    for (const KRCPinStatusOfScreen &screen : meeting->GetPinStatusOfScreens())
        if (HasSameUser(screen.pinnedUserIDs, userId)) return 1;
    return 0;
}

int KRCVideoHelper::IsUserPinnedOnNDI(int userId) {
    const KRCMeetingContext *meeting = GetMeetingContext();
    if (!meeting) return 0;
    // The type is tested first because the source id is compared as a user id, which makes sense
    // for user sources alone.
    for (const KRCNDISource &source : meeting->GetNdiUsageInfo().sources)
        if (source.type == KRCNDISourceTypeUser &&
            SameUser(static_cast<uint32_t>(source.sourceID), static_cast<uint32_t>(userId)))
            return 1;
    return 0;
}

// Covers the same numbered screens as the overload of IsUserPinnedOnScreen without an index, and
// stops at the first with a pin.
int KRCVideoHelper::HasPinnedUserIDs() {
    const KRCMeetingContext *meeting = GetMeetingContext();
    if (!meeting) return 0;
    for (const KRCPinStatusOfScreen &screen : meeting->GetPinStatusOfScreens())
        if (!screen.pinnedUserIDs.empty()) return 1;
    return 0;
}

// Counts ids, not distinct users: two streams of one user pinned on the screen count as 2.
int KRCVideoHelper::PinnedUsersCountOnScreen(int screenIndex) {
    const KRCPinStatusOfScreen *screen = ScreenEntry(screenIndex);
    return screen ? static_cast<int>(screen->pinnedUserIDs.size()) : 0;
}

int KRCVideoHelper::SpotlightedUsersCount() {
    const KRCMeetingContext *meeting = GetMeetingContext();
    // The status is optional and is tested before Get; while there is none, the count is 0.
    if (!meeting || !meeting->GetSpotlightStatus()) return 0;
    return static_cast<int>(meeting->GetSpotlightStatus().Get().spotlightedUsers.size());
}

// Being in the spotlight list is not enough: the user must also be found in the list without the
// backstage. An id whose user is not there gives 0 here, though SpotlightedUsersCount still counts
// it.
int KRCVideoHelper::IsUserSpotlighted(int userId) {
    const KRCMeetingContext *meeting = GetMeetingContext();
    if (!meeting || !meeting->GetSpotlightStatus()) return 0;
    const std::shared_ptr<IKRCParticipantList> list = CurrentExceptBackstageList();
    if (!list || !list->ParticipantByUserId(userId)) return 0;
    return HasSameUser(meeting->GetSpotlightStatus().Get().spotlightedUsers, userId) ? 1 : 0;
}

// Needs the breakout, webinar and webinar-BO helpers all present, since a missing one leaves a
// condition undecided and the answer is then 0. It asks whether the spotlight may be given, not
// whether the user already has it.
int KRCVideoHelper::CanUserBeSpotlighted(int userId) {
    auto *breakout = RoomHelper<IKRCBreakoutRoomHelper>(kBreakoutRoomHelperName);
    auto *webinar = RoomHelper<IKRCWebinarHelper>(kWebinarHelperName);
    auto *webinarBO = RoomHelper<IKRCWebinarBOHelper>(kWebinarBOHelperName);
    if (!breakout || !webinar || !webinarBO || webinarBO->AmIInWebinarBO()) return 0;
    const bool inMainSession = breakout->IsInMainSession() != 0;
    const bool inBackstage = webinar->IsInBackstage();
    auto *participants = RoomHelper<IKRCParticipantHelper>(kParticipantHelperName);
    // This is the list of the current conference, not the one without the backstage that
    // IsUserSpotlighted and CanMuteUserVideo search.
    const std::shared_ptr<IKRCParticipantList> list =
        participants ? participants->GetCurrentConfParticipantList().lock() : nullptr;
    if (!list) return 0;
    const KRCParticipant *participant = list->ParticipantByUserId(userId);
    // The room's own place counts as well as the user's: in a breakout session or in the backstage
    // the answer is 0 for every user.
    return participant && participant->userType != KRCUserType(2) && inMainSession && !inBackstage &&
                   participant->isInGreenRoom == 0
               ? 1
               : 0;
}

// A smart-gallery user's full-room view, while the room's screens show it in a layout that has one and nothing else
// holds the user (a pin, an NDI output, the spotlight, a raised hand).
int KRCVideoHelper::IsFullRoomViewAvailableForUser(int userId) {
    auto *webinar = RoomHelper<IKRCWebinarHelper>(kWebinarHelperName);
    auto *layout = RoomHelper<IKRCViewLayoutHelper>(kViewLayoutHelperName);
    auto *webinarBO = RoomHelper<IKRCWebinarBOHelper>(kWebinarBOHelperName);
    // The pin, NDI and spotlight questions go to the room's video helper as the session names it now.
    IKRCVideoHelper *video = m_pKaloRoomsService ? m_pKaloRoomsService->GetVideoHelper() : nullptr;
    // All four helpers are required, and a room inside a webinar BO is turned away before the
    // participant list is fetched.
    if (!webinar || !video || !layout || !webinarBO || webinarBO->AmIInWebinarBO()) return 0;
    const std::shared_ptr<IKRCParticipantList> list = CurrentExceptBackstageList();
    if (!list) return 0;
    const KRCParticipant *participant = list->ParticipantByUserId(userId);
    // The null test has to stay first, as the rest of the line reads the participant.
    if (!participant || webinar->IsInBackstage() || participant->isInGreenRoom || participant->isPSLProducer) return 0;
    // One screen in immersive rules the view out, even if another shows the wall view; that is why
    // this test precedes the one for suitable layouts.
    if (layout->HasScreenInImmersive()) return 0;
    if (!layout->HasScreenInFloatingVideoStrip() && !layout->HasScreenInWallView() &&
        !layout->HasScreenInDynamicLayout())
        return 0;
    // Any one of these holds is enough. The pin test is the overload without a screen index, so a
    // pin on whichever numbered screen counts.
    if (video->IsUserPinnedOnScreen(userId) || video->IsUserPinnedOnNDI(userId) || video->IsUserSpotlighted(userId))
        return 0;
    // handStatus is optional; a user without one is treated as having no hand raised.
    if (participant->handStatus.has_value() && participant->handStatus.Get().raised) return 0;
    // The flag is sought on the virtual participants belonging to the user, not on the user's own
    // entry. One that has it suffices, and a user with no virtual participants gives 0.
    for (const KRCParticipant *virtualUser : list->VirtualParticipantsForUser(userId))
        if (virtualUser && virtualUser->isSmartGalleryVideoUser) return 1;
    return 0;
}

// --- the room's notices ---

void KRCVideoHelper::OnParseDone(KRCNotification *notification) {
    const KRCMessage *message = RoomMessageFrom(notification);
    if (!message) return;
    // The handlers are told apart by event name alone; each then fetches its own payload type and
    // returns if it is not there.
    const auto it = m_handlers.find(message->eventName);
    if (it == m_handlers.end()) return;
    (this->*(it->second))(message);
}

// Stores the status that CanUpdateMyVideo reads. Without a context the sinks are told all the
// same, as in the handlers below.
void KRCVideoHelper::HandleUpdateMyVideoNot(const KRCMessage *message) {
    const KRCVideoStatus *status = RoomMessagePayload<KRCVideoStatus>(message);
    if (!status) return;
    if (KRCMeetingContext *context = GetMeetingContext()) context->SetVideoStatus(*status);
    CallSinks(m_sinks, this, "HandleUpdateMyVideoNot", "OnUpdateMyVideoNotification(videoStatus)",
              [&](IKRCVideoHelperSink &s) { s.OnUpdateMyVideoNotification(*status); });
}

void KRCVideoHelper::HandleMuteUserVideoNot(const KRCMessage *message) {
    const KRCMTMeetingMuteUserVideoNot *note = RoomMessagePayload<KRCMTMeetingMuteUserVideoNot>(message);
    if (!note) return;
    // The participant list may be missing even when the context exists, so both are tested before
    // the user's status is updated in it.
    if (KRCMeetingContext *context = GetMeetingContext(); context && context->MeetingParticipantList)
        context->MeetingParticipantList->UpdateUserVideoStatus(note->userId, note->videoStatus);
    CallSinks(m_sinks, this, "HandleMuteUserVideoNot", "OnMuteUserVideoNotification(note)",
              [&](IKRCVideoHelperSink &s) { s.OnMuteUserVideoNotification(*note); });
}

void KRCVideoHelper::HandleVideoRequestUnmuteByHostNot(const KRCMessage *message) {
    // The payload is a bare int. Nothing is stored: the request goes straight to the sinks.
    const int *userId = RoomMessagePayload<int>(message);
    if (!userId) return;
    CallSinks(m_sinks, this, "HandleVideoRequestUnmuteByHostNot", "OnVideoRequestUnmuteByhostNotification(userId)",
              [&](IKRCVideoHelperSink &s) { s.OnVideoRequestUnmuteByhostNotification(*userId); });
}

// Merges the notice into a copy of the stored screens and writes the copy back once at the end.
// Screens the notice does not name keep their status, so a notice about screen 1 leaves 0 and 2 as
// they were.
void KRCVideoHelper::UpdateScreenStatusForPin(const KRCMTUpdateScreenStatueForPinNot &notice) {
    KRCMeetingContext *context = GetMeetingContext();
    if (!context) return;
    std::vector<KRCPinStatusOfScreen> screens = context->GetPinStatusOfScreens();
    for (const KRCPinStatusOfScreen &entry : notice.pinStatusList) {
        // Tested before the screen index, so a KRW entry does not overwrite a room screen that has
        // the same number.
        if (entry.isKRW == 1) {
            context->SetKRWPinStatusOfScreen(entry);
            continue;
        }
        if (entry.screenIndex == kConfidenceMonitorScreen) {
            context->SetConfidenceMonitorPinStatusOfScreen(entry);
        } else if (entry.screenIndex >= 0 && entry.screenIndex <= kLastRoomScreen) {
            // With one screen stored and an entry for screen 2, two default entries are appended,
            // making three; the last is then overwritten and screen 1 stays a placeholder. Entries
            // for -1 or 3 fail the range test and are skipped.
            const size_t index = static_cast<size_t>(entry.screenIndex);
            while (screens.size() <= index) {
                screens.push_back(KRCPinStatusOfScreen()); // a screen the room has not reported: none
            }
            screens[index] = entry;
        }
    }
    context->SetPinStatusOfScreens(screens);
    // A notice without a warning type leaves the stored one unchanged.
    if (notice.warningType) context->SetPinShareWarningType(notice.warningType.Get());
}

void KRCVideoHelper::HandleUpdateScreenStatueForPinNot(const KRCMessage *message) {
    const auto *note = RoomMessagePayload<KRCMTUpdateScreenStatueForPinNot>(message);
    if (!note) return;
    // Has to come before the sinks: one that calls IsUserPinnedOnScreen from its callback then
    // gets the answer for the new state.
    UpdateScreenStatusForPin(*note);
    CallSinks(m_sinks, this, "HandleUpdateScreenStatueForPinNot", "OnUpdateScreenStatusForPinNotification(note)",
              [&](IKRCVideoHelperSink &s) { s.OnUpdateScreenStatusForPinNotification(*note); });
}

void KRCVideoHelper::HandleSpotlightStatusNot(const KRCMessage *message) {
    const KRCSpotlightStatus *status = RoomMessagePayload<KRCSpotlightStatus>(message);
    if (!status) return;
    if (KRCMeetingContext *context = GetMeetingContext()) {
        // The context takes the status through two separate calls. The spotlight queries above
        // read it through GetSpotlightStatus.
        context->SetSpotlightStatus(*status);
        context->OverwriteMeetingSpotlightStatus(*status);
    }
    CallSinks(m_sinks, this, "HandleSpotlightStatusNot", "OnSpotlightStatusNotification(spotlightStatus)",
              [&](IKRCVideoHelperSink &s) { s.OnSpotlightStatusNotification(*status); });
}

void KRCVideoHelper::HandleAllowAttendeesStartVideoNot(const KRCMessage *message) {
    const int *allow = RoomMessagePayload<int>(message);
    if (!allow) return;
    // The int is passed on as it came, without being reduced to 0 or 1.
    if (KRCMeetingContext *context = GetMeetingContext()) context->SetCanAttendeesStartVideo(*allow);
    CallSinks(m_sinks, this, "HandleAllowAttendeesStartVideoNot", "OnUpdateAllowAttendeesStartVideo(allow)",
              [&](IKRCVideoHelperSink &s) { s.OnUpdateAllowAttendeesStartVideo(*allow); });
}

void KRCVideoHelper::HandleHideFullRoomViewNot(const KRCMessage *message) {
    const auto *userIDs = RoomMessagePayload<std::vector<int>>(message);
    if (!userIDs) return;
    // The list is handed over whole, an empty one included, and is not merged here with earlier
    // ids.
    if (KRCMeetingContext *context = GetMeetingContext()) context->SetHideFullRoomViewUserIDs(*userIDs);
    CallSinks(m_sinks, this, "HandleHideFullRoomViewNot", "OnHideFullRoomViewNotification(userIDs)",
              [&](IKRCVideoHelperSink &s) { s.OnHideFullRoomViewNotification(*userIDs); });
}

// The notice has two optional parts, each stored and announced by itself. With both present the
// sinks get two calls, overlay settings first; with neither, nothing happens.
void KRCVideoHelper::HandleProAVOutputSettingsNot(const KRCMessage *message) {
    const KRCProAVOutputSettingsNoti *noti = RoomMessagePayload<KRCProAVOutputSettingsNoti>(message);
    if (!noti) return;
    if (noti->overlaySettings.has_value()) {
        const KRCProAVVideoOverlaySettings &settings = noti->overlaySettings.Get();
        if (KRCPreMeetingContext *context = GetPreMeetingContext()) context->SetProAVVideoOverlaySettings(settings);
        CallSinks(m_sinks, this, "HandleProAVOutputSettingsNot",
                  "OnProAVVideoOverlaySettingsNotification(noti.overlaySettings.Get())",
                  [&](IKRCVideoHelperSink &s) { s.OnProAVVideoOverlaySettingsNotification(settings); });
    }
    // Tested independently of the overlay part, so a notice carrying just the behavior leaves the
    // overlay settings untouched.
    if (noti->unassignedBehavior.has_value()) {
        const KRCProAVUnassignedBehavior &behavior = noti->unassignedBehavior.Get();
        if (KRCPreMeetingContext *context = GetPreMeetingContext()) context->SetProAVUnassignedBehavior(behavior);
        CallSinks(m_sinks, this, "HandleProAVOutputSettingsNot",
                  "OnProAVUnassignedBehaviorNotification(noti.unassignedBehavior.Get())",
                  [&](IKRCVideoHelperSink &s) { s.OnProAVUnassignedBehaviorNotification(behavior); });
    }
}

} // namespace KRC
