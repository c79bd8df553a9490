// The workspace and cloud manager: host split, address completion, SSO domain and switching the
// web domain through the common service, the workspace list, cloud tests.

#include <gtest/gtest.h>

#include <map>

#include <knetutils/KaloUrlUtils.h>

#include "Common/KRCCommonService.h"
#include "WebService/KRCWorkspaceMgr.h"
#include "WebTestEnv.h"
#include "StoreCommonServiceSink.h"

using namespace KRC;
using Text = Pmx::CStringT<char>;

namespace {

using StoreSink = krctest::StoreCommonServiceSink;

// Each test gets its own environment, sink and manager, since gtest builds a new fixture object
// per test. So a domain stored in one test's sink is not in the next one's. The manager pointer is
// borrowed from the common service and is not deleted here.
class Workspaces : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(env.ok()) << env.error();
        // The sink doubles as the settings store: tests read what a switch wrote from its values,
        // or plant a value there for the manager to read.
        env.common()->RegisterSink(sink);
        // The tests call methods of the concrete class, hence the cast. If it gives null, the
        // fatal assertion below ends SetUp and gtest does not run the test body.
        mgr = dynamic_cast<KRCWorkspaceMgr *>(env.common()->GetWorkspaceAPI());
        ASSERT_NE(mgr, nullptr);
    }
    webtest::WebEnv env;
    std::shared_ptr<StoreSink> sink = std::make_shared<StoreSink>();
    KRCWorkspaceMgr *mgr = nullptr;
};

} // namespace

TEST(WorkspaceHost, SplitTellsVanityFromSharedHosts) {
    struct Case {
        const char *url;
        const char *postfix, *prefix, *domain;
    };
    const Case cases[] = {
        {"https://acme.kalo.us", ".kalo.us", "acme", "kalo.us"},
        {"https://acme.kalo.com.cn", ".kalo.com.cn", "acme", "kalo.com.cn"},
        {"https://us02.kalo.us", ".kalo.us", "", "us02.kalo.us"}, // shared host
        {"https://kalo.us", "?", "?", "?"},                       // no label: nothing matches
        {"https://acme.kalo.us/", "?", "?", "?"},                 // a trailing "/" matches nothing
        {"https://acme.kalo.us:443", "?", "?", "?"},
        {"acme.kalo.us", "?", "?", "?"}, // no scheme: untouched
    };
    for (const Case &c : cases) {
        Text postfix = "?", prefix = "?", domain = "?";
        KRCWorkspaceMgr::SplitWorkspaceHost(c.url, &postfix, &prefix, &domain);
        EXPECT_EQ(postfix.str(), c.postfix) << c.url;
        EXPECT_EQ(prefix.str(), c.prefix) << c.url;
        EXPECT_EQ(domain.str(), c.domain) << c.url;
    }
}

TEST_F(Workspaces, AddressesAreCompletedAndCloudsClassified) {
    const std::pair<const char *, const char *> decorations[] = {
        {"  ACME \r\n", "https://acme.kalo.us"},      {"https://acme.kalo.com", "https://acme.kalo.com"},
        {"kalogov.com", "https://kalogov.com"},       {"https://kalo.us", "https://kalo.us"},
        {"team.kalo.team", "https://team.kalo.team"},
    };
    for (const auto &[in, out] : decorations) {
        Text url = in;
        mgr->CheckDecoration(url);
        EXPECT_EQ(url.str(), out) << in;
    }
    // The locale decides which domain completes a bare name. It is set after the loop because the
    // first row expects ".kalo.us", not ".kalo.com".
    sink->locale = 1;
    Text bare = "acme";
    mgr->CheckDecoration(bare);
    EXPECT_EQ(bare.str(), "https://acme.kalo.com");

    EXPECT_TRUE(mgr->IsKaloGovCloud("https://x.kalogov.com"));
    // The government domain has to end the host; finding it further left is not enough.
    EXPECT_FALSE(mgr->IsKaloGovCloud("https://kalogov.com.evil.com"));
    EXPECT_TRUE(mgr->IsKaloGovMilCloud("kalogovmil.us"));
    EXPECT_TRUE(mgr->IsKaloWebService("https://kalogovmildev.us"));
    EXPECT_FALSE(mgr->IsKaloWebService("https://example.com"));
    EXPECT_TRUE(mgr->IsVanityUrl("acme.kalo.us"));
    EXPECT_FALSE(mgr->IsVanityUrl("go.kalo.us"));
}

