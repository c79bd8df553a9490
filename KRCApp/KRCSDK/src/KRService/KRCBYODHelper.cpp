/*
 * Links the room's BYOD messages to the sinks and forwards BYOD calls to m_request. The
 * constructor registers an observer on the rooms service's notification center and gives the
 * request object its sink; the destructor undoes both. An incoming message is looked up by event
 * name, split into response or notice, and its payload is passed to the sinks. A response changes
 * no state here, while a notice is first written to the pre-meeting context.
 */
#include "KRService/KRCBYODHelper.h"

#include "Common/KRCCommonService.h"
#include "Common/KRCServiceManager.h"
#include "Common/KRCServiceNames.h"
#include "KRService/KRCKaloRoomsService.h"
#include "KRService/KRCPreMeetingContext.h"
#include "Parser/KRCRoomMessage.h"
#include "Util/KRCLog.h"
#include "Util/KRCNotificationCenter.h"
#include "Util/KRCSinkList.h"

namespace KRC {

KRCBYODHelper::KRCBYODHelper(EnableCreate<KRCBYODHelper>::Private, KRCKaloRoomsService *roomsService)
    : m_pKaloRoomsService(roomsService) {
    // The table is filled before the observer is added, so OnParseDone has its handler from the
    // first message on.
    m_handlers.emplace(KRCEventKey(KRCPtEventBYODMode).name, &KRCBYODHelper::HandleBYODMode);
    KRC_LINE(2) << "[LifeCycle] pKaloRoomsService = " << static_cast<const void *>(roomsService);
    // Without a service the helper can still be constructed, but it observes nothing and m_request
    // gets no sink here.
    if (!m_pKaloRoomsService) return;
    m_pKaloRoomsService->GetNotificationCenter()->AddObserver(KRCChannel::kBYOD, this,
                                                              [this](KRCNotification *n) { OnParseDone(n); });
    m_request.SetRequestSink(m_pKaloRoomsService);
}

KRCBYODHelper::~KRCBYODHelper() {
    KRC_LINE(2) << "[LifeCycle]";
    // The observer's lambda holds a bare this, so it must be removed before the helper is gone.
    if (m_pKaloRoomsService) m_pKaloRoomsService->GetNotificationCenter()->RemoveObserver(this);
    m_request.SetRequestSink(nullptr);
}

void KRCBYODHelper::AddSink(std::weak_ptr<IKRCBYODHelperSink> sink) { KRC::AddSink(m_sinks, std::move(sink)); }

KRCPreMeetingContext *KRCBYODHelper::GetPreMeetingContext() const {
    return m_pKaloRoomsService ? m_pKaloRoomsService->GetRawPreMeetingContext() : nullptr;
}

bool KRCBYODHelper::ActiveBYODMode(int agreeToActiveBYODMode, int agreeToHDMI) {
    return m_request.ActiveBYODMode(agreeToActiveBYODMode, agreeToHDMI);
}
bool KRCBYODHelper::SetBYODCameraControl(KRCCameraControlAction action, KRCCameraControlState state) {
    return m_request.SetBYODCameraControl(action, state);
}
bool KRCBYODHelper::SetBYODAutoFramingOn(int on) { return m_request.SetBYODAutoFramingOn(on); }
bool KRCBYODHelper::SetBYODMicroPhoneMuted(int muted) { return m_request.SetBYODMicroPhoneMuted(muted); }
bool KRCBYODHelper::SetBYODSpeakerVolume(int volume) { return m_request.SetBYODSpeakerVolume(volume); }
bool KRCBYODHelper::EnterOrExitBYODMode(int enter) { return m_request.EnterOrExitBYODMode(enter); }
bool KRCBYODHelper::MakeEmergencyCallInBYODMode() { return m_request.MakeEmergencyCallInBYODMode(); }

void KRCBYODHelper::OnParseDone(KRCNotification *notification) {
    const KRCMessage *message = RoomMessageFrom(notification);
    if (!message) return;
    // An event name that is not in the table is dropped without a log line.
    const auto it = m_handlers.find(message->eventName);
    if (it == m_handlers.end()) return;
    (this->*(it->second))(message);
}

void KRCBYODHelper::HandleBYODMode(const KRCMessage *message) {
    DispatchByKind(
        this, __func__, message,
        {.onResponse = &KRCBYODHelper::HandleBYODModeResp, .onNotification = &KRCBYODHelper::HandleBYODModeNoti});
}

void KRCBYODHelper::HandleBYODModeResp(const KRCMessage *message) {
    const KRCBYODModeRes *response = RoomMessagePayload<KRCBYODModeRes>(message);
    if (!response) return;
    CallSinks(m_sinks, this, "HandleBYODModeResp", "OnBYODModeResponse(response)",
              [&](IKRCBYODHelperSink &s) { s.OnBYODModeResponse(*response); });
}

void KRCBYODHelper::HandleBYODModeNoti(const KRCMessage *message) {
    const KRCBYODModeNot *byodNot = RoomMessagePayload<KRCBYODModeNot>(message);
    if (!byodNot) return;
    IKRCServiceManager *manager = IKRCServiceManager::GetInstance();
    auto common =
        manager
            ? std::dynamic_pointer_cast<KRCCommonService>(manager->GetService(Pmx::CStringT<char>(kCommonServiceName)))
            : nullptr;
    // The common service only acts as a gate: with no manager, or no service of that type, neither
    // the context nor the sinks get the notice.
    if (!common) return;
    // The context is updated before the sinks are called, so a sink that reads it in its callback
    // finds the new info. Without a context the sinks are still told.
    if (KRCPreMeetingContext *context = GetPreMeetingContext()) context->SetBYODInfo(byodNot->info);
    CallSinks(m_sinks, this, "HandleBYODModeNoti", "OnBYODModeInfoNotification(byodNot)",
              [&](IKRCBYODHelperSink &s) { s.OnBYODModeInfoNotification(*byodNot); });
}

} // namespace KRC
