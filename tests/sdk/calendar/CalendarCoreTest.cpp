// The calendar core's plumbing: the provider facade, the service configuration, the error
// collector, calendar times and zones, today's window and the records' defaults.

#include <gtest/gtest.h>
#include <json/json.h>

#include <cstdlib>
#include <ctime>

#include <pmx/Logging.h>
#include <pmx/TestClock.h>

#include "Calendar/Core/CKMCalenderUtility.h"
#include "Calendar/Core/CalendarAccessor.h"
#include "Calendar/Core/KMCalendarErrorCollector.h"
#include "Calendar/Core/KRCalendarUtilityHelper.h"
#include "Calendar/Core/KaloCalendarTimeUtil.h"
#include "FakeCalendarWebService.h"

namespace calendar_core_test {

using namespace kalo_calendarapp;
using Text = Pmx::CStringT<char>;

// A provider that records the user-settings listing.
class RecordingService final : public IKMCalendarService {
public:
    void Init(TX_webservice::ITXWebServiceAPI *, IKMCalendarServiceSink *) override {}
    void HandleLogout() override {}
    void ClearCalendarEvents() override {}
    // The arguments are stored as they arrive, so the test can see what the facade really passed
    // on.
    int ListCalendarUserSettings(CalText &requestId, int32_t v1, int32_t v2) override {
        values = {v1, v2};
        requestId = "settings-1";
        return 1;
    }
    // The pair starts at -1, so a call that never arrived can't be mistaken for one that passed
    // zeros.
    std::pair<int32_t, int32_t> values{-1, -1};
};

TEST(CalendarFacade, SelectsReusesAndDropsAccessors) {
    // The modules and the sink stand outside the inner block, so the facade and its accessors are
    // destroyed before the objects they point to.
    calendar_fake::FakeCalendarWebService web, otherWeb;
    IKMCalendarServiceSink sink;
    {
        CalendarAccessor facade;
        facade.Init(1, &web, &sink, 0);
        EXPECT_EQ(facade.GetCalendarType(), 1);
        ASSERT_NE(dynamic_cast<GoogleApiAccessor *>(facade.GetCalendarService()), nullptr);
        // Init also stores the module in the utility's static state, where code without a facade
        // reads it.
        EXPECT_EQ(CKMCalenderUtility::GetWebService(), &web);

        // Graph in impersonation mode replaces Google (whose pending requests are dropped): its requests go
        // through the proxy on the maker's web domain. Initialised again without it, the same accessor goes
        // to Graph directly.
        web.offerRequests = true;
        web.kakToken = "kak-1";
        facade.Init(3, &web, &sink, 1);
        // The pointer is kept to compare it after the next Init, which must reuse the accessor for
        // the same type instead of building another.
        auto *graph = dynamic_cast<MicrosoftGraphApiAccessor *>(facade.GetCalendarService());
        ASSERT_NE(graph, nullptr);
        EXPECT_EQ(web.cancelledCategories, std::vector<std::string>{"CALENDAR_API_REQUEST"});
        const std::string proxy = web.webDomain.str() + "/nws/calendar/2.0/impersonation/";
        Text profileId;
        ASSERT_EQ(graph->GetUserProfile(profileId), 1);
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test. The newest held request is the one just made.
        EXPECT_EQ(web.requests.held.back().call.url.rfind(proxy, 0), 0u) << web.requests.held.back().call.url;
        facade.Init(3, &web, &sink, 0);
        EXPECT_EQ(facade.GetCalendarService(), graph);
        ASSERT_EQ(graph->GetUserProfile(profileId), 1);
        EXPECT_EQ(web.requests.held.back().call.url.find("/impersonation/"), std::string::npos)
            << web.requests.held.back().call.url;
        web.offerRequests = false;

        // A type without an accessor keeps the current one and initialises it again.
        facade.Init(5, &web, &sink, 0);
        auto *kalo = dynamic_cast<KMCalendarApiAccessor *>(facade.GetCalendarService());
        ASSERT_NE(kalo, nullptr);
        facade.Init(4, &otherWeb, &sink, 0);
        EXPECT_EQ(facade.GetCalendarService(), kalo);
        // The accessor now speaks to the new module: its logout drops that module's requests.
        const size_t cancelled = otherWeb.cancelledCategories.size();
        kalo->HandleLogout();
        // The count is compared with the one taken before the logout, because the earlier Init
        // calls may already have dropped requests. Stopping here on failure also keeps back() away
        // from an empty list.
        ASSERT_GT(otherWeb.cancelledCategories.size(), cancelled);
        EXPECT_EQ(otherWeb.cancelledCategories.back(), "CALENDAR_API_REQUEST");

        // Without a sink nothing changes, not even the stored module.
        facade.Init(1, &web, nullptr, 0);
        // The type is still 5, although type 4 was asked for in between: a type without an
        // accessor doesn't become the current one.
        EXPECT_EQ(facade.GetCalendarType(), 5);
        EXPECT_EQ(CKMCalenderUtility::GetWebService(), &otherWeb);

        // After a logout every forwarder answers 0, the raw request with its log line.
        logging::ScopedLogCapture log;
        facade.Cleanup();
        EXPECT_EQ(facade.GetCalendarType(), 0);
        // The preset text shows that a forwarder that answers 0 also leaves the request id alone.
        Text id = "untouched";
        EXPECT_EQ(facade.ListCalendarEvents(ListCalendarEventsQueryParam_(), id), 0);
        EXPECT_EQ(id.str(), "untouched");
        EXPECT_EQ(facade.SendHttpRequest(CalendarSendHttpReqParam(), id), 0);
        EXPECT_TRUE(log.Contains(" Wrong calender sevice type or accessor is nullptr."));
        EXPECT_TRUE(log.Contains(" m_pCalendarService is nullptr"));

        // The facade can be used again after Cleanup; this Init selects an accessor as the first
        // one did.
        facade.Init(1, &web, &sink, 0);
        EXPECT_EQ(facade.CreateSubScription(CreateSubScriptionQueryParam_(), id), 0);
        RecordingService recording;
        // The recorder is a local object, so the facade may only borrow it and must never delete
        // it.
        facade.SetCalendarServiceAccessor(&recording);
        EXPECT_EQ(facade.ListCalendarUserSettings(id, 7, 9), 1);
        // The call passed 7 and 9, but the provider receives 7 and 0: the facade forwards the
        // first value and puts 0 in place of the second.
        EXPECT_EQ(recording.values, std::make_pair(7, 0));
        // Replacing the accessor by hand doesn't touch the selected type.
        EXPECT_EQ(facade.GetCalendarType(), 1);
        // The recorder is declared after the facade and so is destroyed first. Taking it out here
        // keeps the facade from ending with a dangling pointer.
        facade.SetCalendarServiceAccessor(nullptr);
    }
    // The static module pointer would otherwise outlive the local modules.
    CKMCalenderUtility::Init(nullptr);
}

TEST(CalendarConfiguration, TokensExpiriesAndDomains) {
    // The test clock stands still unless it is moved, so the time read below stays the present for
    // every check.
    Pmx::TestClock clock;
    // The configuration is a singleton and may hold state from an earlier test; deleting it first
    // gives a fresh one.
    CalendarServiceConfigDataHelper::DeleteInstance();
    CalendarServiceConfigDataHelper *config = CalendarServiceConfigDataHelper::GetInstance();
    const Pmx::Time now = Pmx::Time::Now();
    config->Init(1);
    // Each pair holds the lifetime given and the seconds until a refresh is due. Zero, negative
    // values and anything above 43200 (12 hours) fall back to 3300 (55 minutes), while 43200
    // itself is kept. With 43201, for example, the token isn't due at 3299 seconds but is at 3300.
    for (const auto &[seconds, expected] :
         std::vector<std::pair<int, int>>{{0, 3300}, {-5, 3300}, {43201, 3300}, {43200, 43200}, {1, 1}}) {
        config->SetAccessToken("token", seconds);
        // Due from the expiry on, not a second before.
        EXPECT_EQ(config->NeedRefreshToken(now + Pmx::TimeDelta::FromSeconds(expected - 1)), 0) << seconds;
        EXPECT_EQ(config->NeedRefreshToken(now + Pmx::TimeDelta::FromSeconds(expected)), 1) << seconds;
    }
    config->Init(0);
    // The last pair left a lifetime of one second, so the token is already past its expiry here;
    // only the missing service type keeps the answer at 0.
    EXPECT_EQ(config->NeedRefreshToken(now + Pmx::TimeDelta::FromSeconds(5)), 0); // no service type
    config->Init(1);
    // This overload takes the moment of expiry instead of a lifetime. An expiry equal to the
    // present already counts as expired, for both the refresh and the validity check.
    config->SetAccessToken("token", now);
    EXPECT_EQ(config->NeedRefreshToken(now), 1);
    EXPECT_EQ(config->HasValidToken(now, 0), 0);
    config->SetAccessToken("token", 60);
    EXPECT_EQ(config->HasValidToken(now, 0), 1);
    // The placeholder is refused even though its 60 seconds haven't run out, so a valid expiry
    // alone isn't enough.
    config->SetAccessToken(CalendarServiceConfigDataHelper::kGooglePlaceholderToken, 60);
    EXPECT_EQ(config->HasValidToken(now, 0), 0);
    config->Init(2);
    config->SetAccessToken("", Pmx::Time());
    EXPECT_EQ(config->HasValidToken(now, 0), 1); // Exchange without a token

    // The maker's calendar API needs the module's unexpired key; Graph with the web token its expiry.
    struct Keys final : calendar_fake::FakeCalendarWebService {
        // Both getters report the expiry through their reference parameter and read it from
        // fields, so the test can age the key or the token after the module has been handed over.
        Text GetCalendarAPIKey(int &expired) const override {
            expired = keyExpired;
            return key;
        }
        Text GetKakToken(Pmx::Time &expiry) const override {
            expiry = tokenExpiry;
            return "web";
        }
        Text key = "k";
        int keyExpired = 0;
        Pmx::Time tokenExpiry;
    } keys;
    // The configuration keeps this pointer and asks the module again at each check; that is how
    // the later changes to the fields take effect.
    config->Init(&keys);
    config->Init(5);
    EXPECT_EQ(config->HasValidToken(now, 0), 1);
    keys.keyExpired = 1;
    EXPECT_EQ(config->HasValidToken(now, 0), 0);
    config->Init(3);
    keys.tokenExpiry = now + Pmx::TimeDelta::FromSeconds(10);
    // The second argument set to 1 turns the check to the module's web token: ten seconds ahead is
    // valid, ten seconds past is not. With 0 the configuration's own token counts, as the check
    // after SetGraphAuthInfo shows.
    EXPECT_EQ(config->HasValidToken(now, 1), 1);
    keys.tokenExpiry = now - Pmx::TimeDelta::FromSeconds(10);
    EXPECT_EQ(config->HasValidToken(now, 1), 0);

    logging::ScopedLogCapture log;
    config->SetKaloCalendarServiceDomain("https://calendar.example.test");
    config->SetGraphAuthInfo(GraphAccessToken_s{"graph-secret", 120, "graph.example", "abcd1234"});
    // Only the last four characters of the calendar id reach the log, so abcd1234 appears as
    // ...1234, and the access token must not appear at all.
    EXPECT_TRUE(log.Contains(" calendarID: ...1234"));
    EXPECT_FALSE(log.Contains("graph-secret"));
    EXPECT_EQ(config->HasValidToken(now, 0), 1);
    // Reset drops the service type but keeps the service domain and the access token, so the token
    // check fails for want of a service and not of a token.
    config->Reset();
    EXPECT_EQ(config->HasValidToken(now, 0), 0); // no service any more
    EXPECT_EQ(config->GetKaloCalendarServiceDomain().str(), "https://calendar.example.test");
    EXPECT_EQ(config->GetAccessToken().str(), "graph-secret");
    // The instance still points to the local keys object, so it has to go before this test ends.
    CalendarServiceConfigDataHelper::DeleteInstance();
}

TEST(CalendarErrors, MeetingErrorCodesAndExpiry) {
    Pmx::TestClock clock;
    // The collector is created anew after the test clock, so its timer starts at this clock's zero
    // and the firing times below can be counted from here.
    KMCalendarErrorCollector::DeleteInstance();
    KMCalendarErrorCollector *errors = KMCalendarErrorCollector::GetInstance();
    struct Case {
        uint32_t code;
        int result;
        std::vector<std::pair<int32_t, uint32_t>> records;
    };
    // An eight-digit code is split 3-2-3: 12345678 gives 123 and 45, with no record for the 678.
    // In 12300456 the middle part is 0, and the last three digits add a type 7 record of 456. The
    // five-digit and ten-digit codes aren't split; each stays whole in one type 7 record.
    const Case cases[] = {
        {12345678, 1, {{9, 123}, {1, 45}}},
        {12300456, 1, {{9, 123}, {1, 0}, {7, 456}}},
        {99999, 0, {{7, 99999}}},
        {2000000000, 0, {{7, 2000000000}}},
    };
    for (const Case &c : cases) {
        const Text key = "js-" + std::to_string(c.code);
        // The result tells whether the code was split, not whether it was stored: 99999 returns 0
        // and its record is still found below.
        EXPECT_EQ(errors->ParseMeetingRequestError(c.code, "M", key, "req"), c.result);
        std::vector<KMCalendarAPIErrorInfo_s> got;
        ASSERT_EQ(errors->GetCurError(got, key, ""), 1);
        // Stopping on a different size keeps the loop from reading past the expected records.
        ASSERT_EQ(got.size(), c.records.size()) << c.code;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].errorType, c.records[i].first) << c.code;
            EXPECT_EQ(got[i].errorCode, c.records[i].second) << c.code;
            EXPECT_EQ(got[i].errorExtInfo.str(), "Meeting request.");
        }
    }
    // The entry holds the codes 123 and 45; the lookup gives the first.
    EXPECT_EQ(errors->GetErrorByJsCallID("js-12345678"), 123u);
    EXPECT_EQ(errors->ParseMeetingRequestError(5, "M", "", ""), 0);

    Text json = "untouched";
    EXPECT_EQ(errors->ConvertErrors(json, "js-99999", ""), 1);
    EXPECT_EQ(json.str(),
              "[{\"errorCode\":99999,\"errorExtInfo\":\"Meeting request.\",\"errorMsg\":\"M\",\"errorReason\":\"\","
              "\"errorType\":7}]\n");
    // The conversion takes the entry out of the collector, so a second one for the same key finds
    // nothing. GetCurError, by contrast, leaves the entry in place.
    EXPECT_EQ(errors->ConvertErrors(json, "js-99999", ""), 0);

    // The timer fires every 90 s from the collector's creation; an entry lives through a firing at exactly 90 s of
    // age, goes at the first firing after that, and each addition renews it.
    errors->RemoveErrors("js-12345678", "");
    // The entry for 99999 needs no removal, as the conversion has already taken it.
    errors->RemoveErrors("js-12300456", "");
    errors->RemoveErrors("js-2000000000", "");
    const auto has = [&](const char *reqId) {
        std::vector<KMCalendarAPIErrorInfo_s> out;
        return errors->GetCurError(out, "", reqId) == 1;
    };
    KMCalendarAPIErrorInfo_s e;
    errors->AddErrorByReqID("", e); // no key: nothing
    EXPECT_FALSE(has(""));
    clock.Advance(Pmx::TimeDelta::FromSeconds(30));
    // Counted from the collector's creation, both entries are added at 30 s and the timer fires at
    // 90, 180 and 270 s.
    errors->AddErrorByReqID("req-a", e);
    errors->AddErrorByReqID("req-b", e);
    clock.Advance(Pmx::TimeDelta::FromSeconds(60)); // firing: both 60 s old
    EXPECT_TRUE(has("req-a"));
    // The renewal comes at 90 s, just after the first firing, so at the second one req-b has an
    // age of exactly 90 s while req-a has reached 150 s.
    errors->AddErrorByReqID("req-b", e);
    clock.Advance(Pmx::TimeDelta::FromSeconds(90)); // firing: a 150 s old, b exactly 90 s since its renewal
    EXPECT_FALSE(has("req-a"));
    EXPECT_TRUE(has("req-b"));
    std::vector<KMCalendarAPIErrorInfo_s> both;
    ASSERT_EQ(errors->GetCurError(both, "", "req-b"), 1);
    EXPECT_EQ(both.size(), 2u); // renewal keeps the whole entry
    // At 270 s the renewed entry is 180 s old, which is past the limit.
    clock.Advance(Pmx::TimeDelta::FromSeconds(90));
    EXPECT_FALSE(has("req-b"));
    KMCalendarErrorCollector::DeleteInstance();
}

