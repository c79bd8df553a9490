/*
 * Runs posted closures on named threads, one thread per runner. A post by name goes through the
 * process-wide manager, which looks up the runner's shared state and appends the task to its
 * queue; the runner's own Post skips the lookup. The loop thread takes tasks from the front one at
 * a time and runs them. The manager's mutex guards only the name map and each runner's mutex
 * guards its queue and stop flag, and the two are never held together.
 */
#include "kalotask/KaloTask.h"

#include <condition_variable>
#include <deque>
#include <future>
#include <map>
#include <mutex>
#include <thread>

namespace KaloTask {

ITask::~ITask() = default;
IKMTManager::~IKMTManager() = default;

namespace {

class Task final : public ITask {
public:
    Task(TaskAttr &&attr, std::function<void()> &&body) : m_attr(std::move(attr)), m_body(std::move(body)) {}
    const TaskAttr &Attr() const override { return m_attr; }
    void Run() override {
        // The body is moved to a local so that its captures are released when this call returns,
        // even if the task object lives on; a second Run finds it empty and does nothing.
        auto body = std::move(m_body);
        m_body = nullptr;
        if (body) body();
    }

private:
    TaskAttr m_attr;
    std::function<void()> m_body;
};

thread_local std::string t_runnerName;

} // namespace

struct TaskRunner::Impl {
    std::string name;
    std::mutex mutex;
    std::condition_variable cv;
    std::deque<std::shared_ptr<ITask>> queue;
    bool stopping = false;
    std::thread thread;

    void Loop() {
        t_runnerName = name;
        for (;;) {
            std::shared_ptr<ITask> task;
            {
                std::unique_lock<std::mutex> lock(mutex);
                cv.wait(lock, [&] { return stopping || !queue.empty(); });
                // Checked before the queue, so tasks still waiting at shutdown are dropped, not
                // run.
                if (stopping) break;
                task = std::move(queue.front());
                queue.pop_front();
            }
            // Runs with the mutex released, so a body can post to its own runner.
            task->Run();
        }
        std::lock_guard<std::mutex> lock(mutex);
        queue.clear();
    }
    bool Enqueue(std::shared_ptr<ITask> task) {
        {
            std::lock_guard<std::mutex> lock(mutex);
            if (stopping) return false;
            queue.push_back(std::move(task));
        }
        cv.notify_one();
        return true;
    }
    // A task already taken by the loop is out of reach and not counted: with types 1, 0, 1 queued,
    // Drop(1) leaves the 0 and returns 2.
    int Drop(int type) {
        std::lock_guard<std::mutex> lock(mutex);
        int n = 0;
        for (auto it = queue.begin(); it != queue.end();)
            if ((*it)->Attr().type == type) {
                it = queue.erase(it);
                ++n;
            } else {
                ++it;
            }
        return n;
    }
};

namespace {

class KMTManager final : public IKMTManager {
public:
    bool PostTask(const std::string &runner, std::shared_ptr<ITask> task) override {
        if (!task) return false;
        std::shared_ptr<TaskRunner::Impl> target;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            auto it = m_runners.find(runner);
            if (it == m_runners.end()) return false;
            target = it->second.lock();
        }
        return target && target->Enqueue(std::move(task));
    }
    int ClearTasks(int type, int) override {
        std::vector<std::shared_ptr<TaskRunner::Impl>> runners;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            for (auto &r : m_runners)
                if (auto p = r.second.lock()) runners.push_back(p);
        }
        int n = 0;
        for (auto &r : runners)
            n += r->Drop(type);
        return n;
    }
    bool Add(const std::shared_ptr<TaskRunner::Impl> &r) {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_runners.emplace(r->name, r).second;
    }
    void Remove(const std::string &name) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_runners.erase(name);
    }

private:
    std::mutex m_mutex;
    // Weak, so an entry does not keep a runner's state alive; a post that finds it expired returns
    // false.
    std::map<std::string, std::weak_ptr<TaskRunner::Impl>> m_runners;
};

KMTManager *Manager() {
    static KMTManager *manager = new KMTManager;
    return manager;
}

} // namespace

std::shared_ptr<ITask> CreateKaloTask(TaskAttr &&attr, std::function<void()> &&body) {
    return std::make_shared<Task>(std::move(attr), std::move(body));
}

IKMTManager *GetKMTManager() { return Manager(); }

std::string GetRunnerNameOfCurrentThread() { return t_runnerName; }

TaskRunner::TaskRunner(std::string name) : m_impl(std::make_shared<Impl>()) {
    m_impl->name = std::move(name);
    if (!Manager()->Add(m_impl)) {
        // A second runner of one name would take the other's tasks: it refuses every post.
        m_impl->stopping = true;
        return;
    }
    m_impl->thread = std::thread([impl = m_impl] { impl->Loop(); });
}

TaskRunner::~TaskRunner() {
    // A runner refused for a duplicate name has no thread, and skipping it here keeps the other
    // runner's entry registered.
    if (m_impl->thread.joinable()) {
        Manager()->Remove(m_impl->name);
        {
            std::lock_guard<std::mutex> lock(m_impl->mutex);
            // Set under the mutex, so the loop cannot miss the wake-up between testing its
            // condition and going to sleep.
            m_impl->stopping = true;
        }
        m_impl->cv.notify_one();
        m_impl->thread.join();
    }
}

const std::string &TaskRunner::Name() const { return m_impl->name; }

bool TaskRunner::Post(std::function<void()> fn) { return m_impl->Enqueue(CreateKaloTask(TaskAttr{}, std::move(fn))); }

void TaskRunner::RunSync(const std::function<void()> &fn) {
    std::promise<void> done;
    auto f = done.get_future();
    // The captures by reference hold because this call waits for the task; a refused post returns
    // without running fn.
    if (!Post([&] {
            fn();
            done.set_value();
        }))
        return;
    f.wait();
}

} // namespace KaloTask
