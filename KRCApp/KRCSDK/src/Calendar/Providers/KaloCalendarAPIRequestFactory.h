#pragma once
// Turns a filled request handler of the maker's calendar API into its HTTP request. The client has
// put the configured service domain into the handler's URL; the composers append the path and the
// query (every value percent-encoded) and write method, headers and body. Twelve request types
// are the Google-format ones, composed by the Google factory's composers under this service's
// codes; the others (working locations, user settings, change subscriptions, raw HTTP, searches of
// calendars and rooms, calendar folders) are this factory's own.

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "Calendar/Providers/GoogleWebAPIRequestFactory.h"

namespace kalo_calendarapp {

// The capabilities this client announces, and their "KCAL-CAP" header text (masks of 63
// capabilities each, in decimal, separated by ","). Built on first use.
std::vector<int32_t> &GetKaloCalendarCapVector();
const CalText &GetKaloCalendarCapabilityStr();

class KaloCalendarAPIRequestFactory : public GoogleWebAPIRequestFactory {
public:
    KaloCalendarAPIRequestFactory();

    // 1 when the handler's request was composed by the composer of its code; 0 (logged) otherwise.
    int ComposeKaloCalendarAPIRequest(Handler *handler);

    // Whether a raw request's path keeps the request on the configured host: empty, or starting
    // with "/" and free of "@", "\", control characters and a scheme.
    static bool IsSafeRawPath(const CalText &path);

private:
    void RegisterComposeFunction();
    bool RegisterKalo(int32_t code, ComposeFunction function) {
        return m_kaloComposers.emplace(code, std::move(function)).second;
    }

    // The twelve request types in the Google format: each calls the Google composer of its operation,
    // which writes this service's paths for this service's codes.
    int ComposeKaloBatchListEventsRequest(Handler *handler);
    int ComposeKaloListEventsRequest(Handler *handler);
    int ComposeKaloListCalendarListRequest(Handler *handler);
    int ComposeKaloListEventInstancesRequest(Handler *handler);
    int ComposeKaloInsertEventRequest(Handler *handler);
    int ComposeKaloPatchEventRequest(Handler *handler);
    int ComposeKaloGetEventRequest(Handler *handler);
    int ComposeKaloDeleteEventRequest(Handler *handler);
    int ComposeKaloSearchEventRequest(Handler *handler);
    int ComposeKaloGetFreeBusyStatusRequest(Handler *handler);
    int ComposeKaloPatchCalendarListRequest(Handler *handler);
    int ComposeKaloSendEventResponseStatusRequest(Handler *handler);

    int ComposeKaloCreateSubScription(Handler *handler);
    int ComposeKaloSendHttpReqRequest(Handler *handler);
    int ComposeKaloGetCalendarUserSettingsRequest(Handler *handler);
    int ComposeKaloBatchGetCalendarUserSettingsRequest(Handler *handler);
    int ComposeKaloListWorkingLocationsRequest(Handler *handler);
    int ComposeKaloInsertWorkingLocationRequest(Handler *handler);
    int ComposeKaloPatchWorkingLocationRequest(Handler *handler);
    int ComposeKaloGetWorkingLocationsRequest(Handler *handler);
    int ComposeKaloSearchCalendarsRequest(Handler *handler);
    int ComposeKaloSearchRoomsRequest(Handler *handler);
    int ComposeKaloGetCalendarFolderequest(Handler *handler);

    std::map<int32_t, ComposeFunction> m_kaloComposers;
};

} // namespace kalo_calendarapp
