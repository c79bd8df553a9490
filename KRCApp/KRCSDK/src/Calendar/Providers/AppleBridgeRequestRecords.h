#pragma once
// The Apple calendar bridge requests: their request-type codes and the request handlers that
// carry each request with a copy of its query record.

#include <cstdint>

#include "Calendar/Core/CalendarRequestRecords.h"

namespace kalo_calendarapp {

enum AppleBridgeRequestType : int32_t {
    AppleBridge_ListCalendars = 9852,
    AppleBridge_ListEvents = 9853,
    AppleBridge_InsertEvent = 9854,
    AppleBridge_GetEvent = 9855,
    AppleBridge_DeleteEvent = 9856,
    AppleBridge_PatchEvent = 9857,
    AppleBridge_ListEventInstances = 9858,
    AppleBridge_GetFreeBusyStatus = 9859,
    AppleBridge_BatchListEvents = 9860,
};

// Base of the bridge handlers. The bridge takes the account's user name and password in the
// request's query (percent-encoded by the factory); the request record keeps them for the
// completions but the module does not also sign in with them, and the principal id beside them.
class AppleBridgeRequestHandler : public kWebService_Biz::kCalendarAPIBaseRequestHandler {
public:
    explicit AppleBridgeRequestHandler(int32_t type) : kCalendarAPIBaseRequestHandler(type) {}
    bool DescribeHttpCall(TX_webservice::HttpCall &call) const override {
        if (!kCalendarAPIBaseRequestHandler::DescribeHttpCall(call)) return false;
        call.authKind = TX_webservice::kHttpAuthNone;
        call.userName.clear();
        call.password.clear();
        call.bearerToken.clear();
        return true;
    }
};

template <int32_t Type, class Param> class AppleBridgeRequestHandlerOf : public AppleBridgeRequestHandler {
public:
    using ParamType = Param;
    AppleBridgeRequestHandlerOf() : AppleBridgeRequestHandler(Type) {}
    Param params;
};

class AppleBridgeListCalendarsRequestHandler
    : public AppleBridgeRequestHandlerOf<AppleBridge_ListCalendars, ListCalendarListQueryParam_> {};
class AppleBridgeListEventsRequestHandler
    : public AppleBridgeRequestHandlerOf<AppleBridge_ListEvents, ListCalendarEventsQueryParam_> {};
class AppleBridgeInsertEventRequestHandler
    : public AppleBridgeRequestHandlerOf<AppleBridge_InsertEvent, InsertCalendarEventQueryParam_> {};
class AppleBridgeGetEventRequestHandler
    : public AppleBridgeRequestHandlerOf<AppleBridge_GetEvent, GetCalendarEventQueryParam_> {};
class AppleBridgeDeleteEventRequestHandler
    : public AppleBridgeRequestHandlerOf<AppleBridge_DeleteEvent, DeleteCalendarEventQueryParam_> {};
class AppleBridgePatchEventRequestHandler
    : public AppleBridgeRequestHandlerOf<AppleBridge_PatchEvent, PatchCalendarEventQueryParam_> {};
class AppleBridgeListEventInstancesRequestHandler
    : public AppleBridgeRequestHandlerOf<AppleBridge_ListEventInstances, ListEventInstancesQueryParam_> {};
class AppleBridgeGetFreeBusyStatusRequestHandler
    : public AppleBridgeRequestHandlerOf<AppleBridge_GetFreeBusyStatus, GetFreeBusyStatusQueryParam_> {};
class AppleBridgeBatchListEventsRequestHandler
    : public AppleBridgeRequestHandlerOf<AppleBridge_BatchListEvents, BatchListCalendarEventsQueryParam_> {};

// The call id (the caller's script call id) under which a query's errors are filed.
inline const CalText &AppleBridgeCallId(const ListCalendarEventsQueryParam_ &q) { return q.jsCallId; }
inline const CalText &AppleBridgeCallId(const InsertCalendarEventQueryParam_ &q) { return q.jsCallId; }
inline const CalText &AppleBridgeCallId(const GetCalendarEventQueryParam_ &q) { return q.jsCallId; }
inline const CalText &AppleBridgeCallId(const DeleteCalendarEventQueryParam_ &q) { return q.jsCallId; }
inline const CalText &AppleBridgeCallId(const PatchCalendarEventQueryParam_ &q) { return q.texts[0]; }
inline const CalText &AppleBridgeCallId(const ListEventInstancesQueryParam_ &q) { return q.jsCallId; }

} // namespace kalo_calendarapp
