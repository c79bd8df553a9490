#include "KRService/KRCVideoHelper.h"

#include "KRService/KRCKaloRoomsService.h"
#include "KRService/KRCPreMeetingContext.h"
#include "Parser/KRCRoomMessage.h"
#include "Util/KRCLog.h"
#include "Util/KRCNotificationCenter.h"
#include "Util/KRCProAVOutputSettingsNoti.h"
#include "Util/KRCSinkList.h"

namespace KRC {

KRCVideoHelper::KRCVideoHelper(EnableCreate<KRCVideoHelper>::Private, KRCKaloRoomsService *roomsService)
    : m_pKaloRoomsService(roomsService) {
    m_handlers.emplace("KRCPtEventProAVOutputSettings", &KRCVideoHelper::HandleProAVOutputSettingsNot);
    KRC_LOG(2) << "[LifeCycle] pKaloRoomsService = " << static_cast<const void *>(roomsService);
    if (!m_pKaloRoomsService) return;
    m_pKaloRoomsService->GetNotificationCenter()->AddObserver(KRCChannel::kVideo, this,
                                                              [this](KRCNotification *n) { OnParseDone(n); });
    m_request.SetRequestSink(m_pKaloRoomsService);
}

KRCVideoHelper::~KRCVideoHelper() {
    KRC_LOG(2) << "[LifeCycle]";
    if (m_pKaloRoomsService) m_pKaloRoomsService->GetNotificationCenter()->RemoveObserver(this);
    m_request.SetRequestSink(nullptr);
}

void KRCVideoHelper::AddSink(std::weak_ptr<IKRCVideoHelperSink> sink) { KRC::AddSink(m_sinks, std::move(sink)); }

KRCPreMeetingContext *KRCVideoHelper::GetPreMeetingContext() const {
    return m_pKaloRoomsService ? m_pKaloRoomsService->GetRawPreMeetingContext() : nullptr;
}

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
int KRCVideoHelper::SetProAVUnassignedBehavior(const KRCProAVUnassignedBehavior &behavior) {
    return m_request.SetProAVUnassignedBehavior(behavior) ? 1 : 0;
}

void KRCVideoHelper::OnParseDone(KRCNotification *notification) {
    const KRCMessage *message = RoomMessageFrom(notification);
    if (!message) return;
    const auto it = m_handlers.find(message->eventName);
    if (it == m_handlers.end()) return;
    (this->*(it->second))(message);
}

void KRCVideoHelper::HandleProAVOutputSettingsNot(const KRCMessage *message) {
    const KRCProAVOutputSettingsNoti *noti = RoomMessagePayload<KRCProAVOutputSettingsNoti>(message);
    if (!noti) return;
    if (noti->overlaySettings.has_value()) {
        const KRCProAVVideoOverlaySettings &settings = noti->overlaySettings.value();
        if (KRCPreMeetingContext *context = GetPreMeetingContext()) context->SetProAVVideoOverlaySettings(settings);
        CallSinks(m_sinks, this, "HandleProAVOutputSettingsNot",
                  "OnProAVVideoOverlaySettingsNotification(noti.overlaySettings.Get())",
                  [&](IKRCVideoHelperSink &s) { s.OnProAVVideoOverlaySettingsNotification(settings); });
    }
    if (noti->unassignedBehavior.has_value()) {
        const KRCProAVUnassignedBehavior &behavior = noti->unassignedBehavior.value();
        if (KRCPreMeetingContext *context = GetPreMeetingContext()) context->SetProAVUnassignedBehavior(behavior);
        CallSinks(m_sinks, this, "HandleProAVOutputSettingsNot",
                  "OnProAVUnassignedBehaviorNotification(noti.unassignedBehavior.Get())",
                  [&](IKRCVideoHelperSink &s) { s.OnProAVUnassignedBehaviorNotification(behavior); });
    }
}

} // namespace KRC
