#pragma once
// A real mosquitto broker on a free 127.0.0.1 port, started and stopped by the test; it lets every client in.
// Without the broker binary a test ends as RequireFixture.h says.

#include <cstddef>
#include <string>

#include "RequireFixture.h"
#include "TestBroker.h"

namespace kwebtest {

class MosquittoBroker final : public TestBroker {
public:
    struct Tls {
        std::string caFile, certFile, keyFile;
    };
    // What a broker may refuse: with acl, the text of its access list (only the topics it names are
    // open); with messageSizeLimit, the largest payload it takes (0: no limit of its own).
    struct Limits {
        std::string acl;
        size_t messageSizeLimit = 0;
    };
    // Starts plain MQTT, or MQTT over TLS with the given files.
    explicit MosquittoBroker(const Tls *tls = nullptr);
    MosquittoBroker(const Tls *tls, const Limits &limits);
    ~MosquittoBroker() override;

    static std::string FindBinary();
    BrokerKind kind() const override { return BrokerKind::Mosquitto; }

private:
    bool Launch(int port) override;

    std::string m_bin;
    bool m_tls = false;
    Tls m_tlsFiles;
    Limits m_limits;
    std::string m_dir;
};

} // namespace kwebtest

// In a test body: ends the test when no broker binary exists (RequireFixture.h).
#define KWEB_REQUIRE_MOSQUITTO()                                                                                       \
    KRC_REQUIRE_FIXTURE(!::kwebtest::MosquittoBroker::FindBinary().empty(), "mosquitto broker binary not found")
