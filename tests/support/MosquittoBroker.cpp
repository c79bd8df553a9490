#include "MosquittoBroker.h"

#include "FreePort.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <thread>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "TestPki.h"

namespace kwebtest {

namespace {

// Whether process pid holds the socket listening on 127.0.0.1:port. A port picked as free can be taken by a program of
// a test running beside this one before the broker binds it: a connection to the port would then reach that program,
// while the broker, which could not bind, exits. Only the broker's own listening socket says it is up.
bool ListensOn(pid_t pid, int port) {
    const std::string local = krctest::LoopbackTableAddress(port);
    std::set<std::string> listening; // "socket:[inode]" of the sockets listening there
    for (const krctest::TcpSocketEntry &e : krctest::TcpSockets())
        if (e.local == local && e.state == "0A") listening.insert("socket:[" + e.inode + "]");
    if (listening.empty()) return false;
    std::error_code error;
    for (const auto &fd : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/fd", error)) {
        std::error_code unreadable;
        if (listening.count(std::filesystem::read_symlink(fd.path(), unreadable).string())) return true;
    }
    return false;
}

} // namespace

std::string MosquittoBroker::FindBinary() {
    for (const char *p : {"/usr/sbin/mosquitto", "/usr/bin/mosquitto", "/usr/local/sbin/mosquitto"})
        if (::access(p, X_OK) == 0) return p;
    return std::string();
}

MosquittoBroker::MosquittoBroker(const Tls *tls) {
    m_bin = FindBinary();
    m_dir = MakeTempDir();
    if (tls) {
        m_tls = true;
        m_tlsFiles = *tls;
    }
    if (m_bin.empty() || m_dir.empty()) {
        m_error = m_bin.empty() ? "no mosquitto in /usr/sbin, /usr/bin or /usr/local/sbin (install-deps.sh installs it)"
                                : "no temporary directory for the broker";
        return;
    }
    for (int attempt = 0; attempt < 5 && m_pid <= 0; ++attempt)
        Launch(krctest::FreeLoopbackPort());
    if (m_pid <= 0) m_error = "the mosquitto broker took no connection on 127.0.0.1 within 5 s on any port tried";
}

bool MosquittoBroker::Launch(int port) {
    m_port = port;
    const std::string conf = m_dir + "/mosquitto.conf";
    {
        std::ofstream f(conf);
        f << "per_listener_settings false\n"
          << "allow_anonymous true\n"
          << "persistence false\n"
          << "log_dest none\n"
          << "set_tcp_nodelay true\n"
          // As root the broker would drop to its own user and could not read the test's files.
          << (::geteuid() == 0 ? "user root\n" : "") << "listener " << m_port << " 127.0.0.1\n";
        if (m_tls)
            f << "cafile " << m_tlsFiles.caFile << "\ncertfile " << m_tlsFiles.certFile << "\nkeyfile "
              << m_tlsFiles.keyFile << "\n";
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int devnull = ::open("/dev/null", O_WRONLY);
        if (devnull >= 0) {
            ::dup2(devnull, 1);
            ::dup2(devnull, 2);
        }
        ::execl(m_bin.c_str(), m_bin.c_str(), "-c", conf.c_str(), static_cast<char *>(nullptr));
        ::_exit(127);
    }
    if (pid < 0) return false;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < end) {
        int status = 0;
        if (::waitpid(pid, &status, WNOHANG) == pid) return false; // exited (port taken?)
        if (ListensOn(pid, m_port)) {
            m_pid = pid;
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    return false;
}

bool MosquittoBroker::Restart() {
    if (m_pid <= 0) return false;
    Stop();
    if (Launch(m_port)) return true;
    m_error = "the mosquitto broker did not come back on port " + std::to_string(m_port) + " within 5 s";
    return false;
}

void MosquittoBroker::Pause() {
    if (m_pid > 0) ::kill(m_pid, SIGSTOP);
}

void MosquittoBroker::Resume() {
    if (m_pid > 0) ::kill(m_pid, SIGCONT);
}

void MosquittoBroker::Stop() {
    if (m_pid <= 0) return;
    ::kill(m_pid, SIGKILL);
    ::waitpid(m_pid, nullptr, 0);
    m_pid = -1;
}

MosquittoBroker::~MosquittoBroker() {
    Stop();
    RemoveTree(m_dir);
}

} // namespace kwebtest
