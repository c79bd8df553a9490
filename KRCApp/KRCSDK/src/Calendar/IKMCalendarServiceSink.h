#pragma once
// The result interface of the calendar provider accessors: each answer arrives under the request
// id that the provider operation returned. Every operation has an empty body, so a receiver
// overrides only the answers it wants.

#include <cstdint>
#include <map>
#include <vector>

#include "Calendar/CalendarRequestRecords.h"
#include "Calendar/GOOGCalendarEvent_s.h"
#include "Calendar/KaloNWSApiParser.h"

namespace kalo_calendarapp {

class IKMCalendarServiceSink {
public:
    virtual ~IKMCalendarServiceSink() = default;

    virtual void HandleListCalendars(uint32_t code, const CalText &requestId,
                                     const std::vector<CalendarListResource_> &calendars,
                                     const std::vector<CalendarFolder_> &folders, int32_t value1, int32_t value2) {
        (void)code, (void)requestId, (void)calendars, (void)folders, (void)value1, (void)value2;
    }
    virtual void HandleListCalendarEvents(uint32_t code, const CalText &requestId,
                                          const std::vector<GOOGCalendarEvent_s> &events,
                                          const CalText &nextSyncToken, const CalText &calendarId, int32_t number) {
        (void)code, (void)requestId, (void)events, (void)nextSyncToken, (void)calendarId, (void)number;
    }
    // A listing that carried a sync token: the events changed since it.
    virtual void HandleSyncCalendarEvents(const CalText &calendarId, const std::vector<GOOGCalendarEvent_s> &events) {
        (void)calendarId, (void)events;
    }
    virtual void HandleGetFreeBusyStatus(uint32_t code, const CalText &requestId,
                                         const GoogleCalendarGetFreeBusyResponse_ &status) {
        (void)code, (void)requestId, (void)status;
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
    virtual void HandleListUserGroups(uint32_t code, const CalText &listingId, std::vector<KaloGroupInfo_> &groups) {
        (void)code, (void)listingId, (void)groups;
    }
    virtual void HandleListGroupMembers(uint32_t code, const CalText &listingId,
                                        std::vector<KaloGroupMemberInfo_> &members) {
        (void)code, (void)listingId, (void)members;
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
    // A change subscription's answer: the time to live in seconds, -1 when the answer gives none.
    virtual void HandleCreateSubScription(uint32_t code, int32_t timeToLive) { (void)code, (void)timeToLive; }
    // A raw request's answer: its body as received, also when the code is not 0.
    virtual void HandleSendHttpRequest(uint32_t code, const CalText &requestId, const CalText &body) {
        (void)code, (void)requestId, (void)body;
    }
    // A finished request of the provider number's accessor (6: the backend calendar requests),
    // before its own completion runs.
    virtual void HandleCalendarRequestDone(const int32_t &provider, kWebService_Biz::kCalendarAPIBaseRequestHandler *handler) {
        (void)provider, (void)handler;
    }
    // Called with the calendar API family number (5: the maker's calendar API) for every finished
    // request before its own completion runs.
    virtual void HandleRequestCompleted(const int32_t &family, kWebService_Biz::kCalendarAPIBaseRequestHandler *handler) {
        (void)family, (void)handler;
    }
};

} // namespace kalo_calendarapp
