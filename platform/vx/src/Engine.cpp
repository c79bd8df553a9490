#include "Engine.h"

#include <algorithm>

#include <asio/post.hpp>

#include "Link.h"
#include "vx/vx.h"

namespace tnx {

Engine &Engine::Instance() {
    // Never destroyed: sockets still held at exit keep pointing into the context.
    static Engine *engine = new Engine();
    return *engine;
}

int Engine::Init(int module, uint32_t queueLimit) {
    std::lock_guard<std::mutex> g(m_mutex);
    ++m_modules[module];
    if (m_total++ == 0) {
        m_queueLimit = queueLimit ? queueLimit : VX_DEFAULT_QUEUE_LIMIT;
        m_io.restart();
        m_work = std::make_unique<asio::executor_work_guard<asio::io_context::executor_type>>(m_io.get_executor());
        m_thread = std::thread([this] { m_io.run(); });
    }
    return VX_OK;
}

int Engine::Uninit(int module) {
    std::thread stopping;
    {
        std::lock_guard<std::mutex> g(m_mutex);
        auto it = m_modules.find(module);
        if (it == m_modules.end()) return VX_ERR_REJECTED;
        if (--it->second == 0) m_modules.erase(it);
        if (--m_total > 0) return VX_OK;
        asio::post(m_io, [this] { AbortAll(); });
        m_work.reset();
        stopping = std::move(m_thread);
    }
    if (stopping.joinable()) stopping.join();
    return VX_OK;
}

bool Engine::Running() const {
    std::lock_guard<std::mutex> g(m_mutex);
    return m_total > 0;
}

uint32_t Engine::QueueLimit() const {
    std::lock_guard<std::mutex> g(m_mutex);
    return m_queueLimit;
}

void Engine::Register(const std::shared_ptr<Link> &link) {
    std::lock_guard<std::mutex> g(m_linksMutex);
    m_links.erase(std::remove_if(m_links.begin(), m_links.end(), [](const auto &w) { return w.expired(); }),
                  m_links.end());
    m_links.push_back(link);
}

void Engine::AbortAll() {
    std::vector<std::weak_ptr<Link>> links;
    {
        std::lock_guard<std::mutex> g(m_linksMutex);
        links.swap(m_links);
    }
    for (auto &w : links)
        if (auto link = w.lock()) link->Abort();
}

} // namespace tnx

int vx_init(int module, int api_version, void * /*log_sink*/, uint32_t queue_limit, void * /*reserved*/) {
    if (api_version != tnx::VX_API_VERSION) return tnx::VX_ERR_REJECTED;
    return tnx::Engine::Instance().Init(module, queue_limit);
}

int vx_uninit(int module) { return tnx::Engine::Instance().Uninit(module); }
