// The room's calendar from end to end: the common service configures its room calendar for the
// maker's calendar from the room settings; a listing goes through the maker-calendar helper, the
// maker calendar accessor and the web-service module, over HTTPS with the test CA, to the fake
// web's room agendas, and comes back posted on "calendarRouter". The room's zone is the process
// zone (TZ) and "today" is the test clock's day: the listings run on the days around the changes
// of summer time in Berlin and in New York.

#include <gtest/gtest.h>

#include <pmx/Logging.h>
#include <pmx/TestClock.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "Calendar/Core/KRCCalendar.h"
#include "Common/KRCCommonService.h"
#include "FakeRoomAgenda.h"
#include "FakeWeb.h"
#include "Util/KRCCalendarKeys.h"
#include "Util/KRCNotification.h"
#include "Util/KRCNotificationCenter.h"
#include "WebService/KRNewDeviceInfoRequest_s.h"
#include "WebTestEnv.h"
#include "webservice/HttpCall.h"

namespace room_agenda_e2e_test {

using KRC::KRCCalendarEvent;
using Text = Pmx::CStringT<char>;
using EventList = std::vector<KRCCalendarEvent>;

// The process zone for the scope of the object.
class ScopedZone {
public:
    explicit ScopedZone(const char *zone) {
        if (const char *old = std::getenv("TZ")) m_old = old, m_had = true;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ScopedZone() {
        if (m_had) setenv("TZ", m_old.c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }
    ScopedZone(const ScopedZone &) = delete;
    ScopedZone &operator=(const ScopedZone &) = delete;

private:
    std::string m_old;
    bool m_had = false;
};

struct ListPost {
    std::string requestId;
    unsigned result = 0;
    EventList events;
};

// One event as the room got it: "id | start | end | series | meeting number | all day".
std::string Line(const KRCCalendarEvent &e) {
    return e.eventID.str() + " | " + e.startTime.str() + " | " + e.endTime.str() + " | " + e.recurringEventID.str() +
           " | " + e.meetingNumber.str() + " | " + std::to_string(e.isAllDayEvent);
}

std::vector<std::string> Lines(const EventList &events) {
    std::vector<std::string> out;
    for (const KRCCalendarEvent &e : events) out.push_back(Line(e));
    return out;
}

// A query value of a logged request, percent-decoded.
std::string QueryValue(const std::string &query, const std::string &key) {
    const std::string prefix = key + "=";
    size_t at = query.rfind(prefix, 0) == 0 ? 0 : query.find("&" + prefix);
    if (at == std::string::npos) return "<absent>";
    at += query[at] == '&' ? prefix.size() + 1 : prefix.size();
    const std::string raw = query.substr(at, query.find('&', at) - at);
    std::string out;
    for (size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] == '%' && i + 2 < raw.size()) {
            out += static_cast<char>(std::stoi(raw.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += raw[i] == '+' ? ' ' : raw[i];
        }
    }
    return out;
}

time_t Utc(int year, int month, int day, int hour, int minute) {
    struct tm t {};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    return timegm(&t);
}

class RoomAgendaEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        if (!env.ok()) GTEST_SKIP() << env.error();
        // The room's access token arrives with its new-device report, as after the room's sign-in.
        if (WithAccessToken()) {
            TX_webservice::KRNewDeviceInfoRequest_s report;
            report.present = 1;
            report.opType = TX_webservice::KRNewDeviceInfoOpType_Update;
            report.info.device_id = Text("ctl-e2e");
            ASSERT_TRUE(env.facade()->UpdateNewDeviceInfo(report));
            ASSERT_TRUE(krctest::RunUntil([&] { return !env.api()->GetNwsAccessToken().empty(); }))
                << "no access token from the new-device report within 8 s";
        }
        m_center = KRC::KRCNotificationCenterManager::SharedInstance()->GetNotificationCenter("calendarRouter");
        m_center->AddObserver(KRC::KEY_Sink_ListCalendarEvents, this,
                              std::function<void(const Text &, unsigned int, const EventList &)>(
                                  [this](const Text &id, unsigned int r, const EventList &e) {
                                      m_lists.push_back({id.str(), r, e});
                                  }));
        m_center->AddObserver(KRC::KEY_Sink_ConfigCalendarInfo, this,
                              std::function<void(int)>([this](int) { ++m_configs; }));
        calendar = static_cast<KRC::KRCCalendar *>(env.common()->GetCalendar());
        ASSERT_NE(calendar, nullptr);
    }
    virtual bool WithAccessToken() const { return true; }
    void TearDown() override {
        if (m_center) m_center->RemoveObserver(this);
        m_clock.reset();
    }

