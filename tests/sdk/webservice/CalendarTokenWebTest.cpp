// Room calendars through the web, calendar access tokens and the events service against the fake
// web: each call ends at its key with the code of each failure, no token reaches the log, and the
// meeting number is found in an event's description as the rules say.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <json/json.h>

#include "Common/KRCCommonService.h"
#include "ModuleFaces.h"
#include "WebCallTable.h"
#include "WebService/KRCWebServiceKeys.h"
#include "WebService/KRCWebServiceReceiver.h"

using namespace KRC;
using namespace webtest;
using R = KRCWebServiceReceiver;
using Text = Pmx::CStringT<char>;

namespace {

std::string EventSummary(const KRCCalendarEvent &e) {
    return e.eventID.str() + ":" + e.meetingName.str() + ":" + e.meetingNumber.str() + ":" + e.itemType.str() + ":" +
           e.recurringEventID.str();
}

struct CalendarWeb : testing::Test {
    void SetUp() override {
        ASSERT_TRUE(env.ok()) << env.error();
        rec.On(
            KEY_RoDoruCalendarListEventsFinished,
            R::CalendarEventsDone([this](unsigned c, const Text &, const Text &room, std::vector<KRCCalendarEvent> &l) {
                std::string s = room.str() + "|";
                for (const auto &e : l)
                    s += EventSummary(e) + ";";
                rec.Add(KEY_RoDoruCalendarListEventsFinished, c, s);
            }));
        rec.On(KEY_RoDoruCalendarBatchListEventsFinished,
               R::CalendarBatchDone([this](unsigned c, const Text &, std::vector<KRCRoomCalendarEvents> &rooms) {
                   std::string s;
                   for (const auto &r : rooms)
                       s += r.text1.str() + "|" + r.text2.str() + "|" + std::to_string(r.events.size()) + ";";
                   rec.Add(KEY_RoDoruCalendarBatchListEventsFinished, c, s);
               }));
        rec.On(KEY_RoDoruCalendarCreateEventFinished,
               R::CalendarCreateDone(
                   [this](const Text &id, unsigned c, const Text &, const Text &room, KRCCalendarEvent &e) {
                       rec.Add(KEY_RoDoruCalendarCreateEventFinished, c,
                               (id.empty() ? "no id|" : "id|") + room.str() + "|" + EventSummary(e));
                   }));
        rec.On(KEY_RoDoruCalendarDeleteEventFinished,
               R::CalendarDeleteDone(
                   [this](const Text &id, unsigned c, const Text &, const Text &room, const Text &second) {
                       rec.Add(KEY_RoDoruCalendarDeleteEventFinished, c,
                               (id.empty() ? "no id|" : "id|") + room.str() + "|" + second.str());
                   }));
        rec.On(KEY_OnRequestEWSAccessTokenDone, R::EWSTokenDone([this](unsigned c, const Text &token, int lifetime) {
                   rec.Add(KEY_OnRequestEWSAccessTokenDone, c,
                           (env.web().IsIssued(token.str()) ? "token|" : "no token|") + std::to_string(lifetime));
               }));
        rec.On(KEY_OnRequestGraphCalendarAccessTokenDone,
               R::GraphTokenDone([this](unsigned c, const kalo_calendarapp::GraphAccessToken_s &t) {
                   rec.Add(KEY_OnRequestGraphCalendarAccessTokenDone, c,
                           (env.web().IsIssued(t.accessToken.str()) ? "token|" : "no token|") +
                               std::to_string(t.expiresIn) + "|" + t.domain.str() + "|" + t.calendarId.str());
               }));
        rec.On(KEY_OnGetKaloEventLobbyURL,
               R::EventLobbyDone([this](unsigned c, const Text &url, const Text &ev, const Text &m, const Text &name) {
                   rec.Add(KEY_OnGetKaloEventLobbyURL, c,
                           url.str() + "|" + ev.str() + "|" + m.str() + "|" + name.str());
               }));
    }

    WebEnv env;
    PostRecorder rec{env.router()};
    Text requestId;
};

} // namespace

