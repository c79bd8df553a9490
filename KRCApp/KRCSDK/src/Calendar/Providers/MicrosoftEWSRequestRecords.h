#pragma once
// The Exchange Web Services requests: their request-type codes, the parameter records of the
// requests that only the Exchange client sends (FindItem, GetItem of many items, the
// authentication probe) and the request handlers that carry each request with its parameters.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Calendar/Core/CalendarRequestRecords.h"

namespace kalo_calendarapp {

enum MicrosoftEWSRequestType : int32_t {
    MicrosoftEWS_FindItem = 9202,
    MicrosoftEWS_GetItems = 9203,
    MicrosoftEWS_GetItem = 9204,
    MicrosoftEWS_DeleteItem = 9205,
    MicrosoftEWS_GetAuthMethod = 9208,
    MicrosoftEWS_ListInstances = 9209,
};

// Offered sign-in schemes of a probe answer, as flags.
enum EWSAuthFlag : uint32_t {
    EWSAuth_Basic = 1,
    EWSAuth_NTLM = 2,
    EWSAuth_Negotiate = 4,
};

// Configured sign-in method: 0 not known yet, 1 Basic, 2 NTLM or Negotiate.
enum EWSAuthMethod : int32_t {
    EWSAuthMethod_Unknown = 0,
    EWSAuthMethod_Basic = 1,
    EWSAuthMethod_Integrated = 2,
};

struct EWSFindCalendarEventItemQueryParam {
    CalText calendarId;
    CalText startTime;
    CalText endTime;
    CalText timeZone; // carried
    int32_t number = 0;
    CalText trackingId;
    std::vector<CalText> eventTypes;
    int32_t selector = 1;
    CalText lastText;

    // The eight fields a listing carries over; lastText is left as it is.
    void FillFrom(const ListCalendarEventsQueryParam_ &list) {
        calendarId = list.calendarId;
        startTime = list.timeMin;
        endTime = list.timeMax;
        timeZone = list.timeZone;
        number = list.aux4;
        trackingId = list.trackingId;
        eventTypes = list.eventTypes;
        selector = list.aux5;
    }
};

struct EWSCalendarEventItem_s {
    CalText itemId;
    CalText masterId;
    CalText changeKey;
    int32_t eventType = 0;
};

struct EWSGetCalendarEventItemsQueryParam {
    CalText calendarId;
    CalText trackingId;
    int32_t instanceFlag = 0; // 1: the items are occurrences of an instance listing
    std::vector<EWSCalendarEventItem_s> items;
};

struct EWSGetAuthMethodQueryParam {
    int32_t isCheckAuthChanged = 0;
    CalText text;
    EWSFindCalendarEventItemQueryParam findParams;
};

// Base of the Exchange handlers: an Exchange answer larger than kMaxReplyBytes is not taken (the
// exchange ends as a transport failure), so that no oversized answer reaches the XML reader.
class MicrosoftEWSRequestHandler : public kWebService_Biz::kCalendarAPIBaseRequestHandler {
public:
    static constexpr size_t kMaxReplyBytes = 8u << 20;

    explicit MicrosoftEWSRequestHandler(int32_t type) : kCalendarAPIBaseRequestHandler(type) {}
    bool DescribeHttpCall(TX_webservice::HttpCall &call) const override {
        if (!kCalendarAPIBaseRequestHandler::DescribeHttpCall(call)) return false;
        call.maxReplyBytes = kMaxReplyBytes;
        return true;
    }
};

template <int32_t Type, class Param> class MicrosoftEWSRequestHandlerOf : public MicrosoftEWSRequestHandler {
public:
    using ParamType = Param;
    MicrosoftEWSRequestHandlerOf() : MicrosoftEWSRequestHandler(Type) {}
    Param params;
};

class MicrosoftEWSFindItemRequestHanlder
    : public MicrosoftEWSRequestHandlerOf<MicrosoftEWS_FindItem, EWSFindCalendarEventItemQueryParam> {};
class MicrosoftEWSGetItemsRequestHanlder
    : public MicrosoftEWSRequestHandlerOf<MicrosoftEWS_GetItems, EWSGetCalendarEventItemsQueryParam> {};
class MicrosoftEWSGetItemRequestHanlder
    : public MicrosoftEWSRequestHandlerOf<MicrosoftEWS_GetItem, GetCalendarEventQueryParam_> {};
class MicrosoftEWSDeleteItemRequestHanlder
    : public MicrosoftEWSRequestHandlerOf<MicrosoftEWS_DeleteItem, DeleteCalendarEventQueryParam_> {};
class MicrosoftEWSGetAuthMethodRequestHanlder
    : public MicrosoftEWSRequestHandlerOf<MicrosoftEWS_GetAuthMethod, EWSGetAuthMethodQueryParam> {};
class MicrosoftEWSListInstancesRequestHanlder
    : public MicrosoftEWSRequestHandlerOf<MicrosoftEWS_ListInstances, ListEventInstancesQueryParam_> {};

} // namespace kalo_calendarapp
