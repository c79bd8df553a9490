/*
 * Sends whiteboard camera requests out and carries the room's camera notices in. Requests go
 * straight to the request object; pairing and seizing first encipher the password and stop if that
 * fails. Notices arrive through the service's notification center, are looked up by event name in
 * a handler table, update the pre-meeting context and are then passed to the sinks. The rooms
 * service is a raw pointer that may be null, so it is checked before use.
 */
#include "KRService/KRCNetworkWBCHelper.h"

#include "Common/KRCCommonService.h"
#include "Common/KRCServiceManager.h"
#include "Common/KRCServiceNames.h"
#include "KRService/KRCKaloRoomsService.h"
#include "KRService/KRCPreMeetingContext.h"
#include "Parser/KRCRoomMessage.h"
#include "Util/KRCLog.h"
#include "Util/KRCNotificationCenter.h"
#include "Util/KRCSinkList.h"
#include "Util/KRCWhiteboardCameraNote.h"

namespace KRC {

using NetworkWBCSink = IKRCNetworkWBCHelperSink;

KRCNetworkWBCHelper::KRCNetworkWBCHelper(EnableCreate<KRCNetworkWBCHelper>::Private, KRCKaloRoomsService *roomsService)
    : m_pKaloRoomsService(roomsService) {
    // Filled before the null check, so the table is complete even without a rooms service.
    m_handlers.emplace(KRCEventKey(KRCPtEventWhiteboardCamera).name, &KRCNetworkWBCHelper::HandleWhiteboardCameraNot);
    KRC_LINE(2) << "[LifeCycle] pKaloRoomsService = " << static_cast<const void *>(roomsService);
    if (!m_pKaloRoomsService) return;
    // The callback captures a raw this, so the registration must not outlive the helper; the
    // destructor removes it under the same key.
    m_pKaloRoomsService->GetNotificationCenter()->AddObserver(KRCChannel::kNetworkWBC, this,
                                                              [this](KRCNotification *n) { OnParseDone(n); });
    m_request.SetRequestSink(m_pKaloRoomsService);
}

KRCNetworkWBCHelper::~KRCNetworkWBCHelper() {
    KRC_LINE(2) << "[LifeCycle]";
    if (m_pKaloRoomsService) m_pKaloRoomsService->GetNotificationCenter()->RemoveObserver(this);
    m_request.SetRequestSink(nullptr);
}

void KRCNetworkWBCHelper::AddSink(std::weak_ptr<IKRCNetworkWBCHelperSink> sink) {
    // The qualifier is needed: inside the class the plain name finds this member, which hides the
    // free function.
    KRC::AddSink(m_sinks, std::move(sink));
}

KRCPreMeetingContext *KRCNetworkWBCHelper::GetPreMeetingContext() const {
    return m_pKaloRoomsService ? m_pKaloRoomsService->GetRawPreMeetingContext() : nullptr;
}

bool KRCNetworkWBCHelper::EncryptPassword(const Text &password, Text &encrypted) const {
    IKRCServiceManager *manager = IKRCServiceManager::GetInstance();
    // A missing manager, or a service of another type, leaves this null and the method returns
    // false below.
    const auto common =
        manager
            ? std::dynamic_pointer_cast<KRCCommonService>(manager->GetService(Pmx::CStringT<char>(kCommonServiceName)))
            : nullptr;
    // Comes before the password is looked at, so even an empty one fails here when the common
    // service or the room is missing.
    if (!common || !m_pKaloRoomsService) return false;
    common->EncryptPassword(Pmx::CSensitiveStringT<char>(password), encrypted, m_pKaloRoomsService->GetAccountJID());
    // A password that could not be enciphered is never sent in its place.
    return password.empty() || !encrypted.empty();
}

bool KRCNetworkWBCHelper::SearchWhiteboardCamera(int start) { return m_request.SearchWhiteboardCamera(start); }

// Any nonzero pair value pairs and 0 unpairs; the password is enciphered in both cases, so an
// unpair can also return false without a request being sent.
bool KRCNetworkWBCHelper::PairWhiteboardCamera(int pair, const Text &host, const Text &id, const Text &account,
                                               const Text &password) {
    Text encrypted;
    if (!EncryptPassword(password, encrypted)) return false;
    return m_request.WhiteboardCameraRequest(
        pair ? KRCWhiteboardCameraActionTypePair : KRCWhiteboardCameraActionTypeUnpair, host, id, account, encrypted);
}

bool KRCNetworkWBCHelper::SeizeWhiteboardCamera(int seize, const Text &host, const Text &id, const Text &account,
                                                const Text &password) {
    Text encrypted;
    if (!EncryptPassword(password, encrypted)) return false;
    // Same request as pairing, told apart only by the action type: seize 1 gives Seize, 0 gives
    // CancelSeize.
    return m_request.WhiteboardCameraRequest(seize ? KRCWhiteboardCameraActionTypeSeize
                                                   : KRCWhiteboardCameraActionTypeCancelSeize,
                                             host, id, account, encrypted);
}

bool KRCNetworkWBCHelper::ShareWhiteboardCamera(int share, const Text &host, const Text &id) {
    return m_request.ShareWhiteboardCamera(share, host, id);
}

void KRCNetworkWBCHelper::OnParseDone(KRCNotification *notification) {
    const KRCMessage *message = RoomMessageFrom(notification);
    if (!message) return;
    const auto it = m_handlers.find(message->eventName);
    // An event with no entry in the table is dropped silently; a new event needs a handler added
    // in the constructor.
    if (it == m_handlers.end()) return;
    (this->*(it->second))(message);
}

void KRCNetworkWBCHelper::HandleWhiteboardCameraNot(const KRCMessage *message) {
    const auto *note = RoomMessagePayload<KRCWhiteboardCameraNote>(message);
    if (!note) return;
    KRCPreMeetingContext *context = GetPreMeetingContext();
    // Type 1 is an update of the selected camera: with info present the sinks hear of a selection,
    // without it of a disabled camera. The context is written first, so a sink that reads it back
    // finds the new state. Without a context the sinks are still told.
    if (note->type == 1) {
        if (context) context->UpdateNetworkCameraInfo(note->info);
        if (note->info.has_value())
            CallSinks(m_sinks, this, __func__, "OnSelectedWhiteboardCamera(note.info.Get())",
                      [&](NetworkWBCSink &s) { s.OnSelectedWhiteboardCamera(note->info.Get()); });
        else
            CallSinks(m_sinks, this, __func__, "OnWhiteboardCameraDisabled()",
                      [&](NetworkWBCSink &s) { s.OnWhiteboardCameraDisabled(); });
    } else if (note->type == 0) {
        // Type 0 carries the list, handed over even when it is empty. Other types change nothing
        // and reach no sink.
        if (context) context->SetNetworkWhiteboardCameraList(note->wbcs);
        CallSinks(m_sinks, this, __func__, "OnNetworkWhiteboardCameras(note.wbcs)",
                  [&](NetworkWBCSink &s) { s.OnNetworkWhiteboardCameras(note->wbcs); });
    }
}

} // namespace KRC
