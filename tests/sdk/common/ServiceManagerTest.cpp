#include <gtest/gtest.h>

#include <cstdlib>

#include <sys/stat.h>

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <unistd.h>
#include <string>
#include <vector>

#include <pmx/FilePath.h>
#include <pmx/Logging.h>
#include <pmx/TestClock.h>

#include "Common/KRCInitService.h"
#include "Common/KRCServiceManager.h"
#include "Common/KRCServiceNames.h"
#include "Util/KRCNotificationCenter.h"

using namespace KRC;

namespace {

std::vector<std::string> g_events;

struct FakeService : IKRCService {
    explicit FakeService(std::string n) : name(std::move(n)) { g_events.push_back("create " + name); }
    ~FakeService() override {
        // The common service must still exist while the controller service ends.
        g_events.push_back("destroy " + name + (IKRCServiceManager::GetInstance() &&
                                                        IKRCServiceManager::GetInstance()->GetService(kCommonServiceName)
                                                    ? " (common alive)"
                                                    : ""));
    }
    void HeartBeat() override { g_events.push_back("tick " + name); }
    std::string name;
};

struct ServiceManager : testing::Test {
    void SetUp() override {
        g_events.clear();
        commonFactory = KRCInitService<0>::func; // the real services' factories, restored afterwards
        controllerFactory = KRCInitService<4>::func;
        KRCInitService<0>::func = [] { return std::make_shared<FakeService>("common"); };
        KRCInitService<4>::func = [] { return std::make_shared<FakeService>("controller"); };
    }
    void TearDown() override {
        IKRCServiceManager::DestroyInstance();
        KRCInitService<0>::func = commonFactory;
        KRCInitService<4>::func = controllerFactory;
    }
    KRCServiceFactory commonFactory;
    KRCServiceFactory controllerFactory;
};

} // namespace

TEST_F(ServiceManager, CreatesServicesInOrderAndTicksByName) {
    Pmx::TestClock clock;
    EXPECT_EQ(IKRCServiceManager::GetInstance(), nullptr);
    IKRCServiceManager::DestroyInstance(); // no instance: only resets the mode
    auto* m = IKRCServiceManager::CreateInstance(0, 150);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(g_events, (std::vector<std::string>{"create common", "create controller"}));
    EXPECT_TRUE(m->GetService(kCommonServiceName));
    EXPECT_TRUE(m->GetService(kThirdPartyControllerServiceName));
    for (const char* empty : {kAuthServiceName, kWorkspaceServiceName, kNormalControllerServiceName, "unknown"})
        EXPECT_FALSE(m->GetService(empty)) << empty;

    g_events.clear();
    clock.Advance(Pmx::TimeDelta::FromMilliseconds(149));
    EXPECT_TRUE(g_events.empty());
    const int level = logging::GetMinLogLevel();
    logging::SetMinLogLevel(1);
    logging::ScopedLogCapture log;
    clock.Advance(Pmx::TimeDelta::FromMilliseconds(1));
    logging::SetMinLogLevel(level);
    EXPECT_EQ(g_events, (std::vector<std::string>{"tick common", "tick controller"}));
    EXPECT_TRUE(log.Lines().empty()) << "a tick only ticks the services";
    clock.Advance(Pmx::TimeDelta::FromMilliseconds(300));
    EXPECT_EQ(g_events.size(), 6u);
}

// Every index has its factory from load on, those of the names without a service too; the manager reads
// the installed one.
TEST_F(ServiceManager, ReadsTheFactoryInstalledForEveryIndex) {
    const KRCServiceFactory installed[] = {KRCInitService<1>::func, KRCInitService<2>::func, KRCInitService<3>::func};
    for (const KRCServiceFactory &factory : installed) {
        ASSERT_TRUE(factory);
        EXPECT_FALSE(factory());
    }

    Pmx::TestClock clock;
    KRCInitService<2>::func = [] { return std::make_shared<FakeService>("workspace"); };
    auto *m = IKRCServiceManager::CreateInstance(0, 150);
    KRCInitService<2>::func = installed[1];
    EXPECT_EQ(g_events, (std::vector<std::string>{"create common", "create workspace", "create controller"}));
    EXPECT_TRUE(m->GetService(kWorkspaceServiceName));
    EXPECT_FALSE(m->GetService(kAuthServiceName));
}

