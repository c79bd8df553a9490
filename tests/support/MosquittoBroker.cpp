#include "MosquittoBroker.h"

#include <fstream>

#include <unistd.h>

#include "TestPki.h"

namespace kwebtest {

std::string MosquittoBroker::FindBinary() {
    for (const char *p : {"/usr/sbin/mosquitto", "/usr/bin/mosquitto", "/usr/local/sbin/mosquitto"})
        if (::access(p, X_OK) == 0) return p;
    return std::string();
}

MosquittoBroker::MosquittoBroker(const Tls *tls) : MosquittoBroker(tls, Limits()) {}

MosquittoBroker::MosquittoBroker(const Tls *tls, const Limits &limits) : m_limits(limits) {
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
    LaunchOnAFreePort();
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
        if (!m_limits.acl.empty()) {
            std::ofstream(m_dir + "/acl") << m_limits.acl;
            f << "acl_file " << m_dir << "/acl\n";
        }
        if (m_limits.messageSizeLimit) f << "message_size_limit " << m_limits.messageSizeLimit << "\n";
        if (m_tls)
            f << "cafile " << m_tlsFiles.caFile << "\ncertfile " << m_tlsFiles.certFile << "\nkeyfile "
              << m_tlsFiles.keyFile << "\n";
    }
    m_pid = SpawnListening({m_bin, "-c", conf}, {}, m_port);
    return m_pid > 0;
}

MosquittoBroker::~MosquittoBroker() {
    Stop();
    RemoveTree(m_dir);
}

} // namespace kwebtest