TEST(CalendarTimes, TextsZonesAndRanges) {
    using T = KaloCalendarTimeUtil;
    const int64_t base = 1706695200; // 2024-01-31T10:00:00Z
    struct Case {
        const char *text;
        int64_t expected;
    };
    // An offset is taken off the local time to get UTC: +05:30 is 19800 seconds, so the result is
    // base - 19800, and -0800, written without a colon, adds 28800. A date without a time gives 0.
    const Case cases[] = {
        {"2024-01-31T10:00:00+05:30", base - 19800},
        {"2024-01-31T10:00:00-0800", base + 28800},
        {"2024-01-31T10:00:00Z", base},
        {"2024-01-31T10:00:00.123+05:30", base},
        {"2024-01-31", 0},
        {"1969-12-31T23:00:00Z", -1},
        {"1969-12-31T23:00:00+01:00", -3601},
    };
    for (const Case &c : cases)
        EXPECT_EQ(T::StringToTimeT(c.text), c.expected) << c.text;
    EXPECT_EQ(T::TimeToString(Pmx::Time::FromTimeT(0), 0).str(), "1970-01-01T00:00:00Z");
    // The second argument set to 1 adds the milliseconds, even when they are zero.
    EXPECT_EQ(T::TimeToString(Pmx::Time::FromTimeT(0), 1).str(), "1970-01-01T00:00:00.000Z");
    Text rfc = "x";
    // A time of 0 counts as no time: the call returns 0 and empties the output, which held "x".
    EXPECT_EQ(T::FormatTimeToRFCDateStr(0, rfc), 0);
    EXPECT_TRUE(rfc.IsEmpty());
    EXPECT_EQ(T::FormatTimeToRFCDateStr(1706745540, rfc), 1);
    EXPECT_EQ(rfc.str(), "20240131T235900Z");
    Text prefix;
    // The stamp has to follow some other text. That text, underscore included, is returned as the
    // prefix, so a bare stamp answers 0.
    EXPECT_EQ(T::ContainsRFCDateTime("abc_20240131T235900Z", prefix), 1);
    EXPECT_EQ(prefix.str(), "abc_");
    EXPECT_EQ(T::ContainsRFCDateTime("20240131T235900Z", prefix), 0);
    EXPECT_EQ(T::WindowsTimeZoneToKALO("Tokyo Standard Time").str(), "Asia/Tokyo");
    // The lookup is case-sensitive, and a name it doesn't find comes back unchanged instead of
    // empty.
    EXPECT_EQ(T::WindowsTimeZoneToKALO("tokyo standard time").str(), "tokyo standard time");
    EXPECT_EQ(T::WindowsTimeZoneToKALO("GMT").str(), "UTC");
    // The ranges touch at 11:00 and don't intersect, so back-to-back meetings are no conflict.
    EXPECT_EQ(T::IsTimeRangeIntersect("2024-01-31T10:00:00Z", "2024-01-31T11:00:00Z", "2024-01-31T11:00:00Z",
                                      "2024-01-31T12:00:00Z"),
              0);
    EXPECT_EQ(T::IsTimeRangeDuplicated("2024-01-31T10:00:00Z", "2024-01-31T11:00:00Z", "2024-01-31T10:00:00Z",
                                       "2024-01-31T11:00:00Z"),
              1);
    // Exactly 86400 seconds is not over 24 hours; the limit itself is still allowed.
    EXPECT_EQ(T::IsOver24h(0, 86400), 0);
    // An empty range counts as a multiple of 24 hours.
    EXPECT_EQ(T::IsMultipleOf24h(5, 5), 1);
    EXPECT_EQ(T::IsMultipleOf24h(10, 5), 1);
    EXPECT_EQ(TimeZoneHelper::IsStartTimeOfDay(-1, "UTC"), 1);
}

