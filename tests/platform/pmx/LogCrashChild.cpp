// A process that logs a burst and then dies: `log-crash-child <dir> <way> <lines>` writes <lines> numbered
// lines to <dir>/crash.log (half as text, half as records the logging thread makes), then a few records
// gathered in a batch that is still open when it dies <way>: segv, bus, fpe, ill, abort, terminate, kill.

#include <pmx/Logging.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>

namespace {

struct BurstLine {
    int number = 0;
    static void Write(std::ostream &os, const BurstLine &l) { os << "burst " << l.number; }
};

[[noreturn]] void Die(const std::string &way, const std::string &dir) {
    if (way == "segv") {
        // Not null, which the undefined-behaviour checks would catch first: a page that is never mapped.
        volatile int *nowhere = reinterpret_cast<volatile int *>(uintptr_t(64));
        *nowhere = 1;
    } else if (way == "bus") {
        // A page of a file past its end.
        const std::string path = dir + "/empty";
        const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0600);
        void *page = fd >= 0 ? ::mmap(nullptr, 4096, PROT_READ, MAP_SHARED, fd, 0) : MAP_FAILED;
        if (page != MAP_FAILED) std::printf("%d\n", *static_cast<volatile const int *>(page));
    } else if (way == "fpe") {
#if defined(__x86_64__)
        asm volatile("xorl %%ecx, %%ecx\n\tcltd\n\tidivl %%ecx" ::: "eax", "ecx", "edx");
#endif
    } else if (way == "ill") {
        __builtin_trap();
    } else if (way == "abort") {
        std::abort();
    } else if (way == "terminate") {
        std::terminate();
    } else if (way == "kill") {
        ::raise(SIGKILL);
    }
    std::_Exit(3); // not died as asked
}

} // namespace

int main(int argc, char **argv) {
    if (argc != 4) return 2;
    const std::string dir = argv[1], way = argv[2];
    const int lines = std::atoi(argv[3]);
    logging::FileLogSettings settings;
    settings.directory = dir;
    settings.baseName = "crash";
    settings.maxFileBytes = uint64_t(1) << 40;
    if (!logging::InitLogging(settings)) return 2;
    logging::SetMinLogLevel(2);
    logging::SetRepeatSummary(false); // every line is counted on disk
    for (int i = 0; i < lines; ++i) {
        if (i % 2)
            PMX_LOG_RECORD(2, BurstLine, [&](BurstLine &l) { l.number = i; });
        else
            PMX_LOG(2) << "burst " << i;
    }
    logging::LineBatch batch;
    for (int i = lines; i < lines + 8; ++i)
        PMX_LOG_RECORD(2, BurstLine, [&](BurstLine &l) { l.number = i; });
    Die(way, dir);
}
