/*
 * Holds one process-wide map of run states behind a mutex, shared by the loops and whoever stops
 * them.
 */
#include "kRunStateTable.h"

#include <map>
#include <mutex>

namespace kRunStateTable {
namespace {

// Allocated once and not freed, so a thread still running at process exit never meets a destroyed
// mutex.
std::recursive_mutex &tableMutex() {
    static auto *m = new std::recursive_mutex;
    return *m;
}
std::map<std::string, int> &table() {
    static auto *t = new std::map<std::string, int>;
    return *t;
}

} // namespace

void setRunState(const std::string &name, int state) {
    std::lock_guard<std::recursive_mutex> lock(tableMutex());
    table()[name] = state;
}

int getRunState(const std::string &name) {
    std::lock_guard<std::recursive_mutex> lock(tableMutex());
    auto it = table().find(name);
    return it == table().end() ? 0 : it->second;
}

} // namespace kRunStateTable
