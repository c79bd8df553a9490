#pragma once
// The fake Apple calendar bridge of the fake web (FakeAppleBridgeRoutes.cpp), under
// "/applebridge/v1/": the calendar list, the events of the calendar kAppleCalendar (list, read,
// create, replace, delete), the occurrences of a series, free/busy (kAppleCalendar busy 09:00 to
// 10:00 UTC on 2024-05-06) and the batch listing, as JSON in the bridge's dialect. Every
// request must carry the account in its query ("username", "password", decoded as a server
// decodes them); anything else is answered 401 with the bridge's error body. The fake web's
// request log keeps each query as it arrived.
//
// The state is process-wide; tests call ResetFakeAppleBridge() before they set it.

#include <string>
#include <vector>

#include <json/json.h>

namespace fakeweb {

constexpr const char *kAppleCalendar = "home";
// The event ids the fake serves (an inserted event takes kAppleNewEvent).
constexpr const char *kAppleEvents[] = {"ev-1", "ev-2", "ev-series", "ev-new"};
constexpr const char *kAppleNewEvent = "ev-new";

struct FakeAppleBridgeSettings {
    std::string user = "room@example.test";
    std::string password = "p&ss#word";
    // Events of kAppleCalendar as the bridge writes them; each needs an "id" from kAppleEvents.
    std::vector<Json::Value> events;
    // Occurrences answered for "ev-series".
    std::vector<Json::Value> instances;
    // The body of the last PUT or POST of an event, as received.
    std::string lastEventBody;
};

void ResetFakeAppleBridge();
void SetFakeAppleBridge(const FakeAppleBridgeSettings &settings);
FakeAppleBridgeSettings FakeAppleBridge();

namespace path {
constexpr const char *kAppleCalendarList = "/applebridge/v1/calendarList";
constexpr const char *kAppleEventsOfHome = "/applebridge/v1/calendars/home/events";
} // namespace path

} // namespace fakeweb
