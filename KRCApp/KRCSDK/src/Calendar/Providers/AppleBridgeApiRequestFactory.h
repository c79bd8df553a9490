#pragma once
// Turns an Apple-bridge request handler into its HTTP request under "/applebridge/v1/": method,
// path and query appended to the bridge host already in the URL, and the JSON body. Every request
// carries the account's credentials in its query, percent-encoded; the logged URL has them masked.
// A composer that rejects its parameters files an error report under the caller's call id.

#include <cstdint>
#include <functional>
#include <map>

#include "Calendar/Providers/AppleBridgeRequestRecords.h"

namespace kalo_calendarapp {

class AppleBridgeApiRequestFactory {
public:
    using Handler = kWebService_Biz::kCalendarAPIBaseRequestHandler;
    using Composer = std::function<int(Handler *)>;

    AppleBridgeApiRequestFactory();
    AppleBridgeApiRequestFactory(const AppleBridgeApiRequestFactory &) = delete;
    AppleBridgeApiRequestFactory &operator=(const AppleBridgeApiRequestFactory &) = delete;

    // 1 when composed; 0 otherwise (the URL may then hold part of a path: discard the handler).
    int ComposeAppleBridgeApiRequest(Handler *handler);

private:
    void RegisterComposeFunction();

    int ComposeAppleBridgeListCalendarsRequest(Handler *handler);
    int ComposeAppleBridgeListEventsRequest(Handler *handler);
    int ComposeAppleBridgeInsertEventRequest(Handler *handler);
    int ComposeAppleBridgeGetEventRequest(Handler *handler);
    int ComposeAppleBridgeDeleteEventRequest(Handler *handler);
    int ComposeAppleBridgePatchEventRequest(Handler *handler);
    int ComposeAppleBridgeListEventInstancesRequest(Handler *handler);
    int ComposeAppleBridgeGetFreeBusyStatusRequest(Handler *handler);
    int ComposeAppleBridgeBatchListEventsRequest(Handler *handler);

    std::map<int32_t, Composer> m_composers;
};

} // namespace kalo_calendarapp
