// The maker calendar accessor's working locations, searches, calendar folder, room resources,
// profiles, attachments and ICS files through the real web-service module, over HTTPS with the
// test CA, to the fake maker calendar service: what went out, what the sink receives on success
// and on an HTTP error, the paged room listing, and that file contents and names stay out of the log.

#include <gtest/gtest.h>

#include <json/json.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <pmx/Logging.h>

#include "Calendar/Core/CKMCalenderUtility.h"
#include "Calendar/Core/CalendarServiceConfigDataHelper.h"
#include "Calendar/Core/KMCalendarErrorCollector.h"
#include "Calendar/Providers/KMCalendarApiAccessor.h"
#include "FakeCalendarWebService.h"
#include "FakeKaloResources.h"
#include "WebTestEnv.h"

namespace kalo_resources_accessor_test {

using namespace kalo_calendarapp;
namespace res = fakeweb::kalo_resources;

constexpr const char *kResourceKey = "maker-resource-key-90c1";

// The real module behind a web-service key the test controls; records the module requests it
// passed on (type and request id).
class ResourceModule final : public calendar_fake::FakeCalendarWebService {
public:
    ResourceModule(TX_webservice::ITXWebServiceAPI *module, std::string domain)
        : m_module(module), m_domain(std::move(domain)) {}
    Pmx::CStringT<char> GetCalendarAPIKey(int &expired) const override {
        expired = keyExpired;
        return kResourceKey;
    }
    Pmx::CStringT<char> GetDomain(int) const override { return m_domain; }
    TX_webservice::ITXCalendarRequestService *GetWebServicePT() override { return m_module->GetWebServicePT(); }
    int EmitRequest(TX_webservice::BaseRequest *request, int flag) override {
        if (request->requestType == TX_webservice::kCalendarOldKaloListResources && listPagesAccepted-- == 0) return 0;
        const int accepted = m_module->EmitRequest(request, flag);
        if (accepted) emitted.emplace_back(request->requestType, request->requestID.str());
        return accepted;
    }
    void CancelRequestsByTag(const Pmx::CStringT<char> &category, int flag) override {
        if (!ignoreCancel) m_module->CancelRequestsByTag(category, flag);
    }
    std::vector<std::string> IdsOf(int32_t type) const {
        std::vector<std::string> ids;
        for (const auto &[t, id] : emitted)
            if (t == type) ids.push_back(id);
        return ids;
    }

