#include "Util/KRCAsyncDispatch.h"

namespace KRC {

void KRCAsyncDispatch::AsyncDispatch(std::function<void()> call) { m_queue.push_back(std::move(call)); }

void KRCAsyncDispatch::HeartBeat() {
    if (m_queue.empty()) return;
    std::vector<std::function<void()>> running;
    running.swap(m_queue);
    for (auto& call : running)
        if (call) call();
}

} // namespace KRC
