// The Graph request factory: what each composed request holds (method, URL on the base, headers,
// body), what it refuses, and the event bodies of a create and an update.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <json/json.h>

#include <pmx/Logging.h>

#include "Calendar/Core/Callbackable2.h"
#include "Calendar/Core/KMCalendarErrorCollector.h"
#include "Calendar/Providers/MicrosoftGraphAPIRequestFactory.h"
#include "FakeCalendarWebService.h"
#include "Calendar/Core/CKMCalenderUtility.h"

namespace graph_request_factory_test {

using namespace kalo_calendarapp;
using Base = kWebService_Biz::kCalendarAPIBaseRequestHandler;

constexpr const char *kBase = "https://graph.example.test/v1.0/";
const std::string kExpandNoAttachments = "$expand=singleValueExtendedProperties($filter=";

template <class H> std::unique_ptr<Base> Make(int32_t code, std::function<void(typename H::ParamType &)> fill) {
    auto h = std::make_unique<TX_webservice::Callbackable2<H>>();
    h->type = code;
    h->request.url = kBase;
    fill(h->params);
    return h;
}

Json::Value Parse(const std::string &text) {
    Json::Value v;
    Json::Reader().parse(text, v);
    return v;
}

class GraphRequestFactory : public ::testing::Test {
protected:
    void SetUp() override { CKMCalenderUtility::Init(&m_web); }
    void TearDown() override { CKMCalenderUtility::Init(nullptr); }
    calendar_fake::FakeCalendarWebService m_web;
    MicrosoftGraphAPIRequestFactory m_factory;
};

TEST_F(GraphRequestFactory, ComposedRequests) {
    struct Case {
        const char *what;
        std::function<std::unique_ptr<Base>()> make;
        int32_t method;
        std::string urlPrefix; // after the base
        const char *body;      // JSON the body equals (nullptr: not checked)
    } cases[] = {
        {"list events",
         [] {
             return Make<MicrosoftGraphListEventsRequestHanlder>(9003, [](auto &p) {
                 p.calendarId = "Primary";
                 p.timeMin = "2024-05-06T00:00:00Z";
                 p.timeMax = "2024-05-07T00:00:00Z";
                 p.filter.includeAttachments = 0;
             });
         },
         0,
         "me/calendar/"
         "calendarView?startDateTime=2024-05-06T00%3A00%3A00Z&endDateTime=2024-05-07T00%3A00%3A00Z&$top=1000&" +
             kExpandNoAttachments,
         nullptr},
        {"list events, next link on the base's origin",
         [] {
             return Make<MicrosoftGraphListEventsRequestHanlder>(9003, [](auto &p) {
                 p.timeMin = "a";
                 p.timeMax = "b";
                 p.pageToken = "https://GRAPH.example.test:443/v1.0/me/calendar/calendarView?$skiptoken=x";
             });
         },
         0, "https://GRAPH.example.test:443/v1.0/me/calendar/calendarView?$skiptoken=x", nullptr},
        {"get event of another calendar, with attachments",
         [] {
             return Make<MicrosoftGraphGetEventRequestHanlder>(9004, [](auto &p) {
                 p.calendarId = "cal/1";
                 p.eventId = "ev=1";
             });
         },
         0,
         "me/calendars/cal%2F1/events/"
         "ev%3D1?$select=*&$expand=attachments($select=id,name,contentType,lastModifiedDateTime),"
         "singleValueExtendedProperties($filter=",
         nullptr},
        {"list a mailbox's calendar",
         [] {
             return Make<MicrosoftGraphListEventsRequestHanlder>(9003, [](auto &p) {
                 p.userId = "room@example.test";
                 p.calendarId = "cal-1";
                 p.timeMin = "a";
                 p.timeMax = "b";
             });
         },
         0, "users/room%40example.test/calendars/cal-1/calendarView?startDateTime=a&endDateTime=b&", nullptr},
        {"list the default calendar of the mailbox the calendar id names",
         [] {
             return Make<MicrosoftGraphListEventsRequestHanlder>(9003, [](auto &p) {
                 p.userId = "ignored@example.test";
                 p.calendarId = "room@example.test";
                 p.calendarIdIsUser = 1;
                 p.timeMin = "a";
                 p.timeMax = "b";
             });
         },
         0, "users/room%40example.test/calendar/calendarView?", nullptr},
        {"cancel in a mailbox",
         [] {
             return Make<MicrosoftGraphCancelEventRequestHanlder>(9024, [](auto &p) {
                 p.userId = "room@example.test";
                 p.eventId = "ev-1";
             });
         },
         1, "users/room%40example.test/calendar/events/ev-1/cancel", nullptr},
        {"accept always answers for the signed-in user",
         [] {
             return Make<MicrosoftGraphAcceptInvitationRequestHanlder>(9021, [](auto &p) {
                 p.userId = "room@example.test";
                 p.eventId = "ev-1";
             });
         },
         1, "me/events/ev-1/accept", nullptr},
        {"delete event",
         [] { return Make<MicrosoftGraphDeleteEventRequestHanlder>(9006, [](auto &p) { p.eventId = "ev-1"; }); }, 3,
         "me/calendar/events/ev-1", nullptr},
        {"accept without comment",
         [] { return Make<MicrosoftGraphAcceptInvitationRequestHanlder>(9021, [](auto &p) { p.eventId = "ev-1"; }); },
         1, "me/events/ev-1/accept", "null"},
        {"accept with comment",
         [] {
             return Make<MicrosoftGraphAcceptInvitationRequestHanlder>(9021, [](auto &p) {
                 p.eventId = "ev-1";
                 p.calendarId = "primary";
                 p.comment = "ok";
             });
         },
         1, "me/calendar/events/ev-1/accept", R"({"comment":"ok"})"},
        {"decline with comment",
         [] {
             return Make<MicrosoftGraphDeclineInvitationRequestHanlder>(9022, [](auto &p) {
                 p.eventId = "ev-1";
                 p.comment = "away";
             });
         },
         1, "me/events/ev-1/decline", R"({"comment":"away","sendResponse":"true"})"},
        {"tentative with a proposal and no comment",
         [] {
             return Make<MicrosoftGraphTentativeAcceptInvitationRequestHanlder>(9023, [](auto &p) {
                 p.eventId = "ev-1";
                 p.proposedStart = "S";
                 p.proposedEnd = "E";
                 p.proposedTimeZone = "UTC";
             });
         },
         1, "me/events/ev-1/tentativelyAccept",
         R"({"proposedNewTime":{"start":{"dateTime":"S","timeZone":"UTC"},"end":{"dateTime":"E","timeZone":"UTC"}}})"},
        {"cancel",
         [] { return Make<MicrosoftGraphCancelEventRequestHanlder>(9024, [](auto &p) { p.eventId = "ev-1"; }); }, 1,
         "me/calendar/events/ev-1/cancel", R"({"comment":""})"},
        {"permission for the whole organization, unknown role",
         [] {
             return Make<MicrosoftGraphInsertCalendarACLRulesRequestHanlder>(9030, [](auto &p) {
                 p.calendarId = "cal 2";
                 p.scopeType = 3;
                 p.address = "ignored@example.test";
                 p.role = 7;
             });
         },
         1, "me/calendars/cal%202/calendarPermissions",
         R"({"emailAddress":{"name":"My organization","address":null},"role":"none"})"},
        {"attachment content of a calendar's event",
         [] {
             return Make<MicrosoftGraphDownloadCalendarEventAttachmentRequestHanlder>(9018, [](auto &p) {
                 p.userId = "room@example.test";
                 p.calendarId = "PRIMARY";
                 p.eventId = "ev-1";
                 p.attachmentId = "a/1";
             });
         },
         0, "users/room%40example.test/calendar/events/ev-1/attachments/a%2F1/$value", nullptr},
        {"list calendars", [] { return Make<MicrosoftGraphListCalendarsRequestHanlder>(9010, [](auto &) {}); }, 0,
         "me/calendars?$top=30", nullptr},
        {"get calendar",
         [] { return Make<MicrosoftGraphGetCalendarRequestHandler>(9013, [](auto &p) { p.calendarId = "c 1"; }); }, 0,
         "me/calendars/c%201", nullptr},
        {"delete calendar",
         [] { return Make<MicrosoftGraphDeleteCalendarRequestHandler>(9014, [](auto &p) { p.calendarId = "c1"; }); }, 3,
         "me/calendars/c1", nullptr},
        {"user profile", [] { return Make<MicrosoftGraphGetUserProfileRequestHandler>(9036, [](auto &) {}); }, 0, "me",
         nullptr},
        {"search asks for at most 20 hits",
         [] {
             return Make<MicrosoftGraphSearchEventRequestHanlder>(9032, [](auto &p) {
                 p.keyword = "Board";
                 p.calendarIdMap["primary"] = "50";
             });
         },
         1, "$batch",
         R"({"requests":[{"id":"1","method":"POST","url":"/search/query","headers":{"Content-Type":"application/json"},
             "body":{"requests":[{"from":0,"size":20,"entityTypes":["event"],"query":{"queryString":"Board"}}]}}]})"},
        {"batch list keeps what follows the root of a page link, skips a link without it and an entry without "
         "calendar",
         [] {
             return Make<MicrosoftGraphBatchListEventsRequestHanlder>(9026, [](auto &p) {
                 ListCalendarEventsQueryParam_ a, b, c, d;
                 a.calendarId = "a";
                 a.pageToken = "https://graph.example.test/v1.0/me/calendars/a/calendarView?$skiptoken=2";
                 b.calendarId = "b";
                 b.pageToken = "https://graph.example.test/beta/me/calendars/b/calendarView";
                 d.calendarId = "d";
                 d.pageToken = "https://other.example.net/v1.0/me/calendars/d/calendarView";
                 p.calendars = {{"a", a}, {"b", b}, {"c", c}, {"d", d}};
             });
         },
         1, "$batch",
         R"({"requests":[{"id":"a","method":"GET","url":"me/calendars/a/calendarView?$skiptoken=2"},
                         {"id":"d","method":"GET","url":"me/calendars/d/calendarView"}]})"},
    };
    for (const Case &c : cases) {
        std::unique_ptr<Base> h = c.make();
        ASSERT_EQ(m_factory.ComposeMicrosoftGraphAPIRequest(h.get()), 1) << c.what;
        EXPECT_EQ(h->request.method, c.method) << c.what;
        const std::string url = h->request.url.str();
        const std::string expected = c.urlPrefix.rfind("https://", 0) == 0 ? c.urlPrefix : kBase + c.urlPrefix;
        EXPECT_EQ(url.substr(0, expected.size()), expected) << c.what;
        if (c.body) EXPECT_EQ(Parse(h->request.body.str()), Parse(c.body)) << c.what << ": " << h->request.body;
    }
}

