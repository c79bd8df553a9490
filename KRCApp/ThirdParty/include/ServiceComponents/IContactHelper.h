#pragma once
// The public contact helper of one room, reached through its pre-meeting service, and the sink through which the
// application hears the room's directory: contact pages and counts, contact details, favourites with the home-screen
// contacts, and the room's two lists of legacy room systems. Contacts are named by external ids.

#include <string>
#include <vector>

#include "DataUtil/ContactRecords.h"
#include "DataUtil/DirectoryRecords.h"
#include "KRCSDKError.h"

namespace KRCSDK {

// Every slot has an empty default: a sink overrides what it needs.
class IContactHelperSink {
public:
    virtual ~IContactHelperSink() = default;
    virtual void OnImUpdateContactNotification(const std::vector<Contact> & /*contacts*/) {}
    virtual void OnDynamicContactBasicInfoNotification(const std::vector<ContactTypeInfo> & /*typeInfos*/,
                                                       unsigned /*numberOfContacts*/, unsigned /*numberOfRooms*/) {}
    virtual void OnDynamicContactListNotification(const DynamicContactList & /*list*/) {}
    // The home-screen contacts and the favourites together, home-screen contacts first.
    virtual void OnUpdateFavoritesList(const FavoritesList & /*favorites*/) {}
    // isSelfRooms names which of the room's two legacy room lists a batch belongs to.
    virtual void OnStartReceivingLegacyRoomList(bool /*isSelfRooms*/) {}
    virtual void OnAddLegacyRooms(const std::vector<LegacyRoomSystem> & /*rooms*/, bool /*isSelfRooms*/) {}
    virtual void OnFinishReceivingLegacyRoomList(bool /*isSelfRooms*/) {}
};

class IContactHelper {
public:
    virtual ~IContactHelper() = default;
    virtual KRCSDKError RegisterSink(IContactHelperSink *sink) = 0;
    virtual KRCSDKError DeregisterSink(IContactHelperSink *sink) = 0;
    // Subscribes to updates of these contacts; unknown ids are dropped.
    virtual KRCSDKError SubscribeByContactID(const std::vector<std::string> &contactIDs, bool isSearchSipContact) = 0;
    virtual KRCSDKError Subscribe(unsigned startIndex, unsigned count, bool isSearchSipContact) = 0;
    // Asks for the details of these contacts; unknown ids are dropped.
    virtual KRCSDKError RequestContactsDetail(const std::vector<std::string> &contactIDs) = 0;
    virtual KRCSDKError RequestContactsDynamically(unsigned startIndex, unsigned count, bool isSearchSipContact,
                                                   unsigned long long buddyTypeBits) = 0;
    virtual KRCSDKError SearchContactsDynamically(unsigned startIndex, unsigned count, bool isSearchSipContact,
                                                  const std::string &searchFilter,
                                                  unsigned long long buddyTypeBits) = 0;
    // Replaces rooms with the room's stored list of that kind.
    virtual KRCSDKError GetLegacyRoomList(std::vector<LegacyRoomSystem> &rooms, bool isSelfRooms) = 0;
};

} // namespace KRCSDK
