#pragma once
// Tasks and named task runners: a task is posted by name to a runner, which runs it once on its
// own thread, in the order of posting.

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>

#define KALOTASK_API __attribute__((visibility("default")))

namespace KaloTask {

struct TaskAttr {
    std::string name; // where the task was made, for logs
    int type = 0;     // lets queued tasks of one kind be dropped together (ClearTasks)
    int priority = 0;
    int delayMs = 0;
    int groupId = 0;
    bool cancellable = true;
    int reserved = 0;
    std::set<std::string> keys;
};

class KALOTASK_API ITask {
public:
    virtual ~ITask();
    virtual const TaskAttr &Attr() const = 0;
    virtual void Run() = 0;
};

KALOTASK_API std::shared_ptr<ITask> CreateKaloTask(TaskAttr &&attr, std::function<void()> &&body);

template <typename F, typename... Args>
std::shared_ptr<ITask> NewKaloTaskWithoutRet(TaskAttr &&attr, F &&f, Args &&...args) {
    return CreateKaloTask(std::move(attr),
                          std::function<void()>(std::bind(std::forward<F>(f), std::forward<Args>(args)...)));
}

class KALOTASK_API IKMTManager {
public:
    virtual ~IKMTManager();
    // Queues the task on the runner of that name; false (task dropped) when there is none.
    virtual bool PostTask(const std::string &runner, std::shared_ptr<ITask> task) = 0;
    // Drops the queued tasks of a type on every runner (flags: reserved, 0); returns how many.
    virtual int ClearTasks(int type, int flags) = 0;
};

// The process's task manager (never null once the library is loaded).
KALOTASK_API IKMTManager *GetKMTManager();
// The name of the runner whose thread calls; empty on any other thread.
KALOTASK_API std::string GetRunnerNameOfCurrentThread();

// A named runner with a thread of its own; destroying it runs nothing more and joins the thread.
class KALOTASK_API TaskRunner {
public:
    explicit TaskRunner(std::string name);
    ~TaskRunner();
    TaskRunner(const TaskRunner &) = delete;
    TaskRunner &operator=(const TaskRunner &) = delete;

    const std::string &Name() const;
    // Runs a plain function on the runner (as a task of type 0).
    bool Post(std::function<void()> fn);
    // Runs fn on the runner and waits for it.
    void RunSync(const std::function<void()> &fn);

    struct Impl;

private:
    std::shared_ptr<Impl> m_impl;
};

} // namespace KaloTask
