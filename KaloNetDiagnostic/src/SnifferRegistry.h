#pragma once
// Every live sniffer by its name, at most 64, and the receivers their runs share. The registry is
// the module's one process-wide object: it owns the receiver pool and hands it to each sniffer.

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "kMtrPacketThreadPool.h"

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
    // Declared before the sniffers, so it goes after them: sniffers still alive when the module
    // goes are stopped (their requests leave the receivers) before the receivers end.
    kMtrPacketThreadPool m_pool;
    std::map<std::string, std::shared_ptr<KaloPacketSnifferImp>> m_sniffers;
    std::atomic<int> m_counter{0};
    std::recursive_mutex m_mutex;
};

} // namespace kNetDiag
