/*
 * Calls go out through these virtual functions and answers come back on the sink handed to Init,
 * so Init has to run before the first request. The returned int speaks only for the hand-over:
 * whether the operation itself worked is learned from the code or error argument of the sink call.
 * The request id ties the two halves together, and a caller with several requests under way has to
 * keep each id along with what it asked for. A 0 does not tell an operation the provider lacks
 * from a request that could not be handed over.
 */
#pragma once
// The provider interface that every calendar provider accessor implements. Each request operation
// returns 1 when the request was handed to the web-service module (its id then in the last
// parameter, the answer later on the IKMCalendarServiceSink under that id) and 0 otherwise; the
// default bodies do nothing and return 0, so an accessor overrides only what its provider offers.

#include <cstdint>

#include <webservice/ITXWebServiceAPI.h>

#include "Calendar/Core/CalendarRequestRecords.h"
#include "Calendar/Core/IKMCalendarServiceSink.h"

namespace kalo_calendarapp {

// A new operation should get a default body like the others, since a pure one would make each
// accessor without it abstract. Overrides are best marked override: a parameter type that differs
// slightly declares a new function, and calls through this interface would still reach the default
// and return 0. Adding or moving a virtual function changes the table layout, so all users of the
// header must be rebuilt together.
class IKMCalendarService {
public:
    // This and the next two functions are pure, so an accessor has to implement them even when it
    // offers few requests. They return nothing, which leaves a caller no direct sign of failure.
    virtual void Init(TX_webservice::ITXWebServiceAPI *webService, IKMCalendarServiceSink *sink) = 0;
    virtual void HandleLogout() = 0;
    virtual void ClearCalendarEvents() = 0;
    // The default leaves requestId as the caller passed it, so the id may be read only after a
    // return of 1; a reused variable would otherwise still hold the id of an earlier request. The
    // casts to void just keep the compiler from warning about unused parameters.
    virtual int ListCalendarEvents(const ListCalendarEventsQueryParam_ &query, const CalText &extra, CalText &requestId) {
        (void)query, (void)extra, (void)requestId;
        return 0;
    }
    // The sink has two overloads of HandleBatchListCalendarEvents that differ in the value type of
    // the result map. A receiver has to override the one its accessor calls, because the other has
    // an empty body and drops the answer silently.
    virtual int BatchListCalendarEvents(const BatchListCalendarEventsQueryParam_ &query, const CalText &extra, CalText &requestId) {
        (void)query, (void)extra, (void)requestId;
        return 0;
    }
    virtual int GetCalendarEvent(const GetCalendarEventQueryParam_ &query, CalText &requestId) {
        (void)query, (void)requestId;
        return 0;
    }
    // A return of 1 does not mean that an event was found: a search without a match is still
    // answered, with error 30007 and a default event.
    virtual int FindCalendarEvent(const FindCalendarEventQueryParam_ &query, const CalText &extra, CalText &requestId) {
        (void)query, (void)extra, (void)requestId;
        return 0;
    }
    virtual int DeleteCalendarEvent(const DeleteCalendarEventQueryParam_ &query, CalText &requestId) {
        (void)query, (void)requestId;
        return 0;
    }
    // The sink has one call, HandleCalendarEventReqResponse, for an answer that carries a single
    // event, and it does not name the operation. Only the request id tells an insert from an
    // update or a patch.
    virtual int InsertCalendarEvent(const InsertCalendarEventQueryParam_ &query, CalText &requestId) {
        (void)query, (void)requestId;
        return 0;
    }
    virtual int UpdateCalendarEvent(const UpdateCalendarEventQueryParam_ &query, CalText &requestId) {
        (void)query, (void)requestId;
        return 0;
    }
    virtual int PatchCalendarEvent(const PatchCalendarEventQueryParam_ &query, CalText &requestId) {
        (void)query, (void)requestId;
        return 0;
    }
    virtual int GetFreeBusyStatus(const GetFreeBusyStatusQueryParam_ &query, CalText &requestId) {
        (void)query, (void)requestId;
        return 0;
    }
    // The sink call for this listing also carries an enabled flag, so an empty event list can be
    // told apart from a calendar that has working locations switched off.
    virtual int ListWorkingLocations(const ListWorkingLocationsQueryParam_ &query, const CalText &extra, CalText &requestId) {
        (void)query, (void)extra, (void)requestId;
        return 0;
    }
    // Inserted and patched working locations are both reported through
    // HandleWorkingLocationReqResponse, so the id is needed to know which of the two has finished.
    virtual int InsertWorkingLocation(const InsertWorkingLocationQueryParam_ &query, CalText &requestId) {
        (void)query, (void)requestId;
        return 0;
    }
    virtual int PatchWorkingLocation(const PatchWorkingLocationQueryParam_ &query, CalText &requestId) {
        (void)query, (void)requestId;
        return 0;
    }
    virtual int GetWorkingLocations(const GetWorkingLocationsQueryParam_ &query, CalText &requestId) {
        (void)query, (void)requestId;
        return 0;
    }
    virtual int RestoreCalendarEvent(const RestoreCalendarEventQueryParam_ &query, CalText &requestId) {
        (void)query, (void)requestId;
        return 0;
    }
    // Both extra texts have the same type, so swapping them compiles without a warning; the order
    // has to be checked against the accessor that overrides this.
    virtual int ListEventInstances(const ListEventInstancesQueryParam_ &query, const CalText &extra1, const CalText &extra2, CalText &requestId) {
        (void)query, (void)extra1, (void)extra2, (void)requestId;
        return 0;
    }
    virtual int MoveCalendarEvent(const MoveCalendarEventQueryParam_ &query, CalText &requestId) {
        (void)query, (void)requestId;
        return 0;
    }
    // This and the next four operations take the same record type. The function called is what
    // selects the operation here, and the compiler cannot notice a mix-up between them.
    virtual int SendEventResponseStatus(const ResponseRSVPStatusQueryParam_ &query, CalText &requestId) {
        (void)query, (void)requestId;
        return 0;
    }
    virtual int AcceptInvitation(const ResponseRSVPStatusQueryParam_ &query, CalText &requestId) {
        (void)query, (void)requestId;
        return 0;
    }
    virtual int DeclineInvitation(const ResponseRSVPStatusQueryParam_ &query, CalText &requestId) {
        (void)query, (void)requestId;
        return 0;
    }
    virtual int TentativeAcceptInvitation(const ResponseRSVPStatusQueryParam_ &query, CalText &requestId) {
        (void)query, (void)requestId;
        return 0;
    }
    virtual int CancelEvent(const ResponseRSVPStatusQueryParam_ &query, CalText &requestId) {
        (void)query, (void)requestId;
        return 0;
    }
    virtual int ListCalendarList(const ListCalendarListQueryParam_ &query, CalText &requestId) {
        (void)query, (void)requestId;
        return 0;
    }
    virtual int InsertCalendarList(const InsertCalendarListQueryParam_ &query, CalText &requestId) {
        (void)query, (void)requestId;
        return 0;
    }
    virtual int PatchCalendarList(const PatchCalendarListQueryParam_ &query, CalText &requestId) {
        (void)query, (void)requestId;
        return 0;
    }
    virtual int DeleteCalendarList(const CalText &calendarId, CalText &requestId) {
        (void)calendarId, (void)requestId;
        return 0;
    }
    virtual int GetCalendarList(const CalText &calendarId, CalText &requestId) {
        (void)calendarId, (void)requestId;
        return 0;
    }
    virtual int GetCalendar(const CalText &calendarId, CalText &requestId) {
        (void)calendarId, (void)requestId;
        return 0;
    }
    // The parameters match those of DeleteCalendarList exactly, although the two are separate
    // operations, so calling the wrong one compiles.
    virtual int DeleteCalendar(const CalText &calendarId, CalText &requestId) {
        (void)calendarId, (void)requestId;
        return 0;
    }
    virtual int InsertCalendar(const InsertCalendarQueryParam_ &query, CalText &requestId) {
        (void)query, (void)requestId;
        return 0;
    }
    virtual int PatchCalendar(const PatchCalendarQueryParam_ &query, CalText &requestId) {
        (void)query, (void)requestId;
        return 0;
    }
    // Here the request id comes first, not last as in the other operations, with two plain numbers
    // behind it.
    virtual int ListCalendarUserSettings(CalText &requestId, int32_t value1, int32_t value2) {
        (void)requestId, (void)value1, (void)value2;
        return 0;
    }
    virtual int UpdateCalendarUserSettings(const UpdateCalendarUserSettingsQueryParam_ &query, CalText &requestId) {
        (void)query, (void)requestId;
        return 0;
    }
    // The answer is delivered as one text of working hours, which is empty when the provider sent
    // none; empty text is therefore not an error by itself.
    virtual int GetCalendarUserSettings(const GetCalendarUserSettingsQueryParam_ &query, const CalText &extra, CalText &requestId) {
        (void)query, (void)extra, (void)requestId;
        return 0;
    }
    virtual int BatchGetCalendarUserSettings(const BatchGetCalendarUserSettingsQueryParam_ &query, const CalText &extra, CalText &requestId) {
        (void)query, (void)extra, (void)requestId;
        return 0;
    }
    // HandleListGroupMembers has two overloads in the sink, one with a plain code and one with an
    // error record, each with its own member type. Overriding the wrong one loses the answer.
    virtual int ListEventGroupMembers(const ListEventGroupMembersQueryParam_ &query, const CalText &extra1, const CalText &extra2, CalText &requestId) {
        (void)query, (void)extra1, (void)extra2, (void)requestId;
        return 0;
    }
    virtual int GetColors(CalText &requestId) {
        (void)requestId;
        return 0;
    }
    virtual int ListCalendarACLRules(const ListCalendarACLRulesQueryParam_ &query, CalText &requestId) {
        (void)query, (void)requestId;
        return 0;
    }
    virtual int InsertCalendarACLRules(const InsertCalendarACLRulesQueryParam_ &query, CalText &requestId) {
        (void)query, (void)requestId;
        return 0;
    }
    virtual int PatchCalendarACLRules(const PatchCalendarACLRulesQueryParam_ &query, CalText &requestId) {
        (void)query, (void)requestId;
        return 0;
    }
    // The calendar id comes before the rule id, and both are plain texts. HandleDeleteACLRule
    // hands both back in the same order after the request id.
    virtual int DeleteCalendarACLRules(const CalText &calendarId, const CalText &ruleId, CalText &requestId) {
        (void)calendarId, (void)ruleId, (void)requestId;
        return 0;
    }
    virtual int GetCalendarACLRules(const CalText &calendarId, const CalText &ruleId, CalText &requestId) {
        (void)calendarId, (void)ruleId, (void)requestId;
        return 0;
    }
    virtual int UploadCalendarEventAttachment(const UploadCalendarEventAttachmentParam_ &query, CalText &requestId) {
        (void)query, (void)requestId;
        return 0;
    }
    // The download answer carries an Attachment_ with the content bytes, while
    // HandleGetCalendarEventAttachment delivers an EventAttachment_s record.
    virtual int DownloadCalendarEventAttachment(const DownloadCalendarEventAttachmentParam_ &query, CalText &requestId) {
        (void)query, (void)requestId;
        return 0;
    }
    virtual int DeleteCalendarEventAttachment(const DeleteCalendarEventAttachmentParam_ &query, CalText &requestId) {
        (void)query, (void)requestId;
        return 0;
    }
    virtual int GetCalendarEventAttachment(const GetCalendarEventAttachmentParam_ &query, CalText &requestId) {
        (void)query, (void)requestId;
        return 0;
    }
    // The sink reports all pages in one call under the id of the last page, so a listing of
    // several pages may not come back under the first id.
    virtual int ListRoomResources(const ListKaloRoomResourcesQueryParam_ &query, const CalText &text1, const CalText &text2, CalText &requestId) {
        (void)query, (void)text1, (void)text2, (void)requestId;
        return 0;
    }
    virtual int GetRoomResource(const GetKaloRoomResourcesQueryParam_ &query, CalText &requestId) {
        (void)query, (void)requestId;
        return 0;
    }
    virtual int ImportCalendarIcsFile(const ImportKaloCalendarIcsFileQueryParam_ &query, CalText &requestId) {
        (void)query, (void)requestId;
        return 0;
    }
    virtual int ExportCalendarIcsFile(const ExportKaloCalendarIcsFileQueryParam_ &query, CalText &requestId) {
        (void)query, (void)requestId;
        return 0;
    }
    virtual int GetMailUserProfile(CalText &requestId) {
        (void)requestId;
        return 0;
    }
    virtual int BatchPatchCalendarEvents(const BatchPatchCalendarEventsQueryParam_ &query, CalText &requestId) {
        (void)query, (void)requestId;
        return 0;
    }
    // HandleSearchCalendarEvent takes the request id before the code, the reverse of most sink
    // calls. Each entry of its result map has its own error info, to be checked besides the
    // overall code.
    virtual int SearchCalendarEvent(const SearchCalendarEventQueryParam &query, CalText &requestId) {
        (void)query, (void)requestId;
        return 0;
    }
    virtual int SearchCalendars(const SearchCalendarsQueryParam &query, CalText &requestId) {
        (void)query, (void)requestId;
        return 0;
    }
    virtual int SearchRooms(const SearchRoomsQueryParam &query, CalText &requestId) {
        (void)query, (void)requestId;
        return 0;
    }
    virtual int BatchGetCalendarEvents(const BatchGetCalendarEventsQueryParam &query, CalText &requestId) {
        (void)query, (void)requestId;
        return 0;
    }
    virtual int GetSchedule(const GetScheduleQueryParam &query, CalText &requestId) {
        (void)query, (void)requestId;
        return 0;
    }
    // HandleGetUserProfile has no request id parameter, so its answer cannot be matched to the id
    // returned here.
    virtual int GetUserProfile(CalText &requestId) {
        (void)requestId;
        return 0;
    }
    virtual int GetCalendarFolder(const GetCalendarFolderQueryParam_ &query, CalText &requestId) {
        (void)query, (void)requestId;
        return 0;
    }

protected:
    // Protected and not virtual: code that holds only an interface pointer cannot delete the
    // accessor, so its owner must keep the concrete type.
    ~IKMCalendarService() = default;
};

} // namespace kalo_calendarapp