    // The room settings turn the calendar integration on with the maker's calendar of this room.
    void Configure(const char *roomCalendar) {
        KRC::KRCRoomSettings settings;
        settings.profileFlag4_4 = 1;
        settings.calendarInfo.type = 7;
        settings.calendarInfo.kaloResourceEmail = roomCalendar;
        env.common()->GetLoginInfo().roomSettings = settings;
        KRC::KRCNotification configure("nnConfigCalendar");
        KRC::KRCNotificationCenterManager::SharedInstance()
            ->GetNotificationCenter(KRC::kDefaultRoomCenterName)
            ->PostNotification(&configure);
    }
    // "Today" is the day of this instant. The clock comes after the environment: the heartbeat
    // that pumps the module keeps its real timer.
    void SetToday(time_t instant) {
        if (!m_clock) m_clock = std::make_unique<Pmx::TestClock>();
        m_clock->SetNow(Pmx::Time::FromTimeT(instant));
    }
    // Lists today's events and waits for the post on "calendarRouter"; null when none came.
    const ListPost *List() {
        const size_t before = m_lists.size();
        if (!calendar->ListCalendarEvents()) {
            ADD_FAILURE() << "the listing was not sent";
            return nullptr;
        }
        if (!krctest::RunUntil([&] { return m_lists.size() > before; })) {
            ADD_FAILURE() << "no Sink_ListCalendarEvents on calendarRouter within 8 s";
            return nullptr;
        }
        EXPECT_EQ(m_lists.size(), before + 1) << "one listing, one post";
        return &m_lists.back();
    }
    // The maker-calendar helper's cache of the Berlin Monday, filled by a listing of a helper of its own for the
    // room's calendar through the same module: the meeting links found, with their passcode, and the event across
    // midnight held from the room's local midnight on.
    void CheckHelperCacheOfMonday(const char *roomCalendar) {
        struct Listed final : IKRKaloCalendarHelperSink {
            void SinkListCalendarEvents(uint32_t r, const std::vector<GOOGCalendarEvent_s> &, const Text &) override {
                results.push_back(r);
            }
            void SinkCreateCalendarEvent(uint32_t, const GOOGCalendarEvent_s &, const Text &) override {}
            void SinkDeleteCalendarEvent(uint32_t, const GOOGCalendarEvent_s &, const Text &) override {}
            void SinkPatchCalendarEvent(uint32_t, const GOOGCalendarEvent_s &, const Text &) override {}
            void SinkBatchPatchCalendarEvents(uint32_t, const Text &) override {}
            void SinkGetCalendarConfig(uint32_t) override {}
            std::vector<uint32_t> results;
        } listed;
        KRKaloCalendarHelper helper;
        KMCalendarInfo info;
        info.type = 7;
        info.resourceEmail = roomCalendar;
        helper.Init(env.common()->GetTXWebService(), info, &listed);
        Text id;
        ASSERT_EQ(helper.ListCalendarEvents(id), 1);
        ASSERT_TRUE(krctest::RunUntil([&] { return !listed.results.empty(); })) << "no listing answer within 8 s";
        ASSERT_EQ(listed.results, std::vector<uint32_t>{0});
        std::vector<GOOGCalendarEvent_s> cached;
        ASSERT_TRUE(helper.GetCalendarEvents(cached));
        std::vector<std::string> lines;
        for (const GOOGCalendarEvent_s &e : cached)
            lines.push_back(e._event_id.str() + " | " + e._start_time.str() + " | " + std::to_string(e._meetNo) +
                            " | " + e._meeting_url.str() + " | " + e._password.str() + " | " +
                            std::to_string(e._url_has_password));
        EXPECT_EQ(lines, (std::vector<std::string>{
                             "holiday |  | 0 |  |  | 0",
                             "migration | 2026-03-29T22:00:00Z | 55512345678 | https://kalo.example/j/55512345678 |  | 0",
                             "board | 2026-03-30T09:00:00+02:00 | 81234567890 | "
                             "https://kalo.example/j/81234567890?pwd=Xy12 | Xy12 | 1",
                             "standup_20260330T063000Z | 2026-03-30T11:00:00+02:00 | 987654321 | "
                             "https://kalo.example/j/987654321 |  | 0",
                         }));
    }
    std::vector<fakeweb::LoggedRequest> ListingsOf(const char *roomCalendar) {
        return env.web().RequestsTo(std::string("/kcalendar/v1/calendars/") + roomCalendar + "/events");
    }

