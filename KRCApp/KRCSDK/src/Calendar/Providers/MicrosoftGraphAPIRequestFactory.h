#pragma once
// Turns a Graph request handler into its HTTP request: the composer registered for the handler's
// request-type code writes method, URL (appended to the base the accessor put there, or a
// next-page link in its place), headers and JSON body into the handler's request record. The URL
// builders append a relative path; identifiers and times in it are URL-encoded one by one.

#include <functional>
#include <map>

#include <json/json.h>

#include "Calendar/Providers/MicrosoftGraphRequestHandlers.h"

namespace kalo_calendarapp {

class MicrosoftGraphAPIRequestFactory {
public:
    using Handler = kWebService_Biz::kCalendarAPIBaseRequestHandler;

    MicrosoftGraphAPIRequestFactory();

    // Non-zero when the handler's request was composed.
    int ComposeMicrosoftGraphAPIRequest(Handler *handler);

    // URL builders: each appends its relative path to url.
    void ComposeCalendarEventRequestUrl(const CalText &userId, const CalText &calendarId, CalText &url) const;
    static CalText ComposeEventExpandQuery(uint32_t includeAttachments);
    void ComposeListEventsURL(const ListCalendarEventsQueryParam_ &p, CalText &url) const;
    void ComposeGetCalendarEventRequestURL(const GetCalendarEventQueryParam_ &p, CalText &url) const;
    void ComposeListEventInstancesRequestURL(const ListEventInstancesQueryParam_ &p, CalText &url) const;
    void ComposeInsertEventURL(const InsertCalendarEventQueryParam_ &p, CalText &url) const;
    void ComposePatchEventURL(const PatchCalendarEventQueryParam_ &p, CalText &url) const;
    void ComposeDeleteEventURL(const DeleteCalendarEventQueryParam_ &p, CalText &url) const;
    void ComposeCancelEventURL(const ResponseRSVPStatusQueryParam_ &p, CalText &url) const;
    void ComposeAcceptInvitationURL(const ResponseRSVPStatusQueryParam_ &p, CalText &url) const;
    void ComposeDeclineInvitationURL(const ResponseRSVPStatusQueryParam_ &p, CalText &url) const;
    void ComposeTentativeAcceptInvitationURL(const ResponseRSVPStatusQueryParam_ &p, CalText &url) const;
    void ComposeListCalendarsURL(CalText &url) const;
    void ComposeInsertCalendarURL(const InsertCalendarQueryParam_ &p, CalText &url) const;
    void ComposeGetCalendarURL(const GetCalendarQueryParam_ &p, CalText &url) const;
    void ComposeDeleteCalendarURL(const DeleteCalendarQueryParam_ &p, CalText &url) const;
    void ComposeFindEventURL(const FindCalendarEventQueryParam_ &p, CalText &url) const;
    void ComposePatchCalendarURL(const PatchCalendarQueryParam_ &p, CalText &url) const;
    void ComposeListCalendarACLRulesRequestURL(const ListCalendarACLRulesQueryParam_ &p, CalText &url) const;
    void ComposeInsertCalendarACLRulesRequestURL(const InsertCalendarACLRulesQueryParam_ &p, CalText &url) const;
    void ComposeGetCalendarACLRulesRequestURL(const GetCalendarACLRulesQueryParam_ &p, CalText &url) const;
    void ComposePatchCalendarACLRulesRequestURL(const PatchCalendarACLRulesQueryParam_ &p, CalText &url) const;
    void ComposeDeleteCalendarACLRulesRequestURL(const DeleteCalendarACLRulesQueryParam_ &p, CalText &url) const;
    void ComposeGetCalendarEventAttachmentURL(const GetCalendarEventAttachmentParam_ &p, CalText &url) const;
    void ComposeUploadCalendarEventAttachmentURL(const UploadCalendarEventAttachmentParam_ &p, CalText &url) const;
    void ComposeDownloadCalendarEventAttachmentURL(const DownloadCalendarEventAttachmentParam_ &p,
                                                   CalText &url) const;
    void ComposeDeleteCalendarEventAttachmentURL(const DeleteCalendarEventAttachmentParam_ &p, CalText &url) const;

