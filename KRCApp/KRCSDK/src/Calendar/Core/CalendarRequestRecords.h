#pragma once
// The arguments of the calendar provider operations (query records), their result records, the
// composed HTTP request, the request handler that carries it, and the error record that the
// error collector keeps. Plain values except the handler, which is reference counted. Members
// named aux* are carried in copies but read by no request composer of this system.

#include <array>
#include <atomic>
#include <cstdint>
#include <map>
#include <unordered_map>
#include <vector>

#include <pmx/CStringT.h>

#include <webservice/CalendarEventRecords.h>
#include <webservice/CallbackableEntity.h>

struct EventDataFilter {
    // Non-zero: the provider record's attachments are copied into the shared record.
    uint32_t includeAttachments = 1;
};

namespace kWebService_Biz {

using CalText = Pmx::CStringT<char>;

struct kCalendarAPIRequest_s {
    int32_t method = 1;   // 0 GET, 1 POST, 2 PATCH, 3 DELETE, 4 PUT
    int32_t bodyType = 4; // 2 JSON body, 3 SOAP body, 4 default
    CalText url;
    CalText body;
    std::map<CalText, CalText> headers;
    CalText accessToken;
    CalText errorCollectorRequestId; // original_req_id: the id errors are collected under (the tracking id)
    int32_t tokenKind = 0;
    int32_t requestFlag = 0; // 1 for every calendar request
    int32_t probe = 0;
    CalText userName;
    CalText password;
    CalText principalId; // the Apple bridge's user principal id (empty: none)
    CalText mailbox;
    CalText impersonation;
    int32_t ewsAuthMethod = 0;
    int32_t serverMajor = 0;
    int32_t serverMinor = 0;
};

// Header names compared without letter case.
struct CaseInsensitiveLess {
    bool operator()(const CalText &a, const CalText &b) const { return a.CompareNoCase(b.c_str()) < 0; }
};

// The headers of an answer, ordered by name without regard to letter case, and able to hold a name more than
// once: a server may answer with several headers of one name (the authentication probe reads every
// "WWW-Authenticate" value), and a map of unique names would keep only one of them.
using ResponseHeaderMap = std::multimap<CalText, CalText, CaseInsensitiveLess>;

// Base of every calendar request handler. The entity base carries the reference count, the
// request id (set by the module when it accepts the request), the result code ("curl ret"), the
// HTTP status and the transport code; a copy starts unreferenced, without request id and
// transport code. The two abstract operations (clone, invoke) are the entity's.
class kCalendarAPIBaseRequestHandler : public TX_webservice::CallbackableEntity {
public:
    explicit kCalendarAPIBaseRequestHandler(int32_t type) : type(type) {}
    kCalendarAPIBaseRequestHandler(const kCalendarAPIBaseRequestHandler &other) = default;
    kCalendarAPIBaseRequestHandler &operator=(const kCalendarAPIBaseRequestHandler &) = delete;
    ~kCalendarAPIBaseRequestHandler() override = default;

    // The exchange the request record describes, for the module's calendar request service: the
    // method code as its name, the URL, headers and body as composed, the access token as the
    // bearer token, or, for the Exchange requests, the user name and password with the method
    // the record names (no credentials on the authentication probe).
    bool DescribeHttpCall(TX_webservice::HttpCall &call) const override;
    // The reply: result code, HTTP status, transport code, response headers and body.
    void TakeHttpReply(TX_webservice::HttpReply &reply) override;

    int64_t spare = 0;
    int32_t type;
    CalText category = "CALENDAR_API_REQUEST";
    CalText tag; // "CALENDAR_API_REQUEST", or "CALENDAR_KALO_NWS_API_REQUEST" for the NWS calls
    CalText host;
    int64_t aux3 = 0;
    CalText extraText;
    int32_t aux4 = 0;
    kCalendarAPIRequest_s request;
    int32_t aux1 = 0;
    int32_t aux2 = 0;
    ResponseHeaderMap responseHeaders;
    CalText responseBody;
};

} // namespace kWebService_Biz

