#pragma once
// The result interface of the calendar provider accessors: each answer arrives under the request
// id that the provider operation returned. Every operation has an empty body, so a receiver
// overrides only the answers it wants.

#include <cstdint>
#include <map>
#include <vector>

#include "Calendar/Core/CalendarRequestRecords.h"
#include "Calendar/Core/GOOGCalendarEvent_s.h"
#include "Calendar/Parsers/KaloNWSApiParser.h"

namespace kalo_calendarapp {

// The signed-in mailbox user as a calendar provider reports it.
struct KMCalendarUserProfileNameInfo {
    CalText email, firstName, lastName, displayName;
    int32_t serviceType = 0;
};

// One calendar's (or schedule's) part of a batch answer: the part's code and its events.
struct CalendarEventsBatchResult {
    KMCalendarAPIErrorInfo_s errorInfo{0, 4294967295u, {}, {}, {}};
    std::vector<GOOGCalendarEvent_s> events;
};

// A downloaded attachment.
struct Attachment_ {
    CalText name, contentType, contentBytes;
};

class IKMCalendarServiceSink {
public:
    virtual ~IKMCalendarServiceSink() = default;

    virtual void HandleListCalendars(uint32_t code, const CalText &requestId,
                                     const std::vector<CalendarListResource_> &calendars,
                                     const std::vector<CalendarFolder_> &folders, int32_t value1, int32_t value2) {
        (void)code, (void)requestId, (void)calendars, (void)folders, (void)value1, (void)value2;
    }
    virtual void HandleCalendarReqResponse(uint32_t code, const CalText &requestId, const CalendarResource_ &calendar) {
        (void)code, (void)requestId, (void)calendar;
    }
    virtual void HandleDeleteCalendar(uint32_t code, const CalText &requestId) { (void)code, (void)requestId; }
    virtual void HandleListCalendarEvents(uint32_t code, const CalText &requestId,
                                          const std::vector<GOOGCalendarEvent_s> &events,
                                          const CalText &nextSyncToken, const CalText &calendarId, int32_t number) {
        (void)code, (void)requestId, (void)events, (void)nextSyncToken, (void)calendarId, (void)number;
    }
    virtual void HandleBatchListCalendarEvents(const KMCalendarAPIErrorInfo_s &error, const CalText &requestId,
                                               const std::map<CalText, GOOGCalendarBatchListEventsResponse_s> &results) {
        (void)error, (void)requestId, (void)results;
    }
    virtual void HandleListEventInstances(uint32_t code, const CalText &requestId,
                                          const std::vector<GOOGCalendarEvent_s> &events) {
        (void)code, (void)requestId, (void)events;
    }
    virtual void HandleDeleteCalendarEvent(uint32_t code, const CalText &requestId) { (void)code, (void)requestId; }
    virtual void HandleCalendarEventReqResponse(uint32_t code, const CalText &requestId,
                                                const GOOGCalendarEvent_s &event) {
        (void)code, (void)requestId, (void)event;
    }
    // The event a find chose (code 0), or a default event with 30007 when none matched.
    virtual void HandleFindCalendarEvent(const KMCalendarAPIErrorInfo_s &error, const CalText &requestId,
                                         const GOOGCalendarEvent_s &event) {
        (void)error, (void)requestId, (void)event;
    }
    virtual void HandleGetFreeBusyStatus(uint32_t code, const CalText &requestId,
                                         const GoogleCalendarGetFreeBusyResponse_ &status) {
        (void)code, (void)requestId, (void)status;
    }
    // Working locations: a listing of one calendar (one page; enabled: the calendar has them on),
    // an inserted or patched one, and those of several calendars over a window.
    virtual void HandleListWorkingLocations(uint32_t code, const CalText &requestId,
                                            const std::vector<GOOGCalendarEvent_s> &events, int32_t enabled) {
        (void)code, (void)requestId, (void)events, (void)enabled;
    }
    virtual void HandleWorkingLocationReqResponse(uint32_t code, const CalText &requestId, const GOOGCalendarEvent_s &event) {
        (void)code, (void)requestId, (void)event;
    }
    virtual void HandleGetWorkingLocations(uint32_t code, const CalText &requestId,
                                           const GoogleCalendarGetFreeBusyResponse_ &locations) {
        (void)code, (void)requestId, (void)locations;
    }
    virtual void HandleSendEventResponseStatus(uint32_t code, const CalText &requestId, const TX_webservice::Attendee_s &attendee,
                                           bool declined) {
        (void)code, (void)requestId, (void)attendee, (void)declined;
    }
    virtual void HandleListCalendarUserSettings(uint32_t code, const CalText &requestId,
                                                const CalendarUserSettings_ &settings, int32_t value1, int32_t value2) {
        (void)code, (void)requestId, (void)settings, (void)value1, (void)value2;
    }
    virtual void HandleUpdateCalendarUserSettings(uint32_t code, const CalText &requestId,
                                                  const CalendarUserSettings_ &settings) {
        (void)code, (void)requestId, (void)settings;
    }
    // The working-hours text of one calendar (empty when the answer had none).
    virtual void HandleGetCalendarUserSettings(uint32_t code, const CalText &requestId, const CalText &workingHours) {
        (void)code, (void)requestId, (void)workingHours;
    }
    virtual void HandleBatchGetCalendarUserSettings(const KMCalendarAPIErrorInfo_s &error, const CalText &requestId,
                                                    const std::vector<GCCalendarBatchGetUserSettingsResponse_s> &answers) {
        (void)error, (void)requestId, (void)answers;
    }
    virtual void HandleCalendarListReqResponse(uint32_t code, const CalText &requestId, const CalendarListResource_ &calendar) {
        (void)code, (void)requestId, (void)calendar;
    }
    // A change subscription's answer: the time to live in seconds, -1 when the answer gives none.
    virtual void HandleCreateSubScription(uint32_t code, int32_t timeToLive) { (void)code, (void)timeToLive; }
    virtual void HandleListUserGroups(uint32_t code, const CalText &listingId, std::vector<KaloGroupInfo_> &groups) {
        (void)code, (void)listingId, (void)groups;
    }
    virtual void HandleListGroupMembers(uint32_t code, const CalText &listingId,
                                        std::vector<KaloGroupMemberInfo_> &members) {
        (void)code, (void)listingId, (void)members;
    }
    // The members of all pages of the maker calendar's group listing, in page order.
    virtual void HandleListGroupMembers(const KMCalendarAPIErrorInfo_s &error, const CalText &listingId,
                                        std::vector<GoogleCalendarAttendee_> &members) {
        (void)error, (void)listingId, (void)members;
    }
    virtual void HandleGetColors(uint32_t code, const CalText &requestId, const CalendarColorsResource &colors) {
        (void)code, (void)requestId, (void)colors;
    }
    virtual void HandleACLRuleList(uint32_t code, const CalText &requestId, const CalText &calendarId,
                                            const std::vector<CalendarACLRule_> &rules) {
        (void)code, (void)requestId, (void)calendarId, (void)rules;
    }
    virtual void HandleACLRuleReqResponse(uint32_t code, const CalText &requestId, const CalText &calendarId,
                                               const CalendarACLRule_ &rule) {
        (void)code, (void)requestId, (void)calendarId, (void)rule;
    }
    virtual void HandleDeleteACLRule(uint32_t code, const CalText &requestId, const CalText &calendarId,
                                             const CalText &ruleId) {
        (void)code, (void)requestId, (void)calendarId, (void)ruleId;
    }
    virtual void HandleUploadCalendarEventAttachment(uint32_t code, const CalText &requestId,
                                                     const TX_webservice::EventAttachment_s &attachment) {
        (void)code, (void)requestId, (void)attachment;
    }
    virtual void HandleDeleteCalendarEventAttachment(uint32_t code, const CalText &requestId) { (void)code, (void)requestId; }
    virtual void HandleDownloadCalendarEventAttachment(uint32_t code, const CalText &requestId, const Attachment_ &attachment) {
        (void)code, (void)requestId, (void)attachment;
    }
    virtual void HandleGetCalendarEventAttachment(uint32_t code, const CalText &requestId,
                                                  const TX_webservice::EventAttachment_s &attachment) {
        (void)code, (void)requestId, (void)attachment;
    }
    // Room resources: a whole listing (every page's rooms in order, the last page's request id),
    // and one room.
    virtual void HandleRoomResources(uint32_t code, const CalText &requestId,
                                     const std::vector<TX_webservice::KaloRoomResource_s> &rooms) {
        (void)code, (void)requestId, (void)rooms;
    }
    virtual void HandleGetRoomResource(uint32_t code, const CalText &requestId,
                                       const TX_webservice::KaloRoomResource_s &room) {
        (void)code, (void)requestId, (void)room;
    }
    virtual void HandleImportCalendarIcsFile(uint32_t code, const CalText &requestId) { (void)code, (void)requestId; }
    // The exported calendar as ICS text (empty when the answer had none).
    virtual void HandleExportCalendarIcsFile(uint32_t code, const CalText &requestId, const CalText &ics) {
        (void)code, (void)requestId, (void)ics;
    }
    // A listing that carried a sync token: the events changed since it.
    virtual void HandleSyncCalendarEvents(const CalText &calendarId, const std::vector<GOOGCalendarEvent_s> &events) {
        (void)calendarId, (void)events;
    }
    virtual void HandleBatchPatchEvents(uint32_t code, const CalText &requestId,
                                        const std::vector<TX_webservice::GCCalendarBatchResponse_s> &responses) {
        (void)code, (void)requestId, (void)responses;
    }
    virtual void HandleStartWatchCalendars(uint32_t code, const CalText &requestId, int interval,
                                           std::vector<CalText> &succeeded, std::vector<CalText> &failed,
                                           std::vector<CalText> &unable) {
        (void)code, (void)requestId, (void)interval, (void)succeeded, (void)failed, (void)unable;
    }
    virtual void HandleSaveCalendarProvider(const KMCalendarAPIErrorInfo_s &error, const CalText &requestId,
                                            int calendarInUseType) {
        (void)error, (void)requestId, (void)calendarInUseType;
    }
    virtual void HandleRegisterImport(uint32_t code, const CalText &requestId, const CalText &body) {
        (void)code, (void)requestId, (void)body;
    }
    virtual void HandleGetImportStatus(uint32_t code, const CalText &requestId, const CalText &body) {
        (void)code, (void)requestId, (void)body;
    }
    virtual void HandleUpdateImport(uint32_t code, const CalText &requestId, const CalText &body) {
        (void)code, (void)requestId, (void)body;
    }
    virtual void HandleSearchCalendarEvent(const CalText &requestId, uint32_t code,
                                            const std::map<CalText, CalendarEventsBatchResult> &results) {
        (void)requestId, (void)code, (void)results;
    }
    virtual void HandleSearchCalendars(const CalText &requestId, uint32_t code,
                                       const std::vector<CalendarResource_> &calendars) {
        (void)requestId, (void)code, (void)calendars;
    }
    virtual void HandleSearchRooms(const CalText &requestId, uint32_t code, const std::vector<RoomResource_> &rooms) {
        (void)requestId, (void)code, (void)rooms;
    }
    // A raw request's answer: its body as received, also when the code is not 0.
    virtual void HandleSendHttpRequest(uint32_t code, const CalText &requestId, const CalText &body) {
        (void)code, (void)requestId, (void)body;
    }
    virtual void HandleBatchListCalendarEvents(const KMCalendarAPIErrorInfo_s &error, const CalText &requestId,
                                               const std::map<CalText, CalendarEventsBatchResult> &results) {
        (void)error, (void)requestId, (void)results;
    }
    virtual void HandleGetCalendarFolder(const KMCalendarAPIErrorInfo_s &error, const CalText &requestId,
                                         const CalendarFolder_ &folder) {
        (void)error, (void)requestId, (void)folder;
    }
    virtual void HandleGetUserProfile(const KMCalendarAPIErrorInfo_s &error, const KMCalendarUserProfileNameInfo &profile) {
        (void)error, (void)profile;
    }
    // The interface's last operation: every finished calendar request, before its own completion
    // runs, with the calendar API family number of the accessor that sent it (1 Google, 2 Microsoft
    // Graph, 3 Exchange Web Services, 4 the Apple calendar bridge, 5 the maker's calendar API,
    // 6 the backend calendar requests).
    virtual void HandleRequestCompleted(const int32_t &family,
                                        kWebService_Biz::kCalendarAPIBaseRequestHandler *handler) {
        (void)family, (void)handler;
    }
};

} // namespace kalo_calendarapp
