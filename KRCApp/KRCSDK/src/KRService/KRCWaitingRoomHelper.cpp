/*
 * Follows the waiting-room settings and the room's own silent mode, and answers questions about
 * them from stored data. Notices from two channels reach OnParseDone, whose handlers write the
 * values into the meeting context; the questions read that context and the current participant
 * list and send nothing to the room. A missing service, context, list or participant makes an
 * answer 0. A silent-mode notice that carries a meeting snapshot reaches further: it also goes
 * through the meeting helper and may move the state machine to InMeeting.
 */
#include "KRService/KRCWaitingRoomHelper.h"

#include "KRService/KRCKaloRoomsService.h"
#include "KRService/KRCMeetingContext.h"
#include "KRService/KRCMeetingHelper.h"
#include "KRService/KRCParticipantHelper.h"
#include "KRService/KRCParticipantList.h"
#include "KRService/KRCPreMeetingContext.h"
#include "KRService/KRCRoomReportRelay.h"
#include "Parser/KRCRoomMessage.h"
#include "Util/KRCLog.h"
#include "Util/KRCNotificationCenter.h"
#include "Util/KRCSinkList.h"
#include "Util/KRCStateMachine.h"

namespace KRC {

namespace {

// The meeting's fourth schedule-option word: the waiting room is locked.
constexpr int kWaitingRoomLockedBit = 46;

} // namespace

KRCWaitingRoomHelper::KRCWaitingRoomHelper(EnableCreate<KRCWaitingRoomHelper>::Private,
                                           KRCKaloRoomsService *roomsService)
    : m_pKaloRoomsService(roomsService) {
    m_handlers.emplace(KRCEventKey(KRCMeetingEventEnableWaitingRoomOnEntry).name,
                       &KRCWaitingRoomHelper::HandleEnableWaitingRoomOnEntryNot);
    m_handlers.emplace(KRCEventKey(KRCMeetingEventEnableAdmitGuest).name,
                       &KRCWaitingRoomHelper::HandleEnableAdmitGuestNot);
    m_handlers.emplace(KRCEventKey(KRCMeetingEventInSilentMode).name, &KRCWaitingRoomHelper::HandleInSilentModeNot);
    KRC_LINE(2) << "[LifeCycle] pKaloRoomsService = " << static_cast<const void *>(roomsService);
    if (!m_pKaloRoomsService) return;
    // Both channels feed the same OnParseDone, where an event without a table entry is dropped.
    for (const char *channel : {KRCChannel::kWaitingRoom, KRCChannel::kParseInitInfo})
        m_pKaloRoomsService->GetNotificationCenter()->AddObserver(channel, this,
                                                                  [this](KRCNotification *n) { OnParseDone(n); });
    m_request.SetRequestSink(m_pKaloRoomsService);
}

KRCWaitingRoomHelper::~KRCWaitingRoomHelper() {
    KRC_LINE(2) << "[LifeCycle]";
    // Takes the observer alone and no channel, so this one call stands for both registrations.
    if (m_pKaloRoomsService) m_pKaloRoomsService->GetNotificationCenter()->RemoveObserver(this);
    m_request.SetRequestSink(nullptr);
}

void KRCWaitingRoomHelper::AddSink(std::weak_ptr<IKRCWaitingRoomHelperSink> sink) {
    KRC::AddSink(m_sinks, std::move(sink));
}

KRCMeetingContext *KRCWaitingRoomHelper::GetMeetingContext() const {
    return m_pKaloRoomsService ? m_pKaloRoomsService->GetRawMeetingContext() : nullptr;
}

KRCPreMeetingContext *KRCWaitingRoomHelper::GetPreMeetingContext() const {
    return m_pKaloRoomsService ? m_pKaloRoomsService->GetRawPreMeetingContext() : nullptr;
}

// Locks the weak list, so a caller that keeps the returned pointer keeps the list alive while it
// uses a participant from it. A participant helper of another class makes the cast null and counts
// as no list.
std::shared_ptr<IKRCParticipantList> KRCWaitingRoomHelper::CurrentList() const {
    auto *participants = dynamic_cast<KRCParticipantHelper *>(
        (m_pKaloRoomsService ? m_pKaloRoomsService->GetParticipantHelper() : nullptr));
    return participants ? participants->GetCurrentExpectInBackstageParticipantList().lock() : nullptr;
}

// ---- questions ----------------------------------------------------------------------------------

int KRCWaitingRoomHelper::IsWaitingRoomLocked() {
    const KRCMeetingContext *meeting = GetMeetingContext();
    // An absent option word counts as not locked.
    if (!meeting || !meeting->GetMeetingInfo().scheduleOption3.has_value()) return 0;
    // Made unsigned before the shift, so a sign bit cannot spread into the result. With only bit
    // 46 set the shift gives 1 and the answer is 1; with only bit 47 set it gives 2, which the
    // mask turns into 0.
    const auto word = static_cast<uint64_t>(meeting->GetMeetingInfo().scheduleOption3.value());
    return static_cast<int>((word >> kWaitingRoomLockedBit) & 1U);
}

int KRCWaitingRoomHelper::IsWaitingRoomOnEntry() {
    const KRCMeetingContext *meeting = GetMeetingContext();
    return meeting ? meeting->GetCanAutoIntoWaitingRoomOnEntry() : 0;
}

int KRCWaitingRoomHelper::IsWaitingRoomMeeting() {
    const KRCMeetingContext *meeting = GetMeetingContext();
    return meeting ? meeting->GetMeetingInfo().isWaitingRoom : 0;
}

int KRCWaitingRoomHelper::IsMeetingCanPutOnHold() {
    const KRCMeetingContext *meeting = GetMeetingContext();
    return meeting ? meeting->GetMeetingInfo().canPutOnHold : 0;
}

int KRCWaitingRoomHelper::IsAdmitGuestEnabled() {
    const std::shared_ptr<IKRCParticipantList> list = CurrentList();
    // Guests are refused before the setting is looked at. No list also gives 0, since the room's
    // own role is then unknown.
    if (!list || list->AmIGuest()) return 0;
    const KRCMeetingContext *meeting = GetMeetingContext();
    return meeting ? meeting->GetAdmitGuestEnabled() : 0;
}

int KRCWaitingRoomHelper::CanUserBePutIntoWaitingRoom(int userId) {
    const std::shared_ptr<IKRCParticipantList> list = CurrentList();
    const KRCParticipant *p = list ? list->ParticipantByUserId(userId) : nullptr;
    // Every condition has to hold. A co-host who supports silent mode and meets all the others
    // still gets 0, and so does a user who is in silent mode already.
    return p && p->isSupportSilentMode && !p->isMultiStreamVideoUser && !p->isHost && !p->isCohost &&
                   !p->isInGreenRoom && !p->isInSilentMode
               ? 1
               : 0;
}

int KRCWaitingRoomHelper::CanUserBePutIntoMeeting(int userId) {
    const std::shared_ptr<IKRCParticipantList> list = CurrentList();
    if (!list) return 0;
    // A participant that left the meeting is no longer among the list's present participants.
    const KRCParticipant *p = list->ParticipantByUserId(userId);
    // A user whose move out of silent mode is under way gets 0, although isInSilentMode is still
    // set.
    return p && p->isInSilentMode && !p->isLeavingSilentMode ? 1 : 0;
}

int KRCWaitingRoomHelper::HasUserInSilentMode() {
    // If both flags are 0 the answer is 0 whatever the list counts; one of them is enough to go on
    // to the count.
    if (!IsWaitingRoomMeeting() && !IsMeetingCanPutOnHold()) return 0;
    const std::shared_ptr<IKRCParticipantList> list = CurrentList();
    return list && list->ParticipantCountInSilentMode() > 0 ? 1 : 0;
}

// ---- reports of the room ------------------------------------------------------------------------

void KRCWaitingRoomHelper::OnParseDone(KRCNotification *notification) {
    const KRCMessage *message = RoomMessageFrom(notification);
    if (!message) return;
    const auto it = m_handlers.find(message->eventName);
    if (it == m_handlers.end()) return;
    (this->*(it->second))(message);
}

void KRCWaitingRoomHelper::HandleEnableWaitingRoomOnEntryNot(const KRCMessage *message) {
    RelayRoomReport<int>(
        m_sinks, this, message, "HandleEnableWaitingRoomOnEntryNot", "OnEnableWaitingRoomOnEntryNotification(isEnable)",
        [this](int v) {
            // Writes the value that IsWaitingRoomOnEntry returns. Without a meeting context there
            // is no place to keep it.
            if (KRCMeetingContext *meeting = GetMeetingContext()) meeting->SetCanAutoIntoWaitingRoomOnEntry(v);
        },
        [](IKRCWaitingRoomHelperSink &s, int v) { s.OnEnableWaitingRoomOnEntryNotification(v); });
}

void KRCWaitingRoomHelper::HandleEnableAdmitGuestNot(const KRCMessage *message) {
    RelayRoomReport<int>(
        m_sinks, this, message, "HandleEnableAdmitGuestNot", "OnUpdateAdmitGuestEnableNotification(isEnabled)",
        [this](int v) {
            // Stores the meeting's setting alone; IsAdmitGuestEnabled applies the guest test when
            // it is asked.
            if (KRCMeetingContext *meeting = GetMeetingContext()) meeting->SetAdmitGuestEnabled(v);
        },
        [](IKRCWaitingRoomHelperSink &s, int v) { s.OnUpdateAdmitGuestEnableNotification(v); });
}

// The snapshot first (it fills the meeting context), then the silent-mode fields, then the room's state: a room
// admitted with the running meeting's snapshot is in the meeting before the sinks hear of it.
void KRCWaitingRoomHelper::HandleInSilentModeNot(const KRCMessage *message) {
    RelayRoomReport<KRCMTInSilentModeNot>(
        m_sinks, this, message, "HandleInSilentModeNot", "OnInSilentModeNotification(note)",
        [this](const KRCMTInSilentModeNot &note) {
            if (!m_pKaloRoomsService) return;
            // Applied before the fields below, so that values from the snapshot cannot overwrite
            // the silent-mode values of this notice. Without a meeting helper of the expected
            // class the snapshot is skipped and the rest goes on.
            if (note.meetingInitInfo.has_value())
                if (auto *meetingHelper = dynamic_cast<KRCMeetingHelper *>(m_pKaloRoomsService->GetMeetingHelper()))
                    meetingHelper->UpdateMeetingInitInfo(note.meetingInitInfo.value());
            if (KRCMeetingContext *meeting = GetMeetingContext()) {
                meeting->SetInSilentMode(note.isInSilentMode);
                meeting->SetSilentModeForNoHost(note.silentModeForNoHost ? 1 : 0);
                meeting->SetPutInByManual(note.isPutInByManual);
                // Replaced only when the notice carries it; otherwise the join-flow info of an
                // earlier notice stays in place.
                if (note.newJoinFlowInfo.has_value()) meeting->SetSilentModeJoinFlowInfo(note.newJoinFlowInfo.value());
            }
            // The status is read after the snapshot was applied, not at the start. Both tests
            // below matter: a notice without a snapshot, or a status other than in-meeting, leaves
            // the state machine alone, so being put into silent mode without a snapshot changes
            // just the context fields.
            const KRCPreMeetingContext *preMeeting = GetPreMeetingContext();
            if (note.meetingInitInfo.has_value() && preMeeting &&
                preMeeting->GetMeetingStatus() == KRCMeetingStatusInMeeting)
                m_pKaloRoomsService->GetStateMachine()->SetState(InMeeting);
        },
        [](IKRCWaitingRoomHelperSink &s, const KRCMTInSilentModeNot &note) { s.OnInSilentModeNotification(note); });
}

} // namespace KRC
