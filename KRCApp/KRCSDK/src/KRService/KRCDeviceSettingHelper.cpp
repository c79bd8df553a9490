/*
 * Manages the room's audio device settings, network audio above all, between callers, the room and
 * the pre-meeting context. Requests are handed to m_request and their bool result is returned as
 * it is; the outcome arrives later as a notification. OnParseDone picks a handler by event name,
 * and the handler then uses the payload's type or action to choose the sink method or context
 * update. Where a handler stores state, it does so before calling the sinks, so the context and
 * the callback agree. GetNetworkAudioDevice reads back what those notifications stored.
 */
#include "KRService/KRCDeviceSettingHelper.h"

#include "KRService/KRCKaloRoomsService.h"
#include "KRService/KRCPreMeetingContext.h"
#include "Parser/KRCRoomMessage.h"
#include "Util/KRCLog.h"
#include "Util/KRCNetworkAudioBroadcast.h"
#include "Util/KRCNotificationCenter.h"
#include "Util/KRCSinkList.h"
#include "Util/KRCVirtualAudioDeviceListNot.h"

namespace KRC {

// All handlers are entered before the observer is added, so no notification can meet a half-filled
// table. A null service ends the set-up early: the object can be used, but it receives no
// notifications and finds no context.
KRCDeviceSettingHelper::KRCDeviceSettingHelper(EnableCreate<KRCDeviceSettingHelper>::Private,
                                               KRCKaloRoomsService *roomsService)
    : m_pKaloRoomsService(roomsService) {
    AddDeviceHandlers();
    // emplace does not overwrite, so if the table already held an entry under one of these names,
    // the earlier one would stay in force.
    m_handlers.emplace(KRCEventKey(KRCMeetingEventNetworkAudioBroadcast).name,
                       &KRCDeviceSettingHelper::HandleNetworkAudioBroadcastNot);
    m_handlers.emplace(KRCEventKey(KRCPtEventLocalNetworkAudioDevice).name,
                       &KRCDeviceSettingHelper::HandleLocalNetworkAudioDeviceNot);
    m_handlers.emplace(KRCEventKey(KRCPtEventVirtualAudioDeviceList).name,
                       &KRCDeviceSettingHelper::HandleVirtualAudioDeviceListNot);
    m_handlers.emplace(KRCEventKey(KRCPtEventNetworkAdapter).name, &KRCDeviceSettingHelper::HandleNetworkAdapterNot);
    KRC_LINE(2) << "[LifeCycle] pKaloRoomsService = " << static_cast<const void *>(roomsService);
    if (!m_pKaloRoomsService) return;
    // The callback captures this without owning it; the destructor's RemoveObserver call ends the
    // registration under the same pointer.
    m_pKaloRoomsService->GetNotificationCenter()->AddObserver(KRCChannel::kDeviceSetting, this,
                                                              [this](KRCNotification *n) { OnParseDone(n); });
    m_request.SetRequestSink(m_pKaloRoomsService);
}

// Unregisters before detaching the request object, and skips the unregistering when there was no
// service, matching the constructor's early return.
KRCDeviceSettingHelper::~KRCDeviceSettingHelper() {
    KRC_LINE(2) << "[LifeCycle]";
    if (m_pKaloRoomsService) m_pKaloRoomsService->GetNotificationCenter()->RemoveObserver(this);
    m_request.SetRequestSink(nullptr);
}

void KRCDeviceSettingHelper::AddSink(std::weak_ptr<IKRCDeviceSettingHelperSink> sink) {
    // Qualified with KRC:: because an unqualified call would find this member function instead of
    // the free one. The sink is kept as a weak pointer, so the caller must hold on to it.
    KRC::AddSink(m_sinks, std::move(sink));
}

// Null without a service. The handlers that store state treat that as "nothing to store" and still
// inform the sinks.
KRCPreMeetingContext *KRCDeviceSettingHelper::GetPreMeetingContext() const {
    return m_pKaloRoomsService ? m_pKaloRoomsService->GetRawPreMeetingContext() : nullptr;
}

KRCMeetingContext *KRCDeviceSettingHelper::GetMeetingContext() const {
    return m_pKaloRoomsService ? m_pKaloRoomsService->GetRawMeetingContext() : nullptr;
}

// --- requests ---

bool KRCDeviceSettingHelper::CreateLocalNetworkAudioDevice(const Text &networkDeviceName, int rxChannelCount,
                                                           int txChannelCount) {
    // True does not mean the device exists yet. The room's verdict comes as a type 0 message in
    // HandleLocalNetworkAudioDeviceNot, and only a result of 0 there puts the device into the
    // context.
    return m_request.CreateLocalNetworkAudioDevice(networkDeviceName, rxChannelCount, txChannelCount);
}
// Leaves the stored device info alone; it is cleared when the room reports a successful destroy as
// type 1.
bool KRCDeviceSettingHelper::DestroyLocalNetworkAudioDevice(const Text &networkDeviceName) {
    return m_request.DestroyLocalNetworkAudioDevice(networkDeviceName);
}
// The bind, unbind and list calls from here to UnbindShareContentAudioConnection are answered
// through HandleNetworkAudioBroadcastNot, where each has its own type number and sink method.
bool KRCDeviceSettingHelper::BindUserAudioConnection(int userID, const KRCLocalNetworkAudioChannelInfo &channel,
                                                     SignalType signalType) {
    return m_request.BindUserAudioConnection(userID, channel, signalType);
}
bool KRCDeviceSettingHelper::UnbindUserAudioConnection(int userID, SignalType signalType) {
    return m_request.UnbindUserAudioConnection(userID, signalType);
}
bool KRCDeviceSettingHelper::BindMixedAudioConnection(const KRCLocalNetworkAudioChannelInfo &channel,
                                                      SignalType signalType) {
    return m_request.BindMixedAudioConnection(channel, signalType);
}
bool KRCDeviceSettingHelper::UnbindMixedAudioConnection(SignalType signalType) {
    return m_request.UnbindMixedAudioConnection(signalType);
}
bool KRCDeviceSettingHelper::UnbindAllAudioConnection() { return m_request.UnbindAllAudioConnection(); }
bool KRCDeviceSettingHelper::ListAllAudioConnection() { return m_request.ListAllAudioConnection(); }
bool KRCDeviceSettingHelper::UnbindChannelAudio(const KRCLocalNetworkAudioChannelInfo &channel) {
    return m_request.UnbindChannelAudio(channel);
}
// Its answer differs from the other listings: type 8 delivers txChannels rather than connections.
bool KRCDeviceSettingHelper::ListAllUnbindChannel() { return m_request.ListAllUnbindChannel(); }
bool KRCDeviceSettingHelper::BindShareContentAudioConnection(const KRCLocalNetworkAudioChannelInfo &channel,
                                                             SignalType signalType) {
    return m_request.BindShareContentAudioConnection(channel, signalType);
}
bool KRCDeviceSettingHelper::UnbindShareContentAudioConnection(SignalType signalType) {
    return m_request.UnbindShareContentAudioConnection(signalType);
}
bool KRCDeviceSettingHelper::ListVirtualAudioDevices(const Text &virtualDeviceID, const KRCVirtualAudioDevice &device) {
    return m_request.ListVirtualAudioDevices(virtualDeviceID, device);
}
// The channel is passed on as a pointer, unchecked here, so a null reaches the request object as
// null.
bool KRCDeviceSettingHelper::SelectVirtualAudioDevice(const Text &virtualDeviceID, const KRCVirtualAudioDevice &device,
                                                      const Text &networkDeviceID,
                                                      const KRCNetworkAudioChannelInfo *channel) {
    return m_request.SelectVirtualAudioDevice(virtualDeviceID, device, networkDeviceID, channel);
}
bool KRCDeviceSettingHelper::UnselectVirtualAudioDevice(const Text &virtualDeviceID,
                                                        const KRCVirtualAudioDevice &device,
                                                        const Text &networkDeviceID,
                                                        const KRCNetworkAudioChannelInfo *channel) {
    return m_request.UnselectVirtualAudioDevice(virtualDeviceID, device, networkDeviceID, channel);
}
bool KRCDeviceSettingHelper::IdentifyVirtualAudioDevice(const Text &virtualDeviceID,
                                                        const KRCVirtualAudioDevice &device,
                                                        const Text &networkDeviceID) {
    return m_request.IdentifyVirtualAudioDevice(virtualDeviceID, device, networkDeviceID);
}
// Does not change the context. The stored setting follows later, when a device list message
// arrives with the action KRCNetworkAudioDeviceListActionUseDanteController.
bool KRCDeviceSettingHelper::UseDanteController(const Text &virtualDeviceID, const KRCVirtualAudioDevice &device,
                                                int use) {
    return m_request.UseDanteController(virtualDeviceID, device, use);
}

// Looks up in two steps: the virtual device ID selects an entry of the map, then its devices are
// scanned for the network device ID. If "A" holds devices "n1" and "n2", asking for "A" and "n2"
// returns the second, while "B" and "n2" returns an empty optional. No context gives the same
// empty result, so callers cannot tell these cases apart.
Pmx::OptionalField<KRCNetworkAudioDevice> KRCDeviceSettingHelper::GetNetworkAudioDevice(const Text &virtualDeviceID,
                                                                                        const Text &networkDeviceID) {
    Pmx::OptionalField<KRCNetworkAudioDevice> found;
    const KRCPreMeetingContext *context = GetPreMeetingContext();
    if (!context) return found;
    const KRCNetworkAudioDeviceMap &map = context->GetNetworkAudioDevices();
    // find is used because it never inserts, so asking for an unknown ID leaves the map as it was.
    const auto it = map.find(virtualDeviceID);
    if (it == map.end()) return found;
    for (const KRCNetworkAudioDevice &device : it->second.devices) {
        if (device.networkDeviceID == networkDeviceID) {
            found = device;
            // The first match wins, should an ID occur twice in the list.
            break;
        }
    }
    return found;
}

// --- what the room reports ---

void KRCDeviceSettingHelper::OnParseDone(KRCNotification *notification) {
    // Messages without a room payload and events without a table entry are dropped silently, so
    // only registered events have an effect.
    const KRCMessage *message = RoomMessageFrom(notification);
    if (!message) return;
    const auto it = m_handlers.find(message->eventName);
    if (it == m_handlers.end()) return;
    (this->*(it->second))(message);
}

// One event carries the answers to all the audio connection requests, and noti->type says which
// one is meant. Nothing is stored; the payload goes to the sinks only.
void KRCDeviceSettingHelper::HandleNetworkAudioBroadcastNot(const KRCMessage *message) {
    const KRCNetworkAudioBroadcastNOT *noti = RoomMessagePayload<KRCNetworkAudioBroadcastNOT>(message);
    if (!noti) return;
    using Sink = IKRCDeviceSettingHelperSink;
    using Slot = void (Sink::*)(int, const Sink::Connections &);
    // Covers the types whose sink method takes a result and the connections; the slot is a member
    // function pointer, so each case only names its method. The handler's name is a literal
    // because __func__ inside a lambda gives the lambda's own operator name. Capturing by
    // reference works since the lambda is used only within this call.
    const auto call = [&](Slot slot, const char *text) {
        CallSinks(m_sinks, this, "HandleNetworkAudioBroadcastNot", text,
                  [&](Sink &s) { (s.*slot)(noti->result, noti->connections); });
    };
    // These numbers are part of the message format and must keep their meaning. A message with
    // type 2 and result 0, for instance, calls OnBindMixedAudioConnection(0, connections) on the
    // sinks. The result is not examined here, so failures are passed on in the same way as
    // successes.
    switch (noti->type) {
    case 0:
        call(&Sink::OnBindUserAudioConnection, "OnBindUserAudioConnection(noti.result, noti.connections)");
        break;
    case 1:
        call(&Sink::OnUnbindUserAudioConnection, "OnUnbindUserAudioConnection(noti.result, noti.connections)");
        break;
    case 2:
        call(&Sink::OnBindMixedAudioConnection, "OnBindMixedAudioConnection(noti.result, noti.connections)");
        break;
    case 3:
        call(&Sink::OnUnbindMixedAudioConnection, "OnUnbindMixedAudioConnection(noti.result, noti.connections)");
        break;
    case 4:
        call(&Sink::OnUnbindAllAudioConnection, "OnUnbindAllAudioConnection(noti.result, noti.connections)");
        break;
    case 5:
        call(&Sink::OnListAllAudioConnection, "OnListAllAudioConnection(noti.result, noti.connections)");
        break;
    // An update carries no result for the sinks, so its method has a different signature and
    // cannot go through the lambda.
    case 6:
        CallSinks(m_sinks, this, "HandleNetworkAudioBroadcastNot", "OnUpdateAudioConnection(noti.connections)",
                  [&](Sink &s) { s.OnUpdateAudioConnection(noti->connections); });
        break;
    case 7:
        call(&Sink::OnUnbindChannelAudioConnection, "OnUnbindChannelAudioConnection(noti.result, noti.connections)");
        break;
    // This answer is about unbound channels, so it passes txChannels in place of the connections
    // and also needs its own call.
    case 8:
        CallSinks(m_sinks, this, "HandleNetworkAudioBroadcastNot",
                  "OnListAllUnbindChannelConnection(noti.result, noti.txChannels)",
                  [&](Sink &s) { s.OnListAllUnbindChannelConnection(noti->result, noti->txChannels); });
        break;
    case 9:
        call(&Sink::OnBindShareContentAudioConnection,
             "OnBindShareContentAudioConnection(noti.result, noti.connections)");
        break;
    case 10:
        call(&Sink::OnUnbindShareContentAudioConnection,
             "OnUnbindShareContentAudioConnection(noti.result, noti.connections)");
        break;
    // A type not listed here is ignored without telling the sinks.
    default:
        break;
    }
}

void KRCDeviceSettingHelper::HandleLocalNetworkAudioDeviceNot(const KRCMessage *message) {
    const KRCLocalNetworkAudioDeviceNOT *noti = RoomMessagePayload<KRCLocalNetworkAudioDeviceNOT>(message);
    if (!noti) return;
    // May be null. The cases below then skip storing but still call the sinks.
    KRCPreMeetingContext *context = GetPreMeetingContext();
    switch (noti->type) {
    case 0:
        // Only a result of 0 counts as success. After a failed create the context keeps what it
        // had, while the sinks still get the result and can show the error.
        if (noti->result == 0 && context) context->SetLocalNetworkAudioDeviceInfo(noti->localDevice);
        CallSinks(m_sinks, this, "HandleLocalNetworkAudioDeviceNot",
                  "OnCreateLocalNetworkAudioDevice(noti.result, noti.localDevice.Get())",
                  [&](IKRCDeviceSettingHelperSink &s) {
                      s.OnCreateLocalNetworkAudioDevice(noti->result, noti->localDevice.Get());
                  });
        break;
    case 1:
        // A successful destroy stores an empty optional, which marks that there is no local device
        // any more. With any other result the stored device stays, as it was not removed.
        if (noti->result == 0 && context)
            context->SetLocalNetworkAudioDeviceInfo(Pmx::OptionalField<KRCLocalNetworkAudioDeviceInfo>());
        CallSinks(m_sinks, this, "HandleLocalNetworkAudioDeviceNot", "OnDestroyLocalNetworkAudioDevice(noti.result)",
                  [&](IKRCDeviceSettingHelperSink &s) { s.OnDestroyLocalNetworkAudioDevice(noti->result); });
        break;
    // An error report is passed on only; it does not alter the stored device.
    case 2:
        CallSinks(m_sinks, this, "HandleLocalNetworkAudioDeviceNot", "OnLocalNetworkAudioDeviceError(noti.error.Get())",
                  [&](IKRCDeviceSettingHelperSink &s) { s.OnLocalNetworkAudioDeviceError(noti->error.Get()); });
        break;
    default:
        break;
    }
}

void KRCDeviceSettingHelper::HandleNetworkAdapterNot(const KRCMessage *message) {
    const KRCNetworkAdapterNot *noti = RoomMessagePayload<KRCNetworkAdapterNot>(message);
    if (!noti) return;
    // The adapter list is handed to the context before the sinks are called, so a sink that looks
    // there during its callback finds the list already delivered.
    if (KRCPreMeetingContext *context = GetPreMeetingContext())
        context->SetNetworkAdapterInfos(noti->networkAdapterInfos);
    CallSinks(m_sinks, this, "HandleNetworkAdapterNot", "OnNetworkAdapterUpdateInfo(noti.networkAdapterInfos)",
              [&](IKRCDeviceSettingHelperSink &s) { s.OnNetworkAdapterUpdateInfo(noti->networkAdapterInfos); });
}

void KRCDeviceSettingHelper::HandleVirtualAudioDeviceListNot(const KRCMessage *message) {
    const KRCVirtualAudioDeviceListNot *note = RoomMessagePayload<KRCVirtualAudioDeviceListNot>(message);
    if (!note) return;
    // Must come before the sink call: a sink that reacts by calling GetNetworkAudioDevice would
    // otherwise search the list as it was before this message.
    UpdateNetworkAudioDeviceList(*note);
    CallSinks(m_sinks, this, "HandleVirtualAudioDeviceListNot", "OnUpdateNetworkAudioDeviceList(note)",
              [&](IKRCDeviceSettingHelperSink &s) { s.OnUpdateNetworkAudioDeviceList(*note); });
}

// Applies one list message to the context, with the action choosing the operation and
// virtualDeviceID naming the virtual device concerned. Without a context it does nothing, and the
// caller informs the sinks regardless.
void KRCDeviceSettingHelper::UpdateNetworkAudioDeviceList(const KRCVirtualAudioDeviceListNot &note) {
    KRCPreMeetingContext *context = GetPreMeetingContext();
    if (!context) return;
    switch (note.action) {
    case KRCNetworkAudioDeviceListActionRefreshList:
        context->RefreshNetworkAudioDevice(note.virtualDeviceID, note.networkAudioDevices);
        break;
    case KRCNetworkAudioDeviceListActionRemoveDevice:
        context->RemoveNetworkAudioDevice(note.virtualDeviceID, note.networkAudioDevices);
        break;
    case KRCNetworkAudioDeviceListActionAddDevice:
        context->AddNetworkAudioDevice(note.virtualDeviceID, note.networkAudioDevices);
        break;
    case KRCNetworkAudioDeviceListActionUpdateDevice:
        context->UpdateNetworkAudioDevice(note.virtualDeviceID, note.networkAudioDevices);
        break;
    // The one action that uses the isUsedDanteController flag; networkAudioDevices is not read
    // here.
    case KRCNetworkAudioDeviceListActionUseDanteController:
        context->SetUseDanteController(note.virtualDeviceID, note.isUsedDanteController);
        break;
    // An unknown action leaves the context unchanged, though the sinks still receive the note.
    default:
        break;
    }
}

} // namespace KRC
