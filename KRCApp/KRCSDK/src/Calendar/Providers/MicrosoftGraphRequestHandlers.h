#pragma once
// The request handlers of the Microsoft Graph client: the calendar handler base with the retry
// bookkeeping of a throttled request and the base URL the request was composed on, plus a copy of
// the operation's parameter record. The object sent is Callbackable2<handler>, whose completion
// the accessor stores.

#include <cstdint>

#include "Calendar/Core/CalendarRequestRecords.h"

namespace kalo_calendarapp {

// Request-type codes of the Graph requests.
enum MicrosoftGraphRequestType : int32_t {
    MSGraph_ListEvents = 9003,
    MSGraph_GetEvent = 9004,
    MSGraph_DeleteEvent = 9006,
    MSGraph_InsertEvent = 9008,
    MSGraph_PatchEvent = 9009,
    MSGraph_ListCalendars = 9010,
    MSGraph_InsertCalendar = 9011,
    MSGraph_PatchCalendar = 9012,
    MSGraph_GetCalendar = 9013,
    MSGraph_DeleteCalendar = 9014,
    MSGraph_GetFreeBusy = 9016,
    MSGraph_UploadAttachment = 9017,
    MSGraph_DownloadAttachment = 9018,
    MSGraph_DeleteAttachment = 9019,
    MSGraph_ListEventInstances = 9020,
    MSGraph_AcceptInvitation = 9021,
    MSGraph_DeclineInvitation = 9022,
    MSGraph_TentativeAcceptInvitation = 9023,
    MSGraph_CancelEvent = 9024,
    MSGraph_GetAttachment = 9025,
    MSGraph_BatchListEvents = 9026,
    MSGraph_ListACLRules = 9027,
    MSGraph_DeleteACLRule = 9028,
    MSGraph_PatchACLRule = 9029,
    MSGraph_InsertACLRule = 9030,
    MSGraph_GetACLRule = 9031,
    MSGraph_SearchEvents = 9032,
    MSGraph_BatchGetEvents = 9033,
    MSGraph_GetSchedule = 9034,
    MSGraph_FindEvent = 9035,
    MSGraph_GetUserProfile = 9036,
};

// Records of the requests that take plain texts.
struct GetCalendarQueryParam_ {
    CalText calendarId;
};
struct DeleteCalendarQueryParam_ {
    CalText calendarId;
};
struct EmptyParams {};
struct GetCalendarACLRulesQueryParam_ {
    CalText calendarId, ruleId;
};
struct DeleteCalendarACLRulesQueryParam_ {
    CalText calendarId, ruleId;
};

class MicrosoftGraphRequestHandlerBase : public kWebService_Biz::kCalendarAPIBaseRequestHandler {
public:
    using kCalendarAPIBaseRequestHandler::kCalendarAPIBaseRequestHandler;

