#pragma once
// Closes a request's sockets on a thread of its own, then frees itself.

#include <deque>
#include <mutex>

#include "kMtrPacketThread.h"

class kIcmpCloseSocketThread {
public:
    void push(int fd);
    // Starts the worker; it owns itself from here on.
    void startDetached();
    int threadBody();

private:
    void closeSockets();

    std::recursive_mutex m_mutex;
    std::deque<int> m_fds;
    kMtrPacketThread<kIcmpCloseSocketThread> m_thread;
};
