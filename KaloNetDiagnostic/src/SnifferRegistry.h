#pragma once
// Every live sniffer by its name, at most 64.

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>

class KaloNetDiagPacketSniffer;

namespace kNetDiag {

class KaloPacketSnifferImp;

class SnifferRegistry {
public:
    static constexpr size_t kMaxSniffers = 64;
    static SnifferRegistry &instance();

    // 0 with the new sniffer in *out, 2 when 64 are alive (out untouched).
    int create(int mode, KaloNetDiagPacketSniffer **out);
    void remove(const std::string &name);
    size_t size();

private:
    std::recursive_mutex m_mutex;
    std::map<std::string, std::shared_ptr<KaloPacketSnifferImp>> m_sniffers;
    std::atomic<int> m_counter{0};
};

} // namespace kNetDiag
