/*
 * Links the room service's contact traffic to the sinks in both directions. Outgoing calls go
 * straight to m_request, whose yes-or-no answer is turned into 1 or 0. Incoming notifications
 * reach OnParseDone, which looks up the event name in m_handlers and runs the matching handler. A
 * handler unpacks the typed payload, in some cases stores it in a context owned elsewhere, and
 * then calls the sinks. The constructor ties the helper to the service and the destructor undoes
 * that, so the service has to outlive the helper.
 */
#include "KRService/KRCContactHelper.h"

#include "KRService/KRCKaloRoomsService.h"
#include "KRService/KRCMeetingContext.h"
#include "KRService/KRCPreMeetingContext.h"
#include "Parser/KRCRoomMessage.h"
#include "Util/KRCLog.h"
#include "Util/KRCMeetingEnums.h"
#include "Util/KRCNotificationCenter.h"
#include "Util/KRCSinkList.h"

namespace KRC {

using ContactSink = IKRCContactHelperSink;

// The handler table is complete before the observer is added, so the first notification to arrive
// already finds its handler. With a null service the helper still exists, but it observes nothing,
// its request object gets no sink, and both context getters return null.
KRCContactHelper::KRCContactHelper(EnableCreate<KRCContactHelper>::Private, KRCKaloRoomsService *roomsService)
    : m_pKaloRoomsService(roomsService) {
    // The key is the event's name string, the same text OnParseDone compares with
    // message->eventName. emplace keeps an existing entry, so a second handler added under the
    // same name would be ignored rather than replace the first.
    m_handlers.emplace(KRCEventKey(KRCPtEventImConnectingResult).name, &KRCContactHelper::HandleImConnectingResultNot);
    m_handlers.emplace(KRCEventKey(KRCPtEventImMyPresence).name, &KRCContactHelper::HandleImMyPresenceNot);
    m_handlers.emplace(KRCEventKey(KRCPtEventIMContactUpdate).name, &KRCContactHelper::HandleIMContactUpdateNot);
    m_handlers.emplace(KRCEventKey(KRCPtEventContactBaseInfo).name, &KRCContactHelper::HandleContactBaseInfoNot);
    m_handlers.emplace(KRCEventKey(KRCPtEventDynamicContactList).name, &KRCContactHelper::HandleDynamicContactListNot);
    m_handlers.emplace(KRCEventKey(KRCPtEventFavoritesList).name, &KRCContactHelper::HandleFavoritesListNot);
    m_handlers.emplace(KRCEventKey(KRCPtEventCloudContactsBaseInfo).name,
                       &KRCContactHelper::HandleCloudContactsBaseInfoNot);
    m_handlers.emplace(KRCEventKey(KRCPtEventDynamicCloudContactsList).name,
                       &KRCContactHelper::HandleDynamicCloudContactsListNot);
    m_handlers.emplace(KRCEventKey(KRCPtEventCustomizeHomeScreenContactList).name,
                       &KRCContactHelper::HandleCustomizeHomeScreenContactListNot);
    KRC_LINE(2) << "[LifeCycle] pKaloRoomsService = " << static_cast<const void *>(roomsService);
    if (!m_pKaloRoomsService) return;
    // The lambda holds a bare this pointer, so the registration must not outlive the helper.
    // Passing this as the observer as well gives the destructor the key it needs to remove it.
    m_pKaloRoomsService->GetNotificationCenter()->AddObserver(KRCChannel::kContact, this,
                                                              [this](KRCNotification *n) { OnParseDone(n); });
    m_request.SetRequestSink(m_pKaloRoomsService);
}

// Removing the observer comes first, so the notification centre no longer holds a callback into an
// object being destroyed. The request object is then cut off from the service before the members
// themselves go away.
KRCContactHelper::~KRCContactHelper() {
    KRC_LINE(2) << "[LifeCycle]";
    if (m_pKaloRoomsService) m_pKaloRoomsService->GetNotificationCenter()->RemoveObserver(this);
    m_request.SetRequestSink(nullptr);
}

// Sinks are held weakly, so adding one does not keep it alive; its owner must do that. The KRC::
// prefix is needed because the member function's name hides the free function of the same name.
void KRCContactHelper::AddSink(std::weak_ptr<IKRCContactHelperSink> sink) { KRC::AddSink(m_sinks, std::move(sink)); }

// Returns null when the helper was built without a service, and otherwise whatever the service
// holds at that moment. Callers fetch it anew for each message and test it before use.
KRCPreMeetingContext *KRCContactHelper::GetPreMeetingContext() const {
    return m_pKaloRoomsService ? m_pKaloRoomsService->GetRawPreMeetingContext() : nullptr;
}

KRCMeetingContext *KRCContactHelper::GetMeetingContext() const {
    return m_pKaloRoomsService ? m_pKaloRoomsService->GetRawMeetingContext() : nullptr;
}

// The 1 or 0 tells only whether the request object accepted the call. Presence reported by the
// room comes separately, through HandleImMyPresenceNot.
int KRCContactHelper::UpdatePresenceStatus(KRCPresenceType presence, int duration) {
    return m_request.UpdatePresenceStatus(presence, duration) ? 1 : 0;
}

int KRCContactHelper::UpdateContacts(const std::vector<Text> &jids) { return m_request.UpdateContacts(jids) ? 1 : 0; }

// The meeting type is written before the request goes out, so it is already in place when anything
// triggered by the request reads the context. Without a meeting context the write is skipped and
// the request is still made.
int KRCContactHelper::MeetWithIMUsers(const std::vector<Text> &users, int duration, const Text &meetingNumber) {
    // The meeting about to start is an instant one, as when the meeting helper starts it.
    if (KRCMeetingContext *context = GetMeetingContext()) context->m_MeetingType = KRCMeetingTypeNormalMeeting;
    return m_request.MeetWithIMUsers(users, duration, meetingNumber) ? 1 : 0;
}

int KRCContactHelper::RequestContactsDynamically(const int *startIndex, const unsigned *numberOfContacts,
                                                 const int *subscribeOnly, Text filter, int searchSipContact,
                                                 const std::vector<Text> &subscribedJIDs,
                                                 const unsigned long long *buddyTypeBits) {
    // A local copy is used because uint64_t and unsigned long long can be distinct types of equal
    // size, and pointers to them do not convert. Null stays null, which keeps "no bits given"
    // apart from "bits are zero": a pointer to 5 passes the address of a 5, a pointer to 0 the
    // address of a 0, and null passes nullptr.
    uint64_t bits = 0;
    if (buddyTypeBits) bits = *buddyTypeBits;
    return m_request.RequestContactsDynamically(startIndex, numberOfContacts, subscribeOnly, filter, searchSipContact,
                                                subscribedJIDs, buddyTypeBits ? &bits : nullptr)
               ? 1
               : 0;
}

// Shares one request with RequestDynamicCloudContactsList; the pointer left null tells the two
// apart. Here the filter is given and the folder is null, so even an empty filter is passed as a
// non-null pointer.
int KRCContactHelper::SearchDynamicCloudContacts(const Text &searchFilter, unsigned startIndex, unsigned contactCount,
                                                 int isSearchSIPContact) {
    return m_request.DynamicCloudContactListReq(&searchFilter, nullptr, startIndex, contactCount, isSearchSIPContact)
               ? 1
               : 0;
}

// The mirror case of the search: the folder is given and the filter is null. startIndex and
// contactCount select the portion of the list wanted.
int KRCContactHelper::RequestDynamicCloudContactsList(const Text &folderId, unsigned startIndex, unsigned contactCount,
                                                      int isSearchSIPContact) {
    return m_request.DynamicCloudContactListReq(nullptr, &folderId, startIndex, contactCount, isSearchSIPContact) ? 1
                                                                                                                  : 0;
}

void KRCContactHelper::OnParseDone(KRCNotification *notification) {
    // A notification that yields no room message is ignored, and so is an event name without a
    // table entry, so events unknown to this helper pass without effect.
    const KRCMessage *message = RoomMessageFrom(notification);
    if (!message) return;
    const auto it = m_handlers.find(message->eventName);
    if (it == m_handlers.end()) return;
    (this->*(it->second))(message);
}

void KRCContactHelper::HandleImConnectingResultNot(const KRCMessage *message) {
    const auto *result = RoomMessagePayload<KRCImConnectingResult>(message);
    if (!result) return;
    CallSinks(m_sinks, this, __func__, "OnImConnectingResultNotification(result)",
              [&](ContactSink &s) { s.OnImConnectingResultNotification(*result); });
}

void KRCContactHelper::HandleImMyPresenceNot(const KRCMessage *message) {
    const auto *info = RoomMessagePayload<KRCPresenceInfo>(message);
    if (!info) return;
    // The context is updated before the sinks run, so a sink that reads the context inside its
    // callback sees the same presence it was just handed.
    if (KRCPreMeetingContext *context = GetPreMeetingContext()) context->m_MyPresence = *info;
    CallSinks(m_sinks, this, __func__, "OnImMyPresenceChanged(info)", [&](ContactSink &s) { s.OnImMyPresenceChanged(*info); });
}

void KRCContactHelper::HandleIMContactUpdateNot(const KRCMessage *message) {
    const auto *contacts = RoomMessagePayload<std::vector<KRCContact>>(message);
    if (!contacts) return;
    CallSinks(m_sinks, this, __func__, "OnImUpdateContactNotification(contacts)",
              [&](ContactSink &s) { s.OnImUpdateContactNotification(*contacts); });
}

void KRCContactHelper::HandleContactBaseInfoNot(const KRCMessage *message) {
    const auto *noti = RoomMessagePayload<KRCContactBaseInfoNot>(message);
    if (!noti) return;
    // The list is copied because the payload is const and an entry may have to be added. For
    // example, with no types, classification supported and numberOfKaloRooms at 12, the sinks
    // receive one entry of KRCIMBuddyTypeKr with 12. A list that arrives with entries is passed on
    // unchanged.
    std::vector<KRCContactTypeInfo> typeInfos = noti->typeInfos;
    // A room that classifies its directory but sent no types counts its room accounts as the one type.
    if (typeInfos.empty()) {
        const KRCPreMeetingContext *context = GetPreMeetingContext();
        // Without a context, or without the feature, the list stays empty and the sinks are called
        // with it as it is.
        if (context && context->GetFeatureListInfo().supportsContactsSearchClassification)
            typeInfos.push_back({KRCIMBuddyTypeKr, noti->numberOfKaloRooms});
    }
    CallSinks(m_sinks, this, __func__,
              "OnDynamicContactBasicInfoNotification(typeInfos, numberOfContacts, numberOfKaloRooms)", [&](ContactSink &s) {
                  s.OnDynamicContactBasicInfoNotification(typeInfos, noti->numberOfContacts, noti->numberOfKaloRooms);
              });
}

void KRCContactHelper::HandleDynamicContactListNot(const KRCMessage *message) {
    const auto *note = RoomMessagePayload<KRCDynamicContactListNot>(message);
    if (!note) return;
    CallSinks(m_sinks, this, __func__, "OnDynamicContactListNotification(note)",
              [&](ContactSink &s) { s.OnDynamicContactListNotification(*note); });
}

void KRCContactHelper::HandleFavoritesListNot(const KRCMessage *message) {
    const auto *list = RoomMessagePayload<std::vector<KRCFavoritesItem>>(message);
    if (!list) return;
    // The stored list is overwritten, not merged, so an empty report clears the favourites kept
    // earlier.
    if (KRCPreMeetingContext *context = GetPreMeetingContext()) context->m_FavoritesList = *list;
    CallSinks(m_sinks, this, __func__, "OnUpdateFavoritesList(list)", [&](ContactSink &s) { s.OnUpdateFavoritesList(*list); });
}

void KRCContactHelper::HandleCloudContactsBaseInfoNot(const KRCMessage *message) {
    const auto *noti = RoomMessagePayload<KRCCloudContactBaseInfoNot>(message);
    if (!noti) return;
    CallSinks(m_sinks, this, __func__, "OnCloudContactBaseInfoNotification(noti.folderInfos)",
              [&](ContactSink &s) { s.OnCloudContactBaseInfoNotification(noti->folderInfos); });
}

void KRCContactHelper::HandleDynamicCloudContactsListNot(const KRCMessage *message) {
    const auto *noti = RoomMessagePayload<KRCDynamicCloudContactListNot>(message);
    if (!noti) return;
    CallSinks(m_sinks, this, __func__, "OnDynamicCloudContactsListNotification(noti)",
              [&](ContactSink &s) { s.OnDynamicCloudContactsListNotification(*noti); });
}

void KRCContactHelper::HandleCustomizeHomeScreenContactListNot(const KRCMessage *message) {
    const auto *list = RoomMessagePayload<std::vector<KRCCustomizeHomeScreenContactItem>>(message);
    if (!list) return;
    // As with the favourites, each report stands for the complete list, and a missing context
    // skips only the storing, not the sink call.
    if (KRCPreMeetingContext *context = GetPreMeetingContext()) context->m_CustomizeHomeScreenContactList = *list;
    CallSinks(m_sinks, this, __func__, "OnCustomizeHomeScreenContactListNotification(list)",
              [&](ContactSink &s) { s.OnCustomizeHomeScreenContactListNotification(*list); });
}

} // namespace KRC
