#pragma once

#include <memory>

#include <pmx/CStringT.h>

#include "Common/IKRCService.h"

namespace KRC {

using KRCAppRunningMode = int;

extern KRCAppRunningMode g_runningMode;

class IKRCServiceManager {
public:
    virtual ~IKRCServiceManager() = default;
    virtual std::shared_ptr<IKRCService> GetService(const Pmx::CStringT<char>& name) = 0;
    virtual void InitLogging(const Pmx::CStringT<char>& directory) = 0;

    // Destroys an existing manager first, then builds a new one with this mode and interval.
    static IKRCServiceManager* CreateInstance(KRCAppRunningMode mode, unsigned int intervalMs);
    static IKRCServiceManager* GetInstance();
    static void DestroyInstance();
};

} // namespace KRC
