#include "KRService/KRCScreenOperationHelper.h"

#include "KRService/KRCKaloRoomsService.h"
#include "KRService/KRCPreMeetingContext.h"
#include "Parser/KRCRoomMessage.h"
#include "Util/KRCLog.h"
#include "Util/KRCNotificationCenter.h"
#include "Util/KRCSinkList.h"

namespace KRC {

KRCScreenOperationHelper::KRCScreenOperationHelper(EnableCreate<KRCScreenOperationHelper>::Private,
                                                   KRCKaloRoomsService *roomsService)
    : m_pKaloRoomsService(roomsService) {
    m_handlers.emplace(KRCEventKey(KRCPtEventScreenSaver).name, &KRCScreenOperationHelper::HandleScreenSaverNot);
    m_handlers.emplace(KRCEventKey(KRCPtEventAdjustScreens).name,
                       &KRCScreenOperationHelper::HandleAdjustScreensResponse);
    m_handlers.emplace(KRCEventKey(KRCPtEventScreenInfos).name, &KRCScreenOperationHelper::HandleScreenInfosNot);
    m_handlers.emplace(KRCEventKey(KRCPtEventUpdatedOperationTimeStatus).name,
                       &KRCScreenOperationHelper::HandleUpdatedOperationTimeStatusNot);
    m_handlers.emplace(KRCEventKey(KRCPtEventScreenLockStatus).name,
                       &KRCScreenOperationHelper::HandleScreenLockStatusNot);
    m_handlers.emplace(KRCEventKey(KRCPtEventShutdownOS).name, &KRCScreenOperationHelper::HandleKRCShutdownOSNot);
    KRC_LINE(2) << "[LifeCycle] pKaloRoomsService = " << static_cast<const void *>(roomsService);
    if (!m_pKaloRoomsService) return;
    m_pKaloRoomsService->GetNotificationCenter()->AddObserver(KRCChannel::kScreenOperation, this,
                                                              [this](KRCNotification *n) { OnParseDone(n); });
    m_request.SetRequestSink(m_pKaloRoomsService);
}

KRCScreenOperationHelper::~KRCScreenOperationHelper() {
    KRC_LINE(2) << "[LifeCycle]";
    if (m_pKaloRoomsService) m_pKaloRoomsService->GetNotificationCenter()->RemoveObserver(this);
    m_request.SetRequestSink(nullptr);
}

void KRCScreenOperationHelper::AddSink(std::weak_ptr<IKRCScreenOperationHelperSink> sink) {
    KRC::AddSink(m_sinks, std::move(sink));
}

KRCPreMeetingContext *KRCScreenOperationHelper::GetPreMeetingContext() const {
    return m_pKaloRoomsService ? m_pKaloRoomsService->GetRawPreMeetingContext() : nullptr;
}

bool KRCScreenOperationHelper::WakeKaloPresenceUp() { return m_request.WakeKaloPresenceUp(); }
bool KRCScreenOperationHelper::CalibrateScreenSequence(KRCScreenSequenceCalibrationAction action, int currentScreen,
                                                       int positionOfCurrentScreen, int quantityOfScreens) {
    return m_request.CalibrateScreenSequence(action, currentScreen, positionOfCurrentScreen, quantityOfScreens);
}
bool KRCScreenOperationHelper::RestartOperatingSystem(int restart) { return m_request.RestartOperatingSystem(restart); }
bool KRCScreenOperationHelper::TurnScreensOn(int on) { return m_request.TurnScreensOn(on); }
bool KRCScreenOperationHelper::RestartKaloRoomOS() { return m_request.RestartKaloRoomOS(); }
bool KRCScreenOperationHelper::ShutdownKaloRoomOS() { return m_request.ShutdownKaloRoomOS(); }
bool KRCScreenOperationHelper::SetScreenLockStatus(const int *screenLockEnabled, const int *screenLocked,
                                                   Pmx::CStringT<char> passCode, const unsigned long long *lockTimeOut,
                                                   const int *digitalScreensaverEnabled, const int *skipSetUpPinCode,
                                                   const int *cancelIncomingSharing) {
    uint64_t timeout = 0;
    if (lockTimeOut) timeout = *lockTimeOut;
    return m_request.SetScreenLockStatus(screenLockEnabled, screenLocked, std::move(passCode),
                                         lockTimeOut ? &timeout : nullptr, digitalScreensaverEnabled, skipSetUpPinCode,
                                         cancelIncomingSharing);
}

void KRCScreenOperationHelper::OnParseDone(KRCNotification *notification) {
    const KRCMessage *message = RoomMessageFrom(notification);
    if (!message) return;
    const auto it = m_handlers.find(message->eventName);
    if (it == m_handlers.end()) return;
    (this->*(it->second))(message);
}

void KRCScreenOperationHelper::HandleScreenSaverNot(const KRCMessage *message) {
    const int *running = RoomMessagePayload<int>(message);
    if (!running) return;
    if (KRCPreMeetingContext *context = GetPreMeetingContext()) context->m_ScreenSaverStatus = *running;
    CallSinks(m_sinks, this, "HandleScreenSaverNot", "RoDoruPresenceScreenSaverNotification(running)",
              [&](IKRCScreenOperationHelperSink &s) { s.RoDoruPresenceScreenSaverNotification(*running); });
}

void KRCScreenOperationHelper::HandleAdjustScreensResponse(const KRCMessage *message) {
    const KRCAdjustScreensRes *response = RoomMessagePayload<KRCAdjustScreensRes>(message);
    if (!response) return;
    if (m_pKaloRoomsService) m_pKaloRoomsService->ReceivePtResponse(static_cast<KRCPtEvent>(message->event));
    if (KRCPreMeetingContext *context = GetPreMeetingContext()) context->m_ScreenCount = response->quantityOfScreens;
    CallSinks(m_sinks, this, "HandleAdjustScreensResponse", "OnAdjustScreensResponse(response)",
              [&](IKRCScreenOperationHelperSink &s) { s.OnAdjustScreensResponse(*response); });
}

void KRCScreenOperationHelper::HandleScreenInfosNot(const KRCMessage *message) {
    const KRCScreenInfosNot *noti = RoomMessagePayload<KRCScreenInfosNot>(message);
    if (!noti) return;
    if (KRCPreMeetingContext *context = GetPreMeetingContext()) {
        context->m_ScreenCount = noti->screenCount;
        context->m_CECScreenCount = noti->cecAdapterCount;
        context->m_HasConfidenceMonitor = noti->hasConfidenceMonitor ? 1 : 0;
        context->m_MainDisplayPosition = noti->mainDisplayPosition;
    }
    CallSinks(m_sinks, this, "HandleScreenInfosNot", "OnScreenInfosNotification(noti)",
              [&](IKRCScreenOperationHelperSink &s) { s.OnScreenInfosNotification(*noti); });
}

void KRCScreenOperationHelper::HandleUpdatedOperationTimeStatusNot(const KRCMessage *message) {
    const int *dim = RoomMessagePayload<int>(message);
    if (!dim) return;
    if (KRCPreMeetingContext *context = GetPreMeetingContext()) context->m_OperationTimeStatus = *dim;
    CallSinks(m_sinks, this, "HandleUpdatedOperationTimeStatusNot",
              "OnUpdatedOperationTimeStatusNotification(shouldDimScreenFromKR)",
              [&](IKRCScreenOperationHelperSink &s) { s.OnUpdatedOperationTimeStatusNotification(*dim); });
}

void KRCScreenOperationHelper::HandleScreenLockStatusNot(const KRCMessage *message) {
    const KRCScreenLockStatus *status = RoomMessagePayload<KRCScreenLockStatus>(message);
    if (!status) return;
    if (KRCPreMeetingContext *context = GetPreMeetingContext()) context->m_ScreenLockStatus = *status;
    CallSinks(m_sinks, this, "HandleScreenLockStatusNot", "OnUpdateScreenLockStatus(status)",
              [&](IKRCScreenOperationHelperSink &s) { s.OnUpdateScreenLockStatus(*status); });
}

void KRCScreenOperationHelper::HandleKRCShutdownOSNot(const KRCMessage *message) {
    const KRCShutdownOSNot *note = RoomMessagePayload<KRCShutdownOSNot>(message);
    if (!note) return;
    CallSinks(m_sinks, this, "HandleKRCShutdownOSNot", "OnKRCShutdownOSNot(krcShutdownOsNot)",
              [&](IKRCScreenOperationHelperSink &s) { s.OnKRCShutdownOSNot(*note); });
}

} // namespace KRC