namespace kalo_calendarapp {

using CalText = Pmx::CStringT<char>;
using TX_webservice::Attendee_s;
using TX_webservice::CalendarReminder_;
using TX_webservice::EventAttachment_s;

// The value of the first answer header of that name, found without regard to letter case; empty when absent.
CalText GetHeaderValueNoCase(const kWebService_Biz::ResponseHeaderMap &headers, const CalText &name);

struct KMCalendarAPIErrorInfo_s {
    // 1 transport result, 2 HTTP status, 3 Google-format error body, 4 the maker's error body.
    int32_t errorType = 0;
    uint32_t errorCode = 0;
    CalText errorMsg;
    CalText errorReason;
    CalText errorExtInfo;
};

struct ListCalendarEventsQueryParam_ {
    CalText jsCallId, aux2; // jsCallId: what a refusal is filed under
    CalText calendarId;
    CalText aux1;
    CalText timeMin, timeMax, timeZone;
    int32_t aux3 = 0;
    int32_t maxResults = 1000; // always sent: a listing asks for up to 1000 events a page unless its caller says less
    CalText pageToken;
    CalText syncToken;
    int32_t useSyncToken = 0;
    int32_t aux4 = 0;
    CalText trackingId;
    int32_t singlePage = 0; // non-zero: one page is read and its next-page link handed back
    std::vector<CalText> eventTypes;
    int32_t aux5 = 0;
    EventDataFilter filter;
    CalText userId;               // the mailbox addressed (empty: the signed-in user)
    int32_t calendarIdIsUser = 0; // the calendar id names a mailbox whose default calendar is read
};

struct BatchListCalendarEventsQueryParam_ {
    std::map<CalText, ListCalendarEventsQueryParam_> calendars;
    EventDataFilter filter; // for the events of every calendar of the batch
};

struct ListEventInstancesQueryParam_ {
    CalText jsCallId, aux2;
    CalText calendarId;
    CalText eventId;
    CalText timeMin, timeMax, timeZone, pageToken;
    CalText originalReqId; // the request id of the listing's first page, on its next pages
    int32_t aux4 = 0;
    EventDataFilter filter;
    CalText userId; // the mailbox addressed (empty: the signed-in user)
};

struct GetCalendarEventQueryParam_ {
    CalText aux1, jsCallId;
    CalText calendarId;
    CalText eventId;
    CalText aux3;
    CalText timeZone;
    CalText aux4;
    CalText changeKey;
    int64_t aux5 = 0;
    int32_t isOccurrenceId = 0;
    EventDataFilter filter;
    CalText userId; // the mailbox addressed (empty: the signed-in user)
};

struct FindCalendarEventQueryParam_ {
    CalText userId; // the mailbox addressed (empty: the signed-in user)
    CalText calendarId;
    CalText eventUid; // the iCalendar UID sought
    CalText start, timeZone;
    CalText timeMin, timeMax;
    // Non-zero: the original start (seconds since 1970) of the occurrence sought, searched for in the
    // timeMin to timeMax window.
    int64_t searchInTimeWindow = 0;
    CalText pageToken;     // the next-page link of a find that is answered in pages
    CalText originalReqId; // the request id of the find's first page, on its next pages
    // Non-zero: the events are read with their attachments, and the event found carries them.
    uint32_t includeAttachments = 0;
};

struct DeleteCalendarEventQueryParam_ {
    CalText jsCallId, aux2;
    CalText calendarId;
    CalText eventId;
    CalText comment;
    int32_t aux3 = 0;
    CalText changeKey;
    int32_t sendUpdates = 0; // 0 "all", 1 "externalOnly", 2 "none"
    CalText aux4;
    int32_t deleteScope = 0; // 1 one item, 2 all occurrences, 3 and 4 one occurrence
    CalText cid;
    CalText userId; // the mailbox addressed (empty: the signed-in user)
};

struct WorkingLocationProperties_ {
    CalText type;
    std::array<CalText, 4> aux;
    CalText officeLabel;
    CalText customLabel;
};

struct InsertCalendarEventQueryParam_ {
    CalText jsCallId, aux2;
    CalText id;
    CalText calendarId;
    CalText createEventType;
    CalText aux3;
    CalText description;
    CalText start, end;
    CalText timeZone;
    CalText endTimeZone;
    CalText summary;
    int32_t checkInStatus = 0;
    int32_t eventKind = 0;
    CalText oooAutoDeclineMode, oooDeclineMessage;
    int32_t oooStatus = 0;
    int32_t focusAutoDeclineMode = 0;
    CalText focusDeclineMessage;
    int32_t focusChatStatus = 0;
    WorkingLocationProperties_ workingLocation;
    CalText location;
    CalText eventUserId;
    CalText conferenceNumber;
    CalText aux4;
    CalText meetingNumber;
    int64_t aux5 = 0;
    CalText conferencePassword;
    CalText aux6;
    std::vector<Attendee_s> attendees;
    std::vector<Attendee_s> rooms;
    CalText recurrence;
    CalText colorId;
    CalText encodedText;
    int32_t isAllDay = 0;
    CalText aux7, aux8;
    // A default-built insert is an ordinary busy booking that guests can see and pass on, with the
    // calendar's own reminders: 0 in these four would book every room meeting as free time
    // ("transparent", Graph "free"), hide the guests from each other and drop all reminders.
    int32_t guestsCanInviteOthers = 1, guestsCanModify = 0, guestsCanSeeOtherGuests = 1;
    int32_t visibility = 0;
    int32_t sendUpdates = 0;
    int32_t remindersUseDefault = 1;
    std::vector<CalendarReminder_> reminderOverrides;
    int32_t transparency = 1;
    std::vector<EventAttachment_s> attachments;
    CalText aux9;
    std::map<CalText, CalText> extendedProperties;
    CalText cid;
    CalText userId; // the mailbox addressed (empty: the signed-in user)
};

struct UpdateCalendarEventQueryParam_ {
    std::array<CalText, 7> texts;
};

struct PatchCalendarEventQueryParam_ {
    std::map<CalText, CalText> changes;
    CalText jsCallId;
    CalText comment;
    std::array<CalText, 4> texts;
    int32_t aux1 = 0;
    std::vector<Attendee_s> attendees;
    std::array<CalText, 3> moreTexts;
    std::array<int64_t, 2> numbers{0, 0};
    WorkingLocationProperties_ workingLocation;
    int64_t aux2 = 0;
    int32_t aux3 = 0;
    EventDataFilter filter;
};

struct BatchPatchCalendarEventsQueryParam_ {
    CalText calendarId;
    std::vector<TX_webservice::GoogleCalendarEvent_s> events;
};

struct GetFreeBusyStatusQueryParam_ {
    CalText timeMin, timeMax, timeZone;
    int64_t aux = 0; // carried unchanged into the answer
    int32_t suggestTime = 0;
    std::vector<CalText> calendarIds;
};

struct ListWorkingLocationsQueryParam_ {
    CalText jsCallId, aux1, calendarId, timeZone;
    int32_t maxResults = 0;
    CalText aux2, aux3;
};

struct InsertWorkingLocationQueryParam_ {
    CalText jsCallId, aux1, calendarId;
    CalText recurrence; // a JSON array
    CalText startDate, endDate, timeZone;
    CalText locationType; // "customLocation" or "officeLocation"
    CalText locationAux1, locationAux2, locationAux3, locationAux4;
    CalText officeLocationLabel, customLocationLabel;
};

struct PatchWorkingLocationQueryParam_ {
    CalText jsCallId, aux1, aux2;
    std::map<CalText, CalText> properties;
};

struct GetWorkingLocationsQueryParam_ {
    CalText timeMin, timeMax, timeZone;
    int32_t findLocation = 0;
    std::vector<CalText> calendarIds;
};

struct RestoreCalendarEventQueryParam_ {
    CalText calendarId, eventId, aux;
};

struct MoveCalendarEventQueryParam_ {
    CalText calendarId, eventId, destination;
    int32_t sendUpdates = 0;
};

struct ResponseRSVPStatusQueryParam_ {
    CalText jsCallId, aux2; // jsCallId: what a refusal is filed under
    CalText calendarId;
    CalText eventId;
    CalText email;
    CalText responseStatus; // "accepted", "declined" or "tentative"
    CalText comment;
    int32_t additionalGuests = 0;
    CalText proposedStart, proposedEnd, proposedTimeZone;
    int32_t respondToAllExceptions = 0;
    CalText cid;
    CalText userId; // the mailbox addressed (empty: the signed-in user)
};

struct ListCalendarListQueryParam_ {
    CalText jsCallId;
    CalText pageToken;
    int32_t value1 = 0;
    int32_t value2 = 0;
};

struct InsertCalendarListQueryParam_ {
    std::array<CalText, 4> texts;
    int64_t value = 0;
    CalText text;
    std::vector<int64_t> values;
    std::vector<CalendarReminder_> reminders;
};

struct PatchCalendarListQueryParam_ {
    std::map<CalText, CalText> fieldMap;
};

struct InsertCalendarQueryParam_ {
    std::array<CalText, 4> texts;
};

struct PatchCalendarQueryParam_ {
    std::map<CalText, CalText> fieldMap; // "calendarID" names the calendar
};

struct UpdateCalendarUserSettingsQueryParam_ {
    std::map<CalText, CalText> settings;
};

struct GetCalendarUserSettingsQueryParam_ {
    CalText jsCallId, aux, calendarId, timeZone;
};

struct BatchGetCalendarUserSettingsQueryParam_ {
    std::map<CalText, GetCalendarUserSettingsQueryParam_> parts;
};

struct ListEventGroupMembersQueryParam_ {
    CalText text1, text2, groupKey;
};

struct ListCalendarACLRulesQueryParam_ {
    CalText calendarId;
    CalText pageToken;     // the next-page link of a listing answered in pages
    CalText originalReqId; // the listing's first request id, on the following pages
};

struct InsertCalendarACLRulesQueryParam_ {
    CalText calendarId;
    int32_t scopeType = 0;
    CalText address;
    int32_t role = 0;
};

struct PatchCalendarACLRulesQueryParam_ {
    CalText calendarId, ruleId;
    int32_t scopeType = 0;
    CalText address;
    int32_t role = 0;
};

struct UploadCalendarEventAttachmentParam_ {
    CalText userId, calendarId, eventId, fileName, aux1, aux2, contentBytes; // contentBytes: Base64
};

struct DownloadCalendarEventAttachmentParam_ {
    CalText userId, calendarId, eventId, aux1, attachmentId, aux2;
};

struct DeleteCalendarEventAttachmentParam_ {
    CalText userId, calendarId, eventId, attachmentId;
};

struct GetCalendarEventAttachmentParam_ {
    CalText userId, calendarId, eventId, attachmentId;
};

struct ListKaloRoomResourcesQueryParam_ {
    CalText text;
};

struct GetKaloRoomResourcesQueryParam_ {
    CalText text;
};

struct ImportKaloCalendarIcsFileQueryParam_ {
    CalText calendarId, content;
};

struct ExportKaloCalendarIcsFileQueryParam_ {
    std::array<CalText, 4> texts;
};

struct SearchCalendarEventQueryParam {
    CalText keyword; // sent as "q"
    std::unordered_map<CalText, CalText> calendarIdMap;
    int32_t aux1 = 0;
    CalText timeMin, timeMax, timeZone;
    std::vector<CalText> eventTypes;
    std::unordered_map<CalText, CalText> aux2;
    int32_t maxResults = 0;
};

struct SearchCalendarsQueryParam {
    CalText key;
};

struct SearchRoomsQueryParam {
    CalText key;
};

struct BatchGetCalendarEventsQueryParam {
    int32_t reportResult = 0; // non-zero: the events read are reported; 0: the batch ends silently
    // Whether every part is read with its attachments, and the events' conversion.
    EventDataFilter filter;
    // One event a part (its mailbox, calendar and id); the parts are reported under the first
    // part's calendar id.
    std::vector<GetCalendarEventQueryParam_> paramVec;
};

struct GetScheduleQueryParam {
    std::vector<CalText> schedules;
    CalText start, end, timeZone;
    int32_t interval = 0;
};

struct GetCalendarFolderQueryParam_ {
    CalText folderId;
};

struct CreateSubScriptionQueryParam_ {
    CalText calendarId, address, timeToLive;
    int32_t kind = 0; // 1 user, 2 calendar list, 3 a calendar's events, 4 settings, 5 access rules
};

struct StopSubScriptionQueryParam_ {
    CalText id, resourceId;
};

struct CalendarSendHttpReqParam {
    CalText path;   // with query, relative to the service domain
    CalText method; // "GET", "POST", "PATCH", "DELETE" or "PUT"
    CalText body;
};

// Result records.
struct CalendarNotification_ {
    int32_t type = 0; // 0 "eventCreation", 1 "eventChange", 2 "eventCancellation", 3 "eventResponse", 4 "agenda"
    CalText method;
};

struct CalendarListResource_ {
    CalText id, colorId, backgroundColor, foregroundColor;
    int32_t hidden = 0, selected = 0;
    int32_t aux1 = 0;
    CalText description, summary, summaryOverride, timeZone, accessRole;
    int32_t primary = 0;
    std::vector<CalendarReminder_> defaultReminders, defaultAllDayReminders;
    std::vector<CalendarNotification_> notifications;
    std::array<CalText, 7> aux2;
    int32_t aux3 = 0;
    CalText aux4;
    CalText userType;
    CalText ownerName, ownerEmail;
    int32_t canViewPrivateItems = 0;
    CalText principalId; // the account's principal on the Apple calendar bridge
};

struct CalendarResource_ {
    CalText id;
    CalText summary; // the Google "summary", the Graph "name"
    CalText description;
    CalText location;
    CalText timeZone;
};

struct CalendarUserSettings_ {
    CalText defaultEventLength, dateFieldOrder, weekStart, format24HourTime, hideInvitations, locale,
        remindOnRespondedEventsOnly, showDeclinedEvents, showInstantMeeting, displaySecondaryTimezone,
        secondaryTimezone, primaryTimezoneLabel, secondaryTimezoneLabel, timezone, useKeyboardShortcuts, hideWeekends;
    // From "defaultGuestPermissions" N: N AND 2, N AND 4, N AND 1.
    int32_t guestPermission1 = 1, guestPermission2 = 0, guestPermission3 = 1;
    CalText autoAddKaloMeeting, defaultAddOnType, dateViewSelected, displayAnytimeMeeting, workingHours, displayWorkDay,
        customLabels, reducePastEventBrightness, addInvitations, viewCalendarsSideBySideInDayView, showWeekNumbers,
        showWorldClock, worldClocks, aux;

