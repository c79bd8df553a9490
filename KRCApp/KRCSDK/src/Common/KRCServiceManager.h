#pragma once
// The root of the core: the registry of services by name and the heartbeat that ticks them.

#include <map>
#include <memory>

#include <pmx/Timer.h>

#include "Common/IKRCServiceManager.h"
#include "Common/KRCInitService.h"

namespace KRC {

class KRCServiceManager : public IKRCServiceManager, public Pmx::CTimer {
public:
    static KRCServiceManager *SharedInstance();
    static unsigned int HeartbeatInterval();
    static void SetHeartbeatInterval(unsigned int ms);
    static void DeleteInstance();
    // File logging into the temporary directory, or into directory when it is not empty.
    static void StartFileLogging(const Pmx::CStringT<char> &directory);

    ~KRCServiceManager() override;

    std::shared_ptr<IKRCService> GetService(const Pmx::CStringT<char> &name) override;
    void InitLogging(const Pmx::CStringT<char> &directory) override;

    std::shared_ptr<IKRCService> AddService(const Pmx::CStringT<char> &name);
    void RemoveService(const Pmx::CStringT<char> &name);
    void InitServices();
    void HeartBeat();
    void OnTimer(void *param, unsigned int msg, Pmx::RunLoopTimerRef timer, unsigned long time) override;

private:
    KRCServiceManager();

    std::map<Pmx::CStringT<char>, KRCServiceFactory> m_factories;
    std::map<Pmx::CStringT<char>, std::shared_ptr<IKRCService>> m_services;
};

} // namespace KRC
