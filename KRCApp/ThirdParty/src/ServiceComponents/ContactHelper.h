#pragma once
// The contact helper of one room, reached through its pre-meeting service: created by its owner through the helper
// base with the room ID, initialised once. It asks the room's core contact helper for contacts, reads the legacy room
// lists the core invite helper keeps in the pre-meeting context, and relays both helpers' directory events to the
// application's sinks as public records.

#include "Internal/CoreCommand.h"

#include <functional>
#include <vector>

#include "KRCSDKHelperBase.h"
#include "KRService/IKRCContactHelper.h"
#include "KRService/IKRCInviteHelperSink.h"
#include "ServiceComponents/IContactHelper.h"
#include "ServiceComponents/SinkList.h"

namespace KRCSDK {

class CContactHelper : public IContactHelper,
                       public KRC::IKRCContactHelperSink,
                       public KRC::IKRCInviteHelperSink,
                       public KRCSDKHelperBase<CContactHelper> {
public:
    CContactHelper(Private key, const Pmx::CStringT<char> &roomID) : KRCSDKHelperBase(key, roomID) {}
    ~CContactHelper() override = default;

    // IContactHelper
    KRCSDKError RegisterSink(IContactHelperSink *sink) override;
    KRCSDKError DeregisterSink(IContactHelperSink *sink) override;
    KRCSDKError SubscribeByContactID(const std::vector<std::string> &contactIDs, bool isSearchSipContact) override;
    KRCSDKError Subscribe(unsigned startIndex, unsigned count, bool isSearchSipContact) override;
    KRCSDKError RequestContactsDetail(const std::vector<std::string> &contactIDs) override;
    KRCSDKError RequestContactsDynamically(unsigned startIndex, unsigned count, bool isSearchSipContact,
                                           unsigned long long buddyTypeBits) override;
    KRCSDKError SearchContactsDynamically(unsigned startIndex, unsigned count, bool isSearchSipContact,
                                          const std::string &searchFilter, unsigned long long buddyTypeBits) override;
    KRCSDKError GetLegacyRoomList(std::vector<LegacyRoomSystem> &rooms, bool isSelfRooms) override;

    // Names the class and registers with the room's core contact and invite helpers (each tried once).
    void Initialize() override;
    void CleanupPreMeetingData() override;

    // KRC::IKRCContactHelperSink
    void OnImUpdateContactNotification(const std::vector<KRC::KRCContact> &contacts) override;
    void OnDynamicContactBasicInfoNotification(const std::vector<KRC::KRCContactTypeInfo> &typeInfos,
                                               unsigned numberOfContacts, unsigned numberOfRooms) override;
    void OnDynamicContactListNotification(const KRC::KRCDynamicContactListNot &note) override;
    void OnUpdateFavoritesList(const std::vector<KRC::KRCFavoritesItem> &list) override;
    void OnCustomizeHomeScreenContactListNotification(
        const std::vector<KRC::KRCCustomizeHomeScreenContactItem> &list) override;
    // KRC::IKRCInviteHelperSink
    void OnStartReceivingLegacyRoomList(int isSelfRooms) override;
    void OnFinishReceivingLegacyRoomList(int isSelfRooms) override;
    void OnAddLegacyRooms(const std::vector<KRC::KRCH323RoomDeviceItem> &rooms, int isSelfRooms) override;

private:
    using CoreCall = std::function<int(KRC::IKRCContactHelper &, const std::vector<Pmx::CStringT<char>> &ids)>;
    // The frame of a request: core helper (and, with contact ids, the pre-meeting service's id map; 2 when gone),
    // the checks with the parameter answer given, then the core call with the translated ids.
    KRCSDKError Request(const char *api, uint64_t mask, KRCSDKError parameter, const std::vector<std::string> *ids,
                        const CoreCall &call);
    // The home-screen contacts and the favourites in one list, to every sink.
    void RelayFavorites(const char *event, const std::vector<KRC::KRCCustomizeHomeScreenContactItem> *home,
                        const std::vector<KRC::KRCFavoritesItem> *favorites);
    template <typename Fn> void Relay(const char *name, Fn &&relay);

    std::vector<IContactHelperSink *> m_sinks; // not owned
    // The room's core helpers, looked up afresh on each use and locked only for it; empty while the room has none.
    std::weak_ptr<KRC::IKRCContactHelper> GetKRCContactHelper() const;
    std::weak_ptr<KRC::IKRCInviteHelper> GetKRCInviteHelper() const;
};

} // namespace KRCSDK