// The builders each request has: the primary calendar in any letter case, and the paths that never name
// a mailbox or a calendar.
TEST_F(GraphRequestFactory, BuildersAppendTheirPaths) {
    ResponseRSVPStatusQueryParam_ rsvp;
    rsvp.eventId = "ev 1";
    rsvp.userId = "someone@example.test";
    GetCalendarACLRulesQueryParam_ rule{"PRIMARY", "r/1"};
    DeleteCalendarACLRulesQueryParam_ ruleOfAnother{"cal-2", "r1"};
    ListCalendarACLRulesQueryParam_ rules;
    rules.calendarId = "Primary";
    GetCalendarEventAttachmentParam_ attachment{"someone@example.test", "cal-2", "ev1", "a1"};
    DeleteCalendarEventAttachmentParam_ removal;
    removal.calendarId = "Primary";
    removal.eventId = "ev1";
    removal.attachmentId = "a1";
    const struct {
        std::function<void(CalText &)> build;
        const char *url;
    } cases[] = {
        {[&](CalText &u) { m_factory.ComposeDeclineInvitationURL(rsvp, u); }, "me/events/ev%201/decline"},
        {[&](CalText &u) { m_factory.ComposeTentativeAcceptInvitationURL(rsvp, u); },
         "me/events/ev%201/tentativelyAccept"},
        {[&](CalText &u) { m_factory.ComposeListCalendarsURL(u); }, "me/calendars?$top=30"},
        {[&](CalText &u) { m_factory.ComposeInsertCalendarURL(InsertCalendarQueryParam_(), u); }, "me/calendars"},
        {[&](CalText &u) { m_factory.ComposeGetCalendarACLRulesRequestURL(rule, u); },
         "me/calendar/calendarPermissions/r%2F1"},
        {[&](CalText &u) { m_factory.ComposeDeleteCalendarACLRulesRequestURL(ruleOfAnother, u); },
         "me/calendars/cal-2/calendarPermissions/r1"},
        {[&](CalText &u) { m_factory.ComposeListCalendarACLRulesRequestURL(rules, u); },
         "me/calendar/calendarPermissions?$top=30"},
        {[&](CalText &u) { m_factory.ComposeGetCalendarEventAttachmentURL(attachment, u); },
         "me/events/ev1/attachments/a1/?$select=id,name,contentType,lastModifiedDateTime"},
        {[&](CalText &u) { m_factory.ComposeDeleteCalendarEventAttachmentURL(removal, u); },
         "me/calendar/events/ev1/attachments/a1"},
    };
    for (const auto &c : cases) {
        CalText url = kBase;
        c.build(url);
        EXPECT_EQ(url.str(), std::string(kBase) + c.url);
    }
}

