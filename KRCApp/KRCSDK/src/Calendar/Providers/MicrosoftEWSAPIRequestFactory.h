#pragma once
// Turns an Exchange request handler into its HTTP request: the SOAP 1.1 envelope (EWS 2006
// schema) of FindItem, GetItem, DeleteItem and the instance listing, or the bare GET of the
// endpoint that learns which sign-in schemes the server offers. Writes only the handler's request
// record; keeps nothing between calls. Every value placed into the XML is escaped.

#include <cstdint>
#include <functional>
#include <map>

#include <pmx/CStringT.h>

#include "Calendar/Providers/MicrosoftEWSRequestRecords.h"

namespace kalo_calendarapp {

class MicrosoftEWSAPIRequestFactory {
public:
    using Composer = std::function<int(kWebService_Biz::kCalendarAPIBaseRequestHandler *)>;

    MicrosoftEWSAPIRequestFactory();
    MicrosoftEWSAPIRequestFactory(const MicrosoftEWSAPIRequestFactory &) = delete;
    MicrosoftEWSAPIRequestFactory &operator=(const MicrosoftEWSAPIRequestFactory &) = delete;

    // 1 when the handler's request was composed, 0 (the record untouched) when not.
    int ComposeMicrosoftEWSAPIRequest(kWebService_Biz::kCalendarAPIBaseRequestHandler *handler);

    // The text with & < > ' " replaced by their predefined entities.
    static CalText EscapeXml(const CalText &text);

private:
    void RegisterComposeFunction();

    int ComposeMicrosoftEWSFindItemRequest(kWebService_Biz::kCalendarAPIBaseRequestHandler *handler);
    int ComposeMicrosoftEWSGetItemsRequest(kWebService_Biz::kCalendarAPIBaseRequestHandler *handler);
    int ComposeMicrosoftEWSGetItemRequest(kWebService_Biz::kCalendarAPIBaseRequestHandler *handler);
    int ComposeMicrosoftEWSDeleteItemRequest(kWebService_Biz::kCalendarAPIBaseRequestHandler *handler);
    int ComposeMicrosoftEWSGetAuthMethodRequest(kWebService_Biz::kCalendarAPIBaseRequestHandler *handler);
    int ComposeMicrosoftEWSListInstancesRequest(kWebService_Biz::kCalendarAPIBaseRequestHandler *handler);

    std::map<int32_t, Composer> m_composers;
};

} // namespace kalo_calendarapp
