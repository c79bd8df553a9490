#pragma once
// The calendar request handler that travels through the web-service module: a handler class with
// its completion, called with the handler when the module invokes it.

#include <functional>

#include "Calendar/Core/CalendarRequestRecords.h"

namespace TX_webservice {

template <class Handler> class Callbackable2 : public Handler {
public:
    using Callback = std::function<void(Handler *)>;

    Callbackable2() = default;
    Callbackable2(const Callbackable2 &) = default;

    CallbackableEntity *Clone() const override { return new Callbackable2(*this); }
    void Invoke() override {
        if (callback) callback(this);
    }

    Callback callback;
};

} // namespace TX_webservice
