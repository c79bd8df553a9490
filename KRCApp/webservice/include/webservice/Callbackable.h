#pragma once
// An entity bound to an object and one of its member operations: Invoke calls the operation with
// the entity. Used for the request entities (bound to a protocol object and its reply parser) and
// for the request handlers (bound to the SDK's result receiver and its completion). Header-only.

#include <utility>

#include "webservice/CallbackableEntity.h"

namespace TX_webservice {

template <class Target, class Base> class Callbackable : public Base {
public:
    using Operation = void (Target::*)(Base *);

    template <class... Args> explicit Callbackable(Args &&...args) : Base(std::forward<Args>(args)...) {}
    Callbackable(const Callbackable &o) : Base(o), boundProtocol(o.boundProtocol), boundParser(o.boundParser) {}

    // A copy with the same binding (see the base's copy for what it keeps).
    CallbackableEntity *Clone() const override { return new Callbackable(*this); }
    // Calls the bound operation when both the object and the operation are bound.
    void Invoke() override {
        if (boundProtocol && boundParser) (boundProtocol->*boundParser)(this);
    }

    Target *boundProtocol = nullptr;
    Operation boundParser = nullptr;
};

} // namespace TX_webservice
