#include "HaproxyFront.h"

#include <chrono>
#include <csignal>
#include <fstream>
#include <sstream>
#include <thread>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include "FreePort.h"
#include "TestPki.h"

namespace krctest {

namespace {

constexpr const char *kHaproxy = "/usr/sbin/haproxy";
constexpr const char *kConfig = KRC_HAPROXY_CONFIG;

bool TakesAConnection(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<uint16_t>(port));
    const bool taken = ::connect(fd, reinterpret_cast<const sockaddr *>(&a), sizeof a) == 0;
    ::close(fd);
    return taken;
}

std::string Trimmed(const std::string &line) {
    const size_t first = line.find_first_not_of(" \t");
    return first == std::string::npos ? std::string() : line.substr(first);
}

} // namespace

bool HaproxyFront::Installed() { return ::access(kHaproxy, X_OK) == 0; }

HaproxyFront::HaproxyFront(std::vector<int> nodePorts) : m_nodePorts(std::move(nodePorts)) {
    m_dir = kwebtest::MakeTempDir();
    if (!Installed() || m_dir.empty()) {
        m_error = Installed() ? "no temporary directory for the front" : MissingText();
        return;
    }
    // A port taken between its choice and haproxy's bind ends haproxy at once: another port then.
    for (int attempt = 0; attempt < 5 && m_pid <= 0; ++attempt)
        if (!Render(FreeLoopbackPort()) || (!Launch() && !m_error.empty())) break;
    if (m_pid <= 0 && m_error.empty()) m_error = "haproxy did not listen on any port tried" + Log();
}

HaproxyFront::~HaproxyFront() {
    Stop();
    kwebtest::RemoveTree(m_dir);
}

// The repository's configuration with its listener on port and its servers on the nodes' ports.
bool HaproxyFront::Render(int port) {
    std::ifstream in(kConfig);
    if (!in) {
        m_error = std::string("cannot read ") + kConfig;
        return false;
    }
    std::vector<std::string> lines;
    m_serverNames.clear();
    int binds = 0;
    size_t lastServer = 0; // the index after the last server line
    std::string serverIndent, serverRest;
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(Trimmed(line));
        std::string keyword, name, address;
        words >> keyword;
        const std::string indent = line.substr(0, line.find_first_not_of(" \t"));
        if (keyword == "backend" && words >> name) {
            m_backend = name;
        } else if (keyword == "bind" && words >> address) {
            std::string rest;
            std::getline(words, rest);
            line = indent + "bind 127.0.0.1:" + std::to_string(port) + rest;
            ++binds;
        } else if (keyword == "server" && words >> name >> address) {
            if (m_serverNames.size() >= m_nodePorts.size()) continue; // a node the test does not run
            std::string rest;
            std::getline(words, rest);
            line = indent + "server " + name + " 127.0.0.1:" + std::to_string(m_nodePorts[m_serverNames.size()]) + rest;
            m_serverNames.push_back(name);
            lastServer = lines.size() + 1;
            serverIndent = indent;
            serverRest = rest;
        }
        lines.push_back(line);
    }
    // More nodes than the file names: each a server line as the last one, after it (node-c, node-d, ...).
    std::vector<std::string> more;
    while (lastServer > 0 && m_serverNames.size() < m_nodePorts.size() && m_serverNames.size() < 26) {
        const std::string name = std::string("node-") + char('a' + m_serverNames.size());
        more.push_back(serverIndent + "server " + name +
                       " 127.0.0.1:" + std::to_string(m_nodePorts[m_serverNames.size()]) + serverRest);
        m_serverNames.push_back(name);
    }
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(lastServer), more.begin(), more.end());
    std::ostringstream out;
    for (const std::string &line : lines)
        out << line << '\n';
    if (binds != 1 || m_serverNames.size() != m_nodePorts.size()) {
        m_error = std::string(kConfig) + " names " + std::to_string(binds) + " listeners and " +
                  std::to_string(m_serverNames.size()) + " servers; the test needs one and " +
                  std::to_string(m_nodePorts.size());
        return false;
    }
    std::ofstream(m_dir + "/haproxy.cfg") << out.str();
    m_port = port;
    return true;
}

bool HaproxyFront::Launch() {
    const std::string conf = m_dir + "/haproxy.cfg";
    const std::string log = m_dir + "/haproxy.log";
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid == 0) {
        // The front ends with the test's thread that started it, a crashed test included.
        if (::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || ::getppid() != parent) ::_exit(127);
        ::setpgid(0, 0);
        const int devnull = ::open("/dev/null", O_RDONLY);
        const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        if (devnull >= 0) ::dup2(devnull, 0);
        if (out >= 0) {
            ::dup2(out, 1);
            ::dup2(out, 2);
        }
        // In the foreground: the test's child, its report on its standard error.
        ::execl(kHaproxy, kHaproxy, "-db", "-f", conf.c_str(), static_cast<char *>(nullptr));
        ::_exit(127);
    }
    if (pid < 0) {
        m_error = "cannot start haproxy";
        return false;
    }
    ::setpgid(pid, pid);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < end) {
        int status = 0;
        if (::waitpid(pid, &status, WNOHANG) == pid) return false; // its port was taken, or its configuration bad
        if (TakesAConnection(m_port)) {
            m_pid = pid;
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ::kill(-pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    m_error = "haproxy did not listen within 10 s" + Log();
    return false;
}

bool HaproxyFront::Restart() {
    Stop();
    m_error.clear();
    // The port was the front's a moment ago: nothing else takes it in the meantime on a test machine, but a bind
    // that fails is tried again for a while.
    for (int attempt = 0; attempt < 20 && m_pid <= 0; ++attempt)
        if (!Launch()) {
            if (!m_error.empty()) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    if (m_pid <= 0 && m_error.empty()) m_error = "haproxy did not listen again" + Log();
    return m_pid > 0;
}

void HaproxyFront::Stop() {
    if (m_pid <= 0) return;
    ::kill(-m_pid, SIGKILL);
    ::waitpid(m_pid, nullptr, 0);
    m_pid = -1;
}

std::string HaproxyFront::Log() const {
    std::ifstream in(m_dir + "/haproxy.log");
    std::stringstream text;
    text << in.rdbuf();
    const std::string all = text.str();
    return all.empty() ? std::string()
                       : "; haproxy's log ends: " + all.substr(all.size() > 2000 ? all.size() - 2000 : 0);
}

int HaproxyFront::TimesMarkedDown(size_t node) const {
    if (node >= m_serverNames.size()) return 0;
    std::ifstream in(m_dir + "/haproxy.log");
    const std::string down = "Server " + m_backend + "/" + m_serverNames[node] + " is DOWN";
    int times = 0;
    for (std::string line; std::getline(in, line);)
        times += line.find(down) != std::string::npos;
    return times;
}

} // namespace krctest
