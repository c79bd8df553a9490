#pragma once
// An entry of the room's meeting list: a calendar entry plus what the room knows about the
// meeting beyond it.

#include <cstdint>
#include <ostream>
#include <vector>

#include <pmx/CStringT.h>
#include <pmx/OptionalField.h>

#include "Util/KRCCalendarEvent.h"
#include "Util/KRCThirdPartyMeeting.h"
#include "Util/KaloCalendarEventUserInfo_s.h"

namespace KRC {

enum KRCKaloMeetingItemType : int32_t {
    KRCKaloMeetingItemTypeDefault = 0,
    KRCKaloMeetingItemTypeSingleSession = 1,
    KRCKaloMeetingItemTypeMultiSession = 2,
    KRCKaloMeetingItemTypeSubSession = 3,
};

struct KRCMeetingLobbyInfo {
    Pmx::CStringT<char> lobbyName;
    std::vector<Pmx::CStringT<char>> speakers;
};

struct KRCMeetingItem : public KRCCalendarEvent {
    KRCMeetingItem() = default;
    // Takes the calendar part; every meeting-item member keeps its default.
    explicit KRCMeetingItem(const KRCCalendarEvent &event) : KRCCalendarEvent(event) {}
    KRCMeetingItem(const KRCMeetingItem &) = default;
    KRCMeetingItem &operator=(const KRCMeetingItem &) = default;
    ~KRCMeetingItem() override = default;

    void DumpProperties(std::ostream &os) const override;
    // The calendar identity, then the instant-meeting flag and whether the item is an event item.
    uint64_t GetUniqueHash() const override;

    // The calendar parts, then instant/host flags, event links, domain and item type.
    bool operator==(const KRCMeetingItem &other) const;

    int32_t isInstantMeeting = 0;
    Pmx::OptionalField<int32_t> isHost;
    Pmx::CStringT<char> roDoruEventJoinURL;
    Pmx::CStringT<char> roDoruEventViewURL;
    Pmx::CStringT<char> meetingDomain;
    KRCKaloMeetingItemType meetingItemType = KRCKaloMeetingItemTypeDefault;
    int32_t eventVideoUnsupported = 0;
    Pmx::OptionalField<KRCMeetingLobbyInfo> lobbyInfo;
    Pmx::OptionalField<KRCThirdPartyMeeting> thirdPartyMeeting;
    Pmx::CStringT<char> roomID;
    int32_t canJBH = 0;
    int32_t enableWaitingRoom = 0;
    // Copied with the record; the core neither fills nor reads it.
    Pmx::CStringT<char> extraText;
    Pmx::OptionalField<TX_webservice::KaloCalendarEventUserInfo_s> scheduledByUserInfo;
};

// "KRCMeetingItem{" + the fields + "}".
std::ostream &operator<<(std::ostream &os, const KRCMeetingItem &item);

} // namespace KRC