TEST_F(Workspaces, SwitchingSetsTheWebDomainAndTheSSODomain) {
    Text prefix = "?", postfix;
    // Starts at 7 so that the 0 checked below can only have been written by the call.
    int locked = 7;
    EXPECT_TRUE(mgr->GetSSOURL(&prefix, &postfix, &locked).empty());
    EXPECT_EQ(postfix.str(), ".kalo.us");
    EXPECT_EQ(locked, 0);

    // Capturing starts after the direct GetSSOURL call, so the line looked for below has to come
    // from a switch. It stays open to the end, so the last checks cover both switches.
    logging::ScopedLogCapture log;
    EXPECT_FALSE(mgr->SwitchKaloWorkspace(""));
    EXPECT_FALSE(mgr->SwitchKaloWorkspace("https://rooms.example.com"));
    // A refused switch must leave the store untouched, not half written.
    EXPECT_TRUE(sink->values.empty());

    ASSERT_TRUE(mgr->SwitchKaloWorkspace("https://ACME.kalo.us"));
    // The switch reads the SSO prefix, and a postfix that it leaves unused; no lock state.
    EXPECT_TRUE(log.Contains("Return:***** Prefix:***** Postfix:***** Is locked:N/A"));
    EXPECT_EQ(sink->values["com.kalo.us.client.sso.domain"], "https://acme.kalo.us");
    EXPECT_EQ(sink->values["conf.webserver"], "https://acme.kalo.us");
    EXPECT_EQ(env.api()->GetWebDomain(false, false).str(), "https://acme.kalo.us");
    EXPECT_EQ(mgr->GetActiveKaloWorkspace().type, 1);

    ASSERT_TRUE(mgr->SwitchKaloWorkspace("https://kalogov.com"));
    EXPECT_EQ(env.api()->GetWebDomain(false, false).str(), "https://kalogov.com");
    const auto list = mgr->GetKaloWorkspaceList();
    ASSERT_EQ(list.size(), 3u);
    // Adding the flags checks both at once. The active mark moves to the second entry while the
    // default mark stays on the first.
    EXPECT_EQ(list[0].bActive + list[2].bActive, 0);
    EXPECT_EQ(list[1].bActive, 1);
    EXPECT_EQ(list[1].url.str(), "kalogov.com");
    EXPECT_EQ(list[0].bDefault, 1);
    // No address, SSO domain or branding domain reaches the log.
    EXPECT_FALSE(log.Contains("acme"));
    EXPECT_FALSE(log.Contains("kalogov"));
}

TEST_F(Workspaces, TheActiveWorkspaceIsMarkedOrAppended) {
    // A vanity web domain belongs to the public entry (by its domain).
    sink->values["conf.webserver"] = "https://acme.kalo.us";
    const auto list = mgr->GetKaloWorkspaceList();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].url.str(), "kalo.us");
    EXPECT_EQ(list[0].bActive, 1);
    // The list entry shows only "kalo.us", but the active workspace still carries the vanity
    // prefix.
    const KRCWorkspaceEntry active = mgr->GetActiveKaloWorkspace();
    EXPECT_EQ(active.prefix.str(), "acme");
    EXPECT_EQ(active.type, 1);
    // SwitchKaloWorkspace refuses this address, yet a stored one is still listed: it matches none
    // of the three entries, so it is appended as a fourth, at index 3.
    sink->values["conf.webserver"] = "https://rooms.example.com";
    const auto other = mgr->GetKaloWorkspaceList();
    ASSERT_EQ(other.size(), 4u);
    EXPECT_EQ(other[3].url.str(), "rooms.example.com");
    EXPECT_EQ(other[3].bActive, 1);
    // The module knows no branding domain while nobody is signed in.
    EXPECT_FALSE(mgr->IsValidBrandingDomain("acme.kalo.us"));
}
