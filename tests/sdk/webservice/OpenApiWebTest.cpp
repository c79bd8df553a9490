// The Open-API room directory against the fake web: paging of the account's rooms and a room's
// LAN or WAN connection information, posted on "webServiceRouter".

#include <gtest/gtest.h>

#include <optional>

#include "WebTestEnv.h"

using namespace KRC;
using namespace webtest;
using Text = Pmx::CStringT<char>;

namespace {

struct Page {
    unsigned code;
    unsigned size;
    std::string next;
    std::vector<KRCOpenAPIRoomInfo> rooms;
};

class OpenApiWeb : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(env.ok()) << env.error();
        token = env.web().IssueToken("oauth", 3600);
        env.router()->AddObserver(
            KEY_OnOpenAPIListKaloRoomsDone, this,
            KRCWebServiceReceiver::OpenAPIRoomsDone(
                [this](unsigned code, unsigned size, const Text &next, const std::vector<KRCOpenAPIRoomInfo> &rooms) {
                    pages.push_back(Page{code, size, next.str(), rooms});
                }));
        env.router()->AddObserver(
            KEY_OnOpenAPIGetKaloRoomLANConnectionInfoDone, this,
            KRCWebServiceReceiver::OpenAPILANDone([this](unsigned code, const Text &address, const Text &, const Text &,
                                                         const Text &, int, const Text &room, const Text &) {
                lan = {code, address.str() + "|" + room.str()};
            }));
        env.router()->AddObserver(
            KEY_OnOpenAPIGetKaloRoomWANConnectionInfoDone, this,
            KRCWebServiceReceiver::OpenAPIWANDone([this](unsigned code, const Text &address, const Text &relay,
                                                         const Text &, const Text &, const Text &, const Text &,
                                                         int support, const Text &room, const Text &) {
                wan = {code, address.str() + "|" + relay.str() + "|" + std::to_string(support) + "|" + room.str()};
            }));
    }
    Page ListPage(const std::string &pageToken, unsigned size = 2) {
        const size_t before = pages.size();
        EXPECT_TRUE(env.facade()->OpenAPIListKaloRooms(token, size, pageToken));
        EXPECT_TRUE(krctest::RunUntil([&] { return pages.size() > before; }));
        return pages.empty() ? Page{} : pages.back();
    }

    WebEnv env;
    std::string token;
    std::vector<Page> pages;
    std::optional<std::pair<unsigned, std::string>> lan, wan;
};

} // namespace

TEST_F(OpenApiWeb, RoomsArriveInPagesUntilThereIsNoNextPage) {
    std::vector<std::string> ids;
    std::string next;
    int requests = 0;
    do {
        const Page p = ListPage(next);
        ASSERT_EQ(p.code, 0u);
        EXPECT_EQ(p.size, 2u);
        for (const auto &r : p.rooms)
            ids.push_back(r.roomId.str());
        next = p.next;
        ASSERT_LT(++requests, 5);
    } while (!next.empty());
    EXPECT_EQ(requests, 2);
    EXPECT_EQ(ids, (std::vector<std::string>{"room-1", "room-2", "room-3"}));
    EXPECT_EQ(pages[0].rooms[0].roomName.str(), "Board room");
    EXPECT_EQ(pages[0].rooms[0].location.str(), "HQ/1");

    const auto sent = env.web().RequestsTo(fakeweb::path::kOpenApiRooms);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].query, "mode=2&page_size=2&page_token=2");
    EXPECT_EQ(sent[1].headers.at("authorization"), "Bearer " + token);

    env.web().SetRooms({});
    const Page empty = ListPage("");
    EXPECT_EQ(empty.code, 0u);
    EXPECT_TRUE(empty.rooms.empty());
}

TEST_F(OpenApiWeb, LanAndWanConnectionInfoUseTheirOwnKeys) {
    ASSERT_TRUE(env.facade()->OpenAPIGetKaloRoomLANConnectionInfo(token, "room-2"));
    ASSERT_TRUE(krctest::RunUntil([&] { return lan.has_value(); }));
    ASSERT_TRUE(env.facade()->OpenAPIGetKaloRoomWANConnectionInfo(token, "room-2", "device & more"));
    ASSERT_TRUE(krctest::RunUntil([&] { return wan.has_value(); }));
    EXPECT_EQ(*lan, std::make_pair(0u, std::string("127.0.0.1:9443|room-2")));
    EXPECT_EQ(*wan, std::make_pair(0u, std::string("127.0.0.1:9443|relay.localhost:443|1|room-2")));
    const auto sent = env.web().RequestsTo(fakeweb::path::kOpenApiConnection);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].query, "room_id=room-2&type=1"); // no device information for LAN
    EXPECT_EQ(sent[1].query, "device_info=device%20%26%20more&room_id=room-2&type=2");
}

TEST_F(OpenApiWeb, FailuresArriveAsFailureCodes) {
    using fakeweb::Switch;
    const std::pair<Switch, unsigned> cases[] = {
        {{Switch::ResultCode, 30021149}, 30021149},
        {{Switch::Malformed}, 5002},
        {{Switch::HttpError, 502}, 502},
    };
    for (const auto &[sw, code] : cases) {
        env.web().SetSwitch(fakeweb::path::kOpenApiRooms, sw);
        const Page p = ListPage("");
        EXPECT_EQ(p.code, code);
        EXPECT_TRUE(p.rooms.empty());
    }
    env.web().ClearSwitches();
    token = "not-issued";
    EXPECT_EQ(ListPage("").code, 30021149u);
}

TEST_F(OpenApiWeb, TheBearerTokenGoesOnlyToTheMakersHosts) {
    env.api()->SetWebDomain("https://127.0.0.1:" + std::to_string(env.web().Port()));
    logging::ScopedLogCapture log;
    EXPECT_FALSE(env.facade()->OpenAPIListKaloRooms(token, 2, ""));
    EXPECT_TRUE(log.Contains("[WebService::MyOpenAPIListKaloRoomsRequest] Failed to emit request"));
    ASSERT_TRUE(env.Barrier());
    EXPECT_TRUE(env.Requests().empty());
    EXPECT_TRUE(pages.empty());
}
