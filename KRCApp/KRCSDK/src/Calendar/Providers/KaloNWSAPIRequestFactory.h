#pragma once
// Turns a filled backend calendar request handler into its HTTP request: method, path and query
// appended to the base URL the accessor put into the handler's request, body kind and JSON body.
// Query values and path parts are percent-encoded, so that a value stays one value.

#include <cstdint>
#include <functional>
#include <map>

#include "Calendar/Providers/KaloNWSAPIRequestRecords.h"

namespace kalo_calendarapp {

class KaloNWSAPIRequestFactory {
public:
    using Handler = kWebService_Biz::kCalendarAPIBaseRequestHandler;
    using ComposeFunction = std::function<int(Handler *)>;

    KaloNWSAPIRequestFactory();

    // 1 when the handler's request was composed; 0 (logged) otherwise.
    int ComposeKaloNWSAPIRequest(Handler *handler);

    int ComposeKaloNWSStartWatchCalendarsRequest(Handler *handler);
    int ComposeKaloNWSSaveProviderRequest(Handler *handler);
    int ComposeKaloNWSListUserGroupsRequest(Handler *handler);
    int ComposeKaloNWSListGroupMembersRequest(Handler *handler);
    int ComposeKaloRegisterImportRequest(Handler *handler);
    int ComposeKaloGetImportStatusRequest(Handler *handler);
    int ComposeKaloUpdateImportRequest(Handler *handler);
    int ComposeKaloRevokeSakRequest(Handler *handler);

    // Registers a composer for a code unless one is registered already (true when added).
    bool Register(int32_t code, ComposeFunction function) { return m_composers.emplace(code, std::move(function)).second; }

private:
    void RegisterComposeFunction();

    std::map<int32_t, ComposeFunction> m_composers;
};

} // namespace kalo_calendarapp