    int keyExpired = 0;
    bool ignoreCancel = false;  // a module that delivers what it was asked to drop
    int listPagesAccepted = -1; // room-list pages passed on before the next is refused (-1: all)
    std::vector<std::pair<int32_t, std::string>> emitted;

private:
    TX_webservice::ITXWebServiceAPI *m_module;
    std::string m_domain;
};

// Every answer as one line: which sink operation, its code, its request id and what it carried.
struct ResourceSink : IKMCalendarServiceSink {
    int calls = 0;
    std::string last;
    uint32_t code = 1;
    std::string id;
    std::vector<std::string> items;
    void Note(const char *name, uint32_t c, const CalText &requestId, std::vector<std::string> carried) {
        ++calls;
        last = name;
        code = c;
        id = requestId.str();
        items = std::move(carried);
    }
    void HandleListWorkingLocations(uint32_t c, const CalText &requestId,
                                    const std::vector<GOOGCalendarEvent_s> &events, int32_t enabled) override {
        std::vector<std::string> carried;
        for (const auto &e : events)
            carried.push_back(e._event_id.str());
        carried.push_back("enabled " + std::to_string(enabled));
        Note("working locations", c, requestId, carried);
    }
    void HandleWorkingLocationReqResponse(uint32_t c, const CalText &requestId, const GOOGCalendarEvent_s &e) override {
        Note("working location", c, requestId, {e._event_id.str()});
    }
    void HandleGetWorkingLocations(uint32_t c, const CalText &requestId,
                                   const GoogleCalendarGetFreeBusyResponse_ &l) override {
        std::vector<std::string> carried;
        for (const auto &cal : l.calendars)
            carried.push_back(cal.calendarId.str() + " " + std::to_string(cal.busy.size()));
        Note("locations of calendars", c, requestId, carried);
    }
    void HandleRoomResources(uint32_t c, const CalText &requestId,
                             const std::vector<TX_webservice::KaloRoomResource_s> &rooms) override {
        std::vector<std::string> carried;
        for (const auto &r : rooms)
            carried.push_back(r.resourceId.str());
        Note("rooms", c, requestId, carried);
    }
    void HandleGetRoomResource(uint32_t c, const CalText &requestId,
                               const TX_webservice::KaloRoomResource_s &r) override {
        Note("room", c, requestId, {r.resourceId.str(), std::to_string(r.capacity)});
    }
    void HandleSearchCalendars(const CalText &requestId, uint32_t c,
                               const std::vector<CalendarResource_> &cals) override {
        std::vector<std::string> carried;
        for (const auto &cal : cals)
            carried.push_back(cal.id.str());
        Note("calendar search", c, requestId, carried);
    }
    void HandleSearchRooms(const CalText &requestId, uint32_t c, const std::vector<RoomResource_> &rooms) override {
        std::vector<std::string> carried;
        for (const auto &r : rooms)
            carried.push_back(r.resourceId.str());
        Note("room search", c, requestId, carried);
    }
    void HandleGetCalendarFolder(const KMCalendarAPIErrorInfo_s &e, const CalText &requestId,
                                 const CalendarFolder_ &f) override {
        std::vector<std::string> carried{f.id.str()};
        for (const auto &item : f.items)
            carried.push_back(item.id.str());
        Note("folder", e.errorCode, requestId, carried);
    }
    void HandleUploadCalendarEventAttachment(uint32_t c, const CalText &requestId,
                                             const TX_webservice::EventAttachment_s &a) override {
        Note("upload", c, requestId, {a.fileId.str(), a.aux_text_5.str()});
    }
    void HandleDownloadCalendarEventAttachment(uint32_t c, const CalText &requestId, const Attachment_ &a) override {
        Note("download", c, requestId, {a.name.str(), a.contentBytes.str()});
    }
    void HandleDeleteCalendarEventAttachment(uint32_t c, const CalText &requestId) override {
        Note("attachment deleted", c, requestId, {});
    }
    void HandleImportCalendarIcsFile(uint32_t c, const CalText &requestId) override {
        Note("import", c, requestId, {});
    }
    void HandleExportCalendarIcsFile(uint32_t c, const CalText &requestId, const CalText &ics) override {
        Note("export", c, requestId, {ics.str()});
    }
};

using Op = std::function<int(KMCalendarApiAccessor &, CalText &)>;

class KaloResourcesAccessorTest : public ::testing::Test {
public:
    void SetUp() override {
        if (!env.ok()) GTEST_SKIP() << env.error();
        CKMCalenderUtility::Init(env.api());
        CalendarServiceConfigDataHelper::GetInstance()->SetKaloCalendarServiceDomain(env.web().Domain());
        web = std::make_unique<ResourceModule>(env.api(), env.web().Domain());
        accessor = std::make_unique<KMCalendarApiAccessor>(web.get(), &sink);
        accessor->Init(web.get(), &sink);
    }
    void TearDown() override {
        accessor.reset();
        CKMCalenderUtility::Init(nullptr);
        CalendarServiceConfigDataHelper::GetInstance()->SetKaloCalendarServiceDomain("");
        KMCalendarErrorCollector::DeleteInstance();
    }
    // Runs the operation and waits for its answer; false when it was not sent or none came.
    bool Run(const Op &op) {
        const int before = sink.calls;
        requestId = CalText();
        if (!op(*accessor, requestId) || requestId.IsEmpty()) return false;
        return krctest::RunUntil([&] { return sink.calls > before; });
    }
    // Runs an operation that reports to nobody; waits until the service received it.
    bool RunSilent(const Op &op, const std::string &path) {
        const size_t before = env.web().RequestsTo(path).size();
        requestId = CalText();
        if (!op(*accessor, requestId) || requestId.IsEmpty()) return false;
        return krctest::RunUntil([&] { return env.web().RequestsTo(path).size() > before; });
    }

