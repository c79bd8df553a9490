#include "Util/KRCCalendarKeys.h"

namespace KRC {

const std::string KEY_Sink_ConfigCalendarInfo = "Sink_ConfigCalendarInfo";
const std::string KEY_Sink_ListCalendarEvents = "Sink_ListCalendarEvents";
const std::string KEY_Sink_CreateCalendarEvent = "Sink_CreateCalendarEvent";
const std::string KEY_Sink_PatchCalendarEvent = "Sink_PatchCalendarEvent";
const std::string KEY_Sink_PatchCalendarEvents = "Sink_PatchCalendarEvents";
const std::string KEY_Sink_CancelCalendarEvent = "Sink_CancelCalendarEvent";
const std::string KEY_Sink_RefreshGoogleAccessTokenEx = "Sink_RefreshGoogleAccessTokenEx";

const std::unordered_map<Pmx::CStringT<char>, int32_t> kCalendarHttpMethodCodes = [] {
    std::unordered_map<Pmx::CStringT<char>, int32_t> codes;
    codes.max_load_factor(1.0f);
    codes.emplace("GET", 0);
    codes.emplace("PUT", 4);
    codes.emplace("POST", 1);
    codes.emplace("PATCH", 2);
    codes.emplace("DELETE", 3);
    return codes;
}();

} // namespace KRC
