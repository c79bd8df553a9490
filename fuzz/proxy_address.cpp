// The proxy's address of the login settings, as the module reads it: its "host:port" (credentials are matched by
// it) and the host and port it asks the user's credentials for. The input is the proxy text.
// Checked: the "host:port" is empty or ends in a port after its last ':', and reading it again gives it back; the
// host asked for is what comes before that ':' and the port is within 0-65535, the one written when it was a
// plain number.

#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "FuzzRun.h"
#include "ProxyAddress.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    FUZZ_READING(size);
    const std::string text(reinterpret_cast<const char *>(data), size);
    const std::string hostPort = TX_webservice::ProxyHostPort(text);
    FUZZ_CHECK(hostPort.size() <= text.size() + 5);
    FUZZ_CHECK(hostPort.find('/') == std::string::npos);
    if (hostPort.empty()) return 0;
    const size_t colon = hostPort.rfind(':');
    FUZZ_CHECK(colon != std::string::npos);
    FUZZ_CHECK(TX_webservice::ProxyHostPort(hostPort) == hostPort);
    std::string host;
    unsigned port = 1;
    TX_webservice::SplitProxyHostPort(hostPort, host, port);
    FUZZ_CHECK(host == hostPort.substr(0, colon));
    FUZZ_CHECK(port <= 65535);
    const std::string written = hostPort.substr(colon + 1);
    const bool plain = !written.empty() && written.size() <= 5 && written.find_first_not_of("0123456789") == std::string::npos;
    if (plain && std::stoul(written) <= 65535) FUZZ_CHECK(port == std::stoul(written));
    if (!plain && written.find_first_of("0123456789") != 0) FUZZ_CHECK(port == 0);
    return 0;
}
