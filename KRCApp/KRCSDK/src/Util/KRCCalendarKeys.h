#pragma once
// Names under which the core calendar reports the results of its operations, and the method
// codes of raw HTTP calls to the maker's calendar API.

#include <cstdint>
#include <string>
#include <unordered_map>

#include <pmx/CStringT.h>

namespace KRC {

extern const std::string KEY_Sink_ConfigCalendarInfo;
extern const std::string KEY_Sink_ListCalendarEvents;
extern const std::string KEY_Sink_CreateCalendarEvent;
extern const std::string KEY_Sink_PatchCalendarEvent;
extern const std::string KEY_Sink_PatchCalendarEvents;
extern const std::string KEY_Sink_CancelCalendarEvent;
extern const std::string KEY_Sink_RefreshGoogleAccessTokenEx;

// HTTP method name (exact, case-sensitive) to the web-service request's method code:
// GET 0, POST 1, PATCH 2, DELETE 3, PUT 4.
extern const std::unordered_map<Pmx::CStringT<char>, int32_t> kCalendarHttpMethodCodes;

} // namespace KRC
