/*
 * Manages a room's NDI settings, devices and pinned sources. Requests leave through m_request and
 * change no local state; the state changes when the room's messages come in through OnParseDone
 * and a handler stores them. Settings, device list and persistent sources go to the pre-meeting
 * context, while current usage goes to the meeting context. IsNDIUsageAvailable and
 * IsNDISourcePinned answer from those stored values, so they reflect the last report and not a
 * request still under way.
 */
#include "KRService/KRCNDIHelper.h"

#include "KRService/KRCKaloRoomsService.h"
#include "KRService/KRCMeetingContext.h"
#include "KRService/KRCPreMeetingContext.h"
#include "Parser/KRCRoomMessage.h"
#include "Util/KRCLog.h"
#include "Util/KRCNDIUsageNot.h"
#include "Util/KRCNotificationCenter.h"
#include "Util/KRCSinkList.h"

namespace KRC {

namespace {

// Source ids of one participant differ only in their lowest ten bits.
bool SameSourceID(int32_t a, int32_t b) { return (static_cast<uint32_t>(a) ^ static_cast<uint32_t>(b)) < 1024u; }

// Type and NDI index must agree first; which further fields count depends on the type, so
// differences in fields that do not matter for it are ignored.
bool Matches(const KRCNDISource &pinned, const KRCNDISource &source) {
    if (pinned.type != source.type || pinned.ndiIndex != source.ndiIndex) return false;
    switch (source.type) {
    case KRCNDISourceTypeActiveSpeaker:
    case KRCNDISourceTypeSpotlightGroup:
        return true;
    case KRCNDISourceTypeUser:
        // The ids may differ in their low bits. For example 2048 and 3071 give 1023 when combined
        // by exclusive or, which is below 1024, so they match; 2048 and 3072 give 1024 and do not.
        return SameSourceID(pinned.sourceID, source.sourceID);
    case KRCNDISourceTypeShare:
        // The participant is compared loosely as for a user source, but the share's own id must be
        // identical, so two shares of one participant remain distinct.
        return pinned.fromType == source.fromType && SameSourceID(pinned.sourceID, source.sourceID) &&
               pinned.shareSourceID == source.shareSourceID;
    case KRCNDISourceTypePinGroup:
        return pinned.sourceTypeIndex == source.sourceTypeIndex;
    // The layout is part of the identity: the same gallery index pinned as 2 by 2 does not match a
    // 3 by 3 source.
    case KRCNDISourceTypeGallery:
        return pinned.sourceTypeIndex == source.sourceTypeIndex && pinned.gelleryMaxRows == source.gelleryMaxRows &&
               pinned.gelleryMaxColumns == source.gelleryMaxColumns;
    // A type without a rule here never matches, so a new source type needs its own case.
    default:
        return false;
    }
}

} // namespace

KRCNDIHelper::KRCNDIHelper(EnableCreate<KRCNDIHelper>::Private, KRCKaloRoomsService *roomsService)
    : m_pKaloRoomsService(roomsService) {
    m_handlers.emplace(KRCEventKey(KRCPtEventNDIUsageSettings).name, &KRCNDIHelper::HandleNDIUsageSettingsNot);
    m_handlers.emplace(KRCEventKey(KRCPtEventNDIDeviceList).name, &KRCNDIHelper::HandleNDIDeviceListNot);
    m_handlers.emplace(KRCEventKey(KRCMeetingEventNDIUsage).name, &KRCNDIHelper::HandleNDIUsageNot);
    KRC_LINE(2) << "[LifeCycle] pKaloRoomsService = " << static_cast<const void *>(roomsService);
    // Without a service the helper still exists but receives no messages, and its contexts read as
    // null, so both queries return false. The destructor repeats this check.
    if (!m_pKaloRoomsService) return;
    m_pKaloRoomsService->GetNotificationCenter()->AddObserver(KRCChannel::kNDI, this,
                                                              [this](KRCNotification *n) { OnParseDone(n); });
    m_request.SetRequestSink(m_pKaloRoomsService);
}

KRCNDIHelper::~KRCNDIHelper() {
    KRC_LINE(2) << "[LifeCycle]";
    if (m_pKaloRoomsService) m_pKaloRoomsService->GetNotificationCenter()->RemoveObserver(this);
    m_request.SetRequestSink(nullptr);
}

void KRCNDIHelper::AddSink(std::weak_ptr<IKRCNDIHelperSink> sink) { KRC::AddSink(m_sinks, std::move(sink)); }

// Null can mean either no service or no context in the session; callers treat both alike.
KRCPreMeetingContext *KRCNDIHelper::GetPreMeetingContext() const {
    return m_pKaloRoomsService ? m_pKaloRoomsService->GetRawPreMeetingContext() : nullptr;
}

KRCMeetingContext *KRCNDIHelper::GetMeetingContext() const {
    return m_pKaloRoomsService ? m_pKaloRoomsService->GetRawMeetingContext() : nullptr;
}

bool KRCNDIHelper::SetNDIUsageSetting(KRCNDIUsageSettingsAction action, const KRCNDIUsageSettings &settings) {
    return m_request.SetNDIUsageSetting(action, settings);
}
// Only sends the request. IsNDISourcePinned changes its answer once a usage message has been
// handled by HandleNDIUsageNot.
bool KRCNDIHelper::PinNDI(const KRCNDISource &source) { return m_request.PinNDI(source); }
bool KRCNDIHelper::UnpinNDI(const KRCNDISource &source) { return m_request.UnpinNDI(source); }
bool KRCNDIHelper::AddPersistentNDISource(const KRCNDISource &source) {
    return m_request.AddPersistentNDISource(source);
}
// Identified by index alone, whereas adding a persistent source takes the full source description.
bool KRCNDIHelper::RemovePersistentNDISource(int ndiIndex) { return m_request.RemovePersistentNDISource(ndiIndex); }
bool KRCNDIHelper::ListPersistentNDISources() { return m_request.ListPersistentNDISources(); }

// Needs both contexts, received usage settings, NDI enabled and room for at least one source:
// enabled with a maxCount of 0 still gives false. The number of sources already pinned is not
// considered.
bool KRCNDIHelper::IsNDIUsageAvailable() {
    const KRCPreMeetingContext *preMeeting = GetPreMeetingContext();
    const KRCMeetingContext *meeting = GetMeetingContext();
    if (!preMeeting || !meeting || !preMeeting->HasNdiUsageSettings()) return false;
    const KRCNDIUsageInfo &usage = meeting->GetNdiUsageInfo();
    return usage.isNDIEnabled && usage.maxCount > 0;
}

bool KRCNDIHelper::IsNDISourcePinned(const KRCNDISource &source) {
    // Relies on the enum order, with active speaker as the lowest and gallery as the highest type.
    // A type added outside that range would be turned away here before Matches sees it.
    if (source.type < KRCNDISourceTypeActiveSpeaker || source.type > KRCNDISourceTypeGallery) return false;
    const KRCMeetingContext *meeting = GetMeetingContext();
    if (!meeting) return false;
    for (const KRCNDISource &pinned : meeting->GetNdiUsageInfo().sources)
        if (Matches(pinned, source)) return true;
    return false;
}

void KRCNDIHelper::OnParseDone(KRCNotification *notification) {
    const KRCMessage *message = RoomMessageFrom(notification);
    if (!message) return;
    const auto it = m_handlers.find(message->eventName);
    if (it == m_handlers.end()) return;
    (this->*(it->second))(message);
}

void KRCNDIHelper::HandleNDIUsageSettingsNot(const KRCMessage *message) {
    const KRCNDIUsageSettings *setting = RoomMessagePayload<KRCNDIUsageSettings>(message);
    if (!setting) return;
    // Stored before the sinks are called, so IsNDIUsageAvailable already takes the new settings
    // into account inside a callback.
    if (KRCPreMeetingContext *context = GetPreMeetingContext()) context->SetNdiUsageSettings(*setting);
    CallSinks(m_sinks, this, "HandleNDIUsageSettingsNot", "OnNDIUsageSettingsNotification(setting)",
              [&](IKRCNDIHelperSink &s) { s.OnNDIUsageSettingsNotification(*setting); });
}

void KRCNDIHelper::HandleNDIDeviceListNot(const KRCMessage *message) {
    const std::vector<KRCDevice> *ndiDeviceList = RoomMessagePayload<std::vector<KRCDevice>>(message);
    if (!ndiDeviceList) return;
    // An empty list is passed on as well, so both the context and the sinks learn that no devices
    // remain.
    if (KRCPreMeetingContext *context = GetPreMeetingContext()) context->UpdateNDIDeviceList(*ndiDeviceList);
    CallSinks(m_sinks, this, "HandleNDIDeviceListNot", "OnNDIDeviceListNotification(ndiDeviceList)",
              [&](IKRCNDIHelperSink &s) { s.OnNDIDeviceListNotification(*ndiDeviceList); });
}

// The action decides which part of the message is used and which context receives it.
void KRCNDIHelper::HandleNDIUsageNot(const KRCMessage *message) {
    const KRCNDIUsageNot *ndiUsageNot = RoomMessagePayload<KRCNDIUsageNot>(message);
    if (!ndiUsageNot) return;
    switch (ndiUsageNot->action) {
    // These three actions are handled alike because the message carries the complete usage. The
    // stored info is replaced as a whole, with no single pin added or removed.
    case KRCNDIUsageActionNone:
    case KRCNDIUsageActionPinNDI:
    case KRCNDIUsageActionUnpinNDI: {
        // A report without its usage stores the default one: NDI off, nothing pinned.
        const KRCNDIUsageInfo &info = ndiUsageNot->ndiUsageInfo.Get();
        if (KRCMeetingContext *context = GetMeetingContext()) context->SetNdiUsageInfo(info);
        CallSinks(m_sinks, this, "HandleNDIUsageNot", "OnNDIUsageNotification(ndiUsageNot.ndiUsageInfo.Get())",
                  [&](IKRCNDIHelperSink &s) { s.OnNDIUsageNotification(info); });
        break;
    }
    // Persistent sources are kept in the pre-meeting context, so storing them does not require a
    // meeting context.
    case KRCNDIUsageActionPersistNDIList:
        if (KRCPreMeetingContext *context = GetPreMeetingContext())
            context->SetPersistentNDIIndexes(ndiUsageNot->persistNDIList);
        CallSinks(m_sinks, this, "HandleNDIUsageNot", "OnPersistentNDISourcesNotification(ndiUsageNot.persistNDIList)",
                  [&](IKRCNDIHelperSink &s) { s.OnPersistentNDISourcesNotification(ndiUsageNot->persistNDIList); });
        break;
    // An unknown action changes no stored state and reaches no sink.
    default:
        break;
    }
}

} // namespace KRC