// Today's window in the machine's zone; on the day daylight saving begins it is 23 hours long.
TEST(CalendarToday, WindowClampingAndOrder) {
    const char *oldTz = std::getenv("TZ");
    // The value is copied before setenv, which may invalidate the text that getenv returned.
    // Afterwards oldTz serves only to tell whether the variable was set at all.
    const std::string saved = oldTz ? oldTz : "";
    setenv("TZ", "Europe/Berlin", 1);
    // The C library takes over the changed TZ here; the same call is needed again once the old
    // value is back.
    tzset();
    {
        Pmx::TestClock clock;
        clock.SetNow(Pmx::Time::FromTimeT(1711886400)); // 2024-03-31T12:00:00Z
        Text start, end, zone;
        ASSERT_TRUE(KRCalendarUtilityHelper::GetTodayTimeAndTimeZone(start, end, zone));
        // Berlin is at UTC+1 at this midnight and at UTC+2 by the next one, so the day runs from
        // 23:00Z to 22:00Z. Adding 86400 seconds to the start would end it an hour late.
        EXPECT_EQ(start.str(), "2024-03-30T23:00:00Z");
        EXPECT_EQ(end.str(), "2024-03-31T22:00:00Z");
        EXPECT_EQ(zone.str(), "Europe/Berlin");

        // The event begins three hours before today's window and ends eleven hours after it, so
        // both ends have to be moved to the window's edges.
        GOOGCalendarEvent_s longEvent;
        longEvent._start_time = "2024-03-30T20:00:00Z";
        longEvent._start_timestamp = 1711828800;
        longEvent._end_time = "2024-04-01T09:00:00Z";
        longEvent._end_timestamp = 1711962000;
        KRCalendarUtilityHelper::ChangeEventBeginAndEndTimeToToday(longEvent);
        EXPECT_EQ(longEvent._start_time.str(), "2024-03-30T23:00:00Z");
        EXPECT_EQ(longEvent._end_time.str(), "2024-03-31T22:00:00Z");
        GOOGCalendarEvent_s untimed;
        // A start of 0 means there is no time to clamp, so the event isn't pulled into today
        // although 0 lies far before the window.
        untimed._start_timestamp = 0;
        KRCalendarUtilityHelper::ChangeEventBeginAndEndTimeToToday(untimed);
        EXPECT_EQ(untimed._start_timestamp, 0);
    }
    if (oldTz)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();

    // Two events share the timestamp 10. The sort has to be stable, so "first" stays ahead of
    // "second" as in the input, and the one at 20 moves to the end.
    std::vector<GOOGCalendarEvent_s> events(3);
    events[0]._start_timestamp = 20;
    events[0]._event_id = "late";
    events[1]._start_timestamp = 10;
    events[1]._event_id = "first";
    events[2]._start_timestamp = 10;
    events[2]._event_id = "second";
    KRCalendarUtilityHelper::SortCalendarEventsByTime(events);
    EXPECT_EQ(events[0]._event_id.str(), "first");
    EXPECT_EQ(events[1]._event_id.str(), "second");
    // Reading stops at the first character that isn't a digit, and a null pointer gives 0 instead
    // of a crash.
    EXPECT_EQ(KRCalendarUtilityHelper::CovertStringToInt("42ab"), 42);
    EXPECT_EQ(KRCalendarUtilityHelper::CovertStringToInt(nullptr), 0);
}

