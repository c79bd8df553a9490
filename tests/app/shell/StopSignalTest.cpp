// A stop by a signal during a burst of log lines: the program quits through its event loop, every
// line it wrote is in its log file, in order, and it ends with the status of a clean exit. Each
// signal whose own action would end the program is tried; SIGPIPE, and a signal the program was
// started with ignored (nohup), leave it running until a SIGTERM after them.

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <string>

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "TempDir.h"

namespace {

struct StopCase {
    std::string name;
    int signal;
    bool ignoredAtStart = false;
    bool leavesItRunning = false; // stopped by the SIGTERM sent after it
};

class StopSignal : public ::testing::TestWithParam<StopCase> {};

TEST_P(StopSignal, WritesEveryLineLoggedBeforeItAndEndsCleanly) {
    krc_test::TempDir dir;
    int out[2];
    ASSERT_EQ(::pipe(out), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL); // a test program that ends early takes the burst with it
        if (GetParam().ignoredAtStart) ::signal(GetParam().signal, SIG_IGN);
        ::dup2(out[1], 1);
        ::close(out[0]);
        ::execl(STOP_SIGNAL_CHILD, STOP_SIGNAL_CHILD, dir.path().c_str(), static_cast<char *>(nullptr));
        ::_exit(127);
    }
    ::close(out[1]);
    FILE *said = ::fdopen(out[0], "r");
    ASSERT_NE(said, nullptr);
    char line[64] = {};
    ASSERT_NE(std::fgets(line, sizeof line, said), nullptr);
    ASSERT_EQ(std::string(line), "burst\n");
    ASSERT_EQ(::kill(child, GetParam().signal), 0);
    // A signal that is ignored or caught is done with once kill returns; one left pending would come before
    // SIGTERM, the lower number.
    if (GetParam().leavesItRunning) ASSERT_EQ(::kill(child, SIGTERM), 0);
    int written = -1;
    int stoppedBy = -1;
    ASSERT_NE(std::fgets(line, sizeof line, said), nullptr) << "no end of the program's main";
    ASSERT_EQ(std::sscanf(line, "wrote %d by %d", &written, &stoppedBy), 2) << line;
    EXPECT_EQ(stoppedBy, GetParam().leavesItRunning ? SIGTERM : GetParam().signal);
    std::fclose(said);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 0);

    EXPECT_GE(written, 1000);
    std::ifstream log(dir.path() + "/stop.log");
    std::string text;
    int next = 0;
    while (std::getline(log, text)) {
        const size_t at = text.find("burst ");
        if (at == std::string::npos) continue;
        ASSERT_EQ(text.substr(at + 6), std::to_string(next)) << "line " << next << " lost or out of order";
        ++next;
    }
    EXPECT_EQ(next, written) << "lines written to the log and not in its file";
}

INSTANTIATE_TEST_SUITE_P(Signals, StopSignal,
                         ::testing::Values(StopCase{"Term", SIGTERM}, StopCase{"Interrupt", SIGINT},
                                           StopCase{"HangUp", SIGHUP}, StopCase{"Quit", SIGQUIT},
                                           StopCase{"User1", SIGUSR1}, StopCase{"User2", SIGUSR2},
                                           StopCase{"Alarm", SIGALRM}, StopCase{"VirtualAlarm", SIGVTALRM},
                                           StopCase{"ProfilingTimer", SIGPROF}, StopCase{"CpuLimit", SIGXCPU},
                                           StopCase{"FileSizeLimit", SIGXFSZ}, StopCase{"Io", SIGIO},
                                           StopCase{"PowerFailure", SIGPWR}, StopCase{"StackFault", SIGSTKFLT},
                                           StopCase{"FirstRealTime", SIGRTMIN}, StopCase{"LastRealTime", SIGRTMAX},
                                           StopCase{"BrokenPipe", SIGPIPE, false, true},
                                           StopCase{"HangUpUnderNohup", SIGHUP, true, true}),
                         [](const ::testing::TestParamInfo<StopCase> &info) { return info.param.name; });

} // namespace
