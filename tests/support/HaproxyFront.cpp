#include "HaproxyFront.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <csignal>
#include <fstream>
#include <sstream>
#include <thread>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include "FreePort.h"
#include "TestPki.h"

namespace krctest {

namespace {

constexpr const char *kHaproxy = "/usr/sbin/haproxy";
constexpr const char *kConfig = KRC_HAPROXY_CONFIG;

std::string Trimmed(const std::string &line) {
    const size_t first = line.find_first_not_of(" \t");
    return first == std::string::npos ? std::string() : line.substr(first);
}

} // namespace

bool HaproxyFront::Installed() { return ::access(kHaproxy, X_OK) == 0; }

namespace {

std::vector<HaproxyFront::Node> PlainNodes(const std::vector<int> &ports) {
    std::vector<HaproxyFront::Node> nodes;
    for (const int port : ports)
        nodes.push_back({port, 0, 0});
    return nodes;
}

bool EndsWith(const std::string &text, const std::string &tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

} // namespace

HaproxyFront::HaproxyFront(std::vector<int> nodePorts) : HaproxyFront(PlainNodes(nodePorts)) {}

HaproxyFront::HaproxyFront(std::vector<Node> nodes) : m_nodes(std::move(nodes)) {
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

// The repository's configuration with its listeners on port (and a free port for TLS) and its servers on the nodes'
// ports. The sections whose names end in "-tls" are the TLS frontend and its backend.
bool HaproxyFront::Render(int port) {
    std::ifstream in(kConfig);
    if (!in) {
        m_error = std::string("cannot read ") + kConfig;
        return false;
    }
    const bool tls = !m_nodes.empty() && m_nodes.front().tls > 0;
    const int tlsPort = tls ? FreeLoopbackPort() : 0;
    std::vector<std::string> lines;
    m_serverNames.clear();
    m_backend.clear();
    m_tlsBackend.clear();
    int binds = 0;
    std::string section, sectionName;
    // Of the backend being read: its servers so far, the index after its last server line, and that line's form.
    size_t servers = 0, lastServer = 0;
    std::string serverIndent, serverRest;
    bool tlsSection = false;
    std::map<std::string, size_t> serversOf;
    const auto nodePort = [&](size_t i) { return tlsSection ? m_nodes[i].tls : m_nodes[i].mqtt; };
    const auto serverLine = [&](const std::string &indent, const std::string &name, size_t i, const std::string &rest) {
        std::string line = indent + "server " + name + " 127.0.0.1:" + std::to_string(nodePort(i)) + rest;
        line += m_nodes[i].agent > 0 ? " agent-port " + std::to_string(m_nodes[i].agent) : " no-agent-check";
        return line;
    };
    // More nodes than the backend names: each a server line as its last one, after it (node-c, node-d, ...).
    const auto endBackend = [&] {
        if (section != "backend") return;
        std::vector<std::string> more;
        while (lastServer > 0 && servers < m_nodes.size() && servers < 26) {
            more.push_back(serverLine(serverIndent, std::string("node-") + char('a' + servers), servers, serverRest));
            ++servers;
        }
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(lastServer), more.begin(), more.end());
        serversOf[sectionName] = servers;
    };
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(Trimmed(line));
        std::string keyword, name, address;
        words >> keyword;
        const std::string indent = line.substr(0, line.find_first_not_of(" \t"));
        if (indent.empty() && (keyword == "global" || keyword == "defaults" || keyword == "frontend" ||
                               keyword == "backend" || keyword == "listen")) {
            endBackend();
            section = keyword;
            sectionName.clear();
            words >> sectionName;
            tlsSection = EndsWith(sectionName, "-tls");
            servers = lastServer = 0;
            if (keyword == "backend") (tlsSection ? m_tlsBackend : m_backend) = sectionName;
        }
        if (tlsSection && !tls) continue; // the nodes have no TLS listener
        if (section == "global" && keyword == "log") continue;
        // The front's privilege drop belongs to its host: the test's haproxy runs as the test's own user.
        if (section == "global" && (keyword == "chroot" || keyword == "user" || keyword == "group")) continue;
        if (section == "global" && keyword == "stats" && words >> name && name == "socket" && words >> address) {
            std::string rest;
            std::getline(words, rest);
            line = indent + "stats socket " + m_dir + "/stats.sock" + rest;
        } else if (keyword == "bind" && words >> address) {
            std::string rest;
            std::getline(words, rest);
            line = indent + "bind 127.0.0.1:" + std::to_string(tlsSection ? tlsPort : port) + rest;
            ++binds;
        } else if (keyword == "server" && words >> name >> address) {
            if (servers >= m_nodes.size()) continue; // a node the test does not run
            std::string rest;
            std::getline(words, rest);
            line = serverLine(indent, name, servers, rest);
            if (!tlsSection) m_serverNames.push_back(name);
            ++servers;
            lastServer = lines.size() + 1;
            serverIndent = indent;
            serverRest = rest;
        }
        lines.push_back(line);
    }
    endBackend();
    for (size_t i = m_serverNames.size(); i < serversOf[m_backend] && i < 26; ++i)
        m_serverNames.push_back(std::string("node-") + char('a' + i));
    std::ostringstream out;
    for (const std::string &line : lines)
        out << line << '\n';
    const int wantedBinds = tls ? 2 : 1;
    if (binds != wantedBinds || serversOf[m_backend] != m_nodes.size() ||
        (tls && serversOf[m_tlsBackend] != m_nodes.size())) {
        m_error = std::string(kConfig) + " names " + std::to_string(binds) + " listeners and " +
                  std::to_string(serversOf[m_backend]) + " servers; the test needs " + std::to_string(wantedBinds) +
                  " and " + std::to_string(m_nodes.size());
        return false;
    }
    std::ofstream(m_dir + "/haproxy.cfg") << out.str();
    m_port = port;
    m_tlsPort = tlsPort;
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
        // Its own listeners, not merely something on its ports: a program of another test that took a port first
        // would take the connections while haproxy, unable to bind, ends.
        if (ListensOn(pid, m_port) && (m_tlsPort <= 0 || ListensOn(pid, m_tlsPort))) {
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
    // The port was the front's a moment ago, but a test running beside this one may take it meanwhile (a port picked
    // as free): haproxy then ends at once, and it is tried again for a while, as a service manager restarts it.
    std::string taken;
    for (int attempt = 0; attempt < 20 && m_pid <= 0; ++attempt)
        if (!Launch()) {
            if (!m_error.empty()) break;
            if (taken.empty() && !(taken = PortTakenNote(m_port)).empty())
                std::fprintf(stderr, "haproxy front restarting: %s\n", taken.c_str());
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    if (m_pid <= 0 && m_error.empty())
        m_error = taken.empty() ? "haproxy did not listen again" + Log() : "haproxy cannot listen again: " + taken;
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

int HaproxyFront::TimesMarkedDown(size_t node, bool tls) const {
    if (node >= m_serverNames.size()) return 0;
    std::ifstream in(m_dir + "/haproxy.log");
    const std::string down = "Server " + (tls ? m_tlsBackend : m_backend) + "/" + m_serverNames[node] + " is DOWN";
    int times = 0;
    for (std::string line; std::getline(in, line);)
        times += line.find(down) != std::string::npos;
    return times;
}

std::map<std::string, std::string> HaproxyFront::Stat(size_t node, bool tls) const {
    std::map<std::string, std::string> stat;
    if (node >= m_serverNames.size() || m_pid <= 0) return stat;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return stat;
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    const std::string path = m_dir + "/stats.sock";
    if (path.size() >= sizeof a.sun_path) {
        ::close(fd);
        return stat;
    }
    std::copy(path.begin(), path.end(), a.sun_path);
    std::string text;
    if (::connect(fd, reinterpret_cast<const sockaddr *>(&a), sizeof a) == 0) {
        const std::string command = "show stat\n";
        if (::write(fd, command.data(), command.size()) == ssize_t(command.size())) {
            char buffer[4096];
            for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0 && text.size() < (1 << 20);)
                text.append(buffer, size_t(n));
        }
    }
    ::close(fd);
    // "# pxname,svname,qcur,...": one line a proxy or server, the fields as the header names them.
    const auto fields = [](const std::string &line) {
        std::vector<std::string> out;
        std::istringstream in(line);
        for (std::string field; std::getline(in, field, ',');)
            out.push_back(field);
        return out;
    };
    std::istringstream lines(text);
    std::vector<std::string> header;
    const std::string &backend = tls ? m_tlsBackend : m_backend;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("# ", 0) == 0) {
            header = fields(line.substr(2));
            continue;
        }
        const std::vector<std::string> values = fields(line);
        if (values.size() < 2 || values[0] != backend || values[1] != m_serverNames[node]) continue;
        for (size_t i = 0; i < values.size() && i < header.size(); ++i)
            stat[header[i]] = values[i];
    }
    return stat;
}

} // namespace krctest
