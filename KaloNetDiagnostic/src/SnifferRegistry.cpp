/*
 * Creates the sniffers, keeps them alive in a map and destroys them on removal. The pointer given
 * to a caller stays good only as long as its map entry.
 */
#include "SnifferRegistry.h"

#include "KaloPacketSnifferImp.h"

namespace kNetDiag {

SnifferRegistry &SnifferRegistry::instance() {
    static SnifferRegistry registry;
    return registry;
}

int SnifferRegistry::create(int mode, KaloNetDiagPacketSniffer **out) {
    // The number is used up even when the registry is full, so a refused sniffer's name is not
    // handed out next.
    const int number = ++m_counter;
    auto sniffer = std::make_shared<KaloPacketSnifferImp>(std::to_string(number), mode, m_pool);
    {
        std::lock_guard<std::recursive_mutex> lock(m_mutex);
        if (m_sniffers.size() < kMaxSniffers) {
            m_sniffers[std::to_string(number)] = sniffer;
            if (out) *out = sniffer.get();
            return 0;
        }
    }
    return 2; // the new sniffer goes here, outside the lock
}

void SnifferRegistry::remove(const std::string &name) {
    // Declared before the lock, so it is destroyed after the unlock and the sniffer's destructor
    // runs without the mutex.
    std::shared_ptr<KaloPacketSnifferImp> gone;
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    auto it = m_sniffers.find(name);
    if (it == m_sniffers.end()) return;
    gone = std::move(it->second);
    m_sniffers.erase(it);
}

size_t SnifferRegistry::size() {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return m_sniffers.size();
}

} // namespace kNetDiag
