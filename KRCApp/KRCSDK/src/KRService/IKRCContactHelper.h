#pragma once
// The room's core helper of its chat directory ("KRCContact"): the room's own presence, contact
// details, meetings with chat users, the dynamic (paged, searchable) directory, cloud contacts,
// favourites and home-screen contacts. Its sinks hear every directory event of the room.

#include <memory>
#include <vector>

#include <pmx/CStringT.h>

#include "KRService/IKRCRoomService.h"
#include "Util/KRCContactEnums.h"
#include "Util/KRCContactRecords.h"
#include "Util/KRCDirectoryNoticeRecords.h"
#include "Util/KRCPreMeetingStateRecords.h"
#include "Util/KRCRoomStateRecords.h"

namespace KRC {

class IKRCContactHelperSink {
public:
    virtual ~IKRCContactHelperSink() = default;
    virtual void OnImConnectingResultNotification(KRCImConnectingResult /*result*/) {}
    virtual void OnImMyPresenceChanged(const KRCPresenceInfo & /*info*/) {}
    virtual void OnImUpdateContactNotification(const std::vector<KRCContact> & /*contacts*/) {}
    virtual void OnDynamicContactBasicInfoNotification(const std::vector<KRCContactTypeInfo> & /*typeInfos*/,
                                                       unsigned /*numberOfContacts*/, unsigned /*numberOfKaloRooms*/) {}
    virtual void OnDynamicContactListNotification(const KRCDynamicContactListNot & /*note*/) {}
    virtual void OnUpdateFavoritesList(const std::vector<KRCFavoritesItem> & /*list*/) {}
    virtual void OnCloudContactBaseInfoNotification(const std::vector<KRCCloudContactFolderInfo> & /*folderInfos*/) {}
    virtual void OnDynamicCloudContactsListNotification(const KRCDynamicCloudContactListNot & /*noti*/) {}
    virtual void
    OnCustomizeHomeScreenContactListNotification(const std::vector<KRCCustomizeHomeScreenContactItem> & /*list*/) {}
};

class IKRCContactHelper : public IKRCRoomService {
public:
    using Text = Pmx::CStringT<char>;

    virtual void AddSink(std::weak_ptr<IKRCContactHelperSink> sink) = 0;
    // Each nonzero when the request was handed to the room session, 0 otherwise.
    virtual int UpdatePresenceStatus(KRCPresenceType presence, int duration) = 0;
    virtual int UpdateContacts(const std::vector<Text> &jids) = 0;
    virtual int MeetWithIMUsers(const std::vector<Text> &users, int duration, const Text &meetingNumber) = 0;
    // A null pointer leaves its value out of the request.
    virtual int RequestContactsDynamically(const int *startIndex, const unsigned *numberOfContacts,
                                           const int *subscribeOnly, Text filter, int searchSipContact,
                                           const std::vector<Text> &subscribedJIDs,
                                           const unsigned long long *buddyTypeBits) = 0;
    // Searches the cloud contacts by text, in no folder.
    virtual int SearchDynamicCloudContacts(const Text &searchFilter, unsigned startIndex, unsigned contactCount,
                                           int isSearchSIPContact) = 0;
    // Lists one folder's cloud contacts, with no search text.
    virtual int RequestDynamicCloudContactsList(const Text &folderId, unsigned startIndex, unsigned contactCount,
                                                int isSearchSIPContact) = 0;
};

} // namespace KRC