    webtest::WebEnv env;
    CalText requestId;
    ResourceSink sink;
    std::unique_ptr<ResourceModule> web;
    std::unique_ptr<KMCalendarApiAccessor> accessor;
};

const std::string kBase = "/kcalendar/v1";
const std::string kRoomEvents = kBase + "/calendars/" + fakeweb::calendar::kRoom + "/events/";
const std::string kDeskEvents = kBase + "/calendars/" + res::kDesk + "/events";

ListWorkingLocationsQueryParam_ ListOf(const char *calendar) {
    ListWorkingLocationsQueryParam_ p;
    p.jsCallId = "script-1";
    p.calendarId = calendar;
    p.timeZone = "Europe/Berlin";
    p.maxResults = 10;
    return p;
}

Op ListRooms(const char *query) {
    return [query](KMCalendarApiAccessor &a, CalText &id) {
        ListKaloRoomResourcesQueryParam_ p;
        p.text = query;
        return a.ListRoomResources(p, "", "", id);
    };
}

TEST_F(KaloResourcesAccessorTest, EachOperationGoesOutAsItShouldAndItsAnswerOrHttpErrorReachesTheSink) {
    using V = std::vector<std::string>;
    struct Case {
        const char *name;
        Op op;
        std::string method, path, query; // what the service received (query: a part of it)
        std::string sinkCall;
        V carried;        // on success
        V carriedOnError; // on an HTTP 500
    };
    const Case cases[] = {
        {"list working locations, one page only, enabled",
         [](KMCalendarApiAccessor &a, CalText &id) { return a.ListWorkingLocations(ListOf(res::kDesk), "track", id); },
         "GET", kDeskEvents, "timeZone=Europe%2FBerlin&fixedWorkingLocation=true&eventTypes=workingLocation",
         "working locations", V{res::kWorkingLocation, "enabled 1"}, V{"enabled 0"}},
        {"list working locations, the flag as text counts as off",
         [](KMCalendarApiAccessor &a, CalText &id) { return a.ListWorkingLocations(ListOf(res::kDeskOff), "", id); },
         "GET", kBase + "/calendars/" + res::kDeskOff + "/events", "eventTypes=workingLocation", "working locations",
         V{res::kWorkingLocation, "enabled 0"}, V{"enabled 0"}},
        {"insert a working location",
         [](KMCalendarApiAccessor &a, CalText &id) {
             InsertWorkingLocationQueryParam_ p;
             p.calendarId = res::kDesk;
             p.startDate = "2026-12-21";
             p.endDate = "2026-12-22";
             p.timeZone = "Europe/Berlin";
             p.locationType = "customLocation";
             p.customLocationLabel = "Home";
             return a.InsertWorkingLocation(p, id);
         },
         "POST", kDeskEvents, "sendUpdates=all", "working location", V{"wl2"}, V{""}},
        {"patch a working location",
         [](KMCalendarApiAccessor &a, CalText &id) {
             PatchWorkingLocationQueryParam_ p;
             p.properties = {{"calendarId", res::kDesk},
                             {"eventId", res::kWorkingLocation},
                             {"workingLocationProperties", R"({"type":"homeOffice"})"}};
             return a.PatchWorkingLocation(p, id);
         },
         "PATCH", kDeskEvents + "/" + res::kWorkingLocation, "", "working location", V{res::kWorkingLocation}, V{""}},
        {"working locations of two calendars",
         [](KMCalendarApiAccessor &a, CalText &id) {
             GetWorkingLocationsQueryParam_ p;
             p.timeMin = "2026-12-21T00:00:00+01:00";
             p.timeMax = "2026-12-22T00:00:00+01:00";
             p.timeZone = "Europe/Berlin";
             p.calendarIds = {res::kDesk, fakeweb::calendar::kRoom};
             return a.GetWorkingLocations(p, id);
         },
         "POST", kBase + "/workingLocation", "", "locations of calendars",
         V{res::kDesk + std::string(" 1"), fakeweb::calendar::kRoom + std::string(" 1")}, V{}},
        {"search calendars",
         [](KMCalendarApiAccessor &a, CalText &id) {
             SearchCalendarsQueryParam p;
             p.key = "team & co";
             return a.SearchCalendars(p, id);
         },
         "GET", kBase + "/calendars", "q=team%20%26%20co&types=secondary", "calendar search",
         V{"team@corp.example", "sales@corp.example"}, V{}},
        {"search rooms",
         [](KMCalendarApiAccessor &a, CalText &id) {
             SearchRoomsQueryParam p;
             p.key = "Room 1";
             return a.SearchRooms(p, id);
         },
         "GET", kBase + "/resources", "resourceName=Room%201", "room search", V{"r1"}, V{}},
        {"a calendar folder",
         [](KMCalendarApiAccessor &a, CalText &id) {
             GetCalendarFolderQueryParam_ p;
             p.folderId = res::kFolder;
             return a.GetCalendarFolder(p, id);
         },
         "GET", kBase + "/users/me/calendarList/folders/" + res::kFolder, "", "folder",
         V{res::kFolder, fakeweb::calendar::kRoom}, V{""}},
        {"one room resource",
         [](KMCalendarApiAccessor &a, CalText &id) {
             GetKaloRoomResourcesQueryParam_ p;
             p.text = "r2";
             return a.GetRoomResource(p, id);
         },
         "GET", kBase + "/resources/calendars/r2", "", "room", V{"r2", "8"}, V{"", "0"}},
        {"upload an attachment",
         [](KMCalendarApiAccessor &a, CalText &id) {
             UploadCalendarEventAttachmentParam_ p;
             p.userId = "owner@corp.example";
             p.calendarId = fakeweb::calendar::kRoom;
             p.eventId = "e1";
             p.fileName = "agenda.pdf";
             p.aux1 = "application/pdf";
             p.contentBytes = "JVBERi0xLjQK";
             return a.UploadCalendarEventAttachment(p, id);
         },
         "POST", kRoomEvents + "e1/attachments", "", "upload", V{res::kFileId, "e1"}, V{"", "e1"}},
        {"upload answered without a file id",
         [](KMCalendarApiAccessor &a, CalText &id) {
             UploadCalendarEventAttachmentParam_ p;
             p.calendarId = fakeweb::calendar::kRoom;
             p.eventId = res::kBareEvent;
             p.fileName = "notes.txt";
             p.contentBytes = "bm90ZXM=";
             return a.UploadCalendarEventAttachment(p, id);
         },
         "POST", kRoomEvents + res::kBareEvent + "/attachments", "", "upload", V{"", res::kBareEvent},
         V{"", res::kBareEvent}},
        {"download an attachment, its name stays empty",
         [](KMCalendarApiAccessor &a, CalText &id) {
             DownloadCalendarEventAttachmentParam_ p;
             p.calendarId = fakeweb::calendar::kRoom;
             p.eventId = "e1";
             p.attachmentId = res::kAttachment;
             return a.DownloadCalendarEventAttachment(p, id);
         },
         "GET", kRoomEvents + "e1/attachments/" + res::kAttachment, "", "download", V{"", res::kAttachmentData},
         V{"", ""}},
        {"delete an attachment answered 204",
         [](KMCalendarApiAccessor &a, CalText &id) {
             DeleteCalendarEventAttachmentParam_ p;
             p.calendarId = fakeweb::calendar::kRoom;
             p.eventId = "e1";
             p.attachmentId = res::kAttachment;
             return a.DeleteCalendarEventAttachment(p, id);
         },
         "DELETE", kRoomEvents + "e1/attachments/" + res::kAttachment, "", "attachment deleted", V{}, V{}},
        {"import an ICS file",
         [](KMCalendarApiAccessor &a, CalText &id) {
             ImportKaloCalendarIcsFileQueryParam_ p;
             p.calendarId = fakeweb::calendar::kRoom;
             p.content = res::kIcs;
             return a.ImportCalendarIcsFile(p, id);
         },
         "POST", kBase + "/calendars/" + fakeweb::calendar::kRoom + "/import", "", "import", V{}, V{}},
        {"export an ICS file",
         [](KMCalendarApiAccessor &a, CalText &id) {
             ExportKaloCalendarIcsFileQueryParam_ p;
             p.texts = {fakeweb::calendar::kRoom, "2026-12-01T00:00:00Z", "", "Europe/Berlin"};
             return a.ExportCalendarIcsFile(p, id);
         },
         "GET", kBase + "/calendars/" + fakeweb::calendar::kRoom + "/export",
         "timeMin=2026-12-01T00%3A00%3A00Z&timeZone=Europe%2FBerlin", "export", V{res::kIcs}, V{""}},
    };
    std::map<std::string, std::string> bodies; // by case
    for (const Case &c : cases) {
        env.web().ClearRequests();
        ASSERT_TRUE(Run(c.op)) << c.name;
        EXPECT_EQ(sink.last, c.sinkCall) << c.name;
        EXPECT_EQ(sink.code, 0u) << c.name;
        EXPECT_EQ(sink.id, requestId.str()) << c.name;
        EXPECT_EQ(sink.items, c.carried) << c.name;
        const auto sent = env.web().RequestsTo(c.path);
        ASSERT_EQ(sent.size(), 1u) << c.name;
        EXPECT_EQ(sent[0].method, c.method) << c.name;
        EXPECT_NE(sent[0].query.find(c.query), std::string::npos) << c.name << ": " << sent[0].query;
        EXPECT_EQ(sent[0].headers.at("authorization"), std::string("Bearer ") + kResourceKey) << c.name;
        EXPECT_EQ(sent[0].headers.count("kcal-cap"), 1u) << c.name;
        bodies[c.name] = sent[0].body;

        env.web().SetSwitch(c.path, {fakeweb::Switch::HttpError, 500});
        ASSERT_TRUE(Run(c.op)) << c.name;
        EXPECT_EQ(sink.last, c.sinkCall) << c.name;
        EXPECT_EQ(sink.code, 500u) << c.name;
        EXPECT_EQ(sink.id, requestId.str()) << c.name;
        EXPECT_EQ(sink.items, c.carriedOnError) << c.name;
        env.web().ClearSwitches();
    }

    // What the bodies carried: the working location's type and label, the attachment's name and
    // type beside its content (the mailbox user not), the ICS text.
    Json::Value body;
    ASSERT_TRUE(Json::Reader().parse(bodies["insert a working location"], body));
    EXPECT_EQ(body["workingLocationProperties"]["customLocation"]["label"].asString(), "Home");
    ASSERT_TRUE(Json::Reader().parse(bodies["upload an attachment"], body));
    EXPECT_EQ(body["title"].asString(), "agenda.pdf");
    EXPECT_EQ(body["mimeType"].asString(), "application/pdf");
    EXPECT_EQ(body["data"].asString(), "JVBERi0xLjQK");
    EXPECT_FALSE(body.isMember("description"));
    EXPECT_EQ(bodies["upload an attachment"].find("owner@corp.example"), std::string::npos);
    ASSERT_TRUE(Json::Reader().parse(bodies["import an ICS file"], body));
    EXPECT_EQ(body["data"].asString(), res::kIcs);
}

TEST_F(KaloResourcesAccessorTest, TheProfilesGoOutAndReportNothing) {
    ASSERT_TRUE(RunSilent([](KMCalendarApiAccessor &a, CalText &id) { return a.GetUserProfile(id); },
                          kBase + "/users/me/profile"));
    ASSERT_TRUE(RunSilent([](KMCalendarApiAccessor &a, CalText &id) { return a.GetMailUserProfile(id); },
                          kBase + "/users/me/mailProfile"));
    const auto mail = env.web().RequestsTo(kBase + "/users/me/mailProfile");
    EXPECT_EQ(mail[0].headers.at("authorization"), std::string("Bearer ") + kResourceKey);
    EXPECT_EQ(mail[0].headers.count("kcal-cap"), 0u);
    // Their completions ran and freed them: a later answer is the next thing the sink hears.
    ASSERT_TRUE(Run(ListRooms(res::kLoop)));
    EXPECT_EQ(sink.calls, 1);
    EXPECT_EQ(sink.last, "rooms");
}

TEST_F(KaloResourcesAccessorTest, NothingGoesOutWithoutAUsableKey) {
    web->keyExpired = 1;
    CalText id = "as it was";
    const Op ops[] = {
        ListRooms(""),
        [](KMCalendarApiAccessor &a, CalText &i) { return a.GetMailUserProfile(i); },
        [](KMCalendarApiAccessor &a, CalText &i) { return a.GetUserProfile(i); },
        [](KMCalendarApiAccessor &a, CalText &i) {
            SearchRoomsQueryParam p;
            p.key = "x";
            return a.SearchRooms(p, i);
        },
        [](KMCalendarApiAccessor &a, CalText &i) {
            ExportKaloCalendarIcsFileQueryParam_ p;
            p.texts[0] = fakeweb::calendar::kRoom;
            return a.ExportCalendarIcsFile(p, i);
        },
    };
    for (const Op &op : ops)
        EXPECT_EQ(op(*accessor, id), 0);
    EXPECT_EQ(id.str(), "as it was");
    EXPECT_TRUE(web->emitted.empty());
}

TEST_F(KaloResourcesAccessorTest, ARoomListingIsReportedOnceAfterItsLastPage) {
    const std::string pages = kBase + "/resources/calendars";
    ASSERT_TRUE(Run(ListRooms("floor 3")));
    EXPECT_EQ(sink.calls, 1);
    EXPECT_EQ(sink.code, 0u);
    EXPECT_EQ(sink.items, (std::vector<std::string>{"r1", "r2", "r3", "r4"}));
    const auto ids = web->IdsOf(TX_webservice::kCalendarOldKaloListResources);
    ASSERT_EQ(ids.size(), 3u);
    EXPECT_EQ(sink.id, ids[2]);
    EXPECT_EQ(requestId.str(), ids[0]);
    const auto sent = env.web().RequestsTo(pages);
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].query, "query=floor%203");
    EXPECT_EQ(sent[1].query, "query=floor%203&pageToken=rooms%202%2F%3D%26");

    // A failing second page ends the listing with the first page's rooms and its code.
    ASSERT_TRUE(Run(ListRooms(res::kFailSecond)));
    EXPECT_EQ(sink.calls, 2);
    EXPECT_EQ(sink.code, 503u);
    EXPECT_EQ(sink.items, (std::vector<std::string>{"r1", "r2"}));
    EXPECT_EQ(sink.id, web->IdsOf(TX_webservice::kCalendarOldKaloListResources).back());

    // A next-page token seen before is not followed: what was gathered comes with 5002.
    ASSERT_TRUE(Run(ListRooms(res::kLoop)));
    EXPECT_EQ(sink.calls, 3);
    EXPECT_EQ(sink.code, GoogleApiAccessor::kUnreadPage);
    EXPECT_EQ(sink.items, (std::vector<std::string>{"loop-", "loop-again"}));

    // So does a next page that cannot be sent.
    web->listPagesAccepted = 1;
    ASSERT_TRUE(Run(ListRooms("")));
    EXPECT_EQ(sink.calls, 4);
    EXPECT_EQ(sink.code, GoogleApiAccessor::kUnreadPage);
    EXPECT_EQ(sink.items, (std::vector<std::string>{"r1", "r2"}));
}

