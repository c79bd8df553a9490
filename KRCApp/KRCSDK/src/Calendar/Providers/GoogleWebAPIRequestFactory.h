#pragma once
// Turns a Google-format calendar request handler into its HTTP request: writes method, URL,
// headers and body into the handler's request record from its request-type code and its copied
// query record. Twelve request types are composed here; the same composers serve the maker's
// calendar API under its own codes, where they append that service's paths to the service domain
// already in the URL instead of replacing the URL with the Google Calendar API's. Every value that
// goes into a query or a path is percent-encoded, so that a value stays one value. The factory
// sends nothing; it runs on the thread that issues the calendar operations.

#include <cstdint>
#include <functional>
#include <map>

#include "Calendar/Core/CalendarRequestRecords.h"

namespace kalo_calendarapp {

class GoogleWebAPIRequestFactory {
public:
    using Handler = kWebService_Biz::kCalendarAPIBaseRequestHandler;
    using ComposeFunction = std::function<int(Handler *)>;

    // The boundary of the multipart batch bodies.
    static constexpr const char *kBatchBoundary = "END_OF_PART";

    GoogleWebAPIRequestFactory();
    GoogleWebAPIRequestFactory(const GoogleWebAPIRequestFactory &) = delete;
    GoogleWebAPIRequestFactory &operator=(const GoogleWebAPIRequestFactory &) = delete;
    virtual ~GoogleWebAPIRequestFactory() = default;

    // 1 when the handler's request was composed by the composer of its code; 0 (logged) otherwise.
    int ComposeGoogleCalendarAPIRequest(Handler *handler);

    // Each: 1 when the handler's request record was filled, 0 when the handler or its parameters
    // were refused (then the handler must not be sent).
    int ComposeGoogleListEventsRequest(Handler *handler);
    int ComposeGoogleGetEventRequest(Handler *handler);
    int ComposeGoogleInsertEventRequest(Handler *handler);
    int ComposeGoogleDeleteEventRequest(Handler *handler);
    int ComposeGooglePatchEventRequest(Handler *handler);
    int ComposeGoogleListCalendarListRequest(Handler *handler);
    int ComposeGooglePatchCalendarListRequest(Handler *handler);
    int ComposeGoogleGetFreeBusyStatusRequest(Handler *handler);
    int ComposeGoogleListEventInstancesRequest(Handler *handler);
    int ComposeGoogleSendEventResponseStatusRequest(Handler *handler);
    int ComposeGoogleBatchListEventsRequest(Handler *handler);
    int ComposeGoogleSearchEventRequest(Handler *handler);

    // Helpers the maker's calendar factory shares.
    // The value percent-encoded (every byte but A-Z a-z 0-9 - . _ ~), through the web-service
    // module when it is there; the empty text stays empty.
    static CalText EncodeUrlValue(const CalText &value);
    // One path segment of a batch part's request line: bytes a path segment may carry as they are
    // (a mail address stays as it is), every other byte percent-encoded.
    static CalText EncodeBatchPathSegment(const CalText &value);
    // Whether a text can be a part's Content-ID (no control characters, which would end the line).
    static bool IsSafeContentId(const CalText &value);
    // Appends one part (the opening delimiter, its headers and the request line) to a multipart
    // batch body, and the closing delimiter to a body that has parts.
    static void AppendBatchPart(CalText &body, const CalText &contentId, const CalText &requestLine);
    static void CloseBatchBody(CalText &body);
    // The "Content-Type" of the batch requests.
    static CalText BatchContentType();

protected:
    // Registers a composer for a code unless one is registered already (true when added).
    bool Register(int32_t code, ComposeFunction function) {
        return m_composers.emplace(code, std::move(function)).second;
    }

private:
    void RegisterComposeFunction();

    std::map<int32_t, ComposeFunction> m_composers;
};

} // namespace kalo_calendarapp
