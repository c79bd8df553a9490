// The calendar feeds as the calendar providers read them: Google's JSON answers and multipart batch
// answers, Microsoft Graph's JSON, Exchange Web Services' XML, the Apple calendar bridge's JSON, the
// maker's calendar API and its NWS (groups, members, calendar watches). Byte 0 picks the answer's
// reader, byte 1 (batch answers) the content type's boundary form; the rest is the answer's body.
// Checked: a reader answers the same body alike each time (for a sample of the inputs), so it keeps
// nothing of an earlier answer that changes the next; Graph's readers append to what they
// are given and never drop it.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <libical/ical.h>

#include "Calendar/Parsers/AppleBridgeApiParser.h"
#include "Calendar/Parsers/GoogleApiParser.h"
#include "Calendar/Parsers/KaloCalendarApiParser.h"
#include "Calendar/Parsers/KaloNWSApiParser.h"
#include "Calendar/Parsers/MicrosoftEWSApiParser.h"
#include "Calendar/Parsers/MicrosoftGraphApiParser.h"
#include "FuzzCheck.h"
#include "FuzzRun.h"
#include "FuzzQuiet.h"

namespace {

using namespace kalo_calendarapp;
using Text = Pmx::CStringT<char>;
using TX_webservice::GoogleCalendarEvent_s;
using TX_webservice::OutlookCalendarEvent_s;

// What a reader made of an answer, as far as this target compares it: the result and the number of
// records of each kind.
using Summary = std::vector<int64_t>;

// One fuzz input after its two selector bytes are taken off. Readers get it by const reference, so
// a second read starts from the same body and content type as the first. The content type matters
// to the three Google batch readers that pass it on; the others use the body alone.
struct Input {
    Text body;
    Text contentType;
};

using Reader = std::function<Summary(const Input &)>;

// Gives a size as int64_t because a size_t inside the braces of a Summary would be a narrowing
// conversion, which does not compile. The bool and uint32_t results need no such cast, since
// int64_t holds all their values.
template <typename T> int64_t N(const std::vector<T> &v) { return static_cast<int64_t>(v.size()); }

// Graph's page readers append: a page read after a record keeps the record first.
template <typename T> void KeepsFirst(const std::vector<T> &v, const Text &id) {
    // The emptiness test comes first because front() on an empty vector is undefined. A reader
    // that clears the vector, or puts a new record ahead of the old one, fails here.
    FUZZ_CHECK(!v.empty() && v.front().id == id);
}

// The id given to the record that is already in the vector before a Graph page is read. Three
// readers plant it and hand it to KeepsFirst afterwards.
const Text kSentinel("kept-before");

// Readers of Google's answers, at indexes 0 to 19 of the full list. The lambdas build their parser
// and output objects anew on each call, so two reads of one body share no local state, and a
// difference between them points to something kept outside the call or to a value left unset. The
// order is part of the input format: inserting or moving an entry changes which reader a given
// first byte picks.
std::vector<Reader> Google() {
    return {
        [](const Input &in) {
            GoogleApiParser p;
            Text next, sync;
            std::vector<GoogleCalendarEvent_s> events;
            // Elements of a braced list are evaluated left to right, so the parse has filled
            // events by the time N counts them. This holds for the Summary returns below too; as
            // arguments in parentheses the order would not be guaranteed.
            return Summary{p.ParseGoogleCalendarData(in.body, next, sync, events), N(events)};
        },
        [](const Input &in) {
            GoogleApiParser p;
            Text next, sync;
            std::vector<GoogleCalendarEvent_s> events;
            // Starts at -1 so that a flag the parser never wrote shows up in the Summary as -1
            // rather than as a plausible 0 or 1.
            int enabled = -1;
            return Summary{p.ParseWorkingLocationsData(in.body, next, sync, events, enabled), N(events), enabled};
        },
        [](const Input &in) {
            GoogleApiParser p;
            GoogleCalendarEvent_s event;
            return Summary{p.ParseGoogleCalendarEvent(in.body, event), N(event.attendees)};
        },
        [](const Input &in) {
            TX_webservice::Attendee_s attendee;
            // The braces make a vector of one element holding the result. With parentheses the
            // result would be taken as the vector's length, and the value itself would be lost
            // from the comparison.
            return Summary{GoogleApiParser::ParseCalendarAttendeeInfos(in.body, attendee)};
        },
        [](const Input &in) {
            TX_webservice::EventAttachment_s attachment;
            return Summary{GoogleApiParser::ParseEventAttachmentResponse(in.body, attachment)};
        },
        [](const Input &in) {
            GoogleApiParser p;
            std::vector<CalendarListResource_> calendars;
            std::vector<CalendarFolder_> folders;
            Text next;
            return Summary{p.ParseGoogleCalendarList(in.body, calendars, folders, next), N(calendars), N(folders)};
        },
        [](const Input &in) {
            GoogleApiParser p;
            CalendarListResource_ calendar;
            // Picks the overload that fills a single calendar; the reader before this one calls
            // the same name with vectors for calendars and folders and a page token.
            return Summary{p.ParseGoogleCalendarList(in.body, calendar)};
        },
        [](const Input &in) {
            CalendarResource_ calendar;
            return Summary{GoogleApiParser::ParseGoogleCalendarInfo(in.body, calendar)};
        },
        [](const Input &in) {
            std::vector<CalendarACLRule_> rules;
            return Summary{GoogleApiParser::ParseGoogleCalendarAclRules(in.body, rules), N(rules)};
        },
        [](const Input &in) {
            CalendarACLRule_ rule;
            return Summary{GoogleApiParser::ParseGoogleCalendarAclRule(in.body, rule)};
        },
        [](const Input &in) {
            CalendarUserSettings_ settings;
            return Summary{GoogleApiParser::ParseGoogleCalendarUserSettings(in.body, settings)};
        },
        [](const Input &in) {
            Text hours;
            // The text is represented by its length, as a Summary holds only integers. The result
            // comes first, so the length is taken after the parse.
            return Summary{GoogleApiParser::ParseGoogleCalendarWorkingHours(in.body, hours),
                           static_cast<int64_t>(hours.length())};
        },
        [](const Input &in) {
            GoogleCalendarGetFreeBusyResponse_ busy;
            return Summary{GoogleApiParser::ParseGoogleCalendarBusyStatus(in.body, busy)};
        },
        [](const Input &in) {
            kalo_data::GoogleUserProfile_s profile;
            return Summary{GoogleApiParser::ParseGoogleUserProfile(in.body, profile)};
        },
        [](const Input &in) {
            GoogleApiParser p;
            std::vector<TX_webservice::GCCalendarBatchResponse_s> out;
            // The content type chosen by byte 1 goes in beside the body, so one body can be tried
            // with different boundary forms.
            return Summary{p.ParseGoogleBatchPatchEventsResponse(in.body, in.contentType, out), N(out)};
        },
        [](const Input &in) {
            GoogleApiParser p;
            std::vector<TX_webservice::GCCalendarBatchListEventsResponse_s> out;
            return Summary{p.ParseBatchListEventsResponse(in.body, in.contentType, out), N(out)};
        },
        [](const Input &in) {
            std::vector<GCCalendarBatchGetUserSettingsResponse_s> out;
            return Summary{GoogleApiParser::ParseBatchGetCalendarUserSettingsResponse(in.body, in.contentType, out),
                           N(out)};
        },
        [](const Input &in) {
            GoogleApiParser::HeaderMap headers;
            Text id;
            // N accepts only a std::vector, so a temporary vector of headers.size() ints carries
            // the header count: five headers make five zeros, and N gives 5.
            return Summary{GoogleApiParser::ParseGoogleBatchResponseHeader(in.body, headers, id),
                           N(std::vector<int>(headers.size()))};
        },
        [](const Input &in) {
            Text json;
            GoogleApiParser::HeaderMap headers;
            // Set to 0 beforehand so the Summary has a defined value even when no status is read
            // from the part.
            unsigned int status = 0;
            return Summary{GoogleApiParser::ParseGoogleBatchRepsonseHeaderOfBody(in.body, json, headers, status),
                           status};
        },
        [](const Input &in) {
            GoogleApiParser p;
            CalendarColorsResource colors;
            return Summary{p.ParseGoogleColors(in.body, colors)};
        },
    };
}

// Readers at indexes 20 to 35, in three groups: the KaloCalendarApiParser functions, one free
// function for the service's error information, and three KaloNWSApiParser readers that need an
// object.
std::vector<Reader> Kalo() {
    return {
        [](const Input &in) {
            GoogleCalendarAttendee_ a;
            return Summary{KaloCalendarApiParser::ParseKaloCalendarAttendee(in.body, a)};
        },
        [](const Input &in) {
            std::vector<KaloGroupInfo_> groups;
            return Summary{KaloCalendarApiParser::ParseKaloListGroups(in.body, groups), N(groups)};
        },
        [](const Input &in) {
            std::vector<GoogleCalendarAttendee_> members;
            Text next;
            return Summary{KaloCalendarApiParser::ParseKaloListGroupMembers(in.body, members, next), N(members)};
        },
        [](const Input &in) {
            Text id;
            return Summary{KaloCalendarApiParser::ParseKaloUploadAttachmentsResponse(in.body, id)};
        },
        [](const Input &in) {
            Text content;
            return Summary{KaloCalendarApiParser::ParseKaloDownloadAttachment(in.body, content),
                           static_cast<int64_t>(content.length())};
        },
        [](const Input &in) {
            std::vector<TX_webservice::KaloRoomResource_s> rooms;
            Text next;
            return Summary{KaloCalendarApiParser::ParseKaloRoomResources(in.body, rooms, next), N(rooms)};
        },
        [](const Input &in) {
            TX_webservice::KaloRoomResource_s room;
            return Summary{KaloCalendarApiParser::ParseKaloRoomResource(in.body, room)};
        },
        [](const Input &in) {
            Text data;
            return Summary{KaloCalendarApiParser::ParseKaloExportIcsFileData(in.body, data),
                           static_cast<int64_t>(data.length())};
        },
        [](const Input &in) {
            // Starts at a negative value so an interval that was never written is recorded as -7
            // and is not mistaken for 0.
            int32_t ttl = -7;
            return Summary{KaloCalendarApiParser::ParseKaloSubscriptionTimeValidityInterval(in.body, ttl), ttl};
        },
        [](const Input &in) {
            std::vector<CalendarResource_> calendars;
            return Summary{KaloCalendarApiParser::ParseSearchCalendars(in.body, calendars), N(calendars)};
        },
        [](const Input &in) {
            std::vector<RoomResource_> rooms;
            return Summary{KaloCalendarApiParser::ParseSearchRooms(in.body, rooms), N(rooms)};
        },
        [](const Input &in) {
            CalendarFolder_ folder;
            return Summary{KaloCalendarApiParser::ParseCalendarFolder(in.body, folder)};
        },
        [](const Input &in) {
            KMCalendarAPIErrorInfo_s info;
            return Summary{ParseKaloCalendarServiceErrorInfo(in.body, info)};
        },
        [](const Input &in) {
            KaloNWSApiParser p;
            std::vector<KaloGroupInfo_> groups;
            Text next;
            return Summary{p.ParseUserGroups(in.body, groups, next), N(groups)};
        },
        [](const Input &in) {
            KaloNWSApiParser p;
            std::vector<KaloGroupMemberInfo_> members;
            Text next;
            return Summary{p.ParseGroupMembers(in.body, members, next), N(members)};
        },
        [](const Input &in) {
            KaloNWSApiParser p;
            uint32_t code = 0;
            int interval = 0;
            // The three lists are counted apart, so a calendar that moves from one to another
            // between two reads is noticed although the total stays the same: counts of 2, 1, 0
            // differ from 1, 2, 0.
            std::vector<Text> ok, failed, unable;
            return Summary{p.ParseWatchCalendarResponse(in.body, code, interval, ok, failed, unable),
                           code,
                           interval,
                           N(ok),
                           N(failed),
                           N(unable)};
        },
    };
}

// Readers at indexes 36 to 55. The first four are static Exchange XML readers; the rest make a
// Graph parser of their own for each call.
std::vector<Reader> Microsoft() {
    return {
        [](const Input &in) {
            TX_webservice::ServerVersionInfo_s version;
            std::vector<OutlookCalendarEvent_s> events;
            return Summary{MicrosoftEWSApiParser::ParseOutCalendarEventInfoForFindItem(in.body, version, events),
                           N(events)};
        },
        [](const Input &in) {
            std::vector<OutlookCalendarEvent_s> events;
            return Summary{MicrosoftEWSApiParser::ParseOutCalendarEventDatas(in.body, events), N(events)};
        },
        [](const Input &in) {
            OutlookCalendarEvent_s event;
            return Summary{MicrosoftEWSApiParser::ParseOutCalendarEventInfo(in.body, event)};
        },
        [](const Input &in) { return Summary{MicrosoftEWSApiParser::ParseDeleteItemResponseInfo(in.body)}; },
        [](const Input &in) {
            MicrosoftGraphApiParser p;
            // One record stands in the vector before the read. It is part of the count returned
            // below, so a page that adds two events gives 3 and a page that adds none gives 1.
            std::vector<OutlookCalendarEvent_s> events(1);
            events[0].id = kSentinel;
            Text next;
            // The result is held in a variable so that KeepsFirst can run between the read and the
            // Summary. The check does not look at r, so the earlier record has to survive a failed
            // read as well.
            const uint32_t r = p.ParseOutlookCalendarEventInfos(in.body, events, next);
            KeepsFirst(events, kSentinel);
            return Summary{r, N(events)};
        },
        [](const Input &in) {
            MicrosoftGraphApiParser p;
            OutlookCalendarEvent_s event;
            return Summary{p.ParseOutlookCalendarEventInfo(in.body, event), N(event.attendees)};
        },
        [](const Input &in) {
            MicrosoftGraphApiParser p;
            std::vector<OutlookCalendarEvent_s> events(1);
            // Search results are held to the same rule as event pages: the planted record must
            // still be first afterwards, whatever the read returned.
            events[0].id = kSentinel;
            const uint32_t r = p.ParseOutlookCalendarEventSearchResults(in.body, events);
            KeepsFirst(events, kSentinel);
            return Summary{r, N(events)};
        },
        [](const Input &in) {
            MicrosoftGraphApiParser p;
            std::vector<TX_webservice::OutlookCalendarBatchListEventsResponse> out;
            const bool r = p.ParseBatchListEventsResponse(in.body, out);
            // The Summary has a variable length here: the result, the number of parts, then the
            // events of each part. A successful read of two parts with three and no events gives
            // 1, 2, 3, 0. Vector comparison covers the length too, so a part gained or lost is
            // noticed.
            Summary s{r, N(out)};
            for (const auto &part : out)
                s.push_back(N(part.events));
            return s;
        },
        [](const Input &in) {
            MicrosoftGraphApiParser p;
            std::vector<TX_webservice::OutlookCalendarBatchListEventsResponse> out;
            return Summary{p.ParseBatchSearchEventsResponse(in.body, out), N(out)};
        },
        [](const Input &in) {
            MicrosoftGraphApiParser p;
            std::vector<TX_webservice::OutlookCalendarBatchGetEventsResponse> out;
            return Summary{p.ParseBatchGetEventsResponse(in.body, out), N(out)};
        },
        [](const Input &in) {
            MicrosoftGraphApiParser p;
            std::vector<TX_webservice::OutlookCalendarBatchListEventsResponse> out;
            return Summary{p.ParseGetScheduleResponse(in.body, out), N(out)};
        },
        [](const Input &in) {
            MicrosoftGraphApiParser p;
            std::vector<CalendarListResource_> calendars(1);
            // The calendar list gets the same planted record as the event pages, this time in the
            // id of a CalendarListResource_.
            calendars[0].id = kSentinel;
            Text next;
            const uint32_t r = p.ParseOutlookCalendarInfos(in.body, calendars, next);
            KeepsFirst(calendars, kSentinel);
            return Summary{r, N(calendars)};
        },
        [](const Input &in) {
            MicrosoftGraphApiParser p;
            CalendarListResource_ calendar;
            return Summary{p.ParseOutlookCalendarInfo(in.body, calendar)};
        },
        [](const Input &in) {
            MicrosoftGraphApiParser p;
            CalendarResource_ calendar;
            // The type of the second argument chooses the overload: CalendarResource_ here,
            // CalendarListResource_ in the reader before.
            return Summary{p.ParseOutlookCalendarInfo(in.body, calendar)};
        },
        [](const Input &in) {
            MicrosoftGraphApiParser p;
            std::vector<CalendarACLRule_> rules;
            Text next;
            return Summary{p.ParseOutlookCalendarACLRules(in.body, rules, next), N(rules)};
        },
        [](const Input &in) {
            MicrosoftGraphApiParser p;
            TX_webservice::EventAttachment_s attachment;
            return Summary{p.ParseUploadAttachmentResponse(in.body, attachment)};
        },
        [](const Input &in) {
            MicrosoftGraphApiParser p;
            GoogleCalendarGetFreeBusyResponse_ busy;
            return Summary{p.ParseOutlookCalendarBusyStatus(in.body, busy)};
        },
        [](const Input &in) {
            MicrosoftGraphApiParser p;
            KMCalendarUserProfileNameInfo profile;
            return Summary{p.ParseUserProfile(in.body, profile)};
        },
        [](const Input &in) {
            MicrosoftGraphApiParser p;
            // The status is a constant 404, so the body is the only thing that varies from input
            // to input.
            return Summary{p.HandErrorCodeForGetEventRequest(in.body, 404)};
        },
        [](const Input &in) {
            // A busy item of a schedule: the body's first line is its zone, the rest its local start and end.
            const std::string &s = in.body.str();
            // Only the first line feed splits the body; later ones stay in the date-time text. A
            // body "A\nB" gives zone "A" and time "B", while a body without a line feed gives an
            // empty zone and becomes the time as a whole.
            const size_t nl = s.find('\n');
            // ParseOutlookCalendarBusyPeriods takes JSON that is already parsed. Building the item
            // here lets any text reach it as zone and time, where a raw body would first have to
            // be valid JSON.
            Json::Value item;
            item["status"] = "busy";
            item["start"]["timeZone"] = nl == std::string::npos ? std::string() : s.substr(0, nl);
            item["start"]["dateTime"] = nl == std::string::npos ? s : s.substr(nl + 1);
            // The end repeats the start's text and has no timeZone member of its own; the zone is
            // set on the start alone.
            item["end"]["dateTime"] = item["start"]["dateTime"];
            // Created as an array, and indexing element 0 below adds that element. The
            // scheduleItems member starts as null, which append turns into an array holding the
            // one item.
            Json::Value schedules(Json::arrayValue);
            schedules[0]["scheduleId"] = "room@example.test";
            schedules[0]["scheduleItems"].append(item);
            MicrosoftGraphApiParser p;
            GoogleCalendarGetFreeBusyResponse_ busy;
            const uint32_t ret = p.ParseOutlookCalendarBusyPeriods(schedules, busy);
            // Both vectors must have an element before index 0 is touched, and && tests the outer
            // one first. When either is empty, 0 stands for start and end, so the Summary has four
            // values in both cases.
            const bool read = !busy.calendars.empty() && !busy.calendars[0].busy.empty();
            return Summary{ret, N(busy.calendars), read ? busy.calendars[0].busy[0].start : 0,
                           read ? busy.calendars[0].busy[0].end : 0};
        },
    };
}

// Readers of the bridge's answers, at indexes 56 to 60. They take the body plus, where the parser
// asks for more, fixed values, so that the input bytes alone decide the outcome.
std::vector<Reader> Apple() {
    return {
        [](const Input &in) {
            AppleBridgeApiParser p;
            std::vector<CalendarListResource_> calendars;
            return Summary{p.ParseAppleListCalendarsResp(in.body, Text("user"), calendars), N(calendars)};
        },
        [](const Input &in) {
            AppleBridgeApiParser p;
            std::vector<GoogleCalendarEvent_s> events;
            return Summary{p.ParseAppleListEventsResp(in.body, events), N(events)};
        },
        [](const Input &in) {
            AppleBridgeApiParser p;
            GoogleCalendarEvent_s event;
            return Summary{p.ParseAppleEventResp(in.body, event), N(event.attendees)};
        },
        [](const Input &in) {
            AppleBridgeApiParser p;
            GoogleCalendarGetFreeBusyResponse_ busy;
            return Summary{p.ParseAppleCalFreeBusyStatus(in.body, busy)};
        },
        [](const Input &in) {
            AppleBridgeApiParser p;
            BatchListCalendarEventsQueryParam_ batch;
            // Indexing with no assignment adds a key with a default value. The request thus holds
            // two calendars, "a" and "b", for an answer's batch ids to match.
            batch.calendars[Text("a")];
            batch.calendars[Text("b")];
            std::vector<TX_webservice::GCCalendarBatchListEventsResponse_s> out;
            // The result is kept because the size check applies only to a successful read: with
            // two calendars asked for, out may then hold at most two entries. A failed read is
            // still recorded with whatever count it left.
            const bool r = p.ParseBatchListEventsResponse(in.body, batch, out);
            // An element whose batch id is missing or unknown is skipped; the others are kept.
            if (r) FUZZ_CHECK(out.size() <= batch.calendars.size());
            return Summary{r, N(out)};
        },
    };
}

// Builds the list on the first call and returns the same one from then on, so the reference stays
// valid for the whole run. It joins 20 Google, 16 Kalo, 20 Microsoft and 5 Apple readers and one
// appended at the end, 62 in all.
const std::vector<Reader> &Readers() {
    static const std::vector<Reader> all = [] {
        std::vector<Reader> v;
        // The order inside the braces fixes the index ranges: a reader added within one of the
        // four functions would shift all the readers after it.
        for (auto part : {Google(), Kalo(), Microsoft(), Apple()})
            v.insert(v.end(), part.begin(), part.end());
        // Readers added later go last, so that the seeds' first bytes keep picking their readers.
        v.push_back([](const Input &in) {
            MicrosoftGraphApiParser p;
            CalendarACLRule_ rule;
            return Summary{p.ParseOutlookCalendarACLRule(in.body, rule)};
        });
        return v;
    }();
    return all;
}

} // namespace

