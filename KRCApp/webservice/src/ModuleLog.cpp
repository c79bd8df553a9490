/*
 * Keeps the host's log hook process-wide and passes lines to it.
 */
#include "ModuleLog.h"

#include <atomic>

namespace TX_webservice {

namespace {
std::atomic<void (*)(int, const char *)> g_log{nullptr};
}

void ModuleLog::SetHost(const TXModuleHost *host) {
    void (*fn)(int, const char *) = nullptr;
    if (host && host->size >= sizeof(uint32_t) + sizeof(void *)) fn = host->log;
    g_log.store(fn);
}

void ModuleLog::Write(int level, const std::string &text) {
    // Loaded once, so the pointer tested is the one called; without a hook the line is dropped.
    if (auto fn = g_log.load()) fn(level, text.c_str());
}

} // namespace TX_webservice
