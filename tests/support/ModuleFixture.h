#pragma once
// Loads kwebservice the way the SDK does (module loader, factory symbol, lifecycle messages) and
// drives its pump on the test thread.

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include <webservice/ITXWebServiceModule.h>

namespace kwebtest {

class LoadedModule {
public:
    LoadedModule(); // loads, creates and sends notifyAfterInit
    ~LoadedModule();
    LoadedModule(const LoadedModule &) = delete;
    LoadedModule &operator=(const LoadedModule &) = delete;

    bool ok() const { return m_module != nullptr; }
    const std::string &error() const { return m_error; }
    TX_webservice::ITXWebServiceModule *module() const { return m_module; }
    TX_webservice::ITXWebServiceAPI *api() const { return m_module ? m_module->GetWebServiceAPI() : nullptr; }

    // Wake-ups the module asked for so far (a result is waiting for the pump).
    int wakes() const { return m_wakes.load(); }
    // What waits in the module's threads for the next pump (zeros when the module has no probe).
    TX_webservice::TXWebServiceProbe Probe() const;
    // Waits, without pumping, until the module asks for more than `seen` wake-ups.
    bool WaitForWake(int seen, std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;
    // Reads the wake-ups so far, then pumps, and returns what was read: wait beyond it for the next
    // arrival. A module thread may ask for a wake-up just after a pump took its result; until the
    // next pump that request stays outstanding and swallows the next one.
    int ArmWake();

    // Calls the pump every few milliseconds until pred holds or the time-out passes.
    bool PumpUntil(const std::function<bool()> &pred, std::chrono::milliseconds timeout = std::chrono::seconds(10));

private:
    void *m_lib = nullptr;
    TX_webservice::ITXWebServiceModule *m_module = nullptr;
    TXWebServiceProbeFn m_probe = nullptr;
    std::string m_error;
    std::atomic<int> m_wakes{0};
};

// Pumps every module in turn, every few milliseconds, until pred holds or the time-out passes (tests
// that run many modules side by side).
bool PumpEachUntil(const std::vector<LoadedModule *> &modules, const std::function<bool()> &pred,
                   std::chrono::milliseconds timeout);

// Waits (without pumping) until pred holds or the time-out passes.
bool WaitFor(const std::function<bool()> &pred, std::chrono::milliseconds timeout);

} // namespace kwebtest
