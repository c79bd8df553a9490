#pragma once
// The calendar providers' event records: what the Google-format parsers (Google Calendar, the
// Apple calendar bridge, the maker's calendar API) and the Outlook-format parsers (Exchange Web
// Services, Microsoft Graph) fill before an event becomes the calendar core's shared record, with
// the attendee, attachment and reminder records they hold. Plain values, copied member by member.

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include <pmx/CStringT.h>

namespace TX_webservice {

// One attendee or room.
struct Attendee_s {
    Pmx::CStringT<char> email; // the Google parser stores it in lower case
    Pmx::CStringT<char> aux_text;
    Pmx::CStringT<char> displayName;
    Pmx::CStringT<char> responseStatus; // "accepted", "declined", "tentative", "needsAction", ...
    int32_t group = 0;
    int32_t self = 0;
    int32_t organizer = 0;
    int32_t additionalGuests = 0;
    Pmx::CStringT<char> comment;
    int32_t optional = 0;
    int32_t resource = 0;
    Pmx::CStringT<char> proposedStart;
    Pmx::CStringT<char> proposedEnd;
    Pmx::CStringT<char> proposedTimeZone;
    Pmx::CStringT<char> groupEmail;
    Pmx::CStringT<char> aux_text_2;
    std::array<int64_t, 2> aux_numbers{0, 0};
    Pmx::CStringT<char> aux_text_3;
    Pmx::CStringT<char> aux_text_4;
    std::vector<Pmx::CStringT<char>> aux_list;
};

struct EventAttachment_s {
    std::array<Pmx::CStringT<char>, 4> aux_texts;
    Pmx::CStringT<char> title;
    Pmx::CStringT<char> fileId;
    Pmx::CStringT<char> aux_text_5;
    Pmx::CStringT<char> fileUrl;
    Pmx::CStringT<char> iconLink;
    Pmx::CStringT<char> mimeType;
    // 1 for the four Google document types (document, spreadsheet, presentation, form).
    int32_t isGoogleDocument = 0;
    Pmx::CStringT<char> aux_text_6;
    int64_t attachmentKind = 0; // 2 an ordinary file, 5 a Google document
    int32_t canDownload = 0;
    int64_t lastModified = 0; // epoch seconds
    std::array<Pmx::CStringT<char>, 4> aux_texts_2;
};

struct CalendarReminder_ {
    int32_t method = 0; // 0 "popup", 1 "email"
    int32_t minutes = 0;
};

struct GoogleCalendarEvent_s {
    Pmx::CStringT<char> id; // an item without one is not taken
    Pmx::CStringT<char> iCalUID;
    Pmx::CStringT<char> createEventType;
    Pmx::CStringT<char> summary;
    Pmx::CStringT<char> description;
    Pmx::CStringT<char> startTime;
    Pmx::CStringT<char> endTime;
    int64_t startTimestamp = -1;
    int64_t endTimestamp = -1;
    Pmx::CStringT<char> timeZone;
    Pmx::CStringT<char> creatorEmail;
    Pmx::CStringT<char> creatorDisplayName;
    int32_t isPrivate = 0;
    Pmx::CStringT<char> accessRole;
    Pmx::CStringT<char> recurringEventId;
    Pmx::CStringT<char> checkInStatus;
    Pmx::CStringT<char> absentTimesForRecurringMeeting;
    Pmx::CStringT<char> location;
    Pmx::CStringT<char> organizerEmail;
    Pmx::CStringT<char> organizerDisplayName;
    int32_t organizerSelf = 0;
    Pmx::CStringT<char> conferenceSolutionName;
    Pmx::CStringT<char> videoEntryUri;
    Pmx::CStringT<char> conferenceId;
    Pmx::CStringT<char> phoneEntryUri;
    Pmx::CStringT<char> sipEntryUri;
    Pmx::CStringT<char> phonePin;
    int32_t isAllDay = 0;
    Pmx::CStringT<char> updated;
    int64_t uniqueMeetingNumber = 0;
    Pmx::CStringT<char> conferenceNumber;
    Pmx::CStringT<char> conferencePassword;
    std::vector<Attendee_s> attendees;
    std::vector<Attendee_s> resources;
    Pmx::CStringT<char> status;
    Pmx::CStringT<char> recurrence;
    Pmx::CStringT<char> colorId;
    int32_t guestsCanInviteOthers = 1;
    int32_t guestsCanModify = 0;
    int32_t guestsCanSeeOtherGuests = 1;
    int32_t visibility = 0; // 0 "default", 1 "public", 2 "private", 3 "confidential"
    Pmx::CStringT<char> originalStartTime;
    Pmx::CStringT<char> originalStartTimeZone;
    int32_t remindersUseDefault = 1;
    std::vector<CalendarReminder_> reminderOverrides;
    int32_t isBusy = 1;
    Pmx::CStringT<char> guestLocalChange;
    std::vector<EventAttachment_s> attachments;
    Pmx::CStringT<char> htmlLink;
    Pmx::CStringT<char> created;
    int32_t instanceType = 0; // 1 single, 2 series master, 3 occurrence
    Pmx::CStringT<char> selfResponseStatus;
    int32_t eventType = 0; // 0 default, 1 focus time, 2 out of office, 3 working location
    std::array<Pmx::CStringT<char>, 7> workingLocation;
    int32_t attendeesOmitted = 0;
    Pmx::CStringT<char> eventUserId;
    Pmx::CStringT<char> oooAutoDeclineMode;
    Pmx::CStringT<char> oooDeclineMessage;
    int32_t oooStatus = 0;
    std::map<Pmx::CStringT<char>, Pmx::CStringT<char>> extendedProperties;
    int32_t focusAutoDeclineMode = 0;
    Pmx::CStringT<char> focusDeclineMessage;
    int32_t focusChatStatus = 0;
};

struct OutlookCalendarEvent_s {
    Pmx::CStringT<char> id;
    Pmx::CStringT<char> iCalUId;
    Pmx::CStringT<char> createEventType;
    Pmx::CStringT<char> changeKey;
    Pmx::CStringT<char> subject;
    Pmx::CStringT<char> body;
    Pmx::CStringT<char> location;
    Pmx::CStringT<char> start;
    Pmx::CStringT<char> end;
    Pmx::CStringT<char> originalStart;
    int64_t startTimestamp = -1;
    int64_t endTimestamp = -1;
    Pmx::CStringT<char> timeZone;
    Pmx::CStringT<char> startTimeZone;
    Pmx::CStringT<char> endTimeZone;
    Pmx::CStringT<char> organizerEmail;
    Pmx::CStringT<char> organizerName;
    Pmx::CStringT<char> sensitivity;
    int32_t eventType = 0; // 1 single, 2 series master, 3 occurrence, 4 exception
    Pmx::CStringT<char> checkInStatus;
    Pmx::CStringT<char> absentTimesForRecurringMeeting;
    std::set<Pmx::CStringT<char>> effectiveRights;
    Pmx::CStringT<char> freeBusyStatus;
    int32_t isBusy = 1;
    int32_t sensitivityCode = 0; // 1 normal or personal, 2 private, 3 confidential
    int32_t isAllDay = 0;
    int32_t hasIsOrganizer = 0;
    int32_t isOrganizer = 0;
    int32_t showAsCode = 0; // 2 out of office
    Pmx::CStringT<char> uid;
    Pmx::CStringT<char> graphUid;
    Pmx::CStringT<char> seriesMasterId;
    Pmx::CStringT<char> lastModified;
    int64_t uniqueMeetingNumber = 0;
    int32_t hasConflictingMeetingNumbers = 0;
    Pmx::CStringT<char> conferenceNumber;
    Pmx::CStringT<char> conferencePassword;
    std::vector<Attendee_s> resources;
    std::vector<Attendee_s> attendees;
    Pmx::CStringT<char> eventUserId;
    Pmx::CStringT<char> recurrence; // RFC 5545 rule text
    std::vector<EventAttachment_s> attachments;
    Pmx::CStringT<char> webLink;
    Pmx::CStringT<char> responseStatus; // "accepted", "declined" or "needsAction"
    Pmx::CStringT<char> auxResponseText;
    int32_t isCancelled = 0;
    int32_t attendeesVisible = 1;
    int32_t allowNewTimeProposals = 1;
    int32_t responseRequested = 1;
    std::map<Pmx::CStringT<char>, Pmx::CStringT<char>> extendedProperties;
};

// One part of a batch list answer.
struct GCCalendarBatchListEventsResponse_s {
    Pmx::CStringT<char> calendarId;
    int32_t statusCode = -1; // the part's HTTP status: 0 for 200 or 204, -1 until read
    Pmx::CStringT<char> nextPageToken;
    Pmx::CStringT<char> auxText;
    std::vector<GoogleCalendarEvent_s> events;
};

// One item of a Google-format batch patch answer.
struct GCCalendarBatchResponse_s {
    int32_t result = -1; // the part's HTTP status: 0 for 200 or 204, -1 until read
    GoogleCalendarEvent_s event;
    Pmx::CStringT<char> requestId;
};

// One item of an Exchange batch answer.
struct OutlookCalendarBatchResponse_s {
    int32_t result = 0;
    Pmx::CStringT<char> itemId;
    Pmx::CStringT<char> changeKey;
};

// A calendar of the Google calendar service; the room calendar reads its access role.
struct GoogleCalendar_s {
    Pmx::CStringT<char> id;
    Pmx::CStringT<char> summary;
    Pmx::CStringT<char> accessRole;
};

// A room resource of the maker's calendar service's room listing.
struct KaloRoomResource_s {
    Pmx::CStringT<char> resourceName, resourceDescription, resourceType;
    Pmx::CStringT<char> resourceEmail; // lower case
    Pmx::CStringT<char> resourceCategory, userVisibleDescription, generatedResourceName, resourceId;
    uint32_t capacity = 0;
    Pmx::CStringT<char> floorName, buildingId, floorSection;
};

// A room of an Exchange autodiscover answer.
struct OutlookRoom {
    Pmx::CStringT<char> name;
    Pmx::CStringT<char> email;
};

// Sets the event's type from Google's "eventType" text, compared without case: "default" 0,
// "focusTime" 1, "outOfOffice" 2, "workingLocation" 3 (true); any other text 0 (false).
bool SetGoogleEventTypeFromString(GoogleCalendarEvent_s &event, const Pmx::CStringT<char> &value);

} // namespace TX_webservice