TEST_F(GraphRequestFactory, TheFindFilterKeepsTheUidInsideItsLiteral) {
    auto h = Make<MicrosoftGraphFindEventRequestHanlder>(9035, [](auto &p) { p.eventUid = "a'b') or (id ne '"; });
    ASSERT_EQ(m_factory.ComposeMicrosoftGraphAPIRequest(h.get()), 1);
    const std::string url = h->request.url.str();
    const size_t at = url.find("&$filter=");
    ASSERT_NE(at, std::string::npos);
    const std::string encoded = url.substr(at + 9);
    EXPECT_EQ(encoded.find_first_of("' ()"), std::string::npos) << "the filter is encoded as a whole: " << encoded;
    CalText decoded;
    ASSERT_TRUE(m_web.URLDecode(encoded, decoded, 0));
    EXPECT_EQ(decoded.str(), "uid eq 'a''b'') or (id ne '''");
}

TEST_F(GraphRequestFactory, ABatchGetSendsTwentyReadsAndKeepsTwenty) {
    auto h = std::make_unique<TX_webservice::Callbackable2<MicrosoftGraphBatchGetEventsRequestHanlder>>();
    h->type = 9033;
    h->request.url = kBase;
    for (int i = 0; i < 25; ++i) {
        GetCalendarEventQueryParam_ read;
        read.calendarId = "primary";
        read.eventId = "ev-" + std::to_string(i);
        h->params.paramVec.push_back(read);
    }
    ASSERT_EQ(m_factory.ComposeMicrosoftGraphAPIRequest(h.get()), 1);
    const Json::Value body = Parse(h->request.body.str());
    ASSERT_EQ(body["requests"].size(), 20u);
    EXPECT_EQ(body["requests"][19]["id"].asString(), "ev-19");
    EXPECT_EQ(body["requests"][0]["url"].asString().rfind("me/calendar/events/ev-0?$select=*&$expand=attachments(", 0),
              0u);
    EXPECT_EQ(h->params.paramVec.size(), 20u) << "the completion sees the parts that were sent";
}

