#pragma once
// Parser of the channel "nnContact": the room's chat connection and own presence, changed contacts,
// the dynamic directory's counts and pages, favourites, home-screen contacts and cloud contacts.
// Lists keep the room's order; an entry that lacks what it needs is dropped, the rest is posted.

#include <cstdint>
#include <limits>

#include "Parser/KRCParser.h"
#include "Util/KRCDirectoryNoticeRecords.h"
#include "Util/KRCPreMeetingStateRecords.h"
#include "Util/KRCRoomStateRecords.h"

namespace us::kalo::kalopresence {
class PTNotificationProto;
class IMMyPresenceInfo;
class FavoritesPhoneNumber;
class PTCloudContact;
} // namespace us::kalo::kalopresence

namespace KRC {

// The largest count or index a contact record holds (a signed 32-bit value).
inline constexpr uint32_t kContactCountMax = static_cast<uint32_t>(std::numeric_limits<int32_t>::max());

class KRCParserContact : public KRCParser {
public:
    KRCParserContact() : KRCParser(KRCChannel::kContact) {}

    bool ParseImConnectingResultNotification(const wire::PTNotificationProto &notification) const;
    // Only logged; always true.
    bool ParseImReconnectingNotification(const wire::PTNotificationProto &notification) const;
    bool ParseImMyPresenceNotification(const wire::PTNotificationProto &notification) const;
    bool ParseIMContactUpdateNotification(const wire::PTNotificationProto &notification) const;
    // Only logged; true when the page was there.
    bool ParseImContactListNotification(const wire::PTNotificationProto &notification) const;
    bool ParseDynamicContactsBasicInformation(const wire::PTNotificationProto &notification) const;
    bool ParseDynamicContactList(const wire::PTNotificationProto &notification) const;
    bool ParseFavoritesListNotification(const wire::PTNotificationProto &notification) const;
    void ParseCloudContactsBaseInfoNotification(const wire::PTNotificationProto &notification) const;
    void ParseDynamicCloudContactsListNotification(const wire::PTNotificationProto &notification) const;
    bool ParseCustomizeHomeScreenContactListNotification(const wire::PTNotificationProto &notification) const;

    // False when the presence type is absent; the record is then untouched. The status is stored
    // only when present.
    bool ParseIMMyPresenceInfo(const wire::IMMyPresenceInfo &info, KRCPresenceInfo &presence) const;
    // False when the name or the number is absent.
    bool ParseFavoritesPhoneNumber(const wire::FavoritesPhoneNumber &number, KRCPhoneInfo &phone) const;
    // False when the contact id is absent.
    bool ParseCloudContact(const wire::PTCloudContact &contact, KRCCloudContact &record) const;
};

} // namespace KRC
