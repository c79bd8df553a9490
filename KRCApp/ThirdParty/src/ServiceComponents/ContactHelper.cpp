// The contact helper's requests, the legacy room lists and the relay of the room's directory events.

#include "ServiceComponents/ContactHelper.h"

#include "Internal/CoreHelperNames.h"
#include "Internal/CoreResult.h"
#include "Internal/DataUtil/ContactRecordsConvert.h"
#include "Internal/DataUtil/DirectoryRecordsConvert.h"
#include "KRCSDKLog.h"
#include "KRService/IKRCInviteHelper.h"
#include "KRService/IKRCPreMeetingContext.h"
#include "PreMeetingService.h"
#include "Utils.h"
#include "UtilsHelperLookup.h"

namespace KRCSDK {

namespace {

constexpr const char *kContactHelperClassName = "CContactHelper";
// The contact requests run in the main sessions, the backstage and breakout rooms (380).
constexpr uint64_t kContactScenarios = kNDISessions;

// Gives one public room for each core room, in the same order, so an empty list stays empty.
std::vector<LegacyRoomSystem> ToPublic(const std::vector<KRC::KRCH323RoomDeviceItem> &rooms) {
    std::vector<LegacyRoomSystem> out;
    out.reserve(rooms.size());
    for (const KRC::KRCH323RoomDeviceItem &room : rooms)
        out.push_back(FromKRCH323RoomDeviceItem(room));
    return out;
}

} // namespace

// ---- life cycle and sinks ------------------------------------------------------------------------------------------

void CContactHelper::Initialize() {
    m_className = kContactHelperClassName;
    // Null unless a shared_ptr already owns this helper, in which case neither registration below
    // takes place and both are logged.
    const std::shared_ptr<CContactHelper> self = GetWeakPtr().lock();
    const auto contact = GetKRCContactHelper().lock();
    // The two registrations do not depend on each other: with no contact helper in the room, the
    // invite helper is still tried. Both get a weak pointer, so the core does not extend this
    // object's life.
    if (contact && self)
        contact->AddSink(std::weak_ptr<KRC::IKRCContactHelperSink>(self));
    else
        KRC_TP_UNSAFE_EXPIRED(this, "Initialize", "GetKRCContactHelper()", "AddSink(GetSharedPtr())");
    const auto invite = GetKRCInviteHelper().lock();
    if (invite && self)
        invite->AddSink(std::weak_ptr<KRC::IKRCInviteHelperSink>(self));
    else
        KRC_TP_UNSAFE_EXPIRED(this, "Initialize", "GetKRCInviteHelper()", "AddSink(GetSharedPtr())");
}

// Changes no state: sinks registered before this call go on receiving events after it.
void CContactHelper::CleanupPreMeetingData() {
    KRC_TP_OP_LOG(2, "CleanupPreMeetingData") << "tracking"
                                              << " ";
}

// Success is returned whether or not the sink was already in the list; a caller that needs to know
// has to keep track itself.
KRCSDKError CContactHelper::RegisterSink(IContactHelperSink *sink) {
    AddSinkTo(m_sinks, sink, "[CContactHelper::AddSink] The callback has been registered!");
    return KRCSDKErrorSuccess;
}

// Sinks are kept as raw pointers, so one must be taken out here before it is destroyed, or a later
// event would call into freed memory. The result is success even for a sink that is not found.
KRCSDKError CContactHelper::DeregisterSink(IContactHelperSink *sink) {
    RemoveSinkFrom(m_sinks, sink, "[CContactHelper::RemoveSink] Failed to find the specified callback!");
    return KRCSDKErrorSuccess;
}

// ---- requests ------------------------------------------------------------------------------------------------------

KRCSDKError CContactHelper::Request(const char *api, uint64_t mask, KRCSDKError parameter,
                                    const std::vector<std::string> *ids, const CoreCall &call) {
    // The common path of the requests that go to the core: lookups, checks, id translation, then
    // the call. Locking turns the weak pointer into a shared one that keeps the core helper alive
    // until the call has returned.
    const auto core = GetKRCContactHelper().lock();
    if (!core) return KRCSDKErrorNotInitialized;
    CPreMeetingService *preMeeting = nullptr;
    // The pointer doubles as a switch. Null means a request without contact ids, which then does
    // not need the pre-meeting service at all.
    if (ids) {
        // The cast is needed because the id map is reached through the concrete service class. A
        // missing service and one of another class both end in NotInitialized.
        preMeeting = dynamic_cast<CPreMeetingService *>(Utils::GetSDKPreMeetingService(m_roomID));
        if (!preMeeting) return KRCSDKErrorNotInitialized;
    }
    // The caller has already judged its arguments; that verdict is handed over only when RunChecks
    // asks about parameters, so bad arguments are reported at that step and not ahead of the
    // lookups. A count of 0 with no core helper therefore gives NotInitialized, not
    // InvalidParameter.
    const KRCSDKError checked = Utils::RunChecks(m_roomID, m_className, api, mask, [&](APICheckType kind) {
        return kind == APICheckTypeParameter ? parameter : KRCSDKErrorSuccess;
    });
    if (checked != KRCSDKErrorSuccess) return checked;
    // Stays empty when no ids were given, and that empty list is what the range requests receive
    // as their unused argument.
    std::vector<Pmx::CStringT<char>> internalIDs;
    if (ids) {
        // The application's ids are external ones and the core takes internal ones, so they are
        // translated here, after the checks. Comparing the count logged next with the input count
        // logged by the caller shows whether any were lost on the way.
        internalIDs = preMeeting->GetExternalIDMap().GetInternalIDList(*ids);
        KRC_TP_OP_LOG(2, api) << " valid contact item count:" << internalIDs.size() << " ";
    }
    return ConvertKRCErrorToSDKError(call(*core, internalIDs));
}

KRCSDKError CContactHelper::SubscribeByContactID(const std::vector<std::string> &contactIDs, bool isSearchSipContact) {
    KRC_TP_OP_LOG(2, "SubscribeByContactID") << " input contact item count:" << contactIDs.size()
                                             << ", isSearchSipContact:" << Bit(isSearchSipContact) << " ";
    // The address of contactIDs and the by-reference captures are fine because Request uses both
    // before it returns and stores neither.
    return Request("SubscribeByContactID", kContactScenarios,
                   contactIDs.empty() ? KRCSDKErrorInvalidParameter : KRCSDKErrorSuccess, &contactIDs,
                   [&](KRC::IKRCContactHelper &core, const std::vector<Pmx::CStringT<char>> &ids) {
                       // A named local is needed because the core takes this argument by pointer.
                       const int subscribeOnly = 1;
                       // The ids alone choose the contacts, so start, count and buddy types are
                       // passed as null instead of as zeros.
                       return core.RequestContactsDynamically(nullptr, nullptr, &subscribeOnly, "",
                                                              isSearchSipContact ? 1 : 0, ids, nullptr);
                   });
}

// Subscribes to a range by position instead of by id. Unlike the other contact requests it runs
// under kEverySession, not kContactScenarios.
KRCSDKError CContactHelper::Subscribe(unsigned startIndex, unsigned count, bool isSearchSipContact) {
    KRC_TP_OP_LOG(2, "Subscribe") << " startIndex:" << startIndex << ", count:" << count
                                  << ", isSearchSipContact:" << Bit(isSearchSipContact) << " ";
    return Request("Subscribe", kEverySession, count == 0 ? KRCSDKErrorInvalidParameter : KRCSDKErrorSuccess, nullptr,
                   [&](KRC::IKRCContactHelper &core, const std::vector<Pmx::CStringT<char>> &none) {
                       const int start = static_cast<int>(startIndex);
                       const int subscribeOnly = 1;
                       // Subscribe(20, 10, false) arrives here as start 20, count 10,
                       // subscribeOnly 1 and SIP flag 0, with an empty id list and no buddy-type
                       // filter.
                       return core.RequestContactsDynamically(&start, &count, &subscribeOnly, "",
                                                              isSearchSipContact ? 1 : 0, none, nullptr);
                   });
}

KRCSDKError CContactHelper::RequestContactsDetail(const std::vector<std::string> &contactIDs) {
    KRC_TP_OP_LOG(2, "RequestContactsDetail") << " input contact item count:" << contactIDs.size() << " ";
    return Request("RequestContactsDetail", kContactScenarios,
                   contactIDs.empty() ? KRCSDKErrorInvalidParameter : KRCSDKErrorSuccess, &contactIDs,
                   [](KRC::IKRCContactHelper &core, const std::vector<Pmx::CStringT<char>> &ids) {
                       // The one request here that goes to the core's UpdateContacts; the other
                       // contact requests are variants of RequestContactsDynamically.
                       return core.UpdateContacts(ids);
                   });
}

KRCSDKError CContactHelper::RequestContactsDynamically(unsigned startIndex, unsigned count, bool isSearchSipContact,
                                                       unsigned long long buddyTypeBits) {
    KRC_TP_OP_LOG(2, "RequestContactsDynamically")
        << " startIndex:" << startIndex << ", count:" << count << ", isSearchSipContact:" << Bit(isSearchSipContact)
        << ", buddyTypeBits:" << buddyTypeBits << " ";
    return Request("RequestContactsDynamically", kContactScenarios,
                   count == 0 ? KRCSDKErrorInvalidParameter : KRCSDKErrorSuccess, nullptr,
                   [&](KRC::IKRCContactHelper &core, const std::vector<Pmx::CStringT<char>> &none) {
                       const int start = static_cast<int>(startIndex);
                       // With 0 here and the buddy types passed below, this differs from
                       // Subscribe, which sends 1 and null for the same range.
                       const int subscribeOnly = 0;
                       return core.RequestContactsDynamically(&start, &count, &subscribeOnly, "",
                                                              isSearchSipContact ? 1 : 0, none, &buddyTypeBits);
                   });
}

KRCSDKError CContactHelper::SearchContactsDynamically(unsigned startIndex, unsigned count, bool isSearchSipContact,
                                                      const std::string &searchFilter,
                                                      unsigned long long buddyTypeBits) {
    // The search text itself is never logged.
    KRC_TP_OP_LOG(2, "SearchContactsDynamically")
        << " startIndex:" << startIndex << ", count:" << count << ", isSearchSipContact:" << Bit(isSearchSipContact)
        << ", searchFilter" << MaskedLength(searchFilter) << ", buddyTypeBits:" << buddyTypeBits << " ";
    // Either fault is enough: a filter of three letters with a count of 0 is refused just like an
    // empty filter with a count of 10.
    const KRCSDKError parameter = searchFilter.empty() || count == 0 ? KRCSDKErrorInvalidParameter : KRCSDKErrorSuccess;
    return Request("SearchContactsDynamically", kContactScenarios, parameter, nullptr,
                   [&](KRC::IKRCContactHelper &core, const std::vector<Pmx::CStringT<char>> &none) {
                       const int start = static_cast<int>(startIndex);
                       const int subscribeOnly = 0;
                       // The same core call as the unfiltered request, with the search text added;
                       // paging works alike, so start 50 and count 25 ask for the second half of
                       // the first hundred in steps of 25.
                       return core.RequestContactsDynamically(&start, &count, &subscribeOnly, searchFilter,
                                                              isSearchSipContact ? 1 : 0, none, &buddyTypeBits);
                   });
}

// Answers at once from the pre-meeting context and does not go through Request or the core contact
// helper. On an error the caller's vector is left as it was.
KRCSDKError CContactHelper::GetLegacyRoomList(std::vector<LegacyRoomSystem> &rooms, bool isSelfRooms) {
    const auto context = Utils::GetPreMeetingContext(m_roomID).lock();
    if (!context) return KRCSDKErrorFailed;
    const KRCSDKError checked = Utils::RunChecks(m_roomID, m_className, "GetLegacyRoomList", kEverySession,
                                                 [](APICheckType) { return KRCSDKErrorSuccess; });
    if (checked != KRCSDKErrorSuccess) return checked;
    // Assignment replaces what the caller's vector held; nothing is appended.
    rooms = ToPublic(context->GetH323Rooms(isSelfRooms ? 1 : 0));
    KRC_TP_OP_LOG(2, "GetLegacyRoomList") << " size:" << rooms.size() << " ";
    return KRCSDKErrorSuccess;
}

// ---- relay of the core's events ------------------------------------------------------------------------------------

template <typename Fn> void CContactHelper::Relay(const char *name, Fn &&relay) {
    // The event is logged even while no sink is registered, which shows that the core did report
    // it.
    KRC_TP_OP_LOG(2, name) << "tracking"
                           << " ";
    // The callable is passed on as an lvalue, not forwarded, because it has to serve one call
    // after another.
    CallEachSink(m_sinks, relay);
}

void CContactHelper::OnImUpdateContactNotification(const std::vector<KRC::KRCContact> &contacts) {
    // The conversion needs the room id and is done before the relay, so the sinks share one
    // converted list.
    const std::vector<Contact> converted =
        ConvertList<Contact, KRC::KRCContact>(m_roomID, contacts.begin(), contacts.end());
    Relay("OnImUpdateContactNotification", [&](IContactHelperSink &s) { s.OnImUpdateContactNotification(converted); });
}

void CContactHelper::OnDynamicContactBasicInfoNotification(const std::vector<KRC::KRCContactTypeInfo> &typeInfos,
                                                           unsigned numberOfContacts, unsigned numberOfRooms) {
    Relay("OnDynamicContactBasicInfoNotification", [&](IContactHelperSink &s) {
        // Here the conversion sits inside the lambda, so it is repeated for each sink and skipped
        // when there are none.
        s.OnDynamicContactBasicInfoNotification(ConvertAll<ContactTypeInfo, KRC::KRCContactTypeInfo>(typeInfos),
                                                numberOfContacts, numberOfRooms);
    });
}

void CContactHelper::OnDynamicContactListNotification(const KRC::KRCDynamicContactListNot &note) {
    const DynamicContactList list = FromKRCDynamicContactListNot(m_roomID, note);
    Relay("OnDynamicContactListNotification", [&](IContactHelperSink &s) { s.OnDynamicContactListNotification(list); });
}

// Exactly one of the two pointers is set, and it marks the list that changed. This event and the
// home-screen one both reach the sinks as OnUpdateFavoritesList with the merged result.
void CContactHelper::OnUpdateFavoritesList(const std::vector<KRC::KRCFavoritesItem> &list) {
    RelayFavorites("OnUpdateFavoritesList", nullptr, &list);
}

void CContactHelper::OnCustomizeHomeScreenContactListNotification(
    const std::vector<KRC::KRCCustomizeHomeScreenContactItem> &list) {
    RelayFavorites("OnCustomizeHomeScreenContactListNotification", &list, nullptr);
}

// The list that did not change comes from the pre-meeting context.
void CContactHelper::RelayFavorites(const char *event, const std::vector<KRC::KRCCustomizeHomeScreenContactItem> *home,
                                    const std::vector<KRC::KRCFavoritesItem> *favorites) {
    KRC_TP_OP_LOG(2, event) << "tracking"
                            << " ";
    const auto context = Utils::GetPreMeetingContext(m_roomID).lock();
    // Without the context the unchanged half cannot be filled in, so the event is dropped; passing
    // on the changed half alone would look to the sinks as if the other list had been emptied.
    if (!context) return;
    FavoritesList merged;
    // The home-screen contacts are parsed first and the favorites second, whichever of them
    // changed, so both events build the merged list in the same order.
    ParseKRCCustomizeHomeScreenContactItemList(m_roomID, home ? *home : context->GetCustomizeHomeScreenContactList(),
                                               merged);
    ParseKRCFavoritesItemList(m_roomID, favorites ? *favorites : context->GetFavoritesList(), merged);
    KRC_TP_OP_LOG(2, event) << " contact size:" << merged.contacts.size()
                            << ", roomSystem size:" << merged.legacyRoomSystems.size()
                            << ", phone size:" << merged.phoneContacts.size() << " ";
    CallEachSink(m_sinks, [&](IContactHelperSink &s) { s.OnUpdateFavoritesList(merged); });
}

void CContactHelper::OnStartReceivingLegacyRoomList(int isSelfRooms) {
    Relay("OnStartReceivingLegacyRoomList",
          [&](IContactHelperSink &s) { s.OnStartReceivingLegacyRoomList(isSelfRooms != 0); });
}

// Like the start event, this carries only the flag; the rooms themselves travel through
// OnAddLegacyRooms.
void CContactHelper::OnFinishReceivingLegacyRoomList(int isSelfRooms) {
    Relay("OnFinishReceivingLegacyRoomList",
          [&](IContactHelperSink &s) { s.OnFinishReceivingLegacyRoomList(isSelfRooms != 0); });
}

// The flag arrives as an int and any nonzero value counts as true, as in the start and finish
// events.
void CContactHelper::OnAddLegacyRooms(const std::vector<KRC::KRCH323RoomDeviceItem> &rooms, int isSelfRooms) {
    const std::vector<LegacyRoomSystem> converted = ToPublic(rooms);
    Relay("OnAddLegacyRooms", [&](IContactHelperSink &s) { s.OnAddLegacyRooms(converted, isSelfRooms != 0); });
}

// Returned as a weak pointer, so a caller must lock it, test it and hold the result while using
// the helper; an absent helper shows up as a failed lock.
std::weak_ptr<KRC::IKRCContactHelper> CContactHelper::GetKRCContactHelper() const {
    return Utils::GetCoreHelper<KRC::IKRCContactHelper>(m_roomID);
}

std::weak_ptr<KRC::IKRCInviteHelper> CContactHelper::GetKRCInviteHelper() const {
    return Utils::GetCoreHelper<KRC::IKRCInviteHelper>(m_roomID);
}

} // namespace KRCSDK