TEST_F(KaloResourcesAccessorTest, WithoutASinkAnswersAreDroppedAndSearchesAreNotRead) {
    logging::ScopedLogCapture log;
    accessor->Init(web.get(), nullptr);
    CalText id;
    SearchRoomsQueryParam p;
    p.key = "Room";
    ASSERT_EQ(accessor->SearchRooms(p, id), 1);
    ASSERT_EQ(ListRooms("")(*accessor, id), 1);
    ASSERT_TRUE(
        krctest::RunUntil([&] { return log.Contains("OnSearchRoomsDone handler or m_pCalendarSink is nullptr"); }));
    EXPECT_FALSE(log.Contains("OnSearchRoomsDone reqId"));
    // The listing still reads every page, and ends.
    ASSERT_TRUE(krctest::RunUntil([&] { return log.Contains("HandleListRoomResources] code : 0, rooms : 4"); }));
    EXPECT_EQ(sink.calls, 0);
}

TEST_F(KaloResourcesAccessorTest, TheModuleRefusesResourceRequestsWithoutTheirIds) {
    using namespace TX_webservice;
    struct Case {
        const char *name;
        std::function<std::unique_ptr<CalendarAPIBaseRequest>()> make;
    };
    auto upload = [](const char *calendar, const char *event, const char *name) {
        auto r = std::make_unique<KaloCalendarAPIUploadAttachmentRequest>();
        r->calendarId = calendar;
        r->eventId = event;
        r->fileName = name;
        r->content = "eA==";
        return r;
    };
    const Case cases[] = {
        {"upload without a file name", [&] { return upload("c", "e", ""); }},
        {"upload without an event", [&] { return upload("c", "", "f.txt"); }},
        {"download without an attachment",
         [] {
             auto r = std::make_unique<KaloCalendarAPIDownloadAttachmentRequest>();
             r->calendarId = "c";
             r->eventId = "e";
             return r;
         }},
        {"delete without a calendar",
         [] {
             auto r = std::make_unique<KaloCalendarAPIDeleteAttachmentRequest>();
             r->eventId = "e";
             r->attachmentId = "a";
             return r;
         }},
        {"room without an id", [] { return std::make_unique<KaloCalendarAPIGetResourceRequest>(); }},
        {"import without content",
         [] {
             auto r = std::make_unique<KaloCalendarAPIImportIcsFileRequest>();
             r->calendarId = "c";
             return r;
         }},
        {"export without a calendar", [] { return std::make_unique<KaloCalendarAPIExportIcsFileRequest>(); }},
    };
    for (const Case &c : cases) {
        auto r = c.make();
        r->domain = env.web().Domain();
        r->accessToken = kResourceKey;
        EXPECT_EQ(env.api()->EmitRequest(r.get(), 1), 0) << c.name;
    }
    EXPECT_TRUE(env.web().Requests().empty());
}

