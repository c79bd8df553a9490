/*
 * Each class here ties one request type code to the record that request needs, and a
 * default-constructed handler already carries its code. The sending frame relies on this: it makes
 * the handler without arguments, assigns the caller's record to params, and the factory then picks
 * the composer by the handler's type. Classes from the macro take their data from a Google
 * handler, while the others name a record of their own, as a template argument or as a member.
 */
#pragma once
// The request handlers of the maker's calendar API: the Google handlers under this service's codes
// for the requests the two services share, and handlers of their own for the rest.

#include "Calendar/Providers/GoogleRequestHandlers.h"

namespace kalo_calendarapp {

// The code is pasted after TX_webservice::, so each use gives the bare enumerator name. Because
// the class derives publicly from Base, code that works on the Google handler accepts it too, and
// only the type code differs. The macro leaves out the closing semicolon, which each use supplies.
// Declaring the copy constructor suppresses the implicit move constructor, so moving such a
// handler copies it.
#define KALO_SHARED_HANDLER(Name, Base, Code)                                                                          \
    class Name : public Base {                                                                                         \
    public:                                                                                                            \
        Name() : Base(TX_webservice::Code) {}                                                                          \
        Name(const Name &) = default;                                                                                  \
    }

// This use yields a class derived from GoogleListEventsRequestHanlder whose constructor passes
// TX_webservice::KaloCalendarAPI_ListCalendarEvents to that base. A new shared request needs its
// own line here and a composer registered for its code.
KALO_SHARED_HANDLER(KaloListEventsRequestHanlder, GoogleListEventsRequestHanlder, KaloCalendarAPI_ListCalendarEvents);
KALO_SHARED_HANDLER(KaloGetEventRequestHanlder, GoogleGetEventRequestHanlder, KaloCalendarAPI_GetCalendarEvent);
KALO_SHARED_HANDLER(KaloInsertEventRequestHanlder, GoogleInsertEventRequestHanlder,
                    KaloCalendarAPI_InsertCalendarEvent);
KALO_SHARED_HANDLER(KaloDeleteEventRequestHanlder, GoogleDeleteEventRequestHanlder,
                    KaloCalendarAPI_DeleteCalendarEvent);
KALO_SHARED_HANDLER(KaloPatchEventRequestHanlder, GooglePatchEventRequestHanlder, KaloCalendarAPI_PatchCalendarEvent);
KALO_SHARED_HANDLER(KaloListCalendarListRequestHanlder, GoogleListCalendarListRequestHanlder,
                    KaloCalendarAPI_ListCalendarList);
KALO_SHARED_HANDLER(KaloPatchCalendarListRequestHandler, GooglePatchCalendarListRequestHandler,
                    KaloCalendarAPI_PatchCalendarList);
KALO_SHARED_HANDLER(KaloGetFreeBusyStatusRequestHandler, GoogleGetFreeBusyStatusRequestHandler,
                    KaloCalendarAPI_GetFreeBusyStatus);
KALO_SHARED_HANDLER(KaloListEventInstancesRequestHanlder, GoogleListEventInstancesRequestHanlder,
                    KaloCalendarAPI_ListEventInstances);
KALO_SHARED_HANDLER(KaloSendEventResponseRequestHandler, GoogleSendEventResponseRequestHandler,
                    KaloCalendarAPI_SendEventResponseStatus);
KALO_SHARED_HANDLER(KaloBatchListEventsRequestHanlder, GoogleBatchListEventsRequestHanlder,
                    KaloCalendarAPI_BatchListCalendarEvents);
KALO_SHARED_HANDLER(KaloSearchEventRequestHanlder, GoogleSearchEventRequestHanlder,
                    KaloCalendarAPI_SearchCalendarEvent);

#undef KALO_SHARED_HANDLER

// An alias makes no new type: with the same record and code it is the very type
// GoogleParamsRequestHandler gives. The classes below derive from it to get distinct names.
template <class Params, int32_t Code> using KaloParamsRequestHandler = GoogleParamsRequestHandler<Params, Code>;

// No constructor is written because the code comes in as a template argument, so the implicit
// default constructor is enough.
class KaloCreateSubScriptionRequestHandler
    : public KaloParamsRequestHandler<CreateSubScriptionQueryParam_,
                                      TX_webservice::KaloCalendarAPI_CreateSubScription> {};
class KaloSendHttpReqRequestHanlder
    : public KaloParamsRequestHandler<CalendarSendHttpReqParam, TX_webservice::KaloCalendarAPI_SendHttpReq> {};
class KaloGetCalendarUserSettingsRequestHandler
    : public KaloParamsRequestHandler<GetCalendarUserSettingsQueryParam_,
                                      TX_webservice::KaloCalendarAPI_GetCalendarUserSettings> {};
class KaloBatchGetCalendarUserSettingsRequestHandler
    : public KaloParamsRequestHandler<BatchGetCalendarUserSettingsQueryParam_,
                                      TX_webservice::KaloCalendarAPI_BatchGetCalendarUserSettings> {};
// The working-location handlers: the request's record right after the base, copied from the caller's record.
class KaloGetWorkingLocationsRequestHandler : public kWebService_Biz::kCalendarAPIBaseRequestHandler {
public:
    // Only the type code is set here; the record keeps its own defaults until the caller's is
    // assigned.
    KaloGetWorkingLocationsRequestHandler()
        : kCalendarAPIBaseRequestHandler(TX_webservice::KaloCalendarAPI_GetWorkingLocations) {}
    KaloGetWorkingLocationsRequestHandler(const KaloGetWorkingLocationsRequestHandler &) = default;
    // The member must be called params and accept the caller's record by assignment, since
    // SendRequest writes handler->params = param for whatever handler type it is given.
    GetWorkingLocationsQueryParam_ params;
};
// The maximum results start at 250 until the caller's record replaces them.
class KaloListWorkingLocationsRequestHandler : public kWebService_Biz::kCalendarAPIBaseRequestHandler {
public:
    KaloListWorkingLocationsRequestHandler()
        : kCalendarAPIBaseRequestHandler(TX_webservice::KaloCalendarAPI_ListWorkingLocations) {
        // SendRequest assigns the whole record, so this value holds only up to that point: a
        // caller's record with maxResults 50 leaves 50 in the handler, not 250.
        params.maxResults = 250;
    }
    KaloListWorkingLocationsRequestHandler(const KaloListWorkingLocationsRequestHandler &) = default;
    ListWorkingLocationsQueryParam_ params;
};
class KaloInsertWorkingLocationRequestHandler : public kWebService_Biz::kCalendarAPIBaseRequestHandler {
public:
    KaloInsertWorkingLocationRequestHandler()
        : kCalendarAPIBaseRequestHandler(TX_webservice::KaloCalendarAPI_InsertWorkingLocation) {}
    KaloInsertWorkingLocationRequestHandler(const KaloInsertWorkingLocationRequestHandler &) = default;
    // Held by value, so the handler has its own copy and does not refer back to the caller's
    // record while the request is under way.
    InsertWorkingLocationQueryParam_ params;
};
class KaloPatchWorkingLocationRequestHandler : public kWebService_Biz::kCalendarAPIBaseRequestHandler {
public:
    KaloPatchWorkingLocationRequestHandler()
        : kCalendarAPIBaseRequestHandler(TX_webservice::KaloCalendarAPI_PatchWorkingLocation) {}
    KaloPatchWorkingLocationRequestHandler(const KaloPatchWorkingLocationRequestHandler &) = default;
    PatchWorkingLocationQueryParam_ params;
};
// The code in the template argument and the record belong together: the composer registered for a
// code expects the handler that carries that record.
class KaloSearchCalendarsHandler
    : public KaloParamsRequestHandler<SearchCalendarsQueryParam, TX_webservice::KaloCalendarAPI_SearchCalendars> {};
class KaloSearchRoomsHandler
    : public KaloParamsRequestHandler<SearchRoomsQueryParam, TX_webservice::KaloCalendarAPI_SearchRooms> {};
class KaloGetCalendarFolderRequestHandler
    : public KaloParamsRequestHandler<GetCalendarFolderQueryParam_, TX_webservice::KaloCalendarAPI_GetCalendarFolder> {
};

} // namespace kalo_calendarapp
