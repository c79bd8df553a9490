#pragma once
// A real mosquitto broker on a free 127.0.0.1 port, started and stopped by the test; it lets every client in.
// Without the broker binary a test ends as RequireFixture.h says.

#include <string>

#include "RequireFixture.h"
#include "TestBroker.h"

namespace kwebtest {

class MosquittoBroker final : public TestBroker {
public:
    struct Tls {
        std::string caFile, certFile, keyFile;
    };
    // Starts plain MQTT, or MQTT over TLS with the given files.
    explicit MosquittoBroker(const Tls *tls = nullptr);
    ~MosquittoBroker() override;

    static std::string FindBinary();
    BrokerKind kind() const override { return BrokerKind::Mosquitto; }

private:
    bool Launch(int port) override;

    std::string m_bin;
    bool m_tls = false;
    Tls m_tlsFiles;
    std::string m_dir;
};

} // namespace kwebtest

// In a test body: ends the test when no broker binary exists (RequireFixture.h).
#define KWEB_REQUIRE_MOSQUITTO()                                                                                       \
    KRC_REQUIRE_FIXTURE(!::kwebtest::MosquittoBroker::FindBinary().empty(), "mosquitto broker binary not found")