TEST_F(KaloResourcesAccessorTest, ALogoutBetweenPagesEndsTheListingSilently) {
    CalText first;
    ASSERT_EQ(ListRooms("")(*accessor, first), 1);
    ASSERT_TRUE(
        krctest::RunUntil([&] { return web->IdsOf(TX_webservice::kCalendarOldKaloListResources).size() == 2; }));
    accessor->HandleLogout();
    accessor->Init(web.get(), &sink);
    // The marker: a later request's answer arrives, and it is the only thing the sink heard.
    ASSERT_TRUE(Run([](KMCalendarApiAccessor &a, CalText &id) {
        GetKaloRoomResourcesQueryParam_ p;
        p.text = "r2";
        return a.GetRoomResource(p, id);
    }));
    EXPECT_EQ(sink.calls, 1);
    EXPECT_EQ(sink.last, "room");
    EXPECT_EQ(web->IdsOf(TX_webservice::kCalendarOldKaloListResources).size(), 2u);
}

TEST_F(KaloResourcesAccessorTest, NoCompletionReachesAnAccessorThatIsGone) {
    logging::ScopedLogCapture log;
    web->ignoreCancel = true;
    CalText id;
    GetKaloRoomResourcesQueryParam_ p;
    p.text = "r2";
    ASSERT_EQ(accessor->GetRoomResource(p, id), 1);
    ASSERT_EQ(ListRooms("")(*accessor, id), 1);
    accessor.reset();
    ASSERT_TRUE(krctest::RunUntil([&] {
        return log.Contains("calendar request done, id " + web->emitted[0].second) &&
               log.Contains("calendar request done, id " + id.str());
    }));
    EXPECT_EQ(sink.calls, 0);
    EXPECT_EQ(web->emitted.size(), 2u); // the listing did not read on
}

