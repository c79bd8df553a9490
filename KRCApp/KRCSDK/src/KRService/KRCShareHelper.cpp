/*
 * Receives the room's parsed sharing messages, stores what they carry in the meeting or
 * pre-meeting context, and answers sharing questions from those contexts. A message comes in
 * through the notification center to OnParseDone, which finds its handler by event name; the
 * handler gives RelayRoomReport one function that stores the value and one that tells a sink. The
 * questions keep no copy of their own: they fetch the context on each call and fall back to zero,
 * an empty source or a default value when it is absent. Pin questions build on each other, from
 * the live feed test to the conference instance to the match of a source.
 */
#include "KRService/KRCShareHelper.h"

#include "KRService/IKRCMeetingHelper.h"
#include "KRService/IKRCParticipantHelper.h"
#include "KRService/IKRCWebinarHelper.h"
#include "KRService/KRCKaloRoomsService.h"
#include "KRService/KRCMeetingContext.h"
#include "KRService/KRCParticipantHelper.h"
#include "KRService/KRCParticipantList.h"
#include "KRService/KRCPreMeetingContext.h"
#include "KRService/KRCRoomReportRelay.h"
#include "KRService/KRCWebinarHelper.h"
#include "Parser/KRCRoomMessage.h"
#include "Util/KRCLog.h"
#include "Util/KRCNotificationCenter.h"
#include "Util/KRCSinkList.h"

