// The README's front without systemd, run as an operator runs it: its block of commands for the foreground front
// (haproxy -db) and its "show stat" line, word for word, on the shipped front file, in a network and mount namespace
// of the test's own where the front's address is on the loopback and /run, /var/log and the front file are the
// test's (nothing of the host's is touched). Without the block's first line (the stats socket's folder) the front
// stops at once; with it, it serves and the "show stat" line lists its nodes.

#include <gtest/gtest.h>

#include "DeployFiles.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace foreground_front {

namespace fs = std::filesystem;

bool Available(const char *command) {
    return std::system((std::string("command -v ") + command + " >/dev/null 2>&1").c_str()) == 0;
}

TEST(ForegroundFront, TheReadmesBlockStartsTheFrontAndItsShowStatLineListsTheNodes) {
    if (::geteuid() != 0) GTEST_SKIP() << "the namespaces need root";
    for (const char *tool : {"haproxy", "socat", "unshare", "ip"})
        if (!Available(tool)) GTEST_SKIP() << tool << " not found (install-deps.sh installs it)";
    if (!fs::exists("/etc/haproxy/haproxy.cfg") || !fs::is_directory("/var/lib/haproxy"))
        GTEST_SKIP() << "haproxy's package files are not there";
    const std::string readme = deploytest::ReadFile(KRC_README);
    const std::string foreground = deploytest::BlockHolding(readme, "haproxy -db -f /etc/haproxy/haproxy.cfg");
    const std::string showStat =
        deploytest::BlockHolding(readme, "echo 'show stat' | socat stdio /run/haproxy/admin.sock");
    ASSERT_FALSE(foreground.empty()) << "the README gives the foreground front as a block of commands";
    ASSERT_FALSE(showStat.empty());
    // The block without its line that makes the folder: what the front met before.
    std::string withoutFolder;
    {
        std::istringstream lines(foreground);
        for (std::string line; std::getline(lines, line);)
            if (line.find("/run/haproxy") == std::string::npos) withoutFolder += line + "\n";
    }
    ASSERT_NE(withoutFolder, foreground) << "the block makes the stats socket's folder";

    char name[] = "/tmp/foreground-front.XXXXXX";
    ASSERT_NE(::mkdtemp(name), nullptr);
    const std::string dir = name;
    std::ofstream(dir + "/foreground.sh") << foreground;
    std::ofstream(dir + "/without-folder.sh") << withoutFolder;
    std::ofstream(dir + "/show-stat.sh") << showStat;
    // Each block runs in this shell (its "&" leaves the front's id in $!); the front is ended by that id.
    const char *script = R"(set -e
out=$1 config=$2
ip link set lo up
ip addr add 192.0.2.10/32 dev lo
mount -t tmpfs krc-run /run
mount -t tmpfs krc-log /var/log
mount --bind "$config" /etc/haproxy/haproxy.cfg
set +e
. "$out/without-folder.sh"
front=$!
i=0; while kill -0 $front 2>/dev/null && [ $i -lt 50 ]; do sleep 0.1; i=$((i + 1)); done
if kill -0 $front 2>/dev/null; then echo running >"$out/without-folder"; kill $front; else echo ended >"$out/without-folder"; fi
wait $front 2>/dev/null
cp /var/log/haproxy-front.log "$out/without-folder.log"
. "$out/foreground.sh"
front=$!
i=0; while [ ! -S /run/haproxy/admin.sock ] && [ $i -lt 100 ]; do sleep 0.1; i=$((i + 1)); done
stat -c '%U %G %a' /run/haproxy >"$out/folder"
. "$out/show-stat.sh" >"$out/stat" 2>&1
kill $front 2>/dev/null
wait $front 2>/dev/null
cp /var/log/haproxy-front.log "$out/front.log"
exit 0)";
    const pid_t child = ::fork();
    if (child == 0) {
        ::execlp("unshare", "unshare", "--net", "--mount", "--propagation", "private", "sh", "-c", script, "sh",
                 dir.c_str(), KRC_HAPROXY_CONFIG, static_cast<char *>(nullptr));
        ::_exit(127);
    }
    int status = -1;
    if (child > 0) ::waitpid(child, &status, 0);
    const std::string without = deploytest::ReadFile(dir + "/without-folder"),
                      withoutLog = deploytest::ReadFile(dir + "/without-folder.log"),
                      folder = deploytest::ReadFile(dir + "/folder"), stat = deploytest::ReadFile(dir + "/stat"),
                      log = deploytest::ReadFile(dir + "/front.log");
    std::error_code ignored;
    fs::remove_all(dir, ignored);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;

    EXPECT_EQ(without, "ended\n") << "without the folder the front stops at once: " << withoutLog;
    EXPECT_NE(withoutLog.find("cannot bind UNIX socket"), std::string::npos) << withoutLog;
    EXPECT_EQ(folder, "haproxy haproxy 2775\n") << "as Debian's own scripts make it";
    for (const char *node : {"brokers/node-a ", "brokers/node-b ", "brokers-tls/node-a ", "brokers-tls/node-b "})
        EXPECT_NE(stat.find(node), std::string::npos) << node << " in:\n" << stat << "\nfront:\n" << log;
}

} // namespace foreground_front