TEST_F(ServiceManager, AddServiceCallsAFactoryOnce) {
    Pmx::TestClock clock;
    auto* m = static_cast<KRCServiceManager*>(IKRCServiceManager::CreateInstance(0, 150));
    const auto common = m->GetService(kCommonServiceName);
    EXPECT_EQ(m->AddService(kCommonServiceName), common);
    EXPECT_FALSE(m->AddService(kAuthServiceName)); // registered empty; factory not called again
    EXPECT_FALSE(m->AddService("no factory"));
    m->RemoveService("no such service");
    EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "create common"), 1);
}

TEST_F(ServiceManager, TeardownOrderAndCentreCleanup) {
    Pmx::TestClock clock;
    IKRCServiceManager::CreateInstance(0, 150);
    int owner = 0;
    KRCNotificationCenterManager::SharedInstance()->GetNotificationCenter("room")->AddObserver(
        "n", &owner, [](KRCNotification*) {});
    logging::ScopedLogCapture log;
    g_events.clear();
    // A second creation destroys the first manager: controller first, then common, then centres.
    IKRCServiceManager::CreateInstance(0, 150);
    ASSERT_GE(g_events.size(), 4u);
    EXPECT_EQ(g_events[0], "destroy controller (common alive)");
    EXPECT_EQ(g_events[1], "destroy common");
    EXPECT_EQ(g_events[2], "create common");
    EXPECT_FALSE(KRCNotificationCenterManager::SharedInstance()->GetNotificationCenter("room")->FindNotification("n"));
    EXPECT_EQ(log.Count("::~KRCServiceManager] [LifeCycle]"), 1u);
    EXPECT_EQ(log.Count("::KRCServiceManager] [LifeCycle]"), 1u);
    EXPECT_EQ(clock.TimerCount(), 1u); // the old heartbeat is gone
}

TEST_F(ServiceManager, InitLoggingChoosesTheDirectory) {
    Pmx::TestClock clock;
    char state[] = "/tmp/krcstateXXXXXX";
    ASSERT_NE(mkdtemp(state), nullptr);
    const char* oldState = std::getenv("XDG_STATE_HOME");
    const std::string savedState = oldState ? oldState : "";
    setenv("XDG_STATE_HOME", state, 1);
    const std::string logDir = std::string(state) + "/KRCSdk";
    ASSERT_EQ(mkdir(logDir.c_str(), 0777), 0);
    chmod(logDir.c_str(), 0777); // left wide by someone before
    auto ModeOf = [](const std::string& path) {
        struct stat st {};
        return ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 0777) : 07777u;
    };

    // By default: the user's own state directory, owner only, never the shared temporary one.
    auto* m = IKRCServiceManager::CreateInstance(0, 150);
    EXPECT_EQ(logging::CurrentLogFile(), logDir + "/KPController_WebService.log");
    EXPECT_EQ(ModeOf(logDir), 0700u);
    EXPECT_EQ(ModeOf(logDir + "/KPController_WebService.log"), 0600u);

    char tmpl[] = "/tmp/krclogXXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    m->InitLogging(Pmx::CStringT<char>(tmpl));
    EXPECT_EQ(logging::CurrentLogFile(), std::string(tmpl) + "/KPController_WebService.log");
    EXPECT_EQ(logging::GetMinLogLevel(), 2);
    m->InitLogging(Pmx::CStringT<char>());
    EXPECT_EQ(logging::CurrentLogFile(), logDir + "/KPController_WebService.log");
    logging::FileLogSettings off;
    off.destination = 0;
    logging::InitLogging(off);
    for (const std::string& dir : {std::string(tmpl), logDir}) {
        std::remove((dir + "/KPController_WebService.log").c_str());
        rmdir(dir.c_str());
    }
    rmdir(state);
    if (oldState)
        setenv("XDG_STATE_HOME", savedState.c_str(), 1);
    else
        unsetenv("XDG_STATE_HOME");
}

// The application's Qt event loop drives the SDK's heartbeat: no Qt inside the SDK, the GLib
// timer fires inside QCoreApplication::exec().
TEST_F(ServiceManager, QtEventLoopDrivesTheHeartbeat) {
    int argc = 1;
    char name[] = "test";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    IKRCServiceManager::CreateInstance(0, 20);
    QTimer::singleShot(500, &app, &QCoreApplication::quit);
    app.exec();
    const auto ticks = std::count(g_events.begin(), g_events.end(), "tick common");
    EXPECT_GE(ticks, 5);
    EXPECT_LE(ticks, 30);
}
