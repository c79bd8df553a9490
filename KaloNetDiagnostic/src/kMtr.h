#pragma once
// The typed options and run operations of a diagnostic engine.

#include <functional>
#include <string>

struct PacketSniffResult;

namespace kNetDiag {

class kNetDiagConfig {
public:
    virtual ~kNetDiagConfig() = default;
    virtual bool SetIntOption(int id, int value) = 0;
    virtual bool GetIntOption(int id, int *out) = 0;
    virtual bool SetDoubleOption(int id, double value) = 0;
    virtual bool GetDoubleOption(int id, double *out) = 0;
    virtual bool SetCharOption(int id, char value) = 0;
    virtual bool GetCharOption(int id, char *out) = 0;
    virtual bool SetStringOption(int id, std::string value) = 0;
    virtual bool GetStringOption(int id, std::string *out) = 0;
};

class kMtr : public kNetDiagConfig {
public:
    virtual const std::string &GetName() const = 0;
    virtual bool Start() = 0;
    virtual bool Stop(int code) = 0;
    // Held for later use; an engine has nothing to hand out here.
    virtual void *Reserved() const { return nullptr; }
    virtual int GetRequestId() const = 0;
    virtual void SetResultCallback(std::function<void(PacketSniffResult *)> callback) = 0;
};

} // namespace kNetDiag