namespace KRC {

namespace {

// Two user ids name the same participant when they differ only in their lowest ten bits.
bool SameShareUser(int32_t a, int32_t b) { return (static_cast<uint32_t>(a) ^ static_cast<uint32_t>(b)) < 1024u; }

// The answer for "not found" is a value, not an error: its numbers are zero and its type is none.
// Real lookups need a user id of at least 1, so a zero user id tells the two apart. Its instance
// is 0, not the -1 that means any instance.
KRCShareSource EmptyShareSource() { return KRCShareSource{0, 0, 0, 0, KRCConfInstType(0), KRCShareTypeNone}; }

// Gives getters that return a reference something valid to refer to when there is no meeting. Each
// type T has one constant, built on first use and alive until the program ends, so the reference
// never points at a dead temporary.
template <typename T> const T &NoShareValue() {
    static const T kNone{};
    return kNone;
}

} // namespace

// The handler table is filled before the observer is registered, so the first notification already
// finds its handler. With a null service the table is still filled, but the helper neither
// observes nor gets a request sink.
KRCShareHelper::KRCShareHelper(EnableCreate<KRCShareHelper>::Private, KRCKaloRoomsService *roomsService)
    : m_pKaloRoomsService(roomsService) {
    // The key is the event's name, the same string OnParseDone looks up in the message. Since
    // emplace keeps an existing entry, a second handler for the same name would be dropped
    // silently.
    m_handlers.emplace(KRCEventKey(KRCPtEventLocalView).name, &KRCShareHelper::HandleLocalViewNot);
    m_handlers.emplace(KRCEventKey(KRCMeetingEventSharingStatus).name, &KRCShareHelper::HandleSharingStatusNot);
    m_handlers.emplace(KRCEventKey(KRCMeetingEventToggleShareInstruction).name,
                       &KRCShareHelper::HandleToggleShareInstructionRes);
    m_handlers.emplace(KRCEventKey(KRCMeetingEventAirPlayBlackMagicStatus).name,
                       &KRCShareHelper::HandleAirPlayBlackMagicStatusNot);
    m_handlers.emplace(KRCEventKey(KRCMeetingEventMeetingShareSetting).name,
                       &KRCShareHelper::HandleMeetingShareSettingNot);
    m_handlers.emplace(KRCEventKey(KRCMeetingEventShareSources).name, &KRCShareHelper::HandleShareSourceNot);
    m_handlers.emplace(KRCEventKey(KRCMeetingEventCameraSharingStatus).name,
                       &KRCShareHelper::HandleCameraSharingStatusNot);
    m_handlers.emplace(KRCEventKey(KRCMeetingEventWhiteboardShare).name, &KRCShareHelper::HandleWhiteboardShareNot);
    m_handlers.emplace(KRCEventKey(KRCMeetingEventHDMI60FPSShare).name, &KRCShareHelper::HandleHDMI60FPSShareNot);
    m_handlers.emplace(KRCEventKey(KRCMeetingEventIncomingMeetingShare).name,
                       &KRCShareHelper::HandleIncomingMeetingShareNot);
    m_handlers.emplace(KRCEventKey(KRCMeetingEventKRWSharingStatus).name, &KRCShareHelper::HandleKRWSharingStatusNot);
    m_handlers.emplace(KRCEventKey(KRCMeetingEventSlideControl).name, &KRCShareHelper::HandleSlideControlNot);
    m_handlers.emplace(KRCEventKey(KRCMeetingEventDocsShareSettingsInfo).name,
                       &KRCShareHelper::HandleDocsShareSettingsNot);
    m_handlers.emplace(KRCEventKey(KRCMeetingEventHDMIShareAudioPlayback).name,
                       &KRCShareHelper::HandleHDMIShareAudioPlaybackNot);
    m_handlers.emplace(KRCEventKey(KRCMeetingEventIncomingShareAlert).name,
                       &KRCShareHelper::HandleIncomingShareAlertNot);
    KRC_LINE(2) << "[LifeCycle] pKaloRoomsService = " << static_cast<const void *>(roomsService);
    if (!m_pKaloRoomsService) return;
    // The callback captures this as a raw pointer, and this is also the key under which the
    // observer is registered. The destructor needs that same key to take it out again.
    m_pKaloRoomsService->GetNotificationCenter()->AddObserver(KRCChannel::kShare, this,
                                                              [this](KRCNotification *n) { OnParseDone(n); });
    // Requests leave through the service, so the forwarding methods in the header depend on this
    // link.
    m_request.SetRequestSink(m_pKaloRoomsService);
}

// The observer goes first, because its callback would otherwise still point to a destroyed helper.
// The service is used here, so it must outlive this object.
KRCShareHelper::~KRCShareHelper() {
    KRC_LINE(2) << "[LifeCycle]";
    if (m_pKaloRoomsService) m_pKaloRoomsService->GetNotificationCenter()->RemoveObserver(this);
    m_request.SetRequestSink(nullptr);
}

// The namespace is spelled out because the member of the same name hides the free function;
// without it the call would not reach the shared sink list code.
void KRCShareHelper::AddSink(std::weak_ptr<IKRCShareHelperSink> sink) { KRC::AddSink(m_sinks, std::move(sink)); }

// Asks the service on each call and stores nothing, so a context replaced between two calls is
// picked up. The result is null without a service, and callers test it before each use.
KRCPreMeetingContext *KRCShareHelper::GetPreMeetingContext() const {
    return m_pKaloRoomsService ? m_pKaloRoomsService->GetRawPreMeetingContext() : nullptr;
}

// Follows the same rule as the pre-meeting getter: fetch again, test for null, and don't keep the
// pointer beyond the current call.
KRCMeetingContext *KRCShareHelper::GetMeetingContext() const {
    return m_pKaloRoomsService ? m_pKaloRoomsService->GetRawMeetingContext() : nullptr;
}

// ---- questions ----------------------------------------------------------------------------------

int KRCShareHelper::IsShareEnable() {
    const KRCMeetingContext *meeting = GetMeetingContext();
    if (!meeting) return 0;
    const Pmx::OptionalField<KRCMeetingShareSetting> &setting = meeting->GetMeetingInfo().meetingShareSetting;
    // A setting that has not been stored counts as sharing not enabled, so the answer is 0 rather
    // than a guess from a default value.
    if (!setting.has_value()) return 0;
    // Privilege type 0 alone gives 1; types 1, 2 and so on give 0.
    return setting.value().sharePrivilegeSettingType == 0 ? 1 : 0;
}

// Both conditions must hold: the meeting helper has to report a normal meeting before the share
// setting is even looked at. A missing service or meeting helper gives 0.
int KRCShareHelper::IsInNormalMeetingAndShareEnable() {
    IKRCMeetingHelper *meetingHelper = m_pKaloRoomsService ? m_pKaloRoomsService->GetMeetingHelper() : nullptr;
    if (!meetingHelper || !meetingHelper->IsInNormalMeeting()) return 0;
    return IsShareEnable() ? 1 : 0;
}

// Without a meeting the caller receives the shared default, which looks like a status whose fields
// were never set. A caller that must tell the two apart has to check for a meeting itself.
const KRCSharingStatus &KRCShareHelper::GetKRCSharingStatus() {
    const KRCMeetingContext *meeting = GetMeetingContext();
    return meeting ? meeting->GetSharingStatus() : NoShareValue<KRCSharingStatus>();
}

const KRCKRWSharingStatus &KRCShareHelper::GetKRCKRWSharingStatus() {
    const KRCMeetingContext *meeting = GetMeetingContext();
    return meeting ? meeting->GetKRWSharingStatus() : NoShareValue<KRCKRWSharingStatus>();
}

const KRCAirplayBlackMagicStatus &KRCShareHelper::GetAirplayBlackMagicStatus() {
    const KRCMeetingContext *meeting = GetMeetingContext();
    return meeting ? meeting->GetAirPlayBlackMagicStatus() : NoShareValue<KRCAirplayBlackMagicStatus>();
}

const KRCCameraSharingStatus &KRCShareHelper::GetKRCCameraSharingStatus() {
    const KRCMeetingContext *meeting = GetMeetingContext();
    return meeting ? meeting->GetCameraSharingStatus() : NoShareValue<KRCCameraSharingStatus>();
}

// Here the default stands in for a missing meeting only. A meeting without a setting takes the
// last line instead, which reads the field without asking has_value.
const KRCMeetingShareSetting &KRCShareHelper::GetKRCMeetingShareSetting() {
    const KRCMeetingContext *meeting = GetMeetingContext();
    if (!meeting) return NoShareValue<KRCMeetingShareSetting>();
    // The stored setting, present or not: callers that care ask IsShareEnable.
    return meeting->GetMeetingInfo().meetingShareSetting.Get();
}

// Walks the meeting's sources in order and returns a copy of the first match, so later changes to
// the list don't affect the caller's result.
KRCShareSource KRCShareHelper::GetShareSource(int userID, KRCShareType shareType, int sourceID,
                                              KRCConfInstType fromType) {
    // User ids start at 1 for this search, while source id 0 is accepted. Stopping here also keeps
    // an unpinned screen, whose user id is below 1, from matching anything.
    if (userID < 1 || sourceID < 0) return EmptyShareSource();
    const KRCMeetingContext *meeting = GetMeetingContext();
    if (!meeting) return EmptyShareSource();
    for (const KRCShareSource &source : meeting->GetShareSources()) {
        // Shifting by ten drops the low bits that may differ for one participant: 2049 and 2050
        // both become 2 and match, while 2047 becomes 1 and doesn't. Type and source id must be
        // equal exactly.
        if ((source.userID >> 10) != (userID >> 10) || source.shareType != shareType || source.sourceID != sourceID)
            continue;
        // Instance -1 is a wildcard, so the first source that fits in any instance wins. Any other
        // value must be equal.
        if (fromType != KRCConfInstType(-1) && source.fromType != fromType) continue;
        return source;
    }
    return EmptyShareSource();
}

const std::vector<KRCPinStatusOfScreen> &KRCShareHelper::GetPinStatusOfScreen() {
    const KRCMeetingContext *meeting = GetMeetingContext();
    return meeting ? meeting->GetPinStatusOfScreens() : NoShareValue<std::vector<KRCPinStatusOfScreen>>();
}

// An unknown screen can't take a pin. For screen 100 the stored flag is not enough, as the layout
// of the confidence monitor has a say too.
int KRCShareHelper::CanScreenPinShare(int screenIndex) {
    const KRCMeetingContext *meeting = GetMeetingContext();
    const KRCPinStatusOfScreen *screen = meeting ? meeting->GetPinStatusOfScreen(screenIndex) : nullptr;
    // A screen found here also proves that meeting is not null, which the layout check below
    // relies on.
    if (!screen) return 0;
    if (screen->screenIndex != 100) return screen->canPinShare;
    // The confidence monitor holds a share only while it shows the shared content.
    const bool showsShare = meeting->GetConfidenceMonitorInfo().layout == KRCConfidenceMonitorLayoutSharedContent;
    // The conditional applies to the whole "and": with the flag at 1 but another layout showing,
    // the result is 0.
    return showsShare && screen->canPinShare ? 1 : 0;
}

// Without a meeting the answer is the value-initialized type, which for an enumeration is its zero
// value.
KRCPinShareWarningType KRCShareHelper::GetPinShareWarningType() {
    const KRCMeetingContext *meeting = GetMeetingContext();
    return meeting ? meeting->GetPinShareWarningType() : KRCPinShareWarningType{};
}

// Tells whether a screen shows the webinar's live feed while the room is backstage; outside the
// backstage the answer is 0 whatever the screens report. One screen and several screens are judged
// by different data.
int KRCShareHelper::IsLiveFeedScreen(int screenIndex) {
    IKRCWebinarHelper *webinar = m_pKaloRoomsService ? m_pKaloRoomsService->GetWebinarHelper() : nullptr;
    if (!webinar || !webinar->IsInBackstage()) return 0;
    const KRCMeetingContext *meeting = GetMeetingContext();
    if (!meeting) return 0;
    const std::vector<KRCPinStatusOfScreen> &screens = meeting->GetPinStatusOfScreens();
    // The index is used as a position in the list, so it must be below the size: with two screens,
    // 0 and 1 pass, and 2 or 100 give 0. The sign is tested first, because a negative number cast
    // to size_t would become huge.
    if (screenIndex < 0 || static_cast<size_t>(screenIndex) >= screens.size()) return 0;
    // A lone screen is judged by the backstage state, not by its own flag. It counts as a feed
    // screen when the feed is showing, or when switching isn't possible. For example, not showing
    // with switching at 0 gives 1, and not showing with switching at 1 gives 0.
    if (screens.size() == 1) {
        const Pmx::OptionalField<KRCBackstageInfo> &backstage = meeting->GetBackstageInfo();
        if (!backstage.has_value()) return 0;
        if (backstage.value().isShowingWebinarLiveFeed) return 1;
        return backstage.value().canSwitchBetweenBackstageContentAndLiveFeed == 0 ? 1 : 0;
    }
    return screens[static_cast<size_t>(screenIndex)].isWebinarLiveFeedScreen;
}

// Picks the instance in which a pinned share has to be looked up. Nothing pinned, or a session
// other than a webinar backstage, gives -1, which the callers treat as any. In the backstage a
// live feed screen gives 0 and any other screen 2.
KRCConfInstType KRCShareHelper::GetConfInstOfShareSourceInBackstage(const KRCPinStatusOfScreen &screen) {
    IKRCMeetingHelper *meetingHelper = m_pKaloRoomsService ? m_pKaloRoomsService->GetMeetingHelper() : nullptr;
    if (!meetingHelper || screen.pinnedShareUserID < 1 ||
        meetingHelper->GetConfSessionType() != KRCConfSessionTypeWebinarBackstage)
        return KRCConfInstType(-1);
    return KRCConfInstType(IsLiveFeedScreen(screen.screenIndex) ? 0 : 2);
}

namespace {
// Whether the source is the share pinned on the screen, in the conference the screen shows.
int IsPinnedSource(KRCShareHelper &helper, const KRCShareSource &source, const KRCPinStatusOfScreen &screen) {
    // The instance depends on the screen, not on the source, so it is worked out first and then
    // compared below.
    const KRCConfInstType instance = helper.GetConfInstOfShareSourceInBackstage(screen);
    // The parts are joined by "and" before the conditional picks 1 or 0. User ids 2049 and 2050
    // differ by the bits of 3, which is under 1024, so they match; 2047 and 2048 are neighbours
    // but differ by the bits of 4095, so they don't.
    return SameShareUser(source.userID, screen.pinnedShareUserID) && source.shareType == screen.pinnedShareType &&
                   source.sourceID == screen.pinnedShareSourceID &&
                   (instance == KRCConfInstType(-1) || instance == source.fromType)
               ? 1
               : 0;
}
} // namespace

int KRCShareHelper::IsKRScreenPinnedShareSource(const KRCShareSource &source, int screenIndex) {
    // The user id check matters: an empty source has user id 0 and could otherwise equal a screen
    // with nothing pinned, since 0 and 0 match. A negative index is refused before the context is
    // asked.
    if (screenIndex < 0 || source.userID < 1) return 0;
    const KRCMeetingContext *meeting = GetMeetingContext();
    const KRCPinStatusOfScreen *screen = meeting ? meeting->GetPinStatusOfScreen(screenIndex) : nullptr;
    return screen ? IsPinnedSource(*this, source, *screen) : 0;
}

// Works like the check for the room's own screens, but against the single KRW pin entry, so no
// index is needed. The user id guard again keeps an empty source from matching an empty pin.
int KRCShareHelper::IsKRWScreenPinnedShareSource(const KRCShareSource &source) {
    if (source.userID < 1) return 0;
    const KRCMeetingContext *meeting = GetMeetingContext();
    return meeting ? IsPinnedSource(*this, source, meeting->GetKRWPinStatusOfScreen()) : 0;
}

// Compares the pinned user with the room's own participant in the instance the share comes from.
// The steps go from pin to instance, to source, to own id, and a missing piece on the way gives 0.
int KRCShareHelper::IsPinnedMyShare(int screenIndex) {
    const KRCMeetingContext *meeting = GetMeetingContext();
    const KRCPinStatusOfScreen *screen = meeting ? meeting->GetPinStatusOfScreen(screenIndex) : nullptr;
    if (!screen) return 0;
    const KRCConfInstType instance = GetConfInstOfShareSourceInBackstage(*screen);
    // The source is looked up only to learn its instance. If it is not in the list, the empty
    // source comes back with instance 0, and the comparison goes on with the participant's
    // ordinary id.
    const KRCShareSource pinned =
        GetShareSource(screen->pinnedShareUserID, static_cast<KRCShareType>(screen->pinnedShareType),
                       screen->pinnedShareSourceID, instance);
    // A share from instance 1 is never reported as the room's own, so the search for the
    // participant is skipped.
    if (pinned.fromType == KRCConfInstType(1)) return 0;
    IKRCWebinarHelper *webinar = m_pKaloRoomsService ? m_pKaloRoomsService->GetWebinarHelper() : nullptr;
    if (!webinar) return 0;
    // The list getter is called on the concrete helper, not the interface, hence the cast. A null
    // or differently typed helper yields null and the answer 0. The service needs no new check,
    // because webinar was obtained from it.
    auto *participants = dynamic_cast<KRCParticipantHelper *>(m_pKaloRoomsService->GetParticipantHelper());
    if (!participants) return 0;
    // The locked pointer must stay in scope until the end: myself is a raw pointer taken from this
    // list. An expired list locks to null.
    const std::shared_ptr<IKRCParticipantList> list = participants->GetCurrentExpectInBackstageParticipantList().lock();
    const KRCParticipant *myself = list ? list->Myself() : nullptr;
    if (!myself) return 0;
    // For a share of instance 2 the own id is found through the participant's GUID, since the id
    // in the list need not be the one used there. For the other instances the listed id is taken
    // directly.
    const int own = pinned.fromType == KRCConfInstType(2)
                        ? webinar->GetUserIDByGUIDBetweenMainAndBackStage(myself->userGUID, KRCConfInstType(2))
                        : myself->id;
    // Only the bits above the lowest ten have to agree, as in the other pin checks, so an exact
    // comparison here would miss matches those accept.
    return SameShareUser(own, screen->pinnedShareUserID) ? 1 : 0;
}

// The answer is 1 unless the device is listed and already in use. No pre-meeting context or an id
// that isn't in the NDI list therefore also gives 1.
int KRCShareHelper::IsCameraShareable(const Pmx::CStringT<char> &deviceId) {
    const KRCPreMeetingContext *preMeeting = GetPreMeetingContext();
    if (!preMeeting) return 1;
    for (const KRCDevice &device : preMeeting->GetNDIDeviceList()) {
        if (device.id != deviceId) continue;
        // Any one of the three selections makes the camera unavailable. The first device with the
        // id decides, and later duplicates are not examined.
        return device.selected || device.selectedMultiDevice || device.isSelectedForIntelligentDirector ? 0 : 1;
    }
    return 1;
}

// ---- reports of the room ------------------------------------------------------------------------

void KRCShareHelper::OnParseDone(KRCNotification *notification) {
    // A notification that yields no message is dropped here, so handlers reached through the table
    // get a non-null message.
    const KRCMessage *message = RoomMessageFrom(notification);
    if (!message) return;
    const auto it = m_handlers.find(message->eventName);
    // Events without an entry are ignored without a log line; a new event needs a handler in the
    // constructor's table to have any effect.
    if (it == m_handlers.end()) return;
    (this->*(it->second))(message);
}

// The template argument names the type the message's payload is read as, so the storing function
// and the sink function must both accept it. The other handlers follow this pattern.
void KRCShareHelper::HandleLocalViewNot(const KRCMessage *message) {
    RelayRoomReport<int>(
        m_sinks, this, message, "HandleLocalViewNot", "OnUpdateLocalViewStatus(status)",
        [&](int value) {
            // This value belongs to the pre-meeting context, so it can be stored without a
            // meeting. A missing context skips the store and nothing more in this function.
            if (KRCPreMeetingContext *context = GetPreMeetingContext()) context->SetLocalView(value);
        },
        [](IKRCShareHelperSink &s, int value) { s.OnUpdateLocalViewStatus(value); });
}

void KRCShareHelper::HandleSharingStatusNot(const KRCMessage *message) {
    RelayRoomReport<KRCSharingStatus>(
        m_sinks, this, message, "HandleSharingStatusNot", "OnSharingStatusNotification(status)",
        [&](const KRCSharingStatus &v) {
            if (KRCMeetingContext *context = GetMeetingContext()) context->SetSharingStatus(v);
        },
        [](IKRCShareHelperSink &s, const KRCSharingStatus &v) { s.OnSharingStatusNotification(v); });
}

void KRCShareHelper::HandleToggleShareInstructionRes(const KRCMessage *message) {
    RelayRoomReport<KRCToggleShareInstructionRes>(
        m_sinks, this, message, "HandleToggleShareInstructionRes", "OnUpdateShareInstructionResult(res)",
        [&](const KRCToggleShareInstructionRes &res) {
            KRCMeetingContext *context = GetMeetingContext();
            // The display state changes only for a successful result that names an instruction and
            // doesn't switch to a normal meeting. Result 0, no switch and type 2 stores 2; the
            // same with result 1 or type 0 leaves the state as it was. The sink function has no
            // such condition.
            if (context && res.result == 0 && !res.switchToNormalMeeting && res.instructionType != 0)
                context->OverwriteShareInstructionDisplayState(res.instructionType);
        },
        [](IKRCShareHelperSink &s, const KRCToggleShareInstructionRes &v) { s.OnUpdateShareInstructionResult(v); });
}

void KRCShareHelper::HandleAirPlayBlackMagicStatusNot(const KRCMessage *message) {
    RelayRoomReport<KRCAirplayBlackMagicStatus>(
        m_sinks, this, message, "HandleAirPlayBlackMagicStatusNot", "OnUpdateAirPlayBlackMagicStatus(status)",
        [&](const KRCAirplayBlackMagicStatus &v) {
            if (KRCMeetingContext *context = GetMeetingContext()) context->SetAirPlayBlackMagicStatus(v);
        },
        [](IKRCShareHelperSink &s, const KRCAirplayBlackMagicStatus &v) { s.OnUpdateAirPlayBlackMagicStatus(v); });
}

void KRCShareHelper::HandleMeetingShareSettingNot(const KRCMessage *message) {
    RelayRoomReport<KRCMeetingShareSetting>(
        m_sinks, this, message, "HandleMeetingShareSettingNot", "OnMeetingShareSettingNotification(setting)",
        [&](const KRCMeetingShareSetting &v) {
            // This is the setting that IsShareEnable judges, so a report can change that answer
            // from one call to the next.
            if (KRCMeetingContext *context = GetMeetingContext()) context->OverwriteMeetingShareSetting(v);
        },
        [](IKRCShareHelperSink &s, const KRCMeetingShareSetting &v) { s.OnMeetingShareSettingNotification(v); });
}

void KRCShareHelper::HandleShareSourceNot(const KRCMessage *message) {
    RelayRoomReport<KRCShareSourceNot>(
        m_sinks, this, message, "HandleShareSourceNot", "OnShareSourceNotification(source)",
        [&](const KRCShareSourceNot &v) {
            if (KRCMeetingContext *context = GetMeetingContext()) {
                // One report carries both lists, and they are stored together so that the room's
                // sources and the KRW sources come from the same moment. A new kind of source list
                // in the report would need its own line here.
                context->SetShareSources(v.shareSources);
                context->SetKRWShareSources(v.krwShareSources);
            }
        },
        [](IKRCShareHelperSink &s, const KRCShareSourceNot &v) { s.OnShareSourceNotification(v); });
}

void KRCShareHelper::HandleCameraSharingStatusNot(const KRCMessage *message) {
    RelayRoomReport<KRCCameraSharingStatus>(
        m_sinks, this, message, "HandleCameraSharingStatusNot", "OnUpdateCameraSharingStatus(status)",
        [&](const KRCCameraSharingStatus &v) {
            if (KRCMeetingContext *context = GetMeetingContext()) context->SetCameraSharingStatus(v);
        },
        [](IKRCShareHelperSink &s, const KRCCameraSharingStatus &v) { s.OnUpdateCameraSharingStatus(v); });
}

void KRCShareHelper::HandleWhiteboardShareNot(const KRCMessage *message) {
    // The payload is a bare number rather than a structure, so it is passed by value to the
    // context and the sink.
    RelayRoomReport<int>(
        m_sinks, this, message, "HandleWhiteboardShareNot", "OnUpdateWhiteboardShareStatusNotification(isSharing)",
        [&](int value) {
            if (KRCMeetingContext *context = GetMeetingContext()) context->OverwriteWhiteboardIsSharing(value);
        },
        [](IKRCShareHelperSink &s, int value) { s.OnUpdateWhiteboardShareStatusNotification(value); });
}

void KRCShareHelper::HandleHDMI60FPSShareNot(const KRCMessage *message) {
    RelayRoomReport<KRCHDMI60FPSShareInfo>(
        m_sinks, this, message, "HandleHDMI60FPSShareNot", "OnHDMI60FPSShareInfoNotification(hdmi60FpsShareInfo)",
        [&](const KRCHDMI60FPSShareInfo &v) {
            if (KRCMeetingContext *context = GetMeetingContext()) context->SetHDMI60FpsShareInfo(v);
        },
        [](IKRCShareHelperSink &s, const KRCHDMI60FPSShareInfo &v) { s.OnHDMI60FPSShareInfoNotification(v); });
}

// The storing function is empty on purpose: the share is passed to the sinks and kept in no
// context, so a sink added later can't ask this helper for it.
void KRCShareHelper::HandleIncomingMeetingShareNot(const KRCMessage *message) {
    RelayRoomReport<KRCIncomingMeetingShare>(
        m_sinks, this, message, "HandleIncomingMeetingShareNot", "OnIncomingMeetingShareNotification(info)",
        [](const KRCIncomingMeetingShare &) {},
        [](IKRCShareHelperSink &s, const KRCIncomingMeetingShare &v) { s.OnIncomingMeetingShareNotification(v); });
}

void KRCShareHelper::HandleKRWSharingStatusNot(const KRCMessage *message) {
    // The same event carries the room's request to start or stop sending: only the status notice is this helper's.
    if (!message || message->messageType != 3) return;
    // The type check above must come before this call, or a start or stop request would be read as
    // a status and stored. It reads the message itself, which is why this handler also tests for
    // null.
    RelayRoomReport<KRCKRWSharingStatus>(
        m_sinks, this, message, "HandleKRWSharingStatusNot", "OnKRWSharingStatusNotification(status)",
        [&](const KRCKRWSharingStatus &v) {
            if (KRCMeetingContext *context = GetMeetingContext()) context->SetKRWSharingStatus(v);
        },
        [](IKRCShareHelperSink &s, const KRCKRWSharingStatus &v) { s.OnKRWSharingStatusNotification(v); });
}

void KRCShareHelper::HandleSlideControlNot(const KRCMessage *message) {
    using Infos = std::vector<KRCSlideControlInfo>;
    // The payload is a whole list, and the context receives it in one call instead of entry by
    // entry.
    RelayRoomReport<Infos>(
        m_sinks, this, message, "HandleSlideControlNot", "OnSlideControlNotification(slideControlInfos)",
        [&](const Infos &v) {
            if (KRCMeetingContext *context = GetMeetingContext()) context->SetSlideControlInfos(v);
        },
        [](IKRCShareHelperSink &s, const Infos &v) { s.OnSlideControlNotification(v); });
}

void KRCShareHelper::HandleDocsShareSettingsNot(const KRCMessage *message) {
    RelayRoomReport<KRCDocsShareSettingsInfo>(
        m_sinks, this, message, "HandleDocsShareSettingsNot", "OnDocsShareSettingsNotification(info)",
        [&](const KRCDocsShareSettingsInfo &v) {
            if (KRCMeetingContext *context = GetMeetingContext()) context->SetDocsShareSettingsInfo(v);
        },
        [](IKRCShareHelperSink &s, const KRCDocsShareSettingsInfo &v) { s.OnDocsShareSettingsNotification(v); });
}

void KRCShareHelper::HandleHDMIShareAudioPlaybackNot(const KRCMessage *message) {
    RelayRoomReport<int>(
        m_sinks, this, message, "HandleHDMIShareAudioPlaybackNot", "OnHDMIShareAudioPlaybackNotification(isEnabled)",
        [&](int value) {
            // Audio playback goes to the pre-meeting context like the local view, not to the
            // meeting context that most sharing state uses.
            if (KRCPreMeetingContext *context = GetPreMeetingContext()) context->SetHDMIShareAudioPlayback(value);
        },
        [](IKRCShareHelperSink &s, int value) { s.OnHDMIShareAudioPlaybackNotification(value); });
}

// Like the incoming share notice, this alert is only passed on. The user's reply goes back through
// ConfirmSwitchToIncomingShare.
void KRCShareHelper::HandleIncomingShareAlertNot(const KRCMessage *message) {
    RelayRoomReport<KRCSwitchToIncomingShareNot>(
        m_sinks, this, message, "HandleIncomingShareAlertNot", "OnSwitchToIncomingShareNotification(noti)",
        [](const KRCSwitchToIncomingShareNot &) {},
        [](IKRCShareHelperSink &s, const KRCSwitchToIncomingShareNot &v) { s.OnSwitchToIncomingShareNotification(v); });
}

} // namespace KRC