TEST_F(KaloResourcesAccessorTest, AnExportThatIsNotJsonIsAnEmptyIcsAndFilesStayOutOfTheLog) {
    logging::ScopedLogCapture log;
    const std::string exportPath = kBase + "/calendars/" + fakeweb::calendar::kRoom + "/export";
    env.web().SetSwitch(exportPath, {fakeweb::Switch::Malformed, 0});
    ASSERT_TRUE(Run([](KMCalendarApiAccessor &a, CalText &id) {
        ExportKaloCalendarIcsFileQueryParam_ p;
        p.texts[0] = fakeweb::calendar::kRoom;
        return a.ExportCalendarIcsFile(p, id);
    }));
    EXPECT_EQ(sink.code, 0u);
    EXPECT_EQ(sink.items, std::vector<std::string>{""});
    env.web().ClearSwitches();

    const char *secretName = "board-salaries-2027.xlsx";
    const char *secretContent = "U0VDUkVULUZJTEUtQ09OVEVOVA==";
    const char *secretIcs = "BEGIN:VCALENDAR\r\nSUMMARY:Merger talks\r\nEND:VCALENDAR\r\n";
    ASSERT_TRUE(Run([&](KMCalendarApiAccessor &a, CalText &id) {
        UploadCalendarEventAttachmentParam_ p;
        p.calendarId = fakeweb::calendar::kRoom;
        p.eventId = "e1";
        p.fileName = secretName;
        p.contentBytes = secretContent;
        return a.UploadCalendarEventAttachment(p, id);
    }));
    ASSERT_TRUE(Run([&](KMCalendarApiAccessor &a, CalText &id) {
        DownloadCalendarEventAttachmentParam_ p;
        p.calendarId = fakeweb::calendar::kRoom;
        p.eventId = "e1";
        p.aux1 = secretName;
        p.attachmentId = res::kAttachment;
        return a.DownloadCalendarEventAttachment(p, id);
    }));
    ASSERT_TRUE(Run([&](KMCalendarApiAccessor &a, CalText &id) {
        ImportKaloCalendarIcsFileQueryParam_ p;
        p.calendarId = fakeweb::calendar::kRoom;
        p.content = secretIcs;
        return a.ImportCalendarIcsFile(p, id);
    }));
    ASSERT_TRUE(Run([](KMCalendarApiAccessor &a, CalText &id) {
        ExportKaloCalendarIcsFileQueryParam_ p;
        p.texts[0] = fakeweb::calendar::kRoom;
        return a.ExportCalendarIcsFile(p, id);
    }));
    EXPECT_EQ(sink.items, std::vector<std::string>{res::kIcs});
    for (const char *secret :
         {secretName, secretContent, "Merger talks", res::kAttachmentData, "VERSION:2.0", kResourceKey})
        EXPECT_FALSE(log.Contains(secret)) << secret;
}

} // namespace kalo_resources_accessor_test
