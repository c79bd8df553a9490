#include "Util/KRCCalendarEvent.h"

#include <functional>
#include <string>

#include "Util/KRCRecordDump.h"

namespace KRC {

namespace {

uint64_t TextHash(const Pmx::CStringT<char> &text) { return std::hash<std::string>()(text.str()); }

Pmx::Time TodayMidnight() { return Pmx::Time::LocalMidnight(Pmx::Time::Now()); }

// The midnight that begins the local day after the one that `midnight` begins: a day is 23 or 25 hours long when
// the clocks change.
Pmx::Time NextMidnight(Pmx::Time midnight) {
    return Pmx::Time::LocalMidnight(midnight + Pmx::TimeDelta::FromMinutes(36 * 60));
}

Pmx::Time TomorrowMidnight() { return NextMidnight(TodayMidnight()); }

bool Contains(const std::vector<Pmx::CStringT<char>> &list, const char *text) {
    for (const auto &item : list) {
        if (item == text) {
            return true;
        }
    }
    return false;
}

} // namespace

uint64_t CombineUniqueHash(uint64_t seed, uint64_t value) {
    return seed ^ (value + 0x9e3779b9ULL + (seed << 6) + (seed >> 2));
}

uint64_t KRCCalendarEvent::GetUniqueHash() const {
    uint64_t seed = 0;
    seed = CombineUniqueHash(seed, TextHash(startTime));
    seed = CombineUniqueHash(seed, TextHash(endTime));
    seed = CombineUniqueHash(seed, isPrivate ? 1 : 0);
    seed = CombineUniqueHash(seed, isAllDayEvent ? 1 : 0);
    seed = CombineUniqueHash(seed, TextHash(meetingName));
    seed = CombineUniqueHash(seed, TextHash(meetingNumber));
    seed = CombineUniqueHash(seed, static_cast<uint64_t>(static_cast<int64_t>(scheduledFrom)));
    return seed;
}

Pmx::CStringT<char> KRCCalendarEvent::GetUniqueID() const {
    Pmx::CStringT<char> id;
    id.Format("0x%x", static_cast<unsigned int>(GetUniqueHash()));
    return id;
}

Pmx::Time KRCCalendarEvent::GetStartClockTime() const {
    return startTime.empty() ? TodayMidnight() : Pmx::Time::FromStringT(startTime);
}

Pmx::Time KRCCalendarEvent::GetEndClockTime() const {
    return endTime.empty() ? TomorrowMidnight() : Pmx::Time::FromStringT(endTime);
}

int KRCCalendarEvent::isRecurringEvent() const {
    if (!recurringEventID.empty()) {
        return 1;
    }
    return itemType == "Occurrence" || itemType == "Exception" || itemType == "RecurringMaster";
}

int KRCCalendarEvent::IsRecurringCloudMeeting() const { return !recurringEventID.empty() && scheduledFrom == 3; }

int KRCCalendarEvent::IsAllDayMeeting() const {
    if (isAllDayEvent) {
        return 1;
    }
    if (startTime.empty() && endTime.empty()) {
        return 1;
    }
    // Today runs to the next local midnight, as an open end does: 23 or 25 hours when the clocks change.
    const Pmx::Time midnight = TodayMidnight();
    return GetStartClockTime() <= midnight && GetEndClockTime() >= NextMidnight(midnight);
}

int KRCCalendarEvent::IsCheckedIn() const { return checkInStatus == "1"; }

int KRCCalendarEvent::IsCheckedOut() const { return checkOutStatus == "1"; }

int KRCCalendarEvent::CanEdit() const {
    if (!accessRole.empty()) {
        return accessRole.CompareNoCase("owner") == 0 || accessRole.CompareNoCase("writer") == 0;
    }
    return effectiveRights.empty() || (Contains(effectiveRights, "Modify") && Contains(effectiveRights, "Delete"));
}

int KRCCalendarEvent::IsTimeInMeetingRange() const {
    if (IsAllDayMeeting()) {
        return 1;
    }
    const Pmx::Time now = Pmx::Time::Now();
    return GetStartClockTime() <= now && now <= GetEndClockTime();
}

bool KRCCalendarEvent::operator<(const KRCCalendarEvent &other) const {
    const Pmx::Time start = GetStartClockTime();
    const Pmx::Time otherStart = other.GetStartClockTime();
    if (start != otherStart) {
        return start < otherStart;
    }
    return GetEndClockTime() < other.GetEndClockTime();
}

bool KRCCalendarEvent::operator==(const KRCCalendarEvent &other) const {
    return meetingName == other.meetingName && meetingNumber == other.meetingNumber && hostName == other.hostName &&
           startTime == other.startTime && endTime == other.endTime && creatorEmail == other.creatorEmail &&
           creatorName == other.creatorName && isPrivate == other.isPrivate && isAllDayEvent == other.isAllDayEvent &&
           scheduledFrom == other.scheduledFrom && eventID == other.eventID && eventChangeKey == other.eventChangeKey &&
           checkInStatus == other.checkInStatus && accessRole == other.accessRole &&
           effectiveRights == other.effectiveRights && location == other.location && itemType == other.itemType &&
           ewsUniqueID == other.ewsUniqueID && recurringEventID == other.recurringEventID &&
           recurringEventChangekey == other.recurringEventChangekey &&
           absentTimesForRecurringMeeting == other.absentTimesForRecurringMeeting &&
           meetingPassword == other.meetingPassword && hotDeskUserID == other.hotDeskUserID;
}

void KRCCalendarEvent::DumpProperties(std::ostream &os) const {
    os << "uniqueID=" << GetUniqueID() << ",";
    os << "eventID=" << MaskBackHalfForLog(eventID) << ",";
    os << "meetingNumber=" << kDumpMask << ",";
    os << "meetingName=" << kDumpMask << ",";
    os << "startTime=" << startTime << ",";
    os << "endTime=" << endTime << ",";
    os << "hostName=" << kDumpMask << ",";
    os << "creatorName=" << kDumpMask << ",";
    os << "creatorEmail=" << kDumpMask << ",";
    os << "organizerEmail=" << kDumpMask << ",";
    os << "checkInStatus=" << checkInStatus << ",";
    os << "checkOutStatus=" << checkOutStatus << ",";
    os << "isPrivate=" << DumpBoolWord(isPrivate) << ",";
    os << "isAllDayEvent=" << DumpBoolWord(isAllDayEvent) << ",";
    os << "scheduledFrom=" << scheduledFrom << ",";
    os << "ewsUniqueID=" << kDumpMask << ",";
    os << "ewsIsOrganizer=" << DumpBoolWord(ewsIsOrganizer) << ",";
    os << "eventChangeKey=" << kDumpMask << ",";
    os << "absentTimesForRecurringMeeting=" << absentTimesForRecurringMeeting << ",";
    os << "hotDeskUserID=" << kDumpMask << ",";
    os << "originalMeetingNumber=" << kDumpMask << ",";
    os << "accessRole=" << accessRole << ",";
    if (!effectiveRights.empty()) {
        os << "effectiveRights=";
        for (const auto &right : effectiveRights) {
            os << right << " ";
        }
        os << ",";
    }
    os << "location=" << kDumpMask << ",";
    os << "scheduledBy=" << kDumpMask << ",";
    os << "recurringEventID=" << kDumpMask << ",";
    os << "recurringEventChangekey=" << kDumpMask;
}

std::ostream &operator<<(std::ostream &os, const KRCCalendarEvent &event) {
    os << "KRCCalendarEvent{";
    event.DumpProperties(os);
    return os << "}";
}

} // namespace KRC
