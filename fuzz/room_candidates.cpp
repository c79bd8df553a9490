// The room link's addresses as the web's connection information gives them: the primary address, the room's
// certificate fingerprint and the TLS addresses, which the connection channel orders into the candidates it
// tries. The input is cut at each 0x1f byte: the primary address, the fingerprint text (it decodes unless it
// begins with "!"), then at most 64 TLS addresses. Checked:
// - every address's host is what "://(.+):\d+$" finds in it (the expression itself is the oracle for an address
//   up to 512 bytes, within the first 8,192 bytes of addresses of an input; beyond, the host is the text between
//   the first "://" after the last line break and the colon of a trailing ":<digits>");
// - a fingerprint that does not decode leaves no pin; one that does is kept decoded;
// - the candidates the channel orders are the TLS addresses, then the primary: first the first TLS address of the
//   primary's host, then the others of the primary's family (IPv6 when its host holds a ":"), then the rest,
//   each group in the order given.

#include <cstddef>
#include <cstdint>
#include <regex>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "FuzzQuiet.h"
#include "FuzzRun.h"
#include "Network/IKRCChannelServices.h"
#include "Network/KRCConnectionCandidates.h"
#include "Network/KRCConnectionChannel.h"

namespace {

using Text = Pmx::CStringT<char>;
using KRC::KRCConnectionChannel;

class Services : public KRC::IKRCChannelServices {
public:
    TX_webservice::ITXWebServiceAPI *GetTXWebService() override { return nullptr; }
    bool DecodeBase64(const Text &text, Text &out) override {
        if (text.empty() || text.str()[0] == '!') return false;
        out = text;
        return true;
    }
    void ForceTrackingControllerEvent(int64_t) override {}
    bool GetMqttDescription(Text &) override { return false; }
};

// The expression backtracks (its time grows with the square of an address's length and more): it is the oracle for
// the addresses within the first kExpressionBytes of an input, so that a long input of many short addresses checks
// the product's reading, not the expression's.
constexpr size_t kExpressionBytes = 8192;
size_t expressionLeft = 0;

std::string HostOf(const std::string &address) {
    if (address.size() <= 512 && address.size() <= expressionLeft) {
        expressionLeft -= address.size();
        static const std::regex pattern("://(.+):\\d+$");
        std::smatch m;
        return std::regex_search(address, m, pattern) ? m[1].str() : std::string();
    }
    const size_t digits = address.find_last_not_of("0123456789") + 1;
    if (digits == 0 || digits == address.size() || address[digits - 1] != ':') return std::string();
    const size_t colon = digits - 1;
    size_t from = 0;
    for (size_t i = 0; i < colon; ++i)
        if (address[i] == '\n' || address[i] == '\r') from = i + 1;
    const size_t scheme = address.find("://", from);
    if (scheme == std::string::npos || scheme + 3 >= colon) return std::string();
    return address.substr(scheme + 3, colon - scheme - 3);
}

bool IsV6(const std::string &address) { return HostOf(address).find(':') != std::string::npos; }

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    FuzzQuietLogs();
    static Services services;
    KRC::IKRCChannelServices::Register(&services);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    FUZZ_READING(size);
    expressionLeft = kExpressionBytes;
    std::vector<std::string> parts(1);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0x1f)
            parts.emplace_back();
        else
            parts.back() += static_cast<char>(data[i]);
    }
    for (const std::string &p : parts)
        FUZZ_CHECK(KRCConnectionChannel::ExtractIPAddress(Text(p)).str() == HostOf(p));
    if (parts.size() < 2 || parts.size() > 66) return 0;

    KRC::KRCRoomConnectionInfo info;
    info.krAddress = parts[0];
    info.krCertFgp = parts[1];
    const std::vector<std::string> alternates(parts.begin() + 2, parts.end());
    for (const std::string &a : alternates)
        info.krTLSAddressList.push_back(Text(a));
    KRCConnectionChannel channel(nullptr);
    channel.SetupKaloRoomConnection(0, info);
    if (parts[1].empty() || parts[1][0] == '!') {
        FUZZ_CHECK(channel.GetConnectionInfo().krCertFgp.empty());
        return 0;
    }
    FUZZ_CHECK(channel.GetConnectionInfo().krCertFgp.str() == parts[1]);
    std::vector<std::string> got;
    for (const Text &c : KRC::detail::OrderKRAddressCandidates(info.krAddress, info.krTLSAddressList))
        got.push_back(c.str());

    std::vector<std::string> expected, rest = alternates;
    const std::string primaryHost = HostOf(parts[0]);
    if (!primaryHost.empty()) {
        for (size_t i = 0; i < rest.size(); ++i) {
            if (HostOf(rest[i]) != primaryHost) continue;
            expected.push_back(rest[i]);
            rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    }
    const bool primaryV6 = primaryHost.find(':') != std::string::npos;
    for (int pass = 0; pass < 2; ++pass)
        for (const std::string &a : rest)
            if ((IsV6(a) == primaryV6) == (pass == 0)) expected.push_back(a);
    expected.push_back(parts[0]);
    FUZZ_CHECK(got == expected);
    return 0;
}