TEST_F(CalendarWeb, CalendarTokenAndLobbyCallsEndAtTheirKeys) {
    namespace p = fakeweb::path;
    const std::vector<WebCall> calls = {
        {"room events", p::kCalendarEvents, KEY_RoDoruCalendarListEventsFinished, false,
         [](WebEnv &e) {
             return e.facade()->KaloCalendarListEvents("room-1", "2026-12-18T00:00:00+01:00",
                                                       "2026-12-19T00:00:00+01:00", "Europe/Paris");
         },
         "room-1|room-1-ev-1:Planning:123456789:Single:;room-1-ev-2:::Occurrence:;", "room-1|"},
        {"batch", p::kCalendarBatchEvents, KEY_RoDoruCalendarBatchListEventsFinished, false,
         [](WebEnv &e) {
             return e.facade()->KaloCalendarBatchListEvents({"room-1", "room-2"}, "2026-12-18T00:00:00+01:00",
                                                            "2026-12-19T00:00:00+01:00", "Europe/Paris");
         },
         "room-1|2026-12-18T00:00:00+01:00|2026-12-19T00:00:00+01:00|Europe/Paris|2;"
         "room-2|2026-12-18T00:00:00+01:00|2026-12-19T00:00:00+01:00|Europe/Paris|2;",
         ""},
        {"create", p::kCalendarCreate, KEY_RoDoruCalendarCreateEventFinished, false,
         [this](WebEnv &e) {
             return e.facade()->KaloCalendarCreateEvent("room-1", "2026-12-18T09:00:00Z", "2026-12-18T10:00:00Z", "UTC",
                                                        "Review", "https://localhost/w/987654321012", "HQ",
                                                        {"a@localhost", "b@localhost"}, {}, requestId);
         },
         "id|room-1|created-1:Review:987654321012::a@localhost,b@localhost", "id|room-1|:::Single:"},
        {"delete", p::kCalendarDelete, KEY_RoDoruCalendarDeleteEventFinished, false,
         [this](WebEnv &e) { return e.facade()->KaloCalendarDeleteEvent("room-1", "ev-5", requestId); },
         "id|room-1|deleted-ev-5", "id|room-1|"},
        {"Exchange token", p::kEwsToken, KEY_OnRequestEWSAccessTokenDone, false,
         [](WebEnv &e) { return e.facade()->RequestEWSAccessToken(); }, "token|3600", "no token|0"},
        {"Graph token", p::kGraphToken, KEY_OnRequestGraphCalendarAccessTokenDone, false,
         [](WebEnv &e) { return e.facade()->RequestGraphCalendarAccessToken(); }, "token|50000|graph.localhost|cal-1",
         "no token|0||"},
        {"lobby", p::kEventLobby, KEY_OnGetKaloEventLobbyURL, false,
         [](WebEnv &e) { return e.facade()->RequestKaloEventLobbyURL("ev-3"); },
         "https://localhost/lobby/ev-3|ev-3|m-ev-3|Event ev-3", "|||"},
    };
    logging::ScopedLogCapture log;
    RunWebCallTable(env, rec, calls);
    // A token reply without its token is no success.
    env.web().SetSwitch(p::kEwsToken, {fakeweb::Switch::MissingSubMessage});
    const size_t from = rec.posts.size();
    ASSERT_TRUE(env.facade()->RequestEWSAccessToken());
    const auto posted = rec.WaitFor(KEY_OnRequestEWSAccessTokenDone, from);
    ASSERT_TRUE(posted);
    EXPECT_EQ(posted->code, 5002u);
    EXPECT_FALSE(env.LogShowsIssuedToken(log));
    // The "+01:00" of the times arrived intact.
    EXPECT_NE(env.web().RequestsTo(p::kCalendarEvents).front().query.find("%2B01%3A00"), std::string::npos);
}