// libFuzzer calls this once before the first input, so the log setting is in place before any
// parser runs. The arguments are left unnamed because the target has no options of its own.
extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    FuzzQuietLogs();
    return 0;
}

// Runs one input: the first two bytes choose the reader and the content type, the rest becomes the
// body, and the body is read once or, for a sample, twice. What a reader returns is not judged
// right or wrong here; a failed parse is as good an outcome as a successful one, provided it
// repeats.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    FUZZ_READING(size);
    // Both selector bytes are needed. With a single byte, size - 2 below would wrap round to a
    // huge length. Exactly two bytes pass and give an empty body, which is read like any other.
    if (size < 2) return 0;
    const std::vector<Reader> &readers = Readers();
    // The remainder keeps any byte within the list. With 62 readers, a first byte of 200 gives 200
    // - 186 = 14, the batch patch reader, and 62 comes back to index 0.
    const Reader &read = readers[data[0] % readers.size()];
    // Boundary forms for the batch readers: a plain value, a quoted one, an empty one, a type with
    // no boundary at all, and one made of dashes with no space after the semicolon.
    static const char *const kTypes[] = {"multipart/mixed; boundary=batch_x", "multipart/mixed; boundary=\"b\"",
                                         "multipart/mixed; boundary=", "application/json",
                                         "multipart/mixed;boundary=--"};
    Input in;
    // The 5 is the number of entries in kTypes and has to change with it. A second byte of 7 gives
    // index 2, the empty boundary.
    in.contentType = Text(kTypes[data[1] % 5]);
    // The string is built from a pointer and a length, so a zero byte in the input does not end
    // it, and the input needs no terminator.
    in.body = Text(std::string(reinterpret_cast<const char *>(data + 2), size - 2));
    // The Summary holds only integers, so it stays usable after the reader's parser and records
    // are gone and keeps no pointer into the library buffers freed at the end.
    const Summary first = read(in);
    // Once more, for a sample of the inputs (picked by their bytes, so that a run meets the same ones).
    uint32_t h = 2166136261u;
    // Covers the whole input, selector bytes included. Unsigned overflow simply wraps and leaves
    // the low three bits intact, and those decide the sample. For the bytes 0 and 7 they start at
    // 5, become 7 after the first byte (5 * 3 = 15), then 7 ^ 7 = 0, so that input is read twice.
    for (size_t i = 0; i < size; ++i)
        h = (h ^ data[i]) * 16777619u;
    // The second read happens only when the hash is a multiple of 8, about one input in eight,
    // which limits the cost of parsing twice. It uses the same Input but new parsers and records.
    if (h % 8 == 0) FUZZ_CHECK(read(in) == first);
    // The recurrence library keeps its texts in a ring of buffers it frees only as the ring turns: freed
    // here, so that every input ends with the memory it began with (else each one is taken for a leak
    // and the whole heap scanned).
    icalmemory_free_ring();
    return 0;
}
