/*
 * Answers whether reactions can be used and carries the room's reaction reports into the meeting
 * context and on to the sinks. The constructor maps two event names to handlers and registers on
 * the reaction channel of the service's notification center. A report then enters at OnParseDone,
 * is looked up by event name, and its handler gives RelayRoomReport one step that stores the
 * payload and one that calls a sink. The question methods read the meeting context afresh on each
 * call, so their answers follow what the handlers have stored there.
 */
#include "KRService/KRCReactionEmojiHelper.h"

#include "KRService/KRCKaloRoomsService.h"
#include "KRService/KRCMeetingContext.h"
#include "KRService/KRCPreMeetingContext.h"
#include "KRService/KRCRoomReportRelay.h"
#include "KRService/KRCWebinarHelper.h"
#include "Parser/KRCRoomMessage.h"
#include "Util/KRCLog.h"
#include "Util/KRCNotificationCenter.h"
#include "Util/KRCSinkList.h"

namespace KRC {

KRCReactionEmojiHelper::KRCReactionEmojiHelper(EnableCreate<KRCReactionEmojiHelper>::Private,
                                               KRCKaloRoomsService *roomsService)
    : m_pKaloRoomsService(roomsService) {
    m_handlers.emplace(KRCEventKey(KRCMeetingEventReaction).name, &KRCReactionEmojiHelper::HandleReactionNot);
    m_handlers.emplace(KRCEventKey(KRCMeetingEventReactionStatus).name,
                       &KRCReactionEmojiHelper::HandleReactionStatusUpdateNot);
    KRC_LINE(2) << "[LifeCycle] pKaloRoomsService = " << static_cast<const void *>(roomsService);
    // Without a service no observer is registered and no request sink is set; the question methods
    // then return 0, because GetMeetingContext gives null.
    if (!m_pKaloRoomsService) return;
    m_pKaloRoomsService->GetNotificationCenter()->AddObserver(KRCChannel::kReactionEmoji, this,
                                                              [this](KRCNotification *n) { OnParseDone(n); });
    m_request.SetRequestSink(m_pKaloRoomsService);
}

// The observer's lambda holds a bare this, so the registration has to end before the helper does.
// The service is called here, so it must still exist at this point.
KRCReactionEmojiHelper::~KRCReactionEmojiHelper() {
    KRC_LINE(2) << "[LifeCycle]";
    if (m_pKaloRoomsService) m_pKaloRoomsService->GetNotificationCenter()->RemoveObserver(this);
    m_request.SetRequestSink(nullptr);
}

void KRCReactionEmojiHelper::AddSink(std::weak_ptr<IKRCReactionEmojiHelperSink> sink) {
    KRC::AddSink(m_sinks, std::move(sink));
}

KRCMeetingContext *KRCReactionEmojiHelper::GetMeetingContext() const {
    return m_pKaloRoomsService ? m_pKaloRoomsService->GetRawMeetingContext() : nullptr;
}

KRCPreMeetingContext *KRCReactionEmojiHelper::GetPreMeetingContext() const {
    return m_pKaloRoomsService ? m_pKaloRoomsService->GetRawPreMeetingContext() : nullptr;
}

// In a webinar reactions need the room out of the backstage and the room's status on as well.
int KRCReactionEmojiHelper::IsReactionEmojiEnabled() {
    const KRCMeetingContext *meeting = GetMeetingContext();
    if (!meeting) return 0;
    const KRCMeetingInfo &info = meeting->GetMeetingInfo();
    if (!info.isWebinar) return info.isReactionEnabled;
    // A meeting context was found above, which implies that m_pKaloRoomsService is not null here.
    auto *webinar = dynamic_cast<IKRCWebinarHelper *>(m_pKaloRoomsService->GetServiceInterface(kWebinarHelperName));
    // With no webinar helper registered the room counts as not in the backstage, and the two flags
    // below decide.
    const bool backstage = webinar && webinar->IsInBackstage();
    return !backstage && info.isReactionEnabled && meeting->GetReactionStatus().enabled ? 1 : 0;
}

int KRCReactionEmojiHelper::IsReactionFeedbackEnabled() {
    const KRCMeetingContext *meeting = GetMeetingContext();
    // A webinar gives 0 even when the meeting's feedback flag is set.
    if (!meeting || meeting->GetMeetingInfo().isWebinar) return 0;
    return meeting->GetMeetingInfo().isFeedbackEnabled;
}

int KRCReactionEmojiHelper::IsAnimatedReactionEnabled() {
    const KRCMeetingContext *meeting = GetMeetingContext();
    if (!meeting || meeting->GetMeetingInfo().isWebinar) return 0;
    return meeting->GetAnimatedReactions();
}

void KRCReactionEmojiHelper::OnParseDone(KRCNotification *notification) {
    const KRCMessage *message = RoomMessageFrom(notification);
    if (!message) return;
    // The lookup uses find, so an event name without a handler is dropped and adds no entry to the
    // map.
    const auto it = m_handlers.find(message->eventName);
    if (it == m_handlers.end()) return;
    (this->*(it->second))(message);
}

void KRCReactionEmojiHelper::HandleReactionNot(const KRCMessage *message) {
    RelayRoomReport<KRCReactionStatisticsInfo>(
        m_sinks, this, message, "HandleReactionNot",
        "OnUpdateReactionStatisticsInfoNotification(reactionStatisticsInfo)",
        [this](const KRCReactionStatisticsInfo &info) {
            // The context is asked for when the report comes in, not when the helper is built,
            // since there may be no meeting; the storing is then skipped.
            if (KRCMeetingContext *meeting = GetMeetingContext()) meeting->SetReactionStatisticsInfo(info);
        },
        [](IKRCReactionEmojiHelperSink &s, const KRCReactionStatisticsInfo &info) {
            s.OnUpdateReactionStatisticsInfoNotification(info);
        });
}

void KRCReactionEmojiHelper::HandleReactionStatusUpdateNot(const KRCMessage *message) {
    RelayRoomReport<KRCReactionStatus>(
        m_sinks, this, message, "HandleReactionStatusUpdateNot", "OnUpdateReactionStatus(status)",
        [this](const KRCReactionStatus &status) {
            if (KRCMeetingContext *meeting = GetMeetingContext()) meeting->SetReactionStatus(status);
        },
        [](IKRCReactionEmojiHelperSink &s, const KRCReactionStatus &status) { s.OnUpdateReactionStatus(status); });
}

} // namespace KRC
