// A Google-format event list page of 1,000 events (attendees, conference data, reminders, the
// maker's extended properties, a recurrence on every tenth) read into provider event records by
// the calendar client's parser, beside the bare jsoncpp parse of the same bytes, which is what
// the parser costs at least. The ratio, from the medians of the repetitions, is printed last.

#include <benchmark/benchmark.h>
#include <json/json.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <pmx/Logging.h>

#include "Calendar/Parsers/GoogleApiParser.h"
#include "MedianRatioReporter.h"

namespace {

// Used both to build the page and to check what each benchmark read from it, so the two stay in
// step.
constexpr int kEvents = 1000;

// Builds the page from the loop index alone, with no clock or random source, so runs work on the
// same bytes and can be compared.
std::string EventPage() {
    Json::Value root;
    root["kind"] = "calendar#events";
    root["accessRole"] = "owner";
    root["timeZone"] = "Europe/Berlin";
    root["nextPageToken"] = "CiAKGjBpNDd2Nmp2Zml2cXRwYjBpOXA";
    Json::Value &items = root["items"];
    for (int i = 0; i < kEvents; ++i) {
        const std::string n = std::to_string(i);
        Json::Value e;
        e["kind"] = "calendar#event";
        e["id"] = "evt" + n + "q3kf8s0d2m";
        e["iCalUID"] = "evt" + n + "q3kf8s0d2m@google.com";
        e["status"] = "confirmed";
        e["htmlLink"] = "https://calendar.example/event?eid=evt" + n;
        e["created"] = "2024-02-01T08:00:00.000Z";
        e["updated"] = "2024-02-02T08:00:00.000Z";
        e["summary"] = "Weekly planning " + n;
        // The meeting number is "8" followed by the index and is the same in the description, the
        // extended properties and the conference data: event 7 has 87 in each.
        e["description"] = "Agenda for the planning meeting.\nJoin: https://meet.example/j/8" + n + "?pwd=abc" + n;
        e["location"] = "Room " + std::to_string(i % 40);
        e["creator"]["email"] = "Organizer" + std::to_string(i % 25) + "@Example.com";
        e["organizer"]["email"] = "Organizer" + std::to_string(i % 25) + "@Example.com";
        e["organizer"]["displayName"] = "Organizer " + std::to_string(i % 25);
        // The day runs from 10 to 27 (event 17 falls on the 27th, event 18 on the 10th again), so
        // it has two digits without padding. It also stays before Berlin's change to summer time
        // on 31 March 2024, which keeps the +01:00 offset right.
        e["start"]["dateTime"] = "2024-03-" + std::to_string(10 + i % 18) + "T09:00:00+01:00";
        e["start"]["timeZone"] = "Europe/Berlin";
        e["end"]["dateTime"] = "2024-03-" + std::to_string(10 + i % 18) + "T10:00:00+01:00";
        e["end"]["timeZone"] = "Europe/Berlin";
        // Events 0, 10, 20 and so on carry a rule; 1, 11, 21 and so on name event 0 as their
        // series, so the id here must match the one built above for index 0. The other 800 have
        // neither.
        if (i % 10 == 0) e["recurrence"].append("RRULE:FREQ=WEEKLY;BYDAY=MO");
        else if (i % 10 == 1) e["recurringEventId"] = "evt0q3kf8s0d2m";
        e["visibility"] = "default";
        e["eventType"] = "default";
        // Three neighbouring numbers modulo 60 give three different people, also at the wrap:
        // event 59 has 59, 0 and 1. The first is the calendar's own user.
        for (int a = 0; a < 3; ++a) {
            Json::Value att;
            att["email"] = "Person" + std::to_string((i + a) % 60) + "@Example.com";
            att["displayName"] = "Person " + std::to_string((i + a) % 60);
            att["responseStatus"] = a == 0 ? "accepted" : "needsAction";
            if (a == 0) att["self"] = true;
            e["attendees"].append(att);
        }
        // The room is a fourth attendee, with the same number as the event's location.
        Json::Value room;
        room["email"] = "room" + std::to_string(i % 40) + "@resource.example.com";
        room["resource"] = true;
        room["responseStatus"] = "accepted";
        e["attendees"].append(room);
        e["reminders"]["useDefault"] = false;
        Json::Value popup;
        popup["method"] = "popup";
        popup["minutes"] = 10;
        e["reminders"]["overrides"].append(popup);
        e["extendedProperties"]["shared"]["KALO_CheckInStatus"] = "0";
        e["extendedProperties"]["shared"]["kmMeetingNum"] = "8" + n;
        e["extendedProperties"]["private"]["EVENT-USER-ID"] = "user-" + n;
        Json::Value video;
        video["entryPointType"] = "video";
        video["uri"] = "https://meet.example/j/8" + n + "?pwd=abc" + n;
        e["conferenceData"]["entryPoints"].append(video);
        e["conferenceData"]["conferenceSolution"]["name"] = "Meetings";
        e["conferenceData"]["conferenceId"] = "8" + n;
        items.append(e);
    }
    // The default writer indents its output, so the page includes white space that both benchmarks
    // have to read past.
    return Json::writeString(Json::StreamWriterBuilder(), root);
}

// Built once, at the first call, and shared by both benchmarks; each calls it before its timed
// loop, so building the page is not measured.
const std::string &Page() {
    static const std::string page = EventPage();
    return page;
}

void BM_EventPage_parser(benchmark::State &state) {
    logging::SetMinLogLevel(3);
    // The copy into the parser's string type and the two colour set-up calls stand outside the
    // loop, so only the parse is timed.
    const Pmx::CStringT<char> page(Page());
    kalo_calendarapp::GoogleApiParser parser;
    parser.InitGoogleOldColors2NewColorsMap();
    parser.InitGoogleBkColor2KaloCalColorIdVec();
    std::vector<TX_webservice::GoogleCalendarEvent_s> events;
    for (auto _ : state) {
        // Each pass starts without events, so the count checked after the loop is that of one
        // page. The vector keeps its capacity, and later passes need not grow it again.
        events.clear();
        Pmx::CStringT<char> next, sync;
        parser.ParseGoogleCalendarData(page, next, sync, events);
        benchmark::DoNotOptimize(events.data());
    }
    if (events.size() != kEvents) state.SkipWithError("unexpected event count");
    // One pass counts as one item, so the rate is in pages, not events, as in the line main
    // prints.
    state.SetItemsProcessed(int64_t(state.iterations()));
}

void BM_EventPage_jsoncpp(benchmark::State &state) {
    const std::string &page = Page();
    Json::CharReaderBuilder builder;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    // The tree is reused, so freeing the previous pass's events is part of the time from the
    // second pass on.
    Json::Value root;
    for (auto _ : state) {
        std::string errors;
        reader->parse(page.data(), page.data() + page.size(), &root, &errors);
        benchmark::DoNotOptimize(&root);
    }
    if (root["items"].size() != kEvents) state.SkipWithError("unexpected event count");
    state.SetItemsProcessed(int64_t(state.iterations()));
}

BENCHMARK(BM_EventPage_parser)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EventPage_jsoncpp)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
    benchmark::Initialize(&argc, argv);
    benchratio::MedianRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    double parser = 0, bare = 0;
    // The names must match the registered functions. The line is printed only when both medians
    // are found. They are rates, so a slower parser gives a ratio below 1: 20 pages against 100
    // prints 0.20, five times the bare parse's time.
    if (reporter.Median("BM_EventPage_parser", parser) && reporter.Median("BM_EventPage_jsoncpp", bare))
        std::printf("\n1,000-event pages read per second, parser / bare jsoncpp: %.1f / %.1f = %.2f\n", parser, bare,
                    parser / bare);
    benchmark::Shutdown();
    return 0;
}
