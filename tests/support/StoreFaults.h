#pragma once
// Faults of a store on disk as a user meets them, made from a test: the file held locked by another process, a disk
// with no room left, a folder gone read-only.

#include <csignal>
#include <string>

#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace krctest {

// The sqlite3 tool in a process of its own, holding the file locked until it is let go.
class LockingProcess {
public:
    explicit LockingProcess(const std::string &path) {
        int in[2], out[2];
        if (::pipe(in) != 0 || ::pipe(out) != 0) return;
        m_pid = ::fork();
        if (m_pid == 0) {
            ::dup2(in[0], 0);
            ::dup2(out[1], 1);
            ::close(in[1]);
            ::close(out[0]);
            ::execlp("sqlite3", "sqlite3", path.c_str(), static_cast<char *>(nullptr));
            ::_exit(127);
        }
        ::close(in[0]);
        ::close(out[1]);
        m_in = in[1];
        const std::string commands = "PRAGMA locking_mode=EXCLUSIVE;\nBEGIN EXCLUSIVE;\n"
                                     "SELECT count(*) FROM sqlite_master;\nSELECT 'held';\n";
        if (::write(m_in, commands.data(), commands.size()) != static_cast<ssize_t>(commands.size())) return;
        std::string seen;
        char c;
        while (seen.find("held") == std::string::npos && ::read(out[0], &c, 1) == 1)
            seen.push_back(c);
        ::close(out[0]);
        m_held = seen.find("held") != std::string::npos;
    }
    ~LockingProcess() { Release(); }
    bool held() const { return m_held; }
    void Release() {
        if (m_in >= 0) ::close(m_in); // the tool ends at the end of its input, letting the lock go
        m_in = -1;
        if (m_pid > 0) ::waitpid(m_pid, nullptr, 0);
        m_pid = -1;
    }

private:
    pid_t m_pid = -1;
    int m_in = -1;
    bool m_held = false;
};

// Files of the process may not grow past `bytes` while it lives: a disk with no room left.
class NoRoomOnDisk {
public:
    explicit NoRoomOnDisk(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &m_before);
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_before;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~NoRoomOnDisk() {
        ::setrlimit(RLIMIT_FSIZE, &m_before);
        std::signal(SIGXFSZ, m_handler);
    }

private:
    rlimit m_before{};
    void (*m_handler)(int) = nullptr;
};

// The store's folder made read-only, as the kernel remounts a home after an I/O error: a bind mount of the folder
// onto itself, remounted read-only (made while the core is down, as a remount with files open for writing is
// refused), let go when this ends.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const std::string &dir) : m_dir(dir) {
        m_bound = ::mount(dir.c_str(), dir.c_str(), nullptr, MS_BIND, nullptr) == 0;
        m_readOnly = m_bound && ::mount(nullptr, dir.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
    }
    ~ReadOnlyFolder() {
        if (m_bound) ::umount2(m_dir.c_str(), MNT_DETACH);
    }
    bool readOnly() const { return m_readOnly; }

private:
    std::string m_dir;
    bool m_bound = false, m_readOnly = false;
};

} // namespace krctest