TEST_F(GraphRequestFactory, RefusedRequests) {
    struct Case {
        const char *what;
        std::function<std::unique_ptr<Base>()> make;
    } cases[] = {
        {"no composer for the code",
         [] { return Make<MicrosoftGraphDeleteEventRequestHanlder>(9005, [](auto &p) { p.eventId = "e"; }); }},
        {"list events without an end",
         [] { return Make<MicrosoftGraphListEventsRequestHanlder>(9003, [](auto &p) { p.timeMin = "a"; }); }},
        {"next link to another host",
         [] {
             return Make<MicrosoftGraphListEventsRequestHanlder>(9003, [](auto &p) {
                 p.timeMin = "a";
                 p.timeMax = "b";
                 p.pageToken = "https://collector.example.net/v1.0/me/calendar/calendarView";
             });
         }},
        {"next link on another port",
         [] {
             return Make<MicrosoftGraphListCalendarsRequestHanlder>(
                 9010, [](auto &p) { p.pageToken = "https://graph.example.test:8443/v1.0/me/calendars"; });
         }},
        {"next link over plain http",
         [] {
             return Make<MicrosoftGraphFindEventRequestHanlder>(9035, [](auto &p) {
                 p.eventUid = "u";
                 p.pageToken = "http://graph.example.test/v1.0/me/calendar/events";
             });
         }},
        {"next link with user info",
         [] {
             return Make<MicrosoftGraphListCalendarsRequestHanlder>(
                 9010, [](auto &p) { p.pageToken = "https://graph.example.test@evil.example.net/v1.0/me/calendars"; });
         }},
        {"get event without id", [] { return Make<MicrosoftGraphGetEventRequestHanlder>(9004, [](auto &) {}); }},
        {"answer without event",
         [] { return Make<MicrosoftGraphDeclineInvitationRequestHanlder>(9022, [](auto &) {}); }},
        {"find without UID", [] { return Make<MicrosoftGraphFindEventRequestHanlder>(9035, [](auto &) {}); }},
        {"search in no calendar",
         [] { return Make<MicrosoftGraphSearchEventRequestHanlder>(9032, [](auto &p) { p.keyword = "Board"; }); }},
        {"get calendar without id", [] { return Make<MicrosoftGraphGetCalendarRequestHandler>(9013, [](auto &) {}); }},
        {"insert without start",
         [] { return Make<MicrosoftGraphInsertEventRequestHanlder>(9008, [](auto &p) { p.end = "e"; }); }},
        {"patch without event id",
         [] {
             return Make<MicrosoftGraphPatchEventRequestHanlder>(9009, [](auto &p) { p.changes["summary"] = "x"; });
         }},
        {"patch with an all-day word that is neither true nor false",
         [] {
             return Make<MicrosoftGraphPatchEventRequestHanlder>(9009, [](auto &p) {
                 p.changes["eventId"] = "e";
                 p.changes["isAllDayEvent"] = "yes";
             });
         }},
    };
    logging::ScopedLogCapture log;
    for (const Case &c : cases) {
        std::unique_ptr<Base> h = c.make();
        EXPECT_EQ(m_factory.ComposeMicrosoftGraphAPIRequest(h.get()), 0) << c.what;
    }
    EXPECT_TRUE(log.Contains("ComposeMicrosoftGraphAPIRequestno exist composer with req type: 9005"));
    EXPECT_TRUE(log.Contains("ComposeMicrosoftGraphDeclineInvitationRequest wrong params"));
    EXPECT_TRUE(log.Contains("ComposeMicrosoftGraphSearchEventRequest keyword: Board, params.calendarIdMap.size(): 0"));
}

