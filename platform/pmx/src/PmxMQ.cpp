/*
 * Keeps two name-keyed tables, one of message clients and one of opaque service pointers, behind a
 * single mutex, and hands out one process-wide instance. Delivery picks its targets under the lock
 * and calls them after releasing it, so a callback may itself register, unregister or send. The
 * tables hold raw pointers and delete nothing, so a client must stay alive until a delivery
 * already under way to it has returned.
 */
#include "pmx/PmxMQ.h"

#include <algorithm>
#include <vector>

namespace Pmx {
namespace {

class PmxMQService final : public IPmxMQService {
public:
    bool RegisterClient(IPmxMessageQueueClient* client) override {
        if (!client || !client->GetClientName()) return false;
        std::lock_guard<std::mutex> lock(m_mutex);
        // emplace leaves an existing entry alone, so a second client under a taken name gets false
        // and the first stays registered.
        return m_clients.emplace(client->GetClientName(), client).second;
    }
    bool UnregisterClient(IPmxMessageQueueClient* client) override {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Searched by pointer, not by name, so a client that was refused for a duplicate name
        // cannot remove the entry of the one holding it.
        for (auto it = m_clients.begin(); it != m_clients.end(); ++it)
            if (it->second == client) {
                m_clients.erase(it);
                return true;
            }
        return false;
    }
    bool SendMessage(const std::string& to, const std::string& from, const std::string& payload) override {
        IPmxMessageQueueClient* target = nullptr;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            auto it = m_clients.find(to);
            if (it == m_clients.end()) return false;
            target = it->second;
        }
        target->OnMessage(from, payload);
        return true;
    }
    int BroadcastSyncMessage(const char* name, const PmxMessage* message) override {
        std::vector<IPmxMessageQueueClient*> clients;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            for (const auto& c : m_clients) clients.push_back(c.second);
        }
        for (auto* c : clients) c->SyncMessageReceived(name, message);
        return static_cast<int>(clients.size());
    }
    void RegisterService(const std::string& name, void* service) override {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Unlike a client, a service registered under a taken name replaces the earlier one.
        m_services[name] = service;
    }
    void UnregisterService(const std::string& name) override {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_services.erase(name);
    }
    void* GetService(const std::string& name) const override {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto it = m_services.find(name);
        return it == m_services.end() ? nullptr : it->second;
    }

private:
    mutable std::mutex m_mutex;
    std::map<std::string, IPmxMessageQueueClient*> m_clients;
    std::map<std::string, void*> m_services;
};

} // namespace
} // namespace Pmx

Pmx::IPmxMQService* PmxMQ_GetService() {
    // Never deleted, so it can still be called from destructors that run at process exit.
    static Pmx::PmxMQService* service = new Pmx::PmxMQService;
    return service;
}