    webtest::WebEnv env;
    KRC::KRCCalendar *calendar = nullptr;
    std::vector<ListPost> m_lists;
    int m_configs = 0;

private:
    KRC::KRCNotificationCenter *m_center = nullptr;
    std::unique_ptr<Pmx::TestClock> m_clock;
};

// Each day's listing in the room's zone: the window asked for (local midnight to local midnight,
// 23 or 25 hours on the days of a change), the series' occurrence at the same wall-clock time but an
// hour earlier in UTC after the change, the moved occurrence, the event across midnight, the
// all-day event, the meeting numbers of the links, and the second page followed.
TEST_F(RoomAgendaEndToEnd, TodaysEventsInTheRoomsZoneAcrossTheChangeToSummerTime) {
    using V = std::vector<std::string>;
    struct Day {
        const char *zone;
        const char *roomCalendar;
        time_t now;
        const char *timeMin, *timeMax;
        size_t pages;
        V events;
        const char *series;
        time_t seriesStartUtc; // of the series' occurrence of the day
    };
    const Day days[] = {
        {"Europe/Berlin", fakeweb::agenda::kBerlinAgenda, Utc(2026, 3, 28, 10, 0), "2026-03-27T23:00:00Z",
         "2026-03-28T23:00:00Z", 1,
         V{"standup_20260328T073000Z | 2026-03-28T08:30:00+01:00 | 2026-03-28T08:45:00+01:00 | standup | 987654321 | 0"},
         "standup", Utc(2026, 3, 28, 7, 30)},
        {"Europe/Berlin", fakeweb::agenda::kBerlinAgenda, Utc(2026, 3, 29, 10, 0), "2026-03-28T23:00:00Z",
         "2026-03-29T22:00:00Z", 1,
         V{"standup_20260329T063000Z | 2026-03-29T08:30:00+02:00 | 2026-03-29T08:45:00+02:00 | standup | 987654321 | 0",
           "migration | 2026-03-29T22:00:00+02:00 | 2026-03-30T01:00:00+02:00 |  | 55512345678 | 0"},
         "standup", Utc(2026, 3, 29, 6, 30)},
        {"Europe/Berlin", fakeweb::agenda::kBerlinAgenda, Utc(2026, 3, 30, 10, 0), "2026-03-29T22:00:00Z",
         "2026-03-30T22:00:00Z", 2,
         V{"holiday |  |  |  |  | 1",
           "migration | 2026-03-29T22:00:00+02:00 | 2026-03-30T01:00:00+02:00 |  | 55512345678 | 0",
           "board | 2026-03-30T09:00:00+02:00 | 2026-03-30T10:00:00+02:00 |  | 81234567890 | 0",
           "standup_20260330T063000Z | 2026-03-30T11:00:00+02:00 | 2026-03-30T11:15:00+02:00 | standup | 987654321 | 0"},
         "standup", Utc(2026, 3, 30, 9, 0)},
        // Back to winter time: a day of 25 hours.
        {"Europe/Berlin", fakeweb::agenda::kBerlinAgenda, Utc(2026, 10, 25, 10, 0), "2026-10-24T22:00:00Z",
         "2026-10-25T23:00:00Z", 1,
         V{"standup_20261025T073000Z | 2026-10-25T08:30:00+01:00 | 2026-10-25T08:45:00+01:00 | standup | 987654321 | 0"},
         "standup", Utc(2026, 10, 25, 7, 30)},
        {"America/New_York", fakeweb::agenda::kNewYorkAgenda, Utc(2026, 3, 7, 15, 0), "2026-03-07T05:00:00Z",
         "2026-03-08T05:00:00Z", 1,
         V{"sync_20260307T140000Z | 2026-03-07T09:00:00-05:00 | 2026-03-07T09:30:00-05:00 | sync | 1234567890 | 0"},
         "sync", Utc(2026, 3, 7, 14, 0)},
        {"America/New_York", fakeweb::agenda::kNewYorkAgenda, Utc(2026, 3, 8, 15, 0), "2026-03-08T05:00:00Z",
         "2026-03-09T04:00:00Z", 1,
         V{"sync_20260308T130000Z | 2026-03-08T09:00:00-04:00 | 2026-03-08T09:30:00-04:00 | sync | 1234567890 | 0"},
         "sync", Utc(2026, 3, 8, 13, 0)},
    };
    const int oldLevel = logging::GetMinLogLevel();
    logging::SetMinLogLevel(1);
    logging::ScopedLogCapture log;
    for (const Day &d : days) {
        SCOPED_TRACE(std::string(d.zone) + " " + d.timeMin);
        ScopedZone zone(d.zone);
        SetToday(d.now);
        const int configs = m_configs;
        Configure(d.roomCalendar);
        EXPECT_EQ(m_configs, configs + 2); // the configuration, then the helper's readiness
        ASSERT_TRUE(calendar->HasSameCalendarInfo(env.common()->GetLoginInfo().roomSettings->calendarInfo));
        env.web().ClearRequests();

        const ListPost *post = List();
        ASSERT_NE(post, nullptr);
        EXPECT_EQ(post->result, 0u);
        EXPECT_EQ(post->requestId, "");
        EXPECT_EQ(Lines(post->events), d.events);

        // The series' occurrence of the day, at its instant in UTC.
        bool seen = false;
        for (const KRCCalendarEvent &e : post->events)
            if (e.recurringEventID == d.series) {
                EXPECT_EQ(e.GetStartClockTime().ToTimeT(), d.seriesStartUtc) << e.startTime.str();
                EXPECT_EQ(e.isRecurringEvent(), 1);
                seen = true;
            }
        EXPECT_TRUE(seen);

        // What went out: the room's day in UTC, the room's zone, the occurrences expanded; the
        // second page asked with the first page's token.
        const auto sent = ListingsOf(d.roomCalendar);
        ASSERT_EQ(sent.size(), d.pages);
        for (size_t i = 0; i < sent.size(); ++i) {
            EXPECT_EQ(QueryValue(sent[i].query, "timeMin"), d.timeMin);
            EXPECT_EQ(QueryValue(sent[i].query, "timeMax"), d.timeMax);
            EXPECT_EQ(QueryValue(sent[i].query, "timeZone"), d.zone);
            EXPECT_EQ(QueryValue(sent[i].query, "singleEvents"), "true");
            EXPECT_EQ(QueryValue(sent[i].query, "pageToken"), i == 0 ? "<absent>" : fakeweb::agenda::kAgendaPageToken);
        }
        if (d.pages == 2) CheckHelperCacheOfMonday(d.roomCalendar);
    }
    logging::SetMinLogLevel(oldLevel);
    // The room's key, its calendar's address, the meetings' titles, links and numbers stay out of
    // the log.
    EXPECT_TRUE(log.Contains("KRKaloCalendarHelper::HandleListCalendarEvents() result: 0")); // it was captured
    EXPECT_FALSE(env.LogShowsIssuedToken(log));
    for (const char *secret : {"agenda-berlin@", "agenda-newyork@", "facilities@", "Stand-up", "Board meeting",
                               "81234567890", "987654321", "kalo.example/j/", "Xy12"})
        EXPECT_FALSE(log.Contains(secret)) << secret;
}

// A refused, failed, unreadable or dropped listing ends as one post with its code and no events;
// the next listing of the room goes out again and succeeds.
TEST_F(RoomAgendaEndToEnd, AFailedListingIsPostedWithItsCodeAndNoEvents) {
    ScopedZone zone("Europe/Berlin");
    SetToday(Utc(2026, 3, 30, 10, 0));
    Configure(fakeweb::agenda::kBerlinAgenda);
    const std::string events = std::string("/kcalendar/v1/calendars/") + fakeweb::agenda::kBerlinAgenda + "/events";
    struct Case {
        const char *name;
        fakeweb::Switch sw;
        unsigned result;
    };
    const Case cases[] = {
        {"refused", {fakeweb::Switch::ResultCode, 401}, 5031u},
        {"forbidden", {fakeweb::Switch::ResultCode, 403}, 5031u},
        {"server error without a body", {fakeweb::Switch::HttpError, 500}, 500u},
        {"not JSON", {fakeweb::Switch::Malformed}, 5002u},
        {"dropped connection", {fakeweb::Switch::Drop}, 5003u},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        env.web().SetSwitch(events, c.sw);
        const ListPost *post = List();
        ASSERT_NE(post, nullptr);
        EXPECT_EQ(post->result, c.result);
        EXPECT_TRUE(post->events.empty());
        env.web().ClearSwitches();
        post = List();
        ASSERT_NE(post, nullptr);
        EXPECT_EQ(post->result, 0u);
        EXPECT_EQ(post->events.size(), 4u);
    }

    // A calendar whose second page fails: the listing ends with that page's code, and the first
    // page's events are not posted as if they were the whole day.
    Configure(fakeweb::calendar::kBroken);
    env.web().ClearRequests();
    const ListPost *post = List();
    ASSERT_NE(post, nullptr);
    EXPECT_EQ(post->result, 503u);
    EXPECT_TRUE(post->events.empty());
    EXPECT_EQ(ListingsOf(fakeweb::calendar::kBroken).size(), 2u);

    // A service whose certificate the room does not trust: the module's transport failure.
    Configure(fakeweb::agenda::kBerlinAgenda);
    kwebtest::TestPki stranger;
    ASSERT_TRUE(stranger.ok());
    env.api()->SetTrustedCAFile(stranger.caFile());
    env.web().ClearRequests();
    post = List();
    ASSERT_NE(post, nullptr);
    EXPECT_EQ(post->result, TX_webservice::kHttpReplyTransportFailure);
    EXPECT_TRUE(post->events.empty());
    EXPECT_TRUE(ListingsOf(fakeweb::agenda::kBerlinAgenda).empty()); // nothing was read by the fake
    env.api()->SetTrustedCAFile(env.pki().caFile());
}

// Signing out while a listing is on its way: the listing is cancelled and never posted. The room
// signs in again and lists another day, in two pages, so that its answer comes after the first
// listing's would have come; that day is the only post.
TEST_F(RoomAgendaEndToEnd, SigningOutCancelsTheListingOnItsWay) {
    ScopedZone zone("Europe/Berlin");
    SetToday(Utc(2026, 3, 28, 10, 0));
    Configure(fakeweb::agenda::kBerlinAgenda);
    const std::string events = std::string("/kcalendar/v1/calendars/") + fakeweb::agenda::kBerlinAgenda + "/events";
    env.web().SetSwitch(events, {fakeweb::Switch::Slow, 0, 300});
    const size_t posts = m_lists.size();
    ASSERT_TRUE(calendar->ListCalendarEvents());
    KRC::KRCValueNotification<int> signedOut("nnLogoutFinished");
    signedOut.SetValue(1);
    KRC::KRCNotificationCenterManager::SharedInstance()
        ->GetNotificationCenter(KRC::kDefaultRoomCenterName)
        ->PostNotification(&signedOut);
    EXPECT_FALSE(calendar->HasCalendar());
    EXPECT_EQ(calendar->ListCalendarEvents(), 0);

    // Signed in again (the sign-out set the vendor's web domain back), on the Monday after.
    env.api()->SetWebDomain(env.web().Domain());
    SetToday(Utc(2026, 3, 30, 10, 0));
    Configure(fakeweb::agenda::kBerlinAgenda);
    const ListPost *post = List();
    ASSERT_NE(post, nullptr);
    EXPECT_EQ(m_lists.size(), posts + 1);
    EXPECT_EQ(post->result, 0u);
    EXPECT_EQ(post->events.size(), 4u);
    // The day's two pages; the cancelled listing may or may not have reached the service.
    EXPECT_GE(ListingsOf(fakeweb::agenda::kBerlinAgenda).size(), 2u);
}

// A listing asked while the previous one is still on its way (a refresh): the pages of the two are
// not mixed, the earlier answer is stale, and the room gets the whole day once, without doubles.
TEST_F(RoomAgendaEndToEnd, AListingAskedAgainIsAnsweredOnceWithTheWholeDay) {
    ScopedZone zone("Europe/Berlin");
    SetToday(Utc(2026, 3, 30, 10, 0));
    Configure(fakeweb::agenda::kBerlinAgenda);
    const size_t posts = m_lists.size();
    ASSERT_TRUE(calendar->ListCalendarEvents());
    const ListPost *post = List();
    ASSERT_NE(post, nullptr);
    EXPECT_EQ(post->result, 0u);
    EXPECT_EQ(Lines(post->events).size(), 4u);
    std::vector<std::string> ids;
    for (const KRCCalendarEvent &e : post->events) ids.push_back(e.eventID.str());
    EXPECT_EQ(ids, (std::vector<std::string>{"holiday", "migration", "board", "standup_20260330T063000Z"}));
    // Marker: the fake answered all four pages before the post; nothing else was posted.
    EXPECT_EQ(ListingsOf(fakeweb::agenda::kBerlinAgenda).size(), 4u);
    EXPECT_EQ(m_lists.size(), posts + 1);
}

// Room settings without the room's calendar: the helper takes it from the account's calendar list
// (both pages; the first calendar that is not the primary one), says it is ready, and the room's
// listing then goes to that calendar.
TEST_F(RoomAgendaEndToEnd, WithoutItsCalendarTheRoomTakesItFromTheCalendarList) {
    ScopedZone zone("Europe/Berlin");
    SetToday(Utc(2026, 12, 21, 10, 0));
    const int configs = m_configs;
    Configure("");
    EXPECT_EQ(m_configs, configs + 1);
    ASSERT_TRUE(krctest::RunUntil([&] { return m_configs == configs + 2; }))
        << "no second Sink_ConfigCalendarInfo (the helper's readiness) within 8 s";
    EXPECT_EQ(env.web().RequestsTo("/kcalendar/v1/users/me/calendarList").size(), 2u);

    const ListPost *post = List();
    ASSERT_NE(post, nullptr);
    EXPECT_FALSE(ListingsOf(fakeweb::calendar::kRoom).empty()) << "the listing goes to the calendar taken";
    EXPECT_EQ(post->result, 0u);
    ASSERT_EQ(post->events.size(), 2u);
    EXPECT_EQ(post->events[0].eventID.str(), "e1");
    EXPECT_EQ(post->events[0].meetingNumber.str(), "81234567890");
    EXPECT_EQ(post->events[1].eventID.str(), "e2");
}

// Before the room has its access token the maker's calendar has no key: nothing is sent.
class RoomAgendaWithoutAccessToken : public RoomAgendaEndToEnd {
protected:
    bool WithAccessToken() const override { return false; }
};

TEST_F(RoomAgendaWithoutAccessToken, NothingIsSent) {
    Configure(fakeweb::agenda::kBerlinAgenda);
    EXPECT_EQ(calendar->ListCalendarEvents(), 0);
    EXPECT_TRUE(env.web().Requests().empty());
}

} // namespace room_agenda_e2e_test