TEST_F(GraphRequestFactory, RefusedEventRequestsAreFiledUnderTheScriptCallId) {
    static const auto instances = [](const char *timeMin, const char *timeMax, const char *eventId,
                                     const char *timeZone) {
        return Make<MicrosoftGraphListEventInstancesRequestHanlder>(9020, [&](auto &p) {
            p.jsCallId = "js";
            p.timeMin = timeMin;
            p.timeMax = timeMax;
            p.eventId = eventId;
            p.timeZone = timeZone;
        });
    };
    struct Case {
        const char *what;
        std::function<std::unique_ptr<Base>()> make;
        uint32_t code;
        const char *message;
    } cases[] = {
        {"insert without start",
         [] {
             return Make<MicrosoftGraphInsertEventRequestHanlder>(9008, [](auto &p) {
                 p.jsCallId = "js";
                 p.end = "e";
             });
         },
         5001, "Start Time is Empty"},
        {"insert without end",
         [] {
             return Make<MicrosoftGraphInsertEventRequestHanlder>(9008, [](auto &p) {
                 p.jsCallId = "js";
                 p.start = "s";
             });
         },
         5001, "End Time is Empty"},
        {"patch without changes",
         [] { return Make<MicrosoftGraphPatchEventRequestHanlder>(9009, [](auto &p) { p.jsCallId = "js"; }); },
         4294967295u, ""},
        {"patch without event id",
         [] {
             return Make<MicrosoftGraphPatchEventRequestHanlder>(9009, [](auto &p) {
                 p.jsCallId = "js";
                 p.changes["summary"] = "x";
             });
         },
         5001, "Event ID is Empty"},
        {"patch with an all-day word that is neither true nor false",
         [] {
             return Make<MicrosoftGraphPatchEventRequestHanlder>(9009, [](auto &p) {
                 p.jsCallId = "js";
                 p.changes["eventId"] = "e";
                 p.changes["isAllDayEvent"] = "yes";
             });
         },
         4294967295u, ""},
        {"get without event id",
         [] { return Make<MicrosoftGraphGetEventRequestHanlder>(9004, [](auto &p) { p.jsCallId = "js"; }); }, 5001,
         "Event ID is Empty"},
        {"delete without event id",
         [] { return Make<MicrosoftGraphDeleteEventRequestHanlder>(9006, [](auto &p) { p.jsCallId = "js"; }); },
         4294967295u, ""},
        {"cancel without event id",
         [] {
             return Make<MicrosoftGraphCancelEventRequestHanlder>(9024, [](auto &p) {
                 p.jsCallId = "js";
                 p.comment = "c";
             });
         },
         4294967295u, ""},
        {"instances without start", [] { return instances("", "b", "e", "UTC"); }, 5001, "Start Time is Empty"},
        {"instances without end", [] { return instances("a", "", "e", "UTC"); }, 5001, "End Time is Empty"},
        {"instances without event id, the first of two missing", [] { return instances("a", "b", "", ""); }, 5001,
         "Event ID is Empty"},
        {"instances without time zone", [] { return instances("a", "b", "e", ""); }, 5001, "TimeZone is Empty"},
    };
    auto *errors = KMCalendarErrorCollector::GetInstance();
    for (const Case &c : cases) {
        errors->RemoveErrors("js", "");
        std::unique_ptr<Base> h = c.make();
        EXPECT_EQ(m_factory.ComposeMicrosoftGraphAPIRequest(h.get()), 0) << c.what;
        std::vector<KMCalendarAPIErrorInfo_s> filed;
        errors->GetCurError(filed, "js", "");
        EXPECT_EQ(filed.size(), 1u) << c.what;
        if (filed.size() != 1) continue;
        EXPECT_EQ(filed[0].errorCode, c.code) << c.what;
        EXPECT_EQ(filed[0].errorMsg.str(), c.message) << c.what;
    }
    KMCalendarErrorCollector::DeleteInstance();
}