    // Sets the three guest-permission numbers from the decimal "defaultGuestPermissions".
    void SetDefaultGuestPermissions(uint32_t value) {
        guestPermission1 = static_cast<int32_t>(value & 2u);
        guestPermission2 = static_cast<int32_t>(value & 4u);
        guestPermission3 = static_cast<int32_t>(value & 1u);
    }
};

struct CalendarACLRule_ {
    CalText id;
    int32_t scopeType = 0; // 0 "default", 1 "user", 2 "group", 3 "domain"
    CalText scopeValue;
    int32_t role = 0; // 0 "none", 1 "freeBusyReader", 3 "reader", 4 "writer", 7 "owner"
    std::vector<CalText> aux;
    std::vector<int32_t> allowedRoles; // the roles the rule may be given
    int32_t isRemovable = 1;
};

struct CalendarFolderItem_ {
    CalText id;
    int64_t position = 0;
};

struct CalendarFolder_ {
    CalText id, name;
    int64_t position = 0;
    int32_t orderBy = 0; // 0 "alphabetical", 1 "custom"
    std::vector<CalendarFolderItem_> items;
};

struct Colors_ {
    CalText background, foreground;
};

// The two colour palettes of a colours answer (palette id to colours) and its palette version.
struct CalendarColorsResource {
    CalText version;
    std::map<CalText, Colors_> calendarColors;
    std::map<CalText, Colors_> eventColors;
};

struct GoogleCalendarBusyPeriod_ {
    int64_t start = 0, end = 0; // epoch seconds, 0 when missing
    CalText workingLocation, type;
};

struct GoogleCalendarBusyCalendar_ {
    CalText calendarId;
    std::vector<GoogleCalendarBusyPeriod_> busy;
};

struct GoogleCalendarGetFreeBusyResponse_ {
    int64_t timeMin = 0, timeMax = 0;
    int64_t aux = 0; // carried over from the query
    std::vector<GoogleCalendarBusyCalendar_> calendars;
};

// One attendee or group member of the maker's calendar service.
struct GoogleCalendarAttendee_ {
    uint32_t additionalGuests = 0;
    CalText comment, displayName;
    CalText email; // lower case
    int32_t optional = 0, resource = 0;
    int32_t responseStatus = 0; // 0 needsAction, 1 accepted, 2 declined, 3 tentative
    CalText proposedStart, proposedEnd;
    CalText aux;
};

// One room of a room search.
struct RoomResource_ {
    CalText buildingId;
    uint32_t capacity = 0;
    CalText floorName, resourceCategory, resourceDescription, resourceEmail, resourceId, resourceName, resourceType;
};

struct GCCalendarBatchGetUserSettingsResponse_s {
    CalText calendarId;
    int32_t statusCode = -1;
    CalText text1;
    CalText workingHours;
    CalText text3; // the batch parser: a copy of the part's request id
    KMCalendarAPIErrorInfo_s errorInfo;
};

} // namespace kalo_calendarapp

namespace kalo_data {

// The Google user-info answer.
struct GoogleUserProfile_s {
    Pmx::CStringT<char> id;
    Pmx::CStringT<char> email; // lower case
    int32_t verified = 0;
    Pmx::CStringT<char> name, givenName, familyName, picture, gender, locale;
};

} // namespace kalo_data
