#include "kIcmpCloseSocketThread.h"

#include <unistd.h>

void kIcmpCloseSocketThread::push(int fd) {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    m_fds.push_back(fd);
}

void kIcmpCloseSocketThread::closeSockets() {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    for (int fd : m_fds)
        close(fd);
    m_fds.clear();
}

void kIcmpCloseSocketThread::startDetached() {
    if (!m_thread.start(this)) {
        // No thread: close here rather than leaving the descriptors open.
        closeSockets();
        delete this;
    }
}

int kIcmpCloseSocketThread::threadBody() {
    closeSockets();
    delete this; // detaches the thread, which then ends
    return 0;
}
