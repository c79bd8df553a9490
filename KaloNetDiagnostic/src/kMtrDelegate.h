#pragma once
// How the probe loops and the statistics report to their engine.

#include <string>

#include "kHostInfo.h"
#include "kMtrHopInfo.h"

namespace kNetDiag {

class kMtrDelegate {
public:
    virtual ~kMtrDelegate() = default;
    virtual void OnStop(const std::string &name, int runState) = 0;
    virtual void OnStatus(const std::string &name, unsigned type, const std::string &text) = 0;
    virtual void OnHopResult(const std::string &name, const kMtrHopInfo &hop) = 0;
    virtual void OnAddressInfo(const std::string &name, const kHostInfo &local, const kHostInfo &remote) = 0;
    virtual void OnNaturalExit(const std::string &name) = 0;
    // The run's sockets could not be opened: the module error code that says what was missing
    // (reported before the error and the end of the run).
    virtual void OnSocketFailure(const std::string &, int) {}
};

} // namespace kNetDiag