TEST(CalendarRecords, DefaultsAndSmallHelpers) {
    const GOOGCalendarEvent_s event;
    // -1 marks a time that was never set, which keeps it apart from 0, the epoch. The guest
    // permissions below start as granted.
    EXPECT_EQ(event._start_timestamp, -1);
    EXPECT_EQ(event._end_timestamp, -1);
    EXPECT_EQ(event._guests_can_invite_others, 1);
    EXPECT_EQ(event._guests_can_see_other_guests, 1);
    EXPECT_EQ(event._is_busy, 1);
    EXPECT_EQ(event._aux_int_5, -1);
    EXPECT_EQ(event._aux_int_8, 9);
    const TX_webservice::OutlookCalendarEvent_s outlook;
    EXPECT_EQ(outlook.attendeesVisible, 1);
    EXPECT_EQ(TX_webservice::GCCalendarBatchListEventsResponse_s().statusCode, -1);

    TX_webservice::GoogleCalendarEvent_s google;
    // Google's API spells this type outOfOffice, so the upper-case form shows that case is
    // ignored.
    EXPECT_TRUE(TX_webservice::SetGoogleEventTypeFromString(google, "OUTOFOFFICE"));
    EXPECT_EQ(google.eventType, 2);
    EXPECT_FALSE(TX_webservice::SetGoogleEventTypeFromString(google, "birthday"));
    // An unknown type resets the field to 0, so the 2 from the previous call doesn't stay behind.
    EXPECT_EQ(google.eventType, 0);
    EXPECT_EQ(GetHeaderValueNoCase({{"Content-Type", "text/plain"}}, "content-type").str(), "text/plain");
    EXPECT_TRUE(GetHeaderValueNoCase({{"Content-Type", "text/plain"}}, "accept").IsEmpty());
    // A name the answer carries twice (in two spellings) gives the first; the names around it do not interfere.
    EXPECT_EQ(GetHeaderValueNoCase({{"Accept", "x"}, {"content-type", "a"}, {"Content-Type", "b"}, {"Date", "y"}},
                                   "CONTENT-TYPE")
                  .str(),
              "a");
    CalendarUserSettings_ settings;
    // The value is a set of bits, 7 = 4 + 2 + 1, and each field receives its bit's own value and
    // not a plain 1.
    settings.SetDefaultGuestPermissions(7);
    EXPECT_EQ(settings.guestPermission1, 2);
    EXPECT_EQ(settings.guestPermission2, 4);
    EXPECT_EQ(settings.guestPermission3, 1);

    // JSON member readers: a member of another kind, a missing one or a non-object leaves the output.
    Json::Value member;
    member["name"] = "room";
    member["count"] = 3;
    member["negative"] = -3;
    member["flag"] = true;
    Text text = "keep";
    EXPECT_FALSE(CKMCalenderUtility::ParseOptionalStringChild(member, "count", text));
    // JsonCpp raises an error when a string value is indexed by name, so the reader has to check
    // for an object first.
    EXPECT_FALSE(CKMCalenderUtility::ParseOptionalStringChild(Json::Value("room"), "name", text));
    EXPECT_EQ(text.str(), "keep");
    EXPECT_TRUE(CKMCalenderUtility::ParseOptionalStringChild(member, "name", text));
    EXPECT_EQ(text.str(), "room");
    uint32_t count = 7;
    // A negative number is refused instead of wrapping round to a huge unsigned one.
    EXPECT_FALSE(CKMCalenderUtility::ParseOptionalUIntChild(member, "negative", count));
    EXPECT_FALSE(CKMCalenderUtility::ParseOptionalUIntChild(member, "missing", count));
    EXPECT_EQ(count, 7u);
    EXPECT_TRUE(CKMCalenderUtility::ParseOptionalUIntChild(member, "count", count));
    EXPECT_EQ(count, 3u);
    // 5 is neither 0 nor 1, so an untouched output can't pass for a value that was read. The
    // number 3 isn't taken as true either.
    int flag = 5;
    EXPECT_FALSE(CKMCalenderUtility::ParseOptionalBoolChild(member, "count", flag));
    EXPECT_EQ(flag, 5);
    EXPECT_TRUE(CKMCalenderUtility::ParseOptionalBoolChild(member, "flag", flag));
    EXPECT_EQ(flag, 1);

    // A copy is independent of its source.
    GOOGCalendarEvent_s source;
    source._attendees.resize(1);
    source._extended_properties["k"] = "v";
    GOOGCalendarEvent_s copy = source;
    copy._attendees.clear();
    copy._extended_properties["k"] = "w";
    // Shared storage would show here as an empty attendee list and as "w" under the key.
    EXPECT_EQ(source._attendees.size(), 1u);
    EXPECT_EQ(source._extended_properties["k"].str(), "v");
}

} // namespace calendar_core_test
