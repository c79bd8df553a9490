/*
 * Receives the room's voice-command notices and hands each to a handler chosen by event name. The
 * handlers share one relay, RelayRoomReport, and give it a function that stores the value and one
 * that tells a sink. Settings and screen alert are stored in the pre-meeting context, while a
 * voice command's outcome is passed on without being stored. Requests go the other way through
 * m_request, which gets the rooms service as its sink.
 */
#include "KRService/KRCVoiceCommandHelper.h"

#include "KRService/KRCKaloRoomsService.h"
#include "KRService/KRCPreMeetingContext.h"
#include "KRService/KRCRoomReportRelay.h"
#include "Parser/KRCRoomMessage.h"
#include "Util/KRCLog.h"
#include "Util/KRCNotificationCenter.h"
#include "Util/KRCSinkList.h"

namespace KRC {

KRCVoiceCommandHelper::KRCVoiceCommandHelper(EnableCreate<KRCVoiceCommandHelper>::Private,
                                             KRCKaloRoomsService *roomsService)
    : m_pKaloRoomsService(roomsService) {
    // Registered before the observer is added, so that the first notice already finds the full
    // table.
    m_handlers.emplace(KRCEventKey(KRCPtEventVoiceCommandSettings).name,
                       &KRCVoiceCommandHelper::HandleVoiceCommandSettingsNot);
    m_handlers.emplace(KRCEventKey(KRCPtEventScreenAlert).name, &KRCVoiceCommandHelper::HandleScreenAlertNot);
    m_handlers.emplace(KRCEventKey(KRCPtEventVoiceCommand).name, &KRCVoiceCommandHelper::HandleVoiceCommandNot);
    KRC_LINE(2) << "[LifeCycle] pKaloRoomsService = " << static_cast<const void *>(roomsService);
    if (!m_pKaloRoomsService) return;
    m_pKaloRoomsService->GetNotificationCenter()->AddObserver(KRCChannel::kVoiceCommand, this,
                                                              [this](KRCNotification *n) { OnParseDone(n); });
    m_request.SetRequestSink(m_pKaloRoomsService);
}

KRCVoiceCommandHelper::~KRCVoiceCommandHelper() {
    KRC_LINE(2) << "[LifeCycle]";
    // The observer callback captured this, so it has to be gone before the members it uses are
    // destroyed.
    if (m_pKaloRoomsService) m_pKaloRoomsService->GetNotificationCenter()->RemoveObserver(this);
    m_request.SetRequestSink(nullptr);
}

void KRCVoiceCommandHelper::AddSink(std::weak_ptr<IKRCVoiceCommandHelperSink> sink) {
    KRC::AddSink(m_sinks, std::move(sink));
}

KRCMeetingContext *KRCVoiceCommandHelper::GetMeetingContext() const {
    return m_pKaloRoomsService ? m_pKaloRoomsService->GetRawMeetingContext() : nullptr;
}

KRCPreMeetingContext *KRCVoiceCommandHelper::GetPreMeetingContext() const {
    return m_pKaloRoomsService ? m_pKaloRoomsService->GetRawPreMeetingContext() : nullptr;
}

void KRCVoiceCommandHelper::OnParseDone(KRCNotification *notification) {
    const KRCMessage *message = RoomMessageFrom(notification);
    if (!message) return;
    // The event name is the sole key; a message on this channel with an unknown name is ignored.
    const auto it = m_handlers.find(message->eventName);
    if (it == m_handlers.end()) return;
    (this->*(it->second))(message);
}

// The settings and the screen alert live in the pre-meeting context, written there directly (no change notice).
void KRCVoiceCommandHelper::HandleVoiceCommandSettingsNot(const KRCMessage *message) {
    RelayRoomReport<KRCVoiceCommandSettings>(
        m_sinks, this, message, "HandleVoiceCommandSettingsNot", "OnUpdateVoiceCommandSettings(settings)",
        [this](const KRCVoiceCommandSettings &settings) {
            // The whole settings record is replaced, so nothing of the earlier settings survives.
            // With no context this step does nothing.
            if (KRCPreMeetingContext *context = GetPreMeetingContext())
                context->m_VoiceCommandSettings = settings;
        },
        [](IKRCVoiceCommandHelperSink &s, const KRCVoiceCommandSettings &settings) {
            s.OnUpdateVoiceCommandSettings(settings);
        });
}

void KRCVoiceCommandHelper::HandleScreenAlertNot(const KRCMessage *message) {
    RelayRoomReport<int>(
        m_sinks, this, message, "HandleScreenAlertNot", "OnUpdateIsAlexaScreenAlertShown(isShown)",
        [this](int shown) {
            // Zero is stored like any other value, so a report of 0 overwrites an earlier 1.
            if (KRCPreMeetingContext *context = GetPreMeetingContext())
                context->m_ScreenAlertShown = shown;
        },
        [](IKRCVoiceCommandHelperSink &s, int shown) { s.OnUpdateIsAlexaScreenAlertShown(shown); });
}

// The store function is empty because this is an event and not a state: a sink that was not
// registered at the time cannot look it up here later.
void KRCVoiceCommandHelper::HandleVoiceCommandNot(const KRCMessage *message) {
    RelayRoomReport<KRCVoiceCommandNot>(
        m_sinks, this, message, "HandleVoiceCommandNot", "OnVoiceCommandNotification(noti)",
        [](const KRCVoiceCommandNot &) {},
        [](IKRCVoiceCommandHelperSink &s, const KRCVoiceCommandNot &noti) { s.OnVoiceCommandNotification(noti); });
}

} // namespace KRC
