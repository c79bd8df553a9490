#pragma once
// Request handler of the calendar assignment of a room: the inputs the facade sets and the answer
// the protocol object parses.

#include <webservice/CallbackableEntity.h>

namespace kWebService_Biz {

class kKRAssignCalendarRequestHandler : public TX_webservice::CallbackableEntity {
public:
    struct {
        int32_t option = 0; // the request category
        Pmx::CStringT<char> roomEmail;
        int32_t actionType = 0; // 0 or 1
        int32_t calendarType = 0;
        Pmx::CStringT<char> serviceId;
        Pmx::CStringT<char> resourceId;
        Pmx::CStringT<char> resourceEmail;
    } request;
    struct {
        int32_t actionType = 0;
        int32_t calendarType = 0;
        Pmx::CStringT<char> resourceId;
        Pmx::CStringT<char> resourceName;
        Pmx::CStringT<char> resourceEmail;
        Pmx::CStringT<char> serviceId;
    } response;
};

} // namespace kWebService_Biz
