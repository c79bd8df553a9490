// The colour tables: classic to modern Google colours, background colours to the core's calendar
// colour ids, the core's calendar and event colour ids both ways, and the colours answer.

#include <gtest/gtest.h>

#include <string>

#include "Calendar/Parsers/GoogleApiParser.h"

namespace google_color_test {

using namespace kalo_calendarapp;
using Text = Pmx::CStringT<char>;

GoogleApiParser InitialisedParser() {
    GoogleApiParser parser;
    parser.InitGoogleOldColors2NewColorsMap();
    parser.InitGoogleBkColor2KaloCalColorIdVec();
    return parser;
}

TEST(GoogleColors, HexColoursToCoreIds) {
    const GoogleApiParser parser = InitialisedParser();
    struct {
        const char *in, *out;
    } modern[] = {{"#ac725e", "#795548"}, {"#DC2127", "#D50000"}, {"#abcdef", "#abcdef"}, {"", ""}};
    for (const auto &c : modern) {
        Text out;
        parser.GoogleOldColorsMatchNewColors(c.in, out);
        EXPECT_EQ(out.str(), c.out) << c.in;
    }
    struct {
        const char *background, *id;
    } ids[] = {{"#d81b60", "2"}, {"#AD1457", "2"}, {"#323539", "21"}, {"#4285F4", "14"}, {"#123456", ""}};
    for (const auto &c : ids) {
        Text id = "before";
        parser.GoogleBkColorToKaloCalColorId(c.background, id);
        EXPECT_EQ(id.str(), c.id) << c.background;
    }
    // Without the background table only large ids are folded.
    const GoogleApiParser bare;
    for (const auto &c : {std::pair<const char *, const char *>{"30", "14"}, {"28", "14"}, {"27", "27"}, {"abc", "abc"}}) {
        Text id = c.first;
        bare.GoogleBkColorToKaloCalColorId("#D50000", id);
        EXPECT_EQ(id.str(), c.second) << c.first;
    }
    EXPECT_EQ(GoogleApiParser::NeedAddForegroundColorForCustomColor("#b14312"), 1);
    EXPECT_EQ(GoogleApiParser::NeedAddForegroundColorForCustomColor("#D50000"), 0);
}

TEST(GoogleColors, CalendarAndEventIdsBothWays) {
    GoogleApiParser parser;
    // Nothing loaded: nothing changes either way.
    Text calendar = "6", event = "keep";
    parser.MapKaloCalColorIdAndEventColorId(calendar, event, 1);
    EXPECT_EQ(event.str(), "keep");

    parser.InitKaloCalColorId2EventColorIdMap("7"); // unknown version: still empty
    parser.MapKaloCalColorIdAndEventColorId(calendar, event, 1);
    EXPECT_EQ(event.str(), "keep");

    parser.InitKaloCalColorId2EventColorIdMap("3");
    // Every event id of version 3 goes to its calendar id and back.
    const char *const calendarIds[] = {"1", "3", "6", "8", "12", "11", "15", "14", "17", "16", "19"};
    for (int i = 0; i < 11; ++i) {
        const std::string eventId = std::to_string(i + 1);
        Text cal = "none", ev = eventId;
        parser.MapKaloCalColorIdAndEventColorId(cal, ev, 0);
        EXPECT_EQ(cal.str(), calendarIds[i]) << eventId;
        Text back = "none";
        parser.MapKaloCalColorIdAndEventColorId(cal, back, 1);
        EXPECT_EQ(back.str(), eventId) << calendarIds[i];
    }
    Text unknown = "2", ev = "x";
    parser.MapKaloCalColorIdAndEventColorId(unknown, ev, 1); // "2" is no calendar id of version 3
    EXPECT_EQ(ev.str(), "x");
    parser.InitKaloCalColorId2EventColorIdMap("2");
    Text cal = "none", evId = "9";
    parser.MapKaloCalColorIdAndEventColorId(cal, evId, 0);
    EXPECT_EQ(cal.str(), "25");
}

const char *const kColors = R"({"kind":"calendar#colors","calendar":{
    "1":{"background":"#ac725e","foreground":"#1d1d1d"},"2":{"background":"#AD1457","foreground":"#fff"},
    "x":{"background":"#000000","foreground":"#fff"}},
  "event":{"1":{"background":"#a4bdfc","foreground":"#1d1d1d"},"2":{"background":"#D81B60","foreground":""},
           "3":{"background":"#AD1457","foreground":"#fff"}}})";

