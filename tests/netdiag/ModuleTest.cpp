// The module's entry points, the sniffer registry, the engine's options and the host's
// before-termination message.

#include <dlfcn.h>

#include <thread>

#include <gtest/gtest.h>

#include <pmx/Logging.h>
#include <pmx/PmxArchive.h>
#include <pmx/PmxMQ.h>

#include "CTXMBMessage_NotifyBeforeTerm.h"
#include "KaloNetDiagnosticModuleClient.h"
#include "KaloPacketSnifferImp.h"
#include "NetLab.h"

namespace {

// The name is the number given to the sniffer as decimal text, which the registry test converts
// back. The cast relies on the sniffer being a KaloPacketSnifferImp.
std::string NameOf(KaloNetDiagPacketSniffer *s) {
    return static_cast<kNetDiag::KaloPacketSnifferImp *>(s)->engine()->GetName();
}

} // namespace

// Codes 0 to 10 have a text; the neighbours on both sides, -1 and 11, must give a null pointer and
// not an empty or general text.
TEST(NetDiagModule, ErrorTextsOfEveryCode) {
    const struct {
        int code;
        const char *text;
    } cases[] = {{0, "no error"},
                 {1, "failed init"},
                 {2, "no available sniffer"},
                 {3, "packet sniffer need a url"},
                 {4, "no callback runner"},
                 {5, "no linux ping tool"},
                 {6, "no linux mtr tool"},
                 {7, "no linux tr tool"},
                 {8, "no raw socket: the raw-socket capability (CAP_NET_RAW) is missing"},
                 {9, "no ICMP socket: the raw-socket capability (CAP_NET_RAW) is missing and the ping group range "
                     "(net.ipv4.ping_group_range) leaves out this process's group"},
                 {10, "the run's sockets could not be opened"},
                 {11, nullptr},
                 {-1, nullptr}};
    for (const auto &c : cases) {
        if (c.text)
            EXPECT_STREQ(NetDiagGetStrErrno(c.code), c.text) << c.code;
        else
            EXPECT_EQ(NetDiagGetStrErrno(c.code), nullptr) << c.code;
    }
    EXPECT_EQ(NetDiagModuleInit(), 1);
}

// Looks the names up as a host would, through dlopen and dlsym. A lookup on a handle also searches
// the library's dependencies, so the two internal names must be missing there too.
TEST(NetDiagModule, SharedLibraryExportsOnlyTheEntryPoints) {
    void *lib = dlopen(KNETDIAG_MODULE_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(lib, nullptr) << dlerror();
    for (const char *name :
         {"NetDiagModuleInit", "NetDiagModuleTerm", "NetDiagGetSniffer", "NetDiagGetStrErrno", "NetDiagGetNetworkInfo"})
        EXPECT_NE(dlsym(lib, name), nullptr) << name;
    EXPECT_EQ(dlsym(lib, "PmxMQ_GetService"), nullptr);
    EXPECT_EQ(dlsym(lib, "_ZN8kNetDiag15SnifferRegistry8instanceEv"), nullptr);
    auto text = reinterpret_cast<const char *(*)(int)>(dlsym(lib, "NetDiagGetStrErrno"));
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text(2), "no available sniffer");
    dlclose(lib);
}

