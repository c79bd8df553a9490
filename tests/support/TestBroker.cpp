#include "TestBroker.h"

#include "EjabberdBroker.h"
#include "FreePort.h"
#include "MosquittoBroker.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kwebtest {

std::unique_ptr<TestBroker> TestBroker::Start(BrokerKind kind) {
    if (kind == BrokerKind::Ejabberd) return std::make_unique<EjabberdBroker>();
    return std::make_unique<MosquittoBroker>();
}

bool TestBroker::Installed(BrokerKind kind) {
    return kind == BrokerKind::Ejabberd ? !EjabberdBroker::FindLibraries().empty()
                                        : !MosquittoBroker::FindBinary().empty();
}

const char *TestBroker::Name(BrokerKind kind) { return kind == BrokerKind::Ejabberd ? "ejabberd" : "mosquitto"; }

std::string TestBroker::MissingText(BrokerKind kind) {
    return kind == BrokerKind::Ejabberd ? "ejabberd (its Erlang node) not installed"
                                        : "mosquitto broker binary not found";
}

void TestBroker::LaunchOnAFreePort() {
    m_launchTimedOut = false;
    for (int attempt = 0; attempt < 5 && m_pid <= 0 && (m_retryAfterTimeout || !m_launchTimedOut); ++attempt)
        Launch(krctest::FreeLoopbackPort());
    if (m_pid <= 0)
        m_error = std::string("the ") + Name(kind()) + " broker took no connection on 127.0.0.1 within " +
                  std::to_string(m_launchWithinMs / 1000) + " s" +
                  (m_launchTimedOut && !m_retryAfterTimeout ? "" : " on any port tried");
}

pid_t TestBroker::SpawnListening(const std::vector<std::string> &argv, const std::vector<std::string> &env, int port) {
    m_launchTimedOut = false;
    if (argv.empty()) return -1;
    std::vector<char *> args;
    for (const std::string &a : argv)
        args.push_back(const_cast<char *>(a.c_str()));
    args.push_back(nullptr);
    // Made before the fork: the child of a threaded process only calls what is safe there.
    // env's entries replace those of the same name.
    std::vector<std::string> environment = env;
    for (char **e = environ; e && *e; ++e) {
        const std::string entry(*e);
        const std::string name = entry.substr(0, entry.find('=') + 1);
        bool replaced = false;
        for (const std::string &mine : env)
            replaced = replaced || mine.rfind(name, 0) == 0;
        if (!replaced) environment.push_back(entry);
    }
    std::vector<char *> envp;
    for (const std::string &e : environment)
        envp.push_back(const_cast<char *>(e.c_str()));
    envp.push_back(nullptr);
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid == 0) {
        // A test process that dies (an abort, a sanitizer's report) takes its broker with it. The signal comes when
        // the thread that started the broker ends: the tests start theirs on the thread that runs the test.
        if (::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || ::getppid() != parent) ::_exit(127);
        // A group of its own: the programs the broker starts (an authentication program, a name resolver) end with
        // it when it is stopped.
        ::setpgid(0, 0);
        const int devnull = ::open("/dev/null", O_RDWR);
        if (devnull >= 0) {
            ::dup2(devnull, 0);
            ::dup2(devnull, 1);
            ::dup2(devnull, 2);
        }
        ::execve(args[0], args.data(), envp.data());
        ::_exit(127);
    }
    if (pid < 0) return -1;
    ::setpgid(pid, pid); // as the child does: whichever runs first
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(m_launchWithinMs);
    while (std::chrono::steady_clock::now() < end) {
        int status = 0;
        if (::waitpid(pid, &status, WNOHANG) == pid) { // exited (port taken?)
            ::kill(-pid, SIGKILL);
            return -1;
        }
        if (krctest::ListensOn(pid, port)) return pid;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ::kill(-pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    m_launchTimedOut = true;
    return -1;
}

bool TestBroker::Restart() {
    if (m_port <= 0) return false; // never started
    Stop();
    return StartAgain();
}

bool TestBroker::StartAgain() {
    if (m_port <= 0 || m_pid > 0) return false; // never started, or running
    // A broker killed with its clients connected may end at once when started again (its port or its store still
    // held for a moment on a loaded machine): a few tries on the same port, as a service manager restarts a service.
    // Each try is a start of the broker's process, which itself takes its time before it listens.
    std::string taken;
    for (int attempt = 0; attempt < 4; ++attempt) {
        if (Launch(m_port)) return true;
        if (m_launchTimedOut) break;
        if (taken.empty() && !(taken = krctest::PortTakenNote(m_port)).empty())
            std::fprintf(stderr, "%s broker restarting: %s\n", Name(kind()), taken.c_str());
    }
    if (!taken.empty()) {
        m_error = std::string("the ") + Name(kind()) + " broker cannot listen again: " + taken;
        return false;
    }
    m_error = std::string("the ") + Name(kind()) + " broker did not come back on port " + std::to_string(m_port) +
              (m_launchTimedOut ? " within " + std::to_string(m_launchWithinMs / 1000) + " s"
                                : ": it ended as it started, four times") +
              LogTail();
    return false;
}

size_t TestBroker::ResidentBytes() const {
    if (m_pid <= 0) return 0;
    size_t bytes = 0;
    std::error_code error;
    for (const auto &entry : std::filesystem::directory_iterator("/proc", error)) {
        // "pid (name) state ppid pgrp ...", the resident pages the 24th field; the name may hold spaces.
        std::ifstream in(entry.path() / "stat");
        std::string stat;
        if (!std::getline(in, stat)) continue;
        const size_t name = stat.rfind(')');
        if (name == std::string::npos) continue;
        std::istringstream fields(stat.substr(name + 1));
        std::string field;
        long group = 0, pages = 0;
        for (int i = 3; i <= 24 && fields >> field; ++i) {
            if (i == 5) group = std::atol(field.c_str());
            if (i == 24) pages = std::atol(field.c_str());
        }
        if (group == m_pid && pages > 0) bytes += size_t(pages) * size_t(::sysconf(_SC_PAGESIZE));
    }
    return bytes;
}

void TestBroker::Pause() {
    if (m_pid > 0) ::kill(m_pid, SIGSTOP);
}

void TestBroker::Resume() {
    if (m_pid > 0) ::kill(m_pid, SIGCONT);
}

void TestBroker::StopCleanly() {
    if (m_pid <= 0) return;
    ::kill(m_pid, SIGTERM);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    bool ended = false;
    while (!ended && std::chrono::steady_clock::now() < end) {
        ended = ::waitpid(m_pid, nullptr, WNOHANG) == m_pid;
        if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ::kill(-m_pid, SIGKILL);
    if (!ended) ::waitpid(m_pid, nullptr, 0);
    m_pid = -1;
}

void TestBroker::Stop() {
    if (m_pid <= 0) return;
    ::kill(-m_pid, SIGKILL);
    ::waitpid(m_pid, nullptr, 0);
    m_pid = -1;
}

} // namespace kwebtest