TEST_F(GraphRequestFactory, HeadersAndBodyKinds) {
    // A body of the JSON kind names no content type of its own; every JSON body still leaves for the module with
    // "Content-Type: application/json", once.
    const std::string prefer = "outlook.body-content-type=\"html\",outlook.timezone=\"UTC\"";
    struct Case {
        const char *what;
        std::function<std::unique_ptr<Base>()> make;
        int32_t bodyType;
        std::map<std::string, std::string> headers;
        bool jsonSent;
    } cases[] = {
        {"create calendar",
         [] { return Make<MicrosoftGraphInsertCalendarRequestHandler>(9011, [](auto &p) { p.texts[0] = "Team"; }); },
         2,
         {},
         true},
        {"update calendar",
         [] {
             return Make<MicrosoftGraphPatchCalendarRequestHandler>(9012, [](auto &p) {
                 p.fieldMap = {{"calendarID", "c"}};
             });
         },
         2,
         {},
         true},
        {"add permission",
         [] { return Make<MicrosoftGraphInsertCalendarACLRulesRequestHanlder>(9030, [](auto &p) { p.role = 1; }); },
         2,
         {},
         true},
        {"update permission",
         [] { return Make<MicrosoftGraphPatchCalendarACLRulesRequestHanlder>(9029, [](auto &p) { p.ruleId = "r"; }); },
         2,
         {},
         true},
        {"create event",
         [] {
             return Make<MicrosoftGraphInsertEventRequestHanlder>(9008, [](auto &p) {
                 p.start = "a";
                 p.end = "b";
             });
         },
         2,
         {{"Prefer", "outlook.body-content-type=\"html\""}},
         true},
        {"cancel",
         [] { return Make<MicrosoftGraphCancelEventRequestHanlder>(9024, [](auto &p) { p.eventId = "e"; }); },
         4,
         {{"Content-Type", "application/json"}},
         true},
        {"free/busy",
         [] {
             return Make<MicrosoftGraphGetFreeBusyStatusRequestHanlder>(9016, [](auto &p) {
                 p.calendarIds = {"a@example.test"};
                 p.timeMin = "a";
                 p.timeMax = "b";
                 p.timeZone = "UTC";
             });
         },
         4,
         {{"Content-Type", "application/json"}, {"Prefer", "outlook.timezone=\"UTC\""}},
         true},
        {"instances",
         [] {
             return Make<MicrosoftGraphListEventInstancesRequestHanlder>(9020, [](auto &p) {
                 p.timeMin = "a";
                 p.timeMax = "b";
                 p.eventId = "e";
                 p.timeZone = "UTC";
             });
         },
         4,
         {{"Prefer", prefer}},
         false},
        {"get calendar",
         [] { return Make<MicrosoftGraphGetCalendarRequestHandler>(9013, [](auto &p) { p.calendarId = "c"; }); },
         4,
         {},
         false},
    };
    for (const Case &c : cases) {
        std::unique_ptr<Base> h = c.make();
        ASSERT_EQ(m_factory.ComposeMicrosoftGraphAPIRequest(h.get()), 1) << c.what;
        EXPECT_EQ(h->request.bodyType, c.bodyType) << c.what;
        std::map<std::string, std::string> headers;
        for (const auto &[name, value] : h->request.headers)
            headers.emplace(name.str(), value.str());
        EXPECT_EQ(headers, c.headers) << c.what;

        TX_webservice::HttpCall call;
        ASSERT_TRUE(h->DescribeHttpCall(call)) << c.what;
        const auto typed = std::count_if(call.headers.begin(), call.headers.end(),
                                         [](const auto &header) { return header.first == "Content-Type"; });
        const auto json = std::count(call.headers.begin(), call.headers.end(),
                                     std::pair<std::string, std::string>("Content-Type", "application/json"));
        EXPECT_EQ(typed, c.jsonSent ? 1 : 0) << c.what;
        EXPECT_EQ(json, c.jsonSent ? 1 : 0) << c.what;
    }

    // Without a body there is nothing to type; a content type the request names is the one sent.
    auto raw = Make<MicrosoftGraphGetCalendarRequestHandler>(9013, [](auto &) {});
    raw->request.bodyType = 2;
    TX_webservice::HttpCall call;
    ASSERT_TRUE(raw->DescribeHttpCall(call));
    EXPECT_TRUE(call.headers.empty());
    raw->request.body = "{}";
    raw->request.headers.emplace("content-type", "application/json; charset=utf-8");
    ASSERT_TRUE(raw->DescribeHttpCall(call));
    EXPECT_EQ(call.headers,
              (std::vector<std::pair<std::string, std::string>>{{"content-type", "application/json; charset=utf-8"}}));
}