TEST(GoogleColors, ColoursAnswerAndCoreToGoogleIds) {
    GoogleApiParser parser = InitialisedParser();
    CalendarColorsResource resource;
    ASSERT_EQ(parser.ParseGoogleColors(kColors, resource), 1);
    // "x" is not read, and the palette is read up to its member count ("3" is absent).
    EXPECT_EQ(resource.calendarColors.size(), 2u);
    EXPECT_EQ(resource.calendarColors.at("1").background.str(), "#795548");
    EXPECT_EQ(resource.eventColors.size(), 2u); // "2" has an empty foreground
    EXPECT_EQ(resource.eventColors.at("1").background.str(), "#7986CB");
    EXPECT_EQ(resource.version.str(), ""); // no version, tables set: nothing loaded

    struct {
        const char *core;
        int eventPalette;
        const char *google;
    } toGoogle[] = {{"2", 0, "2"}, {"2", 1, "3"}, {"18", 1, "1"}, {"4", 0, "1"}, {"21", 0, ""}, {"99", 0, ""}};
    for (const auto &c : toGoogle) {
        Text google = "before";
        parser.KaloToGoogleColorId(c.core, google, c.eventPalette);
        EXPECT_EQ(google.str(), c.google) << c.core << "/" << c.eventPalette;
    }

    // An event colour goes through the event palette to the core's calendar colour id.
    TX_webservice::GoogleCalendarEvent_s event;
    ASSERT_EQ(parser.ParseGoogleCalendarEvent(R"({"id":"e","colorId":"1"})", event), 1);
    EXPECT_EQ(event.colorId.str(), "18");

    // The maker's client: no background table, version 3 loaded; event id "3" becomes calendar id "6".
    GoogleApiParser maker;
    maker.InitKaloCalColorId2EventColorIdMap("3");
    TX_webservice::GoogleCalendarEvent_s makerEvent;
    ASSERT_EQ(maker.ParseGoogleCalendarEvent(R"({"id":"e","colorId":"3"})", makerEvent), 1);
    EXPECT_EQ(makerEvent.colorId.str(), "6");

    // A failing answer leaves both palettes empty.
    EXPECT_EQ(parser.ParseGoogleColors(R"({"calendar":{"1":{"background":"#D50000","foreground":"#fff"}},"event":{}})",
                                       resource),
              0);
    // Nothing maps to Google's palettes any more: not the colours read before, nor the answer's own "#D50000".
    for (const char *core : {"2", "1"})
        for (int eventPalette : {0, 1}) {
            Text google = "before";
            parser.KaloToGoogleColorId(core, google, eventPalette);
            EXPECT_EQ(google.str(), "") << core << "/" << eventPalette;
        }
    for (const char *bad : {R"({"calendar":{}})", "[]", "{"}) EXPECT_EQ(parser.ParseGoogleColors(bad, resource), 0) << bad;
}

TEST(GoogleColors, PaletteVersion) {
    CalendarColorsResource resource;
    GoogleApiParser before; // tables not filled: a version-less answer loads version "2"
    ASSERT_EQ(before.ParseGoogleColors(kColors, resource), 1);
    EXPECT_EQ(resource.version.str(), "2");
    Text cal, ev = "9";
    before.MapKaloCalColorIdAndEventColorId(cal, ev, 0);
    EXPECT_EQ(cal.str(), "25");

    GoogleApiParser versioned = InitialisedParser();
    CalendarColorsResource r3;
    const std::string withVersion = std::string(kColors).insert(1, R"("apiColorVersion":"3",)");
    ASSERT_EQ(versioned.ParseGoogleColors(withVersion, r3), 1);
    EXPECT_EQ(r3.version.str(), "3");
    Text c3, e3 = "3";
    versioned.MapKaloCalColorIdAndEventColorId(c3, e3, 0);
    EXPECT_EQ(c3.str(), "6");
}

} // namespace google_color_test
