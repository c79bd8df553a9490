// Colours: Google's palette ids and hex colours against the calendar core's calendar colour ids
// ("1" to "21") and event colour ids ("1" to "11"), and the colours answer.

#include <pmx/JsonValue.h>
#include <set>

#include <pmx/Logging.h>

#include "Calendar/Parsers/GoogleApiParser.h"
#include "Calendar/Parsers/GoogleApiParserJson.h"

namespace kalo_calendarapp {

namespace google_color_parser {

namespace cj = calendar_json;
using Text = Pmx::CStringT<char>;

// Classic Google colour to its modern replacement.
const std::pair<const char *, const char *> kOldToNew[] = {
    {"#AC725E", "#795548"}, {"#D06B64", "#E67C73"}, {"#F83A22", "#D50000"}, {"#FA573C", "#F4511E"},
    {"#FF7537", "#EF6C00"}, {"#FFAD46", "#F09300"}, {"#42D692", "#009688"}, {"#16A765", "#0B8043"},
    {"#7BD148", "#7CB342"}, {"#B3DC6C", "#C0CA33"}, {"#FBE983", "#E4C441"}, {"#FAD165", "#F6BF26"},
    {"#9FC6E7", "#4285F4"}, {"#4986E7", "#3F51B5"}, {"#9A9CFF", "#7986CB"}, {"#B99AFF", "#B39DDB"},
    {"#C2C2C2", "#616161"}, {"#CABDBF", "#A79B8E"}, {"#CCA6AC", "#AD1457"}, {"#F691B2", "#D81B60"},
    {"#CD74E6", "#8E24AA"}, {"#A47AE2", "#9E69AF"}, {"#92E1C0", "#33B679"}, {"#9FE1E7", "#039BE5"},
    {"#A4BDFC", "#7986CB"}, {"#7AE7BF", "#33B679"}, {"#DBADFF", "#8E24AA"}, {"#FF887C", "#E67C73"},
    {"#FBD75B", "#F6BF26"}, {"#FFB878", "#F4511E"}, {"#46D6DB", "#039BE5"}, {"#E1E1E1", "#616161"},
    {"#5484ED", "#3F51B5"}, {"#51B749", "#0B8043"}, {"#DC2127", "#D50000"},
};

// Background colour to the core's calendar colour id; the first match counts.
const std::pair<const char *, const char *> kBackgroundToId[] = {
    {"#D50000", "1"},  {"#AD1457", "2"},  {"#D81B60", "2"},  {"#E67C73", "3"},  {"#795548", "4"},
    {"#B14312", "5"},  {"#F4511E", "6"},  {"#EF6C00", "7"},  {"#F09300", "7"},  {"#F6BF26", "8"},
    {"#E4C441", "9"},  {"#C0CA33", "9"},  {"#026D6C", "10"}, {"#0B8043", "11"}, {"#009688", "11"},
    {"#33B679", "12"}, {"#7CB342", "12"}, {"#153685", "13"}, {"#3F51B5", "14"}, {"#4285F4", "14"},
    {"#039BE5", "15"}, {"#8E24AA", "16"}, {"#9E69AF", "16"}, {"#B39DDB", "17"}, {"#7986CB", "18"},
    {"#616161", "19"}, {"#A79B8E", "19"}, {"#C1C6CE", "20"}, {"#323539", "21"},
};

// The core's calendar colour id of each event colour id "1" to "11", by palette version.
const char *const kVersion3[] = {"1", "3", "6", "8", "12", "11", "15", "14", "17", "16", "19"};
const char *const kVersion2[] = {"1", "3", "8", "11", "17", "14", "20", "21", "25", "22", "26"};

} // namespace google_color_parser

namespace gcol = google_color_parser;
namespace cj = calendar_json;

void GoogleApiParser::InitGoogleOldColors2NewColorsMap() {
    m_mapGoogleOldToNewColor.clear();
    for (const auto &pair : gcol::kOldToNew) m_mapGoogleOldToNewColor.emplace(pair.first, pair.second);
}

void GoogleApiParser::InitGoogleBkColor2KaloCalColorIdVec() {
    m_vecBkColorToKaloCalColorId.clear();
    for (const auto &pair : gcol::kBackgroundToId) m_vecBkColorToKaloCalColorId.emplace_back(pair.first, pair.second);
}

void GoogleApiParser::InitKaloCalColorId2EventColorIdMap(const Text &version) {
    const char *const *table = nullptr;
    if (version.CompareNoCase("3") == 0) table = gcol::kVersion3;
    else if (version.CompareNoCase("2") == 0) table = gcol::kVersion2;
    if (!table) return;
    m_mapKaloCalColorIdToEventColorId.clear();
    for (int i = 0; i < 11; ++i) m_mapKaloCalColorIdToEventColorId.emplace(table[i], std::to_string(i + 1));
}

void GoogleApiParser::GoogleOldColorsMatchNewColors(const Text &color, Text &result) const {
    const auto found = m_mapGoogleOldToNewColor.find(cj::Upper(color.str()));
    result = found == m_mapGoogleOldToNewColor.end() ? color : found->second;
}

void GoogleApiParser::GoogleBkColorToKaloCalColorId(const Text &background, Text &colorId) const {
    if (m_vecBkColorToKaloCalColorId.empty()) {
        int32_t number = 0;
        if (cj::ToInt32(colorId.str(), number) && number >= 28) colorId = "14";
        return;
    }
    for (const auto &row : m_vecBkColorToKaloCalColorId)
        if (row.first.CompareNoCase(background.c_str()) == 0) {
            colorId = row.second;
            return;
        }
    colorId.clear();
}

void GoogleApiParser::MapKaloCalColorIdAndEventColorId(Text &calendarColorId, Text &eventColorId, int direction) const {
    if (direction) {
        const auto found = m_mapKaloCalColorIdToEventColorId.find(calendarColorId);
        if (found != m_mapKaloCalColorIdToEventColorId.end()) eventColorId = found->second;
        return;
    }
    for (const auto &entry : m_mapKaloCalColorIdToEventColorId)
        if (entry.second.CompareNoCase(eventColorId.c_str()) == 0) {
            calendarColorId = entry.first;
            return;
        }
}

void GoogleApiParser::KaloToGoogleColorId(const Text &kaloColorId, Text &googleColorId, int eventPalette) const {
    if (m_vecBkColorToKaloCalColorId.empty()) return;
    const Text *background = nullptr;
    for (const auto &row : m_vecBkColorToKaloCalColorId)
        if (row.second.CompareNoCase(kaloColorId.c_str()) == 0) {
            background = &row.first;
            break;
        }
    googleColorId.clear();
    if (!background) return;
    for (const auto &entry : eventPalette ? m_mapEventColors : m_mapCalendarColors)
        if (entry.second.background.CompareNoCase(background->c_str()) == 0) {
            googleColorId = entry.first;
            return;
        }
}

int GoogleApiParser::NeedAddForegroundColorForCustomColor(const Text &color) {
    static const std::set<std::string> custom{"#B14312", "#026D6C", "#153685", "#323539"};
    return custom.count(cj::Upper(color.str())) ? 1 : 0;
}

int GoogleApiParser::ParseColorValues(const Json::Value &palette, std::map<Text, Colors_> &out) const {
    if (!palette.isObject() || palette.empty()) return 0;
    const unsigned count = palette.size();
    for (unsigned i = 1; i <= count; ++i) {
        const std::string id = std::to_string(i);
        const Json::Value &entry = palette[id];
        if (!entry.isObject()) continue;
        Colors_ colors;
        Text background;
        if (!Pmx::ReadJsonText(entry, "background", background, true) ||
            !Pmx::ReadJsonText(entry, "foreground", colors.foreground, true))
            continue;
        GoogleOldColorsMatchNewColors(background, colors.background);
        out.emplace(id, colors);
    }
    return 1;
}

int GoogleApiParser::ParseGoogleColors(const Text &text, CalendarColorsResource &resource) {
    m_mapCalendarColors.clear();
    m_mapEventColors.clear();
    Json::Value root;
    std::string errors;
    if (!cj::ReadText(text, root, errors)) {
        PMX_LOG(4) << "[GoogleApiParser::ParseGoogleColors] Failed to parse JSON input for:" << errors;
        return 0;
    }
    PMX_LOG(2) << "[GoogleApiParser::ParseGoogleColors]: input = " << "*****";
    if (!root.isObject()) return 0;
    if (!root.isMember("calendar") || !root.isMember("event")) {
        PMX_LOG(2) << "[GoogleApiParser::ParseGoogleColors]: do not have key calendar or event";
        return 0;
    }
    if (root.isMember("apiColorVersion")) {
        const Json::Value &version = root["apiColorVersion"];
        if (version.isString()) {
            InitKaloCalColorId2EventColorIdMap(version.asString());
            resource.version = version.asString();
        }
    } else if (m_vecBkColorToKaloCalColorId.empty()) {
        InitKaloCalColorId2EventColorIdMap("2");
        resource.version = "2";
    }
    std::map<Text, Colors_> calendar, event;
    if (!ParseColorValues(root["calendar"], calendar) || !ParseColorValues(root["event"], event)) return 0;
    m_mapCalendarColors = calendar;
    resource.calendarColors = std::move(calendar);
    m_mapEventColors = event;
    resource.eventColors = std::move(event);
    return 1;
}

} // namespace kalo_calendarapp
