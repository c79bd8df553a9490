#pragma once
// The thread interface of the common library: an object whose body runs on a thread of its own.

namespace Pmx {

class IThread {
public:
    virtual ~IThread() = default;
    // The thread body; its result ends the thread.
    virtual int Run() = 0;
    // A signal to the thread; threads that take none ignore it.
    virtual void Signal(int code) { (void)code; }
};

} // namespace Pmx