TEST_F(CalendarWeb, EventsServiceRefusesEmptyInputsAndPostsNoInvalidation) {
    logging::ScopedLogCapture quiet;
    EXPECT_FALSE(env.facade()->InvalidateKaloEventXAuthToken(""));
    EXPECT_FALSE(env.facade()->RequestKaloEventLobbyURL(""));
    EXPECT_EQ(quiet.Count("InvalidateKaloEventXAuthToken"), 0u);
    EXPECT_EQ(quiet.Count("RequestKaloEventLobbyURL"), 0u);

    logging::ScopedLogCapture log;
    ASSERT_TRUE(env.facade()->InvalidateKaloEventXAuthToken("xauth-secret-4711"));
    ASSERT_TRUE(
        krctest::RunUntil([&] { return log.Contains("[KRCWebServiceReceiver::OnInvalidateXAuthToken] result = 0"); }));
    EXPECT_TRUE(log.Contains("[KRCWebService::InvalidateKaloEventXAuthToken] Emit request:"));
    const auto sent = env.web().RequestsTo(fakeweb::path::kXAuthInvalidate);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_NE(sent[0].body.find("token=xauth-secret-4711"), std::string::npos);
    for (const auto &line : log.Lines())
        EXPECT_EQ(line.text.find("xauth-secret"), std::string::npos) << line.text;
    EXPECT_TRUE(rec.posts.empty());
}

TEST(CalendarRecords, MeetingNumberIsTakenFromTheFirstLinkWithNineToTwelveDigits) {
    const std::pair<const char *, const char *> cases[] = {
        {"https://localhost/j/123456789?pwd=abc", "123456789"},
        {"https://localhost/w/1234567890123", ""},
        {"https://a/j/12345678 https://b/j/987654321", "987654321"},
        {"Join:\nhttps://localhost/j/123456789", "123456789"},
        {"https://a/j/abc/w/123456789", ""},
        {"https://a/j/123456789. more", "123456789"},
        {"https://a/j/", ""},
        {"https://a/j/123456789012", "123456789012"},
        {"localhost/j/123456789", ""},
        {"  https://a/w/123456789  ", "123456789"},
        {"", ""},
    };
    for (const auto &[text, number] : cases) {
        Text found = "x";
        EXPECT_TRUE(ParseMeetingNumberFromCalendar(text, found));
        EXPECT_EQ(found, number) << text;
    }

    // The series id goes to recurringEventID with an access role, else it decides the item type; the booking user
    // is who scheduled the event.
    TX_webservice::KaloCalendarEvent_s web;
    web.recurringEventId = "series-1";
    web.eventUserId = "user-7";
    KRCCalendarEvent occurrence;
    parseKaloCalendarEvent(web, occurrence);
    EXPECT_EQ(occurrence.itemType, "Occurrence");
    EXPECT_TRUE(occurrence.recurringEventID.empty());
    web.accessRole = "owner";
    KRCCalendarEvent owned;
    parseKaloCalendarEvent(web, owned);
    EXPECT_TRUE(owned.itemType.empty());
    EXPECT_EQ(owned.recurringEventID, "series-1");
    EXPECT_EQ(owned.scheduledBy, "user-7");
}

