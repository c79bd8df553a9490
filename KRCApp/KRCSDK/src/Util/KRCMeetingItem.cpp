/*
 * Implements identity, comparison and log text for a meeting-list entry, each starting from the
 * KRCCalendarEvent part and adding the meeting's own members. Hash and equality deliver different
 * answers: the hash covers few members, equality more, so a changed entry can keep its hash.
 */
#include "Util/KRCMeetingItem.h"

#include "Util/KRCRecordDump.h"

namespace KRC {

// Each step feeds the previous seed into the next. Flags are reduced to 0 or 1 first, so item
// types 1, 2 and 3 contribute the same value and only the default type differs. Host flag, links
// and domain add nothing here, though operator== compares them.
uint64_t KRCMeetingItem::GetUniqueHash() const {
    uint64_t seed = KRCCalendarEvent::GetUniqueHash();
    seed = CombineUniqueHash(seed, isInstantMeeting ? 1 : 0);
    seed = CombineUniqueHash(seed, meetingItemType != KRCKaloMeetingItemTypeDefault ? 1 : 0);
    return seed;
}

bool KRCMeetingItem::operator==(const KRCMeetingItem &other) const {
    return KRCCalendarEvent::operator==(other) && isInstantMeeting == other.isInstantMeeting &&
           isHost == other.isHost && roDoruEventJoinURL == other.roDoruEventJoinURL &&
           roDoruEventViewURL == other.roDoruEventViewURL && meetingDomain == other.meetingDomain &&
           meetingItemType == other.meetingItemType;
}

void KRCMeetingItem::DumpProperties(std::ostream &os) const {
    KRCCalendarEvent::DumpProperties(os);
    os << ",";
    os << "isInstantMeeting=" << DumpBoolWord(isInstantMeeting) << ",";
    // An absent host flag is left out of the text, so it cannot be mistaken for a reported 0.
    if (isHost.has_value()) {
        os << "isHost=" << DumpBoolWord(*isHost) << ",";
    }
    os << "meetingDomain=" << meetingDomain << ",";
    os << "roomID=" << kDumpMask << ",";
    os << "roDoruEventJoinURL=" << roDoruEventJoinURL << ",";
    os << "roDoruEventViewURL=" << roDoruEventViewURL << ",";
    os << "canJBH=" << DumpBoolWord(canJBH) << ",";
    // Last unconditional field, hence no trailing comma; the optional blocks below bring their own
    // leading one.
    os << "enableWaitingRoom=" << DumpBoolWord(enableWaitingRoom);
    if (thirdPartyMeeting.has_value()) {
        os << ",thirdPartyMeeting={";
        os << "serviceProvider=" << StringFromKRCThirdPartyMeetingServiceProvider(thirdPartyMeeting->serviceProvider)
           << ",";
        os << "meetingNumber=" << kDumpMask << ",";
        // Writes one masked entry per number, so three numbers give three entries and the count
        // stays visible.
        for (size_t i = 0; i < thirdPartyMeeting->dialNumbers.size(); ++i) {
            os << "dialNumber=" << kDumpMask << ",";
        }
        os << "sipAddress=" << kDumpMask << ",";
        os << "h323Address=" << kDumpMask << ",";
        os << "joinMeetingURL=" << kDumpMask;
        os << "}";
    }
    if (scheduledByUserInfo.has_value()) {
        os << ", scheduledByUserInfo ={ ";
        os << "userID= " << TextLengthNote(scheduledByUserInfo->userID) << ", ";
        os << "userName= " << TextLengthNote(scheduledByUserInfo->userName) << ", ";
        os << "userAvatarUrl= " << TextLengthNote(scheduledByUserInfo->userAvatarUrl);
        os << " }";
    }
}

// DumpProperties is virtual, so a derived item adds its own fields, while the name before the
// brace stays fixed.
std::ostream &operator<<(std::ostream &os, const KRCMeetingItem &item) {
    os << "KRCMeetingItem{";
    item.DumpProperties(os);
    return os << "}";
}

} // namespace KRC
