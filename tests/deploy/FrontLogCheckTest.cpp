// The front's log check on the shipped front configuration: it warns when the syslog socket the front logs to is not
// there (no systemd, no syslog daemon: every line would go nowhere) or is a file its daemon left when it ended, and
// is silent when something listens there or the front logs to its standard output; the foreground front it offers
// instead is the README's, its stats socket's folder made first.

#include <gtest/gtest.h>

#include "DeployFiles.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// The text with its one occurrence of what replaced; empty when it is not there once.
std::string Replaced(const std::string &text, const std::string &what, const std::string &with) {
    const size_t at = text.find(what);
    if (at == std::string::npos || text.find(what, at + 1) != std::string::npos) return {};
    return text.substr(0, at) + with + text.substr(at + what.size());
}

struct CheckRun {
    int status = -1;
    std::string output; // standard output and error
};

CheckRun RunCheck(const std::string &config) {
    CheckRun run;
    const std::string command = std::string("/bin/sh '") + KRC_FRONT_LOG_CHECK + "' '" + config + "' 2>&1";
    FILE *out = ::popen(command.c_str(), "r");
    if (!out) return run;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, out)) > 0;)
        run.output.append(buffer, n);
    const int status = ::pclose(out);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// A datagram socket bound at path, as a syslog daemon's: closed with the object.
class SyslogSocket {
public:
    explicit SyslogSocket(const std::string &path) : m_fd(::socket(AF_UNIX, SOCK_DGRAM, 0)) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (path.size() >= sizeof address.sun_path) return;
        path.copy(address.sun_path, path.size());
        m_bound = m_fd >= 0 && ::bind(m_fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
    }
    ~SyslogSocket() {
        if (m_fd >= 0) ::close(m_fd);
    }
    bool bound() const { return m_bound; }

private:
    int m_fd;
    bool m_bound = false;
};

class FrontLogCheck : public ::testing::Test {
protected:
    void SetUp() override {
        char name[] = "/tmp/front-log-check.XXXXXX";
        ASSERT_NE(::mkdtemp(name), nullptr);
        dir = name;
        root = dir + "/chroot";
        fs::create_directories(root + "/dev");
        shipped = deploytest::ReadFile(KRC_HAPROXY_CONFIG);
        // The front shut in a folder of the test's instead of /var/lib/haproxy, as shipped otherwise.
        inTestRoot = Replaced(shipped, "\n    chroot /var/lib/haproxy\n", "\n    chroot " + root + "\n");
        ASSERT_FALSE(inTestRoot.empty()) << "the shipped file shuts the front in /var/lib/haproxy";
    }
    void TearDown() override {
        std::error_code ignored;
        if (!dir.empty()) fs::remove_all(dir, ignored);
    }
    std::string Write(const std::string &text) {
        const std::string path = dir + "/haproxy." + std::to_string(++written) + ".cfg";
        std::ofstream(path) << text;
        return path;
    }

    std::string dir, root, shipped, inTestRoot;
    int written = 0;
};

TEST_F(FrontLogCheck, WarnsWhenTheShippedLogTargetHasNoSocketAndNotOtherwise) {
    const std::string logLine = "\n    log /dev/log local0\n";
    ASSERT_NE(shipped.find(logLine), std::string::npos) << "the shipped front logs to the syslog socket";
    // Under systemd the front's unit binds the host's /dev/log into its chroot, where a check from outside cannot see.
    const bool unitBindsDevLog = fs::is_directory("/run/systemd/system") && fs::is_socket("/dev/log");
    // The syslog socket in the chroot: none, one a daemon listens on, or the file of one whose daemon ended.
    enum class Syslog { None, Listens, Ended };
    struct Case {
        const char *what;
        std::string config;
        Syslog syslog;
        int status;
        std::string says;
    } cases[] = {
        {"nothing listens in the chroot", inTestRoot, Syslog::None, unitBindsDevLog ? 0 : 1,
         unitBindsDevLog ? "front log: /dev/log (bound into " + root + " by the front's systemd unit)"
                         : "krc-front-log-check: the front logs to /dev/log, but " + root +
                               "/dev/log is no socket: its lines go nowhere. Start a syslog daemon"},
        {"a syslog daemon's socket in the chroot", inTestRoot, Syslog::Listens, 0,
         "front log: /dev/log (the socket " + root + "/dev/log)"},
        {"the socket of a syslog daemon that ended", inTestRoot, Syslog::Ended, unitBindsDevLog ? 0 : 1,
         unitBindsDevLog ? "front log: /dev/log (bound into " + root + " by the front's systemd unit)"
                         : "krc-front-log-check: the front logs to /dev/log, but nothing listens on the socket " +
                               root + "/dev/log (left by a syslog daemon that ended): its lines go nowhere."},
        {"without a chroot, a socket that is not there",
         Replaced(Replaced(inTestRoot, "\n    chroot " + root + "\n", "\n"), logLine,
                  "\n    log " + dir + "/nothing local0\n"),
         Syslog::None, 1, "but " + dir + "/nothing is no socket"},
        {"the front's standard output instead", Replaced(inTestRoot, logLine, "\n    log stdout format raw local0\n"),
         Syslog::None, 0, "front log: stdout (only while the front runs in the foreground, haproxy -db)"},
        {"no log target at all", Replaced(inTestRoot, logLine, "\n"), Syslog::None, 1, "has no log target"},
    };
    // A warning's remedy of the front in the foreground is the README's block of commands (run word for word by the
    // foreground front's test), one after the other, on the file it checked.
    const std::string readmeBlock =
        deploytest::BlockHolding(deploytest::ReadFile(KRC_README), "haproxy -db -f /etc/haproxy/haproxy.cfg");
    ASSERT_FALSE(readmeBlock.empty());
    size_t remedies = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_FALSE(c.config.empty());
        std::unique_ptr<SyslogSocket> syslog;
        if (c.syslog != Syslog::None) {
            syslog = std::make_unique<SyslogSocket>(root + "/dev/log");
            ASSERT_TRUE(syslog->bound());
        }
        if (c.syslog == Syslog::Ended) {
            syslog.reset(); // its file stays
            ASSERT_TRUE(fs::is_socket(root + "/dev/log"));
        }
        const std::string config = Write(c.config);
        const CheckRun run = RunCheck(config);
        EXPECT_EQ(run.status, c.status) << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
        if (run.output.find("run the front in the foreground") != std::string::npos) {
            ++remedies;
            std::istringstream lines(Replaced(readmeBlock, "/etc/haproxy/haproxy.cfg", config));
            std::string commands;
            for (std::string line; std::getline(lines, line);)
                commands += (commands.empty() ? "" : "; ") + line;
            EXPECT_NE(run.output.find("(" + commands + ")"), std::string::npos)
                << "the README's commands for the foreground front: " << commands << "\nin: " << run.output;
        }
        syslog.reset();
        fs::remove(root + "/dev/log");
    }
    EXPECT_GT(remedies, 0u);
}

TEST_F(FrontLogCheck, AFileThatCannotBeReadIsSaidSo) {
    const CheckRun run = RunCheck(dir + "/no-such.cfg");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.output.find("cannot read " + dir + "/no-such.cfg"), std::string::npos) << run.output;
}

} // namespace