// Release notes, update check, messaging and service-account tokens: their keys, codes and texts;
// the contact search sends nothing and a search answer is posted converted.
TEST_F(CalendarWeb, AccountCallsEndAtTheirKeys) {
    namespace p = fakeweb::path;
    rec.On(KEY_OnGetReleaseNoteFinished,
           R::ReleaseNoteDone([this](unsigned c, const TX_webservice::kReleaseNoteResponse &a) {
               std::string s = a.releaseNotes ? std::to_string(a.releaseNotes->size()) : "none";
               if (a.releaseNotes && !a.releaseNotes->empty()) s += "|" + (*a.releaseNotes)[0].texts[3].str();
               s += "|" + std::to_string(a.certificatesToBypass.size()) + "|" + a.accountText.str();
               rec.Add(KEY_OnGetReleaseNoteFinished, c, s);
           }));
    rec.On(KEY_OnCheckUpdateFinished,
           R::CheckUpdateDone([this](int c, const TX_webservice::KaloPresenceCheckUpdateResponse_s &a) {
               rec.Add(KEY_OnCheckUpdateFinished, static_cast<unsigned>(c),
                       std::to_string(a.updateType) + "|" + a.version.str() + "|" + a.downloadUrl.str());
           }));
    rec.On(KEY_OnRefreshXmppTokenFinished, R::XmppTokenDone([this](const Text &, unsigned c, const Text &token) {
               rec.Add(KEY_OnRefreshXmppTokenFinished, c, env.web().IsIssued(token.str()) ? "token" : "no token");
           }));
    rec.On(KEY_OnRequestGoogleCalendarAccessTokenDone,
           R::GoogleTokenDone([this](const Text &id, unsigned c, const Text &token, int lifetime) {
               rec.Add(KEY_OnRequestGoogleCalendarAccessTokenDone, c,
                       std::string(id.empty() ? "no id|" : "id|") + (env.web().IsIssued(token.str()) ? "token|" : "") +
                           std::to_string(lifetime));
           }));
    TX_webservice::KaloPresenceCheckUpdateParams_s params;
    params.appVersion = "9.1";
    const std::vector<WebCall> calls = {
        {"release notes", p::kReleaseNotes, KEY_OnGetReleaseNoteFinished, true,
         [](WebEnv &e) { return e.common()->GetReleaseNote(); }, "1|https://localhost/notes/9.1|1|count 100", "none|0|",
         0xFFFFFFFFu},
        {"update check", p::kUpdateCheck, KEY_OnCheckUpdateFinished, false,
         [params](WebEnv &e) { return e.common()->CheckUpdate(params); }, "1|9.2|https://localhost/download/9.2",
         "0||"},
        {"messaging token", p::kXmppToken, KEY_OnRefreshXmppTokenFinished, false,
         [](WebEnv &e) { return e.facade()->RefreshXmppToken("chat"); }, "token", "no token"},
        {"service-account token", p::kGoogleToken, KEY_OnRequestGoogleCalendarAccessTokenDone, false,
         [](WebEnv &e) {
             return e.facade()->RequestGoogleCalendarAccessToken(Pmx::CSensitiveStringT<char>("sa-key-secret"), "cal");
         },
         "id|token|3599", "id|0"},
    };
    logging::ScopedLogCapture log;
    RunWebCallTable(env, rec, calls);
    EXPECT_FALSE(env.LogShowsIssuedToken(log));
    for (const auto &line : log.Lines())
        EXPECT_EQ(line.text.find("sa-key-secret"), std::string::npos) << line.text;

    EXPECT_FALSE(env.facade()->RefreshXmppToken(""));
    const size_t requests = env.web().Requests().size();
    EXPECT_FALSE(env.facade()->SearchBuddy("ann", "x"));
    EXPECT_EQ(env.web().Requests().size(), requests);

    std::vector<std::string> found;
    rec.On(KEY_OnSearchBuddyOnWebDidFinished,
           R::SearchBuddyDone([&](const Text &, unsigned c, const std::vector<KRCKaloContact> &list) {
               found.push_back(std::to_string(c) + ":" + std::to_string(list.size()) +
                               (list.empty() ? "" : ":" + list[0].lastName.str() + ":" + list[0].email.str()));
           }));
    kalo_data::KaloContact_s contact;
    contact.lastName = "Lee";
    contact.email = "lee@localhost";
    contact.department = "not passed on";
    FacadeFaces own(env.common());
    TX_webservice::ITXWebServiceSink &sink = *own.api.result; // as the module reports
    sink.MSG_OnSearchUser("s-1", 0, {contact});
    sink.MSG_OnSearchUser("s-2", 7, {});
    EXPECT_EQ(found, (std::vector<std::string>{"0:1:Lee:lee@localhost", "7:0"}));

    // The sink's own release-note answer is not posted: the notes come with the release-note entity.
    const size_t posts = rec.posts.size();
    TX_webservice::ITXWebServiceSink::ReleaseNoteResponse_s notes;
    sink.SinkGetReleaseNote("r-1", 0, notes);
    EXPECT_EQ(rec.posts.size(), posts);
}