TEST(NetDiagModule, LoadedLibraryPingsAndUnloadsCleanly) {
    NETLAB_REQUIRE();
    void *lib = dlopen(KNETDIAG_MODULE_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(lib, nullptr) << dlerror();
    auto getSniffer = reinterpret_cast<int (*)(int, KaloNetDiagPacketSniffer **)>(dlsym(lib, "NetDiagGetSniffer"));
    auto term = reinterpret_cast<int (*)()>(dlsym(lib, "NetDiagModuleTerm"));
    ASSERT_TRUE(getSniffer && term);
    netlab::Collector c;
    // The sniffer is created on the collector's runner because results are delivered to the runner
    // of the creating thread; without one, Start fails with code 4.
    KaloNetDiagPacketSniffer *s = nullptr;
    // The host's runners are the module's: the library shares the task library with the host.
    c.runner().RunSync([&] { EXPECT_EQ(getSniffer(NETDIAG_MODE_PING, &s), 0); });
    ASSERT_NE(s, nullptr);
    s->SetResultCallback(c.callback());
    s->SetTarget("127.0.0.1");
    // A count of one lets the run end by itself, which the wait below recognizes by the final
    // record of kind 6.
    s->SetPingCount(1);
    ASSERT_TRUE(s->Start());
    ASSERT_TRUE(c.WaitFor([](const std::vector<PacketSniffResult> &rs) { return !rs.empty() && rs.back().kind == 6; },
                          std::chrono::seconds(10)));
    EXPECT_EQ(c.Count(2), 1u);
    // The order matters from here: release the sniffer, let queued reports drain, terminate the
    // module and unload last. The sniffer's code and both function pointers belong to the library
    // and are gone after dlclose.
    s->Release();
    c.runner().RunSync([] {}); // the stop report has been delivered
    EXPECT_EQ(term(), 1);
    EXPECT_EQ(dlclose(lib), 0);
}

// The registry holds at most 64 live sniffers, and releasing one frees its place at once.
TEST(NetDiagRegistry, SixtyFourLiveSniffersThenRefusedUntilOneIsReleased) {
    netlab::Collector c;
    std::vector<KaloNetDiagPacketSniffer *> live;
    for (int i = 0; i < 64; ++i) {
        int rc = -1;
        KaloNetDiagPacketSniffer *s = c.NewSniffer(NETDIAG_MODE_PING, &rc);
        ASSERT_EQ(rc, 0) << i;
        ASSERT_NE(s, nullptr);
        live.push_back(s);
    }
    // Numbers run on through the whole process and other tests may have used some, so the names
    // are compared with the first one seen here and not with fixed values.
    const int first = std::stoi(NameOf(live.front()));
    for (int i = 0; i < 64; ++i)
        EXPECT_EQ(NameOf(live[i]), std::to_string(first + i));

    // The marker is never dereferenced. It shows that a refused call returns 2 and leaves the
    // caller's pointer as it was, without setting it to null.
    auto *sentinel = reinterpret_cast<KaloNetDiagPacketSniffer *>(0x1);
    KaloNetDiagPacketSniffer *out = sentinel;
    EXPECT_EQ(NetDiagGetSniffer(NETDIAG_MODE_PING, &out), 2);
    EXPECT_EQ(out, sentinel);

    live.back()->Release();
    live.pop_back();
    // If the first number is 10, the live sniffers have 10 to 73, the refused call takes 74 and
    // this one gets 75.
    int rc = -1;
    KaloNetDiagPacketSniffer *next = c.NewSniffer(NETDIAG_MODE_PING, &rc);
    ASSERT_EQ(rc, 0);
    // The refused call used up its number.
    EXPECT_EQ(NameOf(next), std::to_string(first + 65));
    live.push_back(next);
    for (auto *s : live)
        s->Release();
}

// Each id belongs to one value type, and getters and setters of the other types must refuse it. Id
// 4 is the one double, and -1 and 12, just outside the range, belong to no type.
TEST(NetDiagSniffer, OptionIdsOfTheEngine) {
    netlab::Collector c;
    KaloNetDiagPacketSniffer *s = c.NewSniffer(NETDIAG_MODE_MTR);
    ASSERT_NE(s, nullptr);
    kNetDiag::kMtr_Impl *e = static_cast<kNetDiag::KaloPacketSnifferImp *>(s)->engine();
    for (int id = -1; id <= 12; ++id) {
        const bool isInt = id == 0 || id == 1 || id == 5 || id == 7 || id == 8 || id == 10;
        const bool isChar = id == 9 || id == 11;
        const bool isString = id == 2 || id == 3 || id == 6;
        // The start values differ from those written below, so a getter that refuses an id but
        // still changes its output is caught.
        int iv = 77;
        char cv = 'x';
        std::string sv = "unchanged";
        double dv = -3;
        EXPECT_EQ(e->SetIntOption(id, 4), isInt) << id;
        EXPECT_EQ(e->GetIntOption(id, &iv), isInt) << id;
        EXPECT_EQ(iv, isInt ? 4 : 77) << id;
        EXPECT_EQ(e->SetCharOption(id, 1), isChar) << id;
        EXPECT_EQ(e->GetCharOption(id, &cv), isChar) << id;
        EXPECT_EQ(cv, isChar ? 1 : 'x') << id;
        EXPECT_EQ(e->SetStringOption(id, "t"), isString) << id;
        EXPECT_EQ(e->GetStringOption(id, &sv), isString) << id;
        EXPECT_EQ(sv, isString ? "t" : "unchanged") << id;
        EXPECT_EQ(e->SetDoubleOption(id, 2.5), id == 4) << id;
        EXPECT_EQ(e->GetDoubleOption(id, &dv), id == 4) << id;
    }
    // The public setter ends up in the engine's option 4, so the two interfaces must agree on the
    // value.
    EXPECT_TRUE(s->SetProbeTimeout(5));
    double timeout = 0;
    EXPECT_TRUE(e->GetDoubleOption(4, &timeout));
    EXPECT_EQ(timeout, 5.0);
    s->Release();
}

// Stop puts most options back so that the sniffer can be set up anew. The working mode and its
// socket mode in option 8 survive, as does string option 6; the time limit returns to 60 and the
// target to an empty text.
TEST(NetDiagSniffer, StopKeepsTheWorkingModeAndResetsTheRest) {
    netlab::Collector c;
    KaloNetDiagPacketSniffer *s = c.NewSniffer(NETDIAG_MODE_TRACEROUTE);
    ASSERT_NE(s, nullptr);
    kNetDiag::kMtr_Impl *e = static_cast<kNetDiag::KaloPacketSnifferImp *>(s)->engine();
    int mode = 0, socketMode = 0, limit = 0;
    EXPECT_TRUE(s->GetWorkingMode(&mode));
    EXPECT_EQ(mode, 2);
    EXPECT_TRUE(e->GetIntOption(8, &socketMode));
    EXPECT_EQ(socketMode, 2);
    s->SetTarget("192.0.2.9");
    s->SetTimeLimit(5);
    e->SetStringOption(6, "kept");
    // Stop succeeds although the sniffer was never started.
    EXPECT_TRUE(s->Stop());
    EXPECT_TRUE(s->GetWorkingMode(&mode));
    EXPECT_EQ(mode, 2);
    EXPECT_TRUE(e->GetIntOption(8, &socketMode));
    EXPECT_EQ(socketMode, 2);
    EXPECT_TRUE(e->GetIntOption(0, &limit));
    EXPECT_EQ(limit, 60);
    std::string text;
    EXPECT_TRUE(e->GetStringOption(2, &text));
    EXPECT_EQ(text, "");
    EXPECT_TRUE(e->GetStringOption(6, &text));
    EXPECT_EQ(text, "kept");
    s->Release();
}

TEST(NetDiagSniffer, StartNeedsATargetAndARunner) {
    netlab::Collector c;
    KaloNetDiagPacketSniffer *s = c.NewSniffer(NETDIAG_MODE_PING);
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(s->Start());
    EXPECT_EQ(s->GetLastError(), 3);
    s->Release();

    // Made on a thread without a runner: nowhere to deliver.
    KaloNetDiagPacketSniffer *orphan = nullptr;
    // Creation succeeds even on a thread without a runner; the lack shows up at Start. The join
    // makes sure that orphan is set before it is read.
    std::thread([&] { EXPECT_EQ(NetDiagGetSniffer(NETDIAG_MODE_PING, &orphan), 0); }).join();
    ASSERT_NE(orphan, nullptr);
    // A target is set so that Start gets past error 3 and reaches the missing runner.
    orphan->SetTarget("127.0.0.1");
    EXPECT_FALSE(orphan->Start());
    EXPECT_EQ(orphan->GetLastError(), 4);
    orphan->Release();
}

// Follows one message from the broadcast to the module's client and then checks that termination
// cuts the link. The log capture is the evidence, so it has to exist before anything is sent.
TEST(NetDiagModule, BeforeTerminationMessageReachesTheRegisteredClient) {
    logging::ScopedLogCapture log;
    netlab::Collector c;
    KaloNetDiagPacketSniffer *s = c.NewSniffer(NETDIAG_MODE_PING); // registers the client
    ASSERT_NE(s, nullptr);
    s->Release();

    CTXMBMessage_NotifyBeforeTerm msg;
    msg.m_appName.value = "room";
    // BuildMessage hands over a message that the caller must delete. It is kept to the end because
    // the same one is broadcast twice.
    std::unique_ptr<Pmx::PmxMessage> flat(msg.BuildMessage(-1));
    ASSERT_NE(flat, nullptr);
    EXPECT_EQ(flat->type, 20006);
    // Other clients may be registered in this process, so at least one receiver is required and
    // not exactly one.
    EXPECT_GE(PmxMQ_GetService()->BroadcastSyncMessage(flat->name.c_str(), flat.get()), 1);
    EXPECT_TRUE(log.Contains("SyncMessageReceived Received module before-term message for app: room "));

    EXPECT_EQ(NetDiagModuleTerm(), 1);
    EXPECT_TRUE(log.Contains("NetDiagModuleTerm unregistry client result: 1 "));
    // The first delivery left the same words in the log, and without clearing them the last check
    // would fail.
    log.Clear();
    PmxMQ_GetService()->BroadcastSyncMessage(flat->name.c_str(), flat.get());
    EXPECT_FALSE(log.Contains("before-term message"));
}

TEST(NetDiagModule, ClientAnswersByMessageName) {
    logging::ScopedLogCapture log;
    auto &client = KaloNetDiagnosticModuleClient::instance();
    EXPECT_STREQ(client.GetClientName(), "com.kalous.module.kalo.net.diagnostic");
    // Name and type are right and the payload is not, so a failure with this message can come from
    // the parsing alone.
    Pmx::PmxMessage garbage{"com.Kalo.app.mainboard.notifyBeforeTerm", 20006, {0xFF, 0x01, 0x02}};
    Pmx::PmxMessage other{"com.Kalo.app.other", 1, {}};
    // A null name gives 4, and a name that is not the client's gives 0 with the message ignored.
    // The third case shows that letter case counts. The right name with an unreadable or null
    // message gives 7.
    const struct {
        const char *name;
        const Pmx::PmxMessage *msg;
        int result;
    } cases[] = {{nullptr, &garbage, 4},
                 {"com.Kalo.app.other", &other, 0},
                 {"com.kalo.app.mainboard.notifybeforeterm", &garbage, 0},
                 {"com.Kalo.app.mainboard.notifyBeforeTerm", &garbage, 7},
                 {"com.Kalo.app.mainboard.notifyBeforeTerm", nullptr, 7}};
    for (const auto &c : cases)
        EXPECT_EQ(client.SyncMessageReceived(c.name, c.msg), c.result) << (c.name ? c.name : "null");
    // Two of the five cases return 7, and each must log the failure once.
    EXPECT_EQ(log.Count("SyncMessageReceived Error! fail to parse module before-term message "), 2u);
    // The schema of the message is known to the archive service once a message was handled.
    EXPECT_NE(Pmx::Archive::CPmxArchiveServiceImp::GetImp()->FindPackageTree("com.Kalo.app.mainboard.notifyBeforeTerm"),
              nullptr);
}
