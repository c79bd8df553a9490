// The cluster agent started by hand, as the README's note without systemd has it: started once, a second start
// beside it ends at once and says why, and the first goes on answering the front. (That one agent outlives its
// node's kills and restarts, answering for it again, is what the cluster tests' nodes do: their agent runs from the
// node's first start to the cluster's end.)

#include <gtest/gtest.h>

#include "DeployFiles.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include "FreePort.h"

namespace cluster_agent_start {

namespace fs = std::filesystem;

// Starts the agent for a node that never answers (its probe is a program that fails), its standard error to errPath.
pid_t StartAgent(int port, const std::string &errPath) {
    const pid_t child = ::fork();
    if (child == 0) {
        const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (err >= 0) ::dup2(err, STDERR_FILENO);
        const std::string listen = "127.0.0.1:" + std::to_string(port);
        ::execl("/usr/bin/perl", "perl", KRC_CLUSTER_AGENT, "--listen", listen.c_str(), "--node", "127.0.0.1:9",
                "--erl-call", "/bin/false", static_cast<char *>(nullptr));
        ::_exit(127);
    }
    return child;
}

// What the agent answers a front that asks (empty when nothing answers).
std::string Ask(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    std::string answer;
    if (fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0) {
        char buffer[256];
        for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
            answer.append(buffer, size_t(n));
    }
    if (fd >= 0) ::close(fd);
    return answer;
}

TEST(ClusterAgentStart, ASecondStartEndsAtOnceAndSaysWhyWhileTheFirstAnswers) {
    if (::access("/usr/bin/perl", X_OK) != 0) GTEST_SKIP() << "perl not found (install-deps.sh installs it)";
    const int port = krctest::FreeLoopbackPort();
    ASSERT_NE(port, 0);
    char name[] = "/tmp/cluster-agent-start.XXXXXX";
    ASSERT_NE(::mkdtemp(name), nullptr);
    const std::string dir = name;

    const pid_t first = StartAgent(port, dir + "/first.err");
    ASSERT_GT(first, 0);
    std::string answer;
    for (int i = 0; i < 100 && answer.empty(); ++i) {
        answer = Ask(port);
        if (answer.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_EQ(answer, "up\n") << "a node it has never heard from is not held down";

    const pid_t second = StartAgent(port, dir + "/second.err");
    ASSERT_GT(second, 0);
    int status = -1;
    for (int i = 0; i < 100 && ::waitpid(second, &status, WNOHANG) == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const bool ended = WIFEXITED(status);
    if (!ended) {
        ::kill(second, SIGKILL);
        ::waitpid(second, nullptr, 0);
    }
    EXPECT_TRUE(ended && WEXITSTATUS(status) != 0) << "the second start ends at once, failed: " << status;
    EXPECT_NE(deploytest::ReadFile(dir + "/second.err")
                  .find("cannot listen on 127.0.0.1:" + std::to_string(port) + ": Address already in use"),
              std::string::npos)
        << deploytest::ReadFile(dir + "/second.err");
    EXPECT_EQ(Ask(port), "up\n") << "the first still answers";

    ::kill(first, SIGTERM);
    ::waitpid(first, nullptr, 0);
    std::error_code ignored;
    fs::remove_all(dir, ignored);
}

} // namespace cluster_agent_start