// Meetings scheduled and deleted through the module, and the calendar-list remote-control text.
TEST_F(CalendarWeb, MeetingsAreScheduledAndDeletedThroughTheModule) {
    namespace p = fakeweb::path;
    rec.On(KEY_OnScheduleMeetingFinished,
           R::ScheduleMeetingDone([this](const Text &, unsigned c, const Text &n, const Text &url, const Text &t) {
               rec.Add(KEY_OnScheduleMeetingFinished, c, n.str() + "|" + url.str() + "|" + t.str());
           }));
    rec.On(KEY_OnDeleteMeetingFinished, R::DeleteMeetingDone([this](const Text &, unsigned c, const Text &n) {
               rec.Add(KEY_OnDeleteMeetingFinished, c, n.str());
           }));
    const std::vector<WebCall> calls = {
        {"schedule", p::kMeetingSchedule, KEY_OnScheduleMeetingFinished, false,
         [this](WebEnv &e) {
             return e.facade()->ScheduleMeeting("Board", "2026-12-18T09:00:00Z", "2026-12-18T09:01:30Z", "", "", 1, 0,
                                                requestId);
         },
         "123456789012|https://localhost/j/123456789012|Board", "||"},
        {"delete", p::kMeetingDelete, KEY_OnDeleteMeetingFinished, false,
         [this](WebEnv &e) { return e.facade()->DeleteMeeting("987654321", requestId); }, "987654321", ""},
    };
    RunWebCallTable(env, rec, calls);
    // 90 seconds are one minute; no host id is sent when there is none; an empty password is sent
    // with its flag off.
    Json::Value sent;
    Json::Reader().parse(env.web().RequestsTo(p::kMeetingSchedule).front().body, sent);
    EXPECT_EQ(sent["duration"].asInt(), 1);
    EXPECT_EQ(sent["startTime"].asInt64(), 1797584400);
    EXPECT_FALSE(sent.isMember("hostId"));
    EXPECT_FALSE(sent["hasPassword"].asBool());
    EXPECT_TRUE(sent["joinBeforeHost"].asBool());
    EXPECT_FALSE(sent["waitingRoom"].asBool());

    logging::ScopedLogCapture log;
    const size_t before = env.web().RequestsTo(p::kMeetingSchedule).size();
    ASSERT_TRUE(env.facade()->ScheduleMeeting("Secret title", "2026-12-18T09:00:00Z", "2026-12-18T10:00:00Z", "host-77",
                                              "pw-4711", 0, 1, requestId));
    ASSERT_TRUE(krctest::RunUntil([&] { return env.web().RequestsTo(p::kMeetingSchedule).size() > before; }));
    Json::Reader().parse(env.web().RequestsTo(p::kMeetingSchedule).back().body, sent);
    EXPECT_EQ(sent["hostId"].asString(), "host-77");
    EXPECT_TRUE(sent["hasPassword"].asBool());
    EXPECT_EQ(sent["duration"].asInt(), 60);
    EXPECT_TRUE(log.Contains("password= length:7, canJBH=false, enableWaitingRoom=true"));
    for (const auto &line : log.Lines())
        for (const char *secret : {"pw-4711", "Secret title", "host-77"})
            EXPECT_EQ(line.text.find(secret), std::string::npos) << line.text;

    // Refused before anything is sent.
    Text kept = "kept";
    EXPECT_FALSE(env.facade()->ScheduleMeeting("", "2026-12-18T09:00:00Z", "2026-12-18T10:00:00Z", "", "", 0, 0, kept));
    EXPECT_FALSE(env.facade()->ScheduleMeeting("T", "tomorrow", "2026-12-18T10:00:00Z", "", "", 0, 0, kept));
    EXPECT_FALSE(env.facade()->DeleteMeeting("", kept));
    EXPECT_EQ(kept, "kept");

    // A meeting number that is not wholly a number goes out as 0, not as its leading digits.
    const size_t deletes = env.web().RequestsTo(p::kMeetingDelete).size();
    ASSERT_TRUE(env.facade()->DeleteMeeting("987x", requestId));
    ASSERT_TRUE(krctest::RunUntil([&] { return env.web().RequestsTo(p::kMeetingDelete).size() > deletes; }));
    EXPECT_EQ(env.web().RequestsTo(p::kMeetingDelete).back().body, "meetingNumber=0");

    const std::string text = env.facade()->GenerateRemoteControlRequestForListCalendar("room-1").str();
    Json::Value request;
    ASSERT_TRUE(Json::Reader().parse(text, request)) << text;
    EXPECT_EQ(request["target"].asString(), "room-1");
    EXPECT_EQ(request["kind"].asInt(), 6);
    EXPECT_EQ(request["flags"].size(), 3u);
    EXPECT_TRUE(env.facade()->GenerateRemoteControlRequestForListCalendar("").empty());
}
