#pragma once
// Reference-counted base of the request handlers and request entities that pass between the SDK
// and the web-service module. Header-only: both sides of the module boundary use the same code.

#include <cstdint>

#include <pmx/CStringT.h>

#include "webservice/HttpCall.h"

namespace TX_webservice {

class CallbackableEntity {
public:
    explicit CallbackableEntity(int32_t kind = 0) : entityKind(kind) {}

    // A copy is a fresh object: nobody holds it yet, it has no request id, and the per-call
    // values (transport code, module text) start empty; everything else is copied.
    CallbackableEntity(const CallbackableEntity &o)
        : refCount(0), reserved(o.reserved), success(o.success), entityKind(o.entityKind), returnCode(o.returnCode),
          requestAttribute1(o.requestAttribute1), requestAttribute2(o.requestAttribute2),
          httpResponseCode(o.httpResponseCode), transportCode(0), moduleValue(o.moduleValue), moduleFlag(o.moduleFlag) {
    }
    CallbackableEntity &operator=(const CallbackableEntity &) = delete;

    // A copy of the same dynamic type.
    virtual CallbackableEntity *Clone() const = 0;
    // Runs the completion bound to the object.
    virtual void Invoke() = 0;
    virtual ~CallbackableEntity() = default;
    // For the calendar request service: the exchange this object stands for (false: none), and
    // the reply of that exchange, given before Invoke.
    virtual bool DescribeHttpCall(HttpCall &call) const {
        (void)call;
        return false;
    }
    virtual void TakeHttpReply(HttpReply &reply) { (void)reply; }

    void AddRef() { ++refCount; }
    // Drops one reference; the last one destroys the object.
    void Release() {
        if (refCount > 0 && --refCount == 0) delete this;
    }

    int32_t refCount = 0;
    Pmx::CStringT<char> requestID;
    int32_t reserved = 0;
    int32_t success = 0;
    int32_t entityKind = 0;
    int32_t returnCode = 0;
    Pmx::CStringT<char> requestAttribute1;
    Pmx::CStringT<char> requestAttribute2;
    int32_t httpResponseCode = 0;
    int32_t transportCode = 0;
    int64_t moduleValue = 0;
    Pmx::CStringT<char> moduleText;
    int32_t moduleFlag = 0;
};

} // namespace TX_webservice
