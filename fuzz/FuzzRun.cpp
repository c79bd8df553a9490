#include "FuzzRun.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <system_error>

#include <sys/resource.h>

#include <pmx/Logging.h>

namespace {

std::string &LogFolder() {
    static std::string *folder = new std::string;
    return *folder;
}

void RemoveLogFolder() {
    std::error_code ec;
    if (!LogFolder().empty()) std::filesystem::remove_all(LogFolder(), ec);
}

// The thread's processor time in user mode. Its time in the kernel is left out: under another program's memory
// pressure a page fault of the reading waits for the kernel to reclaim memory, which is charged to the faulting
// thread (seconds on a machine short of memory, for an input of three bytes), and says nothing of the reader.
int64_t ThreadMicros() {
    struct rusage usage {};
    getrusage(RUSAGE_THREAD, &usage);
    return int64_t(usage.ru_utime.tv_sec) * 1000000 + usage.ru_utime.tv_usec;
}

// Returns once the log's own thread has written a line: it is then past its start. The address sanitizer's start of
// a thread holds two blocks of its own that only the new thread's stack points to until the thread runs; libFuzzer's
// check for leaks after an input, made while the thread is still starting, reports them as leaked (rarely, on a
// machine of two busy cores). The first input that logs would start it so; here no input is being read yet.
void WaitForTheLogsThread() {
    PMX_LOG(2) << "fuzz: the log is on";
    for (int turn = 0; logging::detail::LoggingThreadTakes() == 0; ++turn) {
        if (turn == 60000) { // a minute
            std::fprintf(stderr, "the log's thread wrote nothing\n");
            std::abort();
        }
        const timespec pause{0, 1000000};
        nanosleep(&pause, nullptr);
    }
}

} // namespace

void FuzzProductLogs() {
    static const bool on = [] {
        std::error_code ec;
        std::string folder = (std::filesystem::temp_directory_path(ec) / "krc-fuzz-log-XXXXXX").string();
        if (ec || !mkdtemp(folder.data())) {
            std::fprintf(stderr, "no folder for the log\n");
            std::abort();
        }
        LogFolder() = folder;
        std::atexit(RemoveLogFolder); // the lines written later go to the files' memory until they are closed
        // As the SDK starts its log (KRCServiceManager::StartFileLogging), with two files of a program's own kept.
        logging::FileLogSettings settings;
        settings.directory = folder;
        settings.baseName = "KPController_WebService";
        settings.maxFiles = 2;
        settings.maxFileBytes = 20971520;
        settings.destination = logging::LOG_TO_FILE;
        if (!logging::InitLogging(settings)) {
            std::fprintf(stderr, "the log file could not be opened in %s\n", folder.c_str());
            std::abort();
        }
        logging::SetMinLogLevel(2);
        WaitForTheLogsThread();
        return true;
    }();
    (void)on;
}

FuzzReading::FuzzReading(size_t size) : m_size(size) {
    static bool first = true;
    m_bound = FuzzMicrosFor(size) + (first ? kFuzzFirstReadingMicros : 0);
    first = false;
    FuzzProductLogs();
    m_start = ThreadMicros();
}

FuzzReading::~FuzzReading() {
    const int64_t took = ThreadMicros() - m_start;
    // A replay that prints what the corpus reached has the log's own thread write each input's lines before the
    // next input: the functions that make a line's text run on that thread, and the coverage is printed as soon as
    // the last input returns, whatever that thread has still to write.
    static const bool replaying = std::getenv("KRC_FUZZ_WRITE_EACH_LINE") != nullptr;
    if (replaying) logging::Logging_Flush();
    if (took > m_bound) {
        std::fprintf(stderr, "property failed: the reading of %zu bytes took %lld µs of processor time (bound %lld)\n",
                     m_size, static_cast<long long>(took), static_cast<long long>(m_bound));
        std::abort();
    }
}
