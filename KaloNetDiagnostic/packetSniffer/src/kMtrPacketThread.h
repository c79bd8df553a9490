#pragma once
// The thread of the module's workers: the owner's threadBody() runs on a POSIX thread.
// Destroying the object detaches a thread that was not joined; joining is the owner's business.

#include <pthread.h>

#include <atomic>
#include <memory>
#include <mutex>

#include <pmx/IThread.h>

template <typename T> class kMtrPacketThread : public Pmx::IThread {
public:
    kMtrPacketThread() = default;
    kMtrPacketThread(const kMtrPacketThread &) = delete;
    kMtrPacketThread &operator=(const kMtrPacketThread &) = delete;
    ~kMtrPacketThread() override {
        m_owner = nullptr;
        if (m_hasHandle) pthread_detach(m_handle);
    }

    // Starts the body with this owner; false when no thread could be created.
    bool start(T *owner) {
        // The new thread waits for this lock before its body runs: a body that frees this object (the
        // close-socket worker does) must not do so while the handle is still being stored.
        std::lock_guard<std::recursive_mutex> gate(m_mutex);
        m_owner = owner;
        m_finished = std::make_shared<std::atomic<bool>>(false);
        setRunning(1);
        pthread_t handle{};
        if (pthread_create(&handle, nullptr, &kMtrPacketThread::threadMain, this) != 0) {
            setRunning(0);
            m_hasHandle = false;
            return false;
        }
        m_handle = handle;
        m_hasHandle = true;
        return true;
    }
    // Waits for the body to end; nothing when no thread was started or it was joined already.
    void join() {
        if (!m_hasHandle) return;
        pthread_join(m_handle, nullptr);
        m_hasHandle = false;
    }
    bool hasHandle() const { return m_hasHandle; }
    // True once the body has returned.
    bool finished() const { return m_finished && m_finished->load(); }

    void setRunning(int v) {
        std::lock_guard<std::recursive_mutex> lock(m_mutex);
        m_running = v;
    }
    int isRunning() const {
        std::lock_guard<std::recursive_mutex> lock(m_mutex);
        return m_running;
    }

    int Run() override {
        T *owner = m_owner;
        const int r = owner ? owner->threadBody() : 0;
        return r;
    }

private:
    static void *threadMain(void *arg) {
        auto *self = static_cast<kMtrPacketThread *>(arg);
        std::shared_ptr<std::atomic<bool>> finished;
        {
            std::lock_guard<std::recursive_mutex> gate(self->m_mutex); // start() has stored the handle
            // The body may destroy this object (the close-socket worker does): keep the flag apart.
            finished = self->m_finished;
        }
        self->Run();
        finished->store(true);
        return nullptr;
    }

    pthread_t m_handle{};
    bool m_hasHandle = false;
    mutable std::recursive_mutex m_mutex;
    int m_running = 0;
    std::atomic<T *> m_owner{nullptr};
    std::shared_ptr<std::atomic<bool>> m_finished;
};
