// The backend calendar requests: what the factory makes of each handler (method, path, query,
// body) with its refusals, and what the reply parser reads from the groups, members and watch
// replies.

#include <gtest/gtest.h>
#include <json/json.h>

#include <memory>

#include <pmx/Logging.h>

#include "Calendar/Providers/KaloNWSAPIRequestFactory.h"
#include "Calendar/Parsers/KaloNWSApiParser.h"
#include "FakeCalendarWebService.h"
#include "Calendar/Core/CKMCalenderUtility.h"

namespace backend_calendar_request_test {

using namespace kalo_calendarapp;
using Text = Pmx::CStringT<char>;

// The object that travels completes a handler; here it does nothing.
template <typename H> class Travelling final : public H {
public:
    // Clone takes a full copy of the handler as it stands, request and params included, and hands
    // it out as a raw pointer that whoever receives it has to delete.
    kWebService_Biz::kCalendarAPIBaseRequestHandler *Clone() const override { return new Travelling(*this); }
    void Invoke() override {}
};

// Taking the base class lets every handler type in the tests use it. A body that doesn't parse is
// reported with its text but doesn't stop the test, so the caller then reads members from whatever
// root holds at that point.
Json::Value BodyOf(const kWebService_Biz::kCalendarAPIBaseRequestHandler &h) {
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    const std::string &s = h.request.body.str();
    EXPECT_TRUE(reader->parse(s.data(), s.data() + s.size(), &root, nullptr)) << s;
    return root;
}

// GoogleTest builds a new fixture for each test, so a module or factory changed by one test
// doesn't reach the next.
class BackendCalendarRequests : public ::testing::Test {
protected:
    // The utility keeps the module in static state, so the fake has to be in place before a
    // handler is composed.
    void SetUp() override { CKMCalenderUtility::Init(&m_web); }
    // Clearing the pointer matters because m_web dies with the fixture while the static state
    // lives on.
    void TearDown() override { CKMCalenderUtility::Init(nullptr); }
    calendar_fake::FakeCalendarWebService m_web;
    KaloNWSAPIRequestFactory m_factory;
};

TEST_F(BackendCalendarRequests, EachRequestGetsItsMethodPathAndBody) {
    Travelling<KaloNWSStartWatchCalendarsRequestHanlder> watch;
    // The url a handler arrives with is the base that the path is joined to. The save request
    // further down has no base, so its result is the bare path.
    watch.request.url = "https://nws.example";
    watch.params.calendarType = 1;
    watch.params.calendarIds = {"c1", "c2"};
    ASSERT_EQ(m_factory.ComposeKaloNWSAPIRequest(&watch), 1);
    EXPECT_EQ(watch.request.method, 1);
    EXPECT_EQ(watch.request.url.str(), "https://nws.example/nws/calendar/2.0/watch/start");
    EXPECT_EQ(watch.request.bodyType, 2);
    // Reading index 1 shows that the ids form a JSON array in the order given: c1 at 0, c2 at 1.
    EXPECT_EQ(BodyOf(watch)["calendarIds"][1].asString(), "c2");

    Travelling<KaloNWSSaveCalendarProviderRequestHanlder> save;
    save.params.calendarInUseType = 3;
    save.params.source = "room";
    ASSERT_EQ(m_factory.ComposeKaloNWSAPIRequest(&save), 1);
    EXPECT_EQ(save.request.method, 4);
    EXPECT_EQ(save.request.url.str(), "/nws/calendar/1.0/user/calendar_type");
    EXPECT_EQ(BodyOf(save)["calendarInUseType"].asInt(), 3);

    Travelling<KaloNWSUpdateImportRequestHanlder> update;
    update.params.vendor = "v";
    update.params.extEmail = "x@corp.example";
    update.params.status = "done";
    ASSERT_EQ(m_factory.ComposeKaloNWSAPIRequest(&update), 1);
    EXPECT_EQ(update.request.method, 4);
    // The status travels inside the nested calInfo object, while importType sits beside it at the
    // top level. The test never sets importType, so its value doesn't come from the caller.
    EXPECT_EQ(BodyOf(update)["calInfo"]["status"].asString(), "done");
    EXPECT_EQ(BodyOf(update)["importType"].asString(), "calendar");

    Travelling<KaloNWSGetImportStatusRequestHanlder> status;
    ASSERT_EQ(m_factory.ComposeKaloNWSAPIRequest(&status), 1);
    EXPECT_EQ(status.request.url.str(), "/kmail/v1/users/me/import?type=calendar");
    EXPECT_EQ(status.request.method, 0);
    EXPECT_EQ(status.request.bodyType, 4);

    Travelling<KaloNWSRevokeSAKRequestHanlder> revoke;
    // This base ends in a slash and the watch base above doesn't. Both must be joined to the path
    // with exactly one slash.
    revoke.request.url = "https://nws.example/";
    ASSERT_EQ(m_factory.ComposeKaloNWSAPIRequest(&revoke), 1);
    EXPECT_EQ(revoke.request.url.str(), "https://nws.example/kscheduler/v1/token/revoke");
    // With no params to send, the body is still an empty JSON object and not an empty text.
    EXPECT_EQ(revoke.request.body.str(), "{}");
}

TEST_F(BackendCalendarRequests, GroupQueriesKeepEachValueOneValue) {
    // The url is compared as a whole, so a row fixes the order of the parameters and the absence
    // of the unused ones as well as their values.
    struct Case {
        const char *name;
        int32_t serviceType;
        const char *pageToken, *domain, *keyword;
        const char *url;
    };
    // In the second row p/1 becomes p%2F1 and the space becomes %20, not a plus sign. In the third
    // the keyword's & and = become %26 and %3D, so the server sees one q value and maxResults
    // stays 200.
    const Case cases[] = {
        {"nothing optional", 0, "", "", "", "/bridge/group/v1/groups?maxResults=200"},
        {"every part", 5, "p/1", "corp.example", "a b", "/bridge/group/v1/groups?maxResults=200&domain=corp.example&service=kalo&pageToken=p%2F1&q=a%20b"},
        {"a keyword that would add a parameter", 0, "", "", "x&maxResults=1",
         "/bridge/group/v1/groups?maxResults=200&q=x%26maxResults%3D1"},
    };
    for (const Case &c : cases) {
        // A new handler for each row starts with an empty url and default params, so nothing from
        // the previous row gets into the comparison.
        Travelling<KaloNWSListUserGroupsRequestHanlder> groups;
        groups.params.serviceType = c.serviceType;
        groups.params.pageToken = c.pageToken;
        groups.params.domain = c.domain;
        groups.params.keyword = c.keyword;
        ASSERT_EQ(m_factory.ComposeKaloNWSAPIRequest(&groups), 1) << c.name;
        EXPECT_EQ(groups.request.url.str(), c.url) << c.name;
        EXPECT_EQ(groups.request.method, 0) << c.name;
    }
    // The keyword limit is 200 characters, inclusive. One character more refuses the whole request
    // instead of cutting the keyword, and the url stays empty.
    Travelling<KaloNWSListUserGroupsRequestHanlder> longest, tooLong;
    longest.params.keyword = std::string(200, 'k');
    tooLong.params.keyword = std::string(201, 'k');
    EXPECT_EQ(m_factory.ComposeKaloNWSAPIRequest(&longest), 1);
    EXPECT_EQ(m_factory.ComposeKaloNWSAPIRequest(&tooLong), 0);
    EXPECT_TRUE(tooLong.request.url.IsEmpty());

    // The group id is one path segment, also without the module's encoding.
    for (bool withModule : {true, false}) {
        // The second round takes the module away, and both rounds must give the same URL.
        CKMCalenderUtility::Init(withModule ? &m_web : nullptr);
        Travelling<KaloNWSListGroupMembersRequestHanlder> members;
        // The slashes turn into %2F and the question mark into %3F. The dots stay as they are, but
        // without real slashes around them they can't climb to another path, and the x can't start
        // a query.
        members.params.groupId = "g/../admin?x";
        members.params.pageToken = "tok=";
        ASSERT_EQ(m_factory.ComposeKaloNWSAPIRequest(&members), 1);
        EXPECT_EQ(members.request.url.str(),
                  "/bridge/group/v1/groups/g%2F..%2Fadmin%3Fx/members?maxResults=200&pageToken=tok%3D")
            << withModule;
    }
    // Without a group id there would be an empty path segment between groups and members, so the
    // request is refused.
    Travelling<KaloNWSListGroupMembersRequestHanlder> noGroup;
    EXPECT_EQ(m_factory.ComposeKaloNWSAPIRequest(&noGroup), 0);
}

TEST_F(BackendCalendarRequests, RefusalsAreLoggedAndSendNothing) {
    // The capture has to exist before the first refusal. It gathers the lines of the whole test,
    // so each check looks for a text that the earlier refusals don't produce.
    logging::ScopedLogCapture log;
    Travelling<KaloNWSStartWatchCalendarsRequestHanlder> none;
    // The id list is filled, so the calendar type alone causes this refusal; type 1 with ids was
    // accepted in the first test.
    none.params.calendarType = 2;
    none.params.calendarIds = {"c1"};
    EXPECT_EQ(m_factory.ComposeKaloNWSAPIRequest(&none), 0);
    EXPECT_TRUE(log.Contains(" calType is None!"));
    Travelling<KaloNWSStartWatchCalendarsRequestHanlder> empty;
    EXPECT_EQ(m_factory.ComposeKaloNWSAPIRequest(&empty), 0);
    EXPECT_TRUE(log.Contains(" calendarIDs array is empty!"));
    EXPECT_EQ(m_factory.ComposeKaloNWSAPIRequest(nullptr), 0);
    for (int32_t code : {9801, 9810}) {
        // The request type goes in through the base constructor, which lets one local type stand
        // for several unregistered codes. Clone can return null because the factory finds no
        // composer and the handler goes no further.
        struct Unknown final : kWebService_Biz::kCalendarAPIBaseRequestHandler {
            explicit Unknown(int32_t c) : kCalendarAPIBaseRequestHandler(c) {}
            kCalendarAPIBaseRequestHandler *Clone() const override { return nullptr; }
            void Invoke() override {}
        } unknown(code);
        EXPECT_EQ(m_factory.ComposeKaloNWSAPIRequest(&unknown), 0);
        EXPECT_TRUE(log.Contains("no exist composer with req type: " + std::to_string(code)));
    }
    // A second registration keeps the first composer.
    EXPECT_FALSE(m_factory.Register(KaloNWS_RevokeSAK, [](kWebService_Biz::kCalendarAPIBaseRequestHandler *) { return 0; }));
    Travelling<KaloNWSRevokeSAKRequestHanlder> revoke;
    // The second composer would have returned 0, so a result of 1 proves that the first one ran.
    EXPECT_EQ(m_factory.ComposeKaloNWSAPIRequest(&revoke), 1);
}

TEST(BackendCalendarReplies, GroupsMembersAndWatch) {
    KaloNWSApiParser parser;
    // The list and the token are reused from call to call, so each check also shows what a call
    // does with the values left by the one before.
    std::vector<KaloGroupInfo_> groups;
    Text token = "keep";
    // A reply without a groups member is a failure and leaves the caller's token alone.
    EXPECT_FALSE(parser.ParseUserGroups(R"({"other":[]})", groups, token));
    EXPECT_EQ(token.str(), "keep");
    // Neither element gives a group: one is null, the other has an empty name and no id. The reply
    // still counts as read, and since it names no next page the old token is cleared.
    EXPECT_TRUE(parser.ParseUserGroups(R"({"groups":[null,{"email":"g@corp.example","name":""}]})", groups, token));
    EXPECT_TRUE(groups.empty());
    EXPECT_TRUE(token.IsEmpty());
    // The comment inside the JSON must not make the reply fail.
    EXPECT_TRUE(parser.ParseUserGroups(
        R"({"groups":[{"id":"1","email":"g@corp.example","name":"Team"}], /* paging */ "nextPageToken":7})", groups,
        token));
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0].name.str(), "Team");
    EXPECT_TRUE(token.IsEmpty()); // a numeric token stops the paging
    EXPECT_FALSE(parser.ParseUserGroups("{not json", groups, token));

    std::vector<KaloGroupMemberInfo_> members;
    EXPECT_TRUE(parser.ParseGroupMembers(R"({"members":[{"email":"m@corp.example"}],"nextPageToken":"n2"})", members,
                                         token));
    ASSERT_EQ(members.size(), 1u);
    // A member with only an address is kept, with its display name empty; the nameless group above
    // was dropped.
    EXPECT_TRUE(members[0].displayName.IsEmpty());
    EXPECT_EQ(token.str(), "n2");

    uint32_t code = 0;
    int interval = -1;
    // The lists start with contents so that the checks can tell an untouched list from one that
    // was cleared or filled.
    std::vector<Text> ok{"old"}, failed, unable{"keep"};
    // Without a data object the call fails, but the code is read first, so the caller can still
    // see 4001. The interval keeps its -1.
    EXPECT_FALSE(parser.ParseWatchCalendarResponse(R"({"code":4001})", code, interval, ok, failed, unable));
    EXPECT_EQ(code, 4001u);
    EXPECT_EQ(interval, -1);
    EXPECT_TRUE(parser.ParseWatchCalendarResponse(R"({"data":{"interval":60,"failCalendarIds":["c1",5]}})", code,
                                                  interval, ok, failed, unable));
    EXPECT_EQ(interval, 60);
    // The number 5 is no calendar id and is skipped without failing the reply. The two lists that
    // the reply doesn't mention keep their old contents.
    EXPECT_EQ(failed, std::vector<Text>{"c1"});
    EXPECT_EQ(ok, std::vector<Text>{"old"});
    EXPECT_EQ(unable, std::vector<Text>{"keep"});
}

} // namespace backend_calendar_request_test
