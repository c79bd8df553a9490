#pragma once
// The process's service registry: named services that modules register and look up.

#include <mutex>
#include <string>
#include <map>

namespace Pmx {

struct PmxMessage;

class IPmxMessageQueueClient {
public:
    virtual ~IPmxMessageQueueClient() = default;
    virtual const char* GetClientName() const = 0;
    virtual void OnMessage(const std::string& from, const std::string& payload) = 0;
    // A named archived message delivered synchronously to every client (see
    // IPmxMQService::BroadcastSyncMessage); the result is the client's code.
    virtual int SyncMessageReceived(const char* name, const PmxMessage* message) {
        (void)name;
        (void)message;
        return 0;
    }
};

class IPmxMQService {
public:
    virtual ~IPmxMQService() = default;
    virtual bool RegisterClient(IPmxMessageQueueClient* client) = 0;
    virtual bool UnregisterClient(IPmxMessageQueueClient* client) = 0;
    // Delivers a message to a registered client by name; false when there is none.
    virtual bool SendMessage(const std::string& to, const std::string& from, const std::string& payload) = 0;
    // Calls SyncMessageReceived of every registered client on the calling thread; returns the
    // number of clients called.
    virtual int BroadcastSyncMessage(const char* name, const PmxMessage* message) = 0;
    virtual void RegisterService(const std::string& name, void* service) = 0;
    virtual void UnregisterService(const std::string& name) = 0;
    virtual void* GetService(const std::string& name) const = 0;
};

} // namespace Pmx

Pmx::IPmxMQService* PmxMQ_GetService();
