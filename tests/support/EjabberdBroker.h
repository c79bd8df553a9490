#pragma once
// A private ejabberd node whose MQTT service (MQTT 5, as a node of a cluster serves it) listens on a free 127.0.0.1
// port, started and stopped by the test: its own configuration, database spool, log directory, node name and
// distribution port, no epmd and nothing of the system's ejabberd. Its MQTT service authenticates every client: a
// client gets in only with a user name and password the test admitted (Admit), checked by an external
// authentication program of the fixture, so the admissions take effect at once and outlive restarts. A user name
// without a host part is taken on the node's one host, "localhost"; ejabberd folds user names to lower case.

#include <map>
#include <mutex>
#include <string>

#include "TestBroker.h"

namespace kwebtest {

class EjabberdBroker final : public TestBroker {
public:
    EjabberdBroker();
    ~EjabberdBroker() override;

    // The directory to give Erlang as its library path (the one holding ejabberd-<version>), empty when ejabberd, its
    // Erlang runtime or the authentication program's interpreter is missing.
    static std::string FindLibraries();
    BrokerKind kind() const override { return BrokerKind::Ejabberd; }
    void Admit(const std::string &user, const std::string &password) override;
    const std::string &nodeName() const { return m_node; }
    // The node's log (warnings and errors), for a test's failure message.
    std::string LogTail() const override;

private:
    bool Launch(int port) override;
    void WriteUsers();

    std::string m_libs;
    std::string m_dir;
    std::string m_node;
    std::string m_cookie;
    mutable std::mutex m_usersMutex;
    std::map<std::string, std::string> m_users;
};

} // namespace kwebtest