TEST_F(GraphRequestFactory, CreateEventBody) {
    logging::ScopedLogCapture log;
    auto h = Make<MicrosoftGraphInsertEventRequestHanlder>(9008, [](auto &p) {
        p.start = "2024-05-06T09:30:00Z";
        p.end = "2024-05-06T10:30:00+02:00";
        p.timeZone = "Europe/Paris";
        p.summary = "Board";
        p.location = "Room A;;Room B";
        p.eventKind = 2;
        p.transparency = 1;
        p.visibility = 4;
        p.meetingNumber = "123";
        TX_webservice::Attendee_s guest, nobody, room;
        guest.email = "guest@example.test";
        room.email = "room@example.test";
        room.displayName = "Room A";
        room.resource = 1;
        p.attendees = {guest, nobody};
        p.rooms = {room};
    });
    ASSERT_EQ(m_factory.ComposeMicrosoftGraphAPIRequest(h.get()), 1);
    EXPECT_EQ(h->request.method, 1);
    EXPECT_EQ(h->request.bodyType, 2);
    EXPECT_EQ(h->request.url.str(), std::string(kBase) + "me/calendar/events?" +
                                        MicrosoftGraphAPIRequestFactory::ComposeEventExpandQuery(0).str());
    EXPECT_EQ(h->request.headers.at("Prefer").str(),
              "outlook.body-content-type=\"html\",outlook.timezone=\"Europe/Paris\"");
    const Json::Value body = Parse(h->request.body.str());
    EXPECT_EQ(body["start"]["dateTime"].asString(), "2024-05-06T09:30:00");
    EXPECT_EQ(body["end"]["dateTime"].asString(), "2024-05-06T10:30:00");
    EXPECT_EQ(body["showAs"].asString(), "oof");
    EXPECT_FALSE(body.isMember("sensitivity"));
    EXPECT_FALSE(body.isMember("body"));
    ASSERT_EQ(body["locations"].size(), 2u);
    EXPECT_EQ(body["locations"][1]["displayName"].asString(), "Room B");
    ASSERT_EQ(body["attendees"].size(), 2u) << "the attendee without address is left out";
    EXPECT_EQ(body["attendees"][0]["emailAddress"]["name"].asString(), "guest@example.test");
    EXPECT_EQ(body["attendees"][0]["type"].asString(), "required");
    EXPECT_EQ(body["attendees"][1]["type"].asString(), "resource");
    EXPECT_TRUE(log.Contains("[ConvertAttendee2JS] attendee email is empty!"));
    const Json::Value &props = body["singleValueExtendedProperties"];
    ASSERT_EQ(props.size(), 2u);
    EXPECT_EQ(props[0]["value"].asString(), "123");
    EXPECT_EQ(Parse(props[1]["value"].asString()), Parse(R"({"shared":{"kmMeetingNum":"123"}})"));
}

