#pragma once
// One calendar entry as the core knows it, whether the room reported it in its meeting list or a
// calendar provider returned it.

#include <cstdint>
#include <ostream>
#include <vector>

#include <pmx/CStringT.h>
#include <pmx/Time.h>

namespace KRC {

struct KRCCalendarEvent {
    KRCCalendarEvent() = default;
    KRCCalendarEvent(const KRCCalendarEvent &) = default;
    KRCCalendarEvent &operator=(const KRCCalendarEvent &) = default;
    virtual ~KRCCalendarEvent() = default;

    // Writes the fields for logs; personal content is masked.
    virtual void DumpProperties(std::ostream &os) const;
    // Identity of the entry over its times, flags, name, number and origin.
    virtual uint64_t GetUniqueHash() const;

    // "0x" and the low 32 bits of the identity hash in lower-case hex.
    Pmx::CStringT<char> GetUniqueID() const;
    // The parsed start/end; today's local midnight (start) or tomorrow's (end) when the text is empty.
    Pmx::Time GetStartClockTime() const;
    Pmx::Time GetEndClockTime() const;

    int isRecurringEvent() const;
    int IsRecurringCloudMeeting() const;
    int IsAllDayMeeting() const;
    int IsCheckedIn() const;
    int IsCheckedOut() const;
    int CanEdit() const;
    // All-day entries, or start <= now <= end.
    int IsTimeInMeetingRange() const;

    // By start time, then by end time.
    bool operator<(const KRCCalendarEvent &other) const;
    bool operator==(const KRCCalendarEvent &other) const;

    Pmx::CStringT<char> meetingNumber;
    Pmx::CStringT<char> meetingName;
    Pmx::CStringT<char> meetingPassword;
    Pmx::CStringT<char> hostName;
    Pmx::CStringT<char> startTime;
    Pmx::CStringT<char> endTime;
    Pmx::CStringT<char> creatorName;
    Pmx::CStringT<char> creatorEmail;
    Pmx::CStringT<char> organizerEmail;
    int32_t isPrivate = 0;
    int32_t isAllDayEvent = 0;
    // 0 calendar entry, 1 scheduled through the maker's service, 2 instant meeting, 3 cloud
    // meeting, -1 not reported by the room.
    int32_t scheduledFrom = 0;
    Pmx::CStringT<char> ewsUniqueID;
    int32_t ewsIsOrganizer = 0;
    Pmx::CStringT<char> eventID;
    Pmx::CStringT<char> eventChangeKey;
    Pmx::CStringT<char> checkInStatus;
    Pmx::CStringT<char> checkOutStatus;
    Pmx::CStringT<char> accessRole;
    std::vector<Pmx::CStringT<char>> effectiveRights;
    std::vector<Pmx::CStringT<char>> attendees;
    Pmx::CStringT<char> location;
    Pmx::CStringT<char> itemType;
    Pmx::CStringT<char> scheduledBy;
    Pmx::CStringT<char> recurringEventID;
    Pmx::CStringT<char> recurringEventChangekey;
    Pmx::CStringT<char> absentTimesForRecurringMeeting;
    Pmx::CStringT<char> hotDeskUserID;
    Pmx::CStringT<char> originalMeetingNumber;
};

// "KRCCalendarEvent{" + the fields + "}".
std::ostream &operator<<(std::ostream &os, const KRCCalendarEvent &event);

// seed XOR (value + 0x9e3779b9 + (seed << 6) + (seed >> 2)), unsigned 64-bit.
uint64_t CombineUniqueHash(uint64_t seed, uint64_t value);

} // namespace KRC