    int32_t retryCount = 0;   // 429 answers seen so far
    int32_t retryDelayMs = 0; // the last "Retry-After", in milliseconds
    CalText baseUrl;          // scheme, host, port and root path the request was composed on
};

template <class Param> class MicrosoftGraphRequestHandler : public MicrosoftGraphRequestHandlerBase {
public:
    using ParamType = Param;
    explicit MicrosoftGraphRequestHandler(int32_t code = 0) : MicrosoftGraphRequestHandlerBase(code) {}
    Param params;
};

using MicrosoftGraphListEventsRequestHanlder = MicrosoftGraphRequestHandler<ListCalendarEventsQueryParam_>;
using MicrosoftGraphGetEventRequestHanlder = MicrosoftGraphRequestHandler<GetCalendarEventQueryParam_>;
using MicrosoftGraphDeleteEventRequestHanlder = MicrosoftGraphRequestHandler<DeleteCalendarEventQueryParam_>;
using MicrosoftGraphInsertEventRequestHanlder = MicrosoftGraphRequestHandler<InsertCalendarEventQueryParam_>;
using MicrosoftGraphPatchEventRequestHanlder = MicrosoftGraphRequestHandler<PatchCalendarEventQueryParam_>;
using MicrosoftGraphListCalendarsRequestHanlder = MicrosoftGraphRequestHandler<ListCalendarListQueryParam_>;
using MicrosoftGraphGetCalendarRequestHandler = MicrosoftGraphRequestHandler<GetCalendarQueryParam_>;
using MicrosoftGraphDeleteCalendarRequestHandler = MicrosoftGraphRequestHandler<DeleteCalendarQueryParam_>;
using MicrosoftGraphListEventInstancesRequestHanlder = MicrosoftGraphRequestHandler<ListEventInstancesQueryParam_>;
// The four answers to an invitation carry the same record; each answer is a class of its own, and
// what they share (the composers' record, the completions' common steps) reads the common base.
using MicrosoftGraphRSVPRequestHanlder = MicrosoftGraphRequestHandler<ResponseRSVPStatusQueryParam_>;
class MicrosoftGraphAcceptInvitationRequestHanlder : public MicrosoftGraphRSVPRequestHanlder {
public:
    explicit MicrosoftGraphAcceptInvitationRequestHanlder(int32_t code = 0) : MicrosoftGraphRSVPRequestHanlder(code) {}
};
class MicrosoftGraphDeclineInvitationRequestHanlder : public MicrosoftGraphRSVPRequestHanlder {
public:
    explicit MicrosoftGraphDeclineInvitationRequestHanlder(int32_t code = 0) : MicrosoftGraphRSVPRequestHanlder(code) {}
};
class MicrosoftGraphTentativeAcceptInvitationRequestHanlder : public MicrosoftGraphRSVPRequestHanlder {
public:
    explicit MicrosoftGraphTentativeAcceptInvitationRequestHanlder(int32_t code = 0)
        : MicrosoftGraphRSVPRequestHanlder(code) {}
};
class MicrosoftGraphCancelEventRequestHanlder : public MicrosoftGraphRSVPRequestHanlder {
public:
    explicit MicrosoftGraphCancelEventRequestHanlder(int32_t code = 0) : MicrosoftGraphRSVPRequestHanlder(code) {}
};
using MicrosoftGraphFindEventRequestHanlder = MicrosoftGraphRequestHandler<FindCalendarEventQueryParam_>;
using MicrosoftGraphBatchListEventsRequestHanlder = MicrosoftGraphRequestHandler<BatchListCalendarEventsQueryParam_>;
using MicrosoftGraphSearchEventRequestHanlder = MicrosoftGraphRequestHandler<SearchCalendarEventQueryParam>;
using MicrosoftGraphBatchGetEventsRequestHanlder = MicrosoftGraphRequestHandler<BatchGetCalendarEventsQueryParam>;
using MicrosoftGraphGetScheduleRequestHanlder = MicrosoftGraphRequestHandler<GetScheduleQueryParam>;
using MicrosoftGraphInsertCalendarRequestHandler = MicrosoftGraphRequestHandler<InsertCalendarQueryParam_>;
using MicrosoftGraphPatchCalendarRequestHandler = MicrosoftGraphRequestHandler<PatchCalendarQueryParam_>;
using MicrosoftGraphListCalendarACLRulesRequestHanlder = MicrosoftGraphRequestHandler<ListCalendarACLRulesQueryParam_>;
using MicrosoftGraphInsertCalendarACLRulesRequestHanlder =
    MicrosoftGraphRequestHandler<InsertCalendarACLRulesQueryParam_>;
using MicrosoftGraphPatchCalendarACLRulesRequestHanlder =
    MicrosoftGraphRequestHandler<PatchCalendarACLRulesQueryParam_>;
using MicrosoftGraphDeleteCalendarACLRulesRequestHanlder =
    MicrosoftGraphRequestHandler<DeleteCalendarACLRulesQueryParam_>;
using MicrosoftGraphGetCalendarACLRulesRequestHanlder = MicrosoftGraphRequestHandler<GetCalendarACLRulesQueryParam_>;
using MicrosoftGraphUploadCalendarEventAttachmentRequestHanlder =
    MicrosoftGraphRequestHandler<UploadCalendarEventAttachmentParam_>;
using MicrosoftGraphDownloadCalendarEventAttachmentRequestHanlder =
    MicrosoftGraphRequestHandler<DownloadCalendarEventAttachmentParam_>;
using MicrosoftGraphDeleteCalendarEventAttachmentRequestHanlder =
    MicrosoftGraphRequestHandler<DeleteCalendarEventAttachmentParam_>;
using MicrosoftGraphGetAttachmentRequestHanlder = MicrosoftGraphRequestHandler<GetCalendarEventAttachmentParam_>;
using MicrosoftGraphGetFreeBusyStatusRequestHanlder = MicrosoftGraphRequestHandler<GetFreeBusyStatusQueryParam_>;
using MicrosoftGraphGetUserProfileRequestHandler = MicrosoftGraphRequestHandler<EmptyParams>;

} // namespace kalo_calendarapp