TEST_F(GraphRequestFactory, UpdateEventBody) {
    auto h = Make<MicrosoftGraphPatchEventRequestHanlder>(9009, [](auto &p) {
        p.changes = {{"eventId", "ev-1"},
                     {"isAllDayEvent", "TRUE"},
                     {"tmStart", "2024-05-06"},
                     {"tmEnd", "2024-05-07"},
                     {"timeZone", "UTC"},
                     {"recurrence", ""},
                     {"transparency", "busy"},
                     {"isOutOfOffice", "true"},
                     {"visibility", "Public"},
                     {"rooms", R"({"a":1})"},
                     {"attendees", "not json"},
                     {"summary", "New"},
                     {"extendedProperties", R"({"shared":{"EVENT-USER-ID":"u1","kmMeetingNum":7}})"}};
    });
    ASSERT_EQ(m_factory.ComposeMicrosoftGraphAPIRequest(h.get()), 1);
    EXPECT_EQ(h->request.method, 2);
    EXPECT_EQ(h->request.url.str().rfind(std::string(kBase) + "me/calendar/events/ev-1?", 0), 0u);
    const Json::Value body = Parse(h->request.body.str());
    EXPECT_TRUE(body["isAllDay"].asBool());
    EXPECT_EQ(body["end"]["dateTime"].asString(), "2024-05-07");
    EXPECT_TRUE(body.isMember("recurrence") && body["recurrence"].isNull()) << "an empty rule removes the recurrence";
    EXPECT_EQ(body["showAs"].asString(), "oof");
    EXPECT_EQ(body["sensitivity"].asString(), "Public");
    EXPECT_FALSE(body.isMember("attendees")) << "neither text gives attendees";
    EXPECT_EQ(body["subject"].asString(), "New");
    EXPECT_FALSE(body["isDraft"].asBool());
    const Json::Value &props = body["singleValueExtendedProperties"];
    ASSERT_EQ(props.size(), 2u) << "only string members of shared, then the whole text";
    EXPECT_EQ(props[0]["value"].asString(), "u1");
    EXPECT_EQ(props[1]["id"].asString(), "String {00020329-0000-0000-c000-000000000046} Name kmMeetingInfoEx");
}

TEST_F(GraphRequestFactory, UpdateEventAllDayKeyIsReadInItsOwnCaseAndItsWordInAnyCase) {
    struct Case {
        const char *key;
        const char *word;
        int allDay; // -1: no "isAllDay" member
        const char *endSent;
    } cases[] = {
        {"isAllDayEvent", "False", 0, "2024-05-07T10:00:00"},
        {"isAllDayEvent", "tRuE", 1, "2024-05-07T10:00:00+02:00"},
        // Another spelling of the key is not the all-day field: its word is not judged and the end is cut.
        {"IsAllDayEvent", "yes", -1, "2024-05-07T10:00:00"},
        {"ISALLDAYEVENT", "TRUE", -1, "2024-05-07T10:00:00"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.word);
        auto h = Make<MicrosoftGraphPatchEventRequestHanlder>(9009, [&](auto &p) {
            p.changes = {{"eventId", "ev-1"},
                         {c.key, c.word},
                         {"tmEnd", "2024-05-07T10:00:00+02:00"},
                         {"timeZone", "Europe/Paris"}};
        });
        ASSERT_EQ(m_factory.ComposeMicrosoftGraphAPIRequest(h.get()), 1);
        const Json::Value body = Parse(h->request.body.str());
        EXPECT_EQ(body.isMember("isAllDay"), c.allDay >= 0);
        if (c.allDay >= 0) EXPECT_EQ(body["isAllDay"].asBool(), c.allDay == 1);
        EXPECT_EQ(body["end"]["dateTime"].asString(), c.endSent);
    }
}

} // namespace graph_request_factory_test