    // Requests a batch sends at most.
    static constexpr size_t kMaxBatchParts = 20;

    // True when link has the scheme, host and port of base (default ports filled in).
    static bool IsSameOrigin(const CalText &link, const CalText &base);

    // One attendee as a Graph attendee object; false (nothing written) without an e-mail address.
    static bool ConvertAttendee2JS(const TX_webservice::Attendee_s &attendee, Json::Value &out);

private:
    using Composer = std::function<int(Handler *)>;
    void RegisterComposeFunction();

    int ComposeMicrosoftGraphListEventsRequest(Handler *h);
    int ComposeMicrosoftGraphGetEventRequest(Handler *h);
    int ComposeMicrosoftGraphDeleteEventRequest(Handler *h);
    int ComposeMicrosoftGraphInsertEventRequest(Handler *h);
    int ComposeMicrosoftGraphPatchEventRequest(Handler *h);
    int ComposeMicrosoftGraphListCalendarsRequest(Handler *h);
    int ComposeMicrosoftGraphGetCalendarRequest(Handler *h);
    int ComposeMicrosoftGraphDeleteCalendarRequest(Handler *h);
    int ComposeMicrosoftGraphListEventInstancesRequest(Handler *h);
    int ComposeMicrosoftGraphAcceptInvitationRequest(Handler *h);
    int ComposeMicrosoftGraphDeclineInvitationRequest(Handler *h);
    int ComposeMicrosoftGraphTentativeAcceptInvitationRequest(Handler *h);
    // An answer to an invitation: the body, then the path the builder gives; accept sends no response flag
    // and no proposal.
    int ComposeRSVPAnswer(Handler *h, const char *composer, bool accept,
                          void (MicrosoftGraphAPIRequestFactory::*build)(const ResponseRSVPStatusQueryParam_ &,
                                                                         CalText &) const);
    int ComposeMicrosoftGraphCancelEventRequest(Handler *h);
    int ComposeMicrosoftGraphFindEventRequest(Handler *h);
    int ComposeMicrosoftGraphGetUserProfileRequest(Handler *h);
    int ComposeMicrosoftGraphBatchListEventsRequest(Handler *h);
    int ComposeMicrosoftGraphSearchEventRequest(Handler *h);
    int ComposeMicrosoftGraphBatchGetEventsRequest(Handler *h);
    int ComposeMicrosoftGraphGetScheduleRequest(Handler *h);
    int ComposeMicrosoftGraphGetFreeBusyStatusRequest(Handler *h);
    int ComposeMicrosoftGraphInsertCalendarRequest(Handler *h);
    int ComposeMicrosoftGraphPatchCalendarRequest(Handler *h);
    int ComposeMicrosoftGraphListCalendarACLRulesRequest(Handler *h);
    int ComposeMicrosoftGraphInsertCalendarACLRulesRequest(Handler *h);
    int ComposeMicrosoftGraphPatchCalendarACLRulesRequest(Handler *h);
    int ComposeMicrosoftGraphDeleteCalendarACLRulesRequest(Handler *h);
    int ComposeMicrosoftGraphGetCalendarACLRulesRequest(Handler *h);
    int ComposeMicrosoftGraphUploadCalendarEventAttachmentRequest(Handler *h);
    int ComposeMicrosoftGraphDownloadCalendarEventAttachmentRequest(Handler *h);
    int ComposeMicrosoftGraphDeleteCalendarEventAttachmentRequest(Handler *h);
    int ComposeMicrosoftGraphGetAttachmentRequest(Handler *h);

    std::map<int32_t, Composer> m_composers;
};

} // namespace kalo_calendarapp
