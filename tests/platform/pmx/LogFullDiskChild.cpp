// A process that logs on a disk that fills: `log-full-disk-child <dir> <filler> <lines> [again]` writes <dir>/disk.log,
// every line of it 100 bytes long, newline included: <lines> numbered lines, a flush, <lines> more and a flush while
// the disk is full, then removes <filler> (room again) and writes <lines> more. With `again` it then fills the disk
// once more (<filler>2, to its last byte) and writes <lines> more, which the file never takes, before it ends.
//
// The file starts with two lines that bring it to 200 bytes, so that a write cut at a page's end cuts a line (a
// line ends there only every 1,024 lines).

#include <pmx/Logging.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr size_t kLineBytes = 100;

off_t FileSize(const std::string &path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_size : -1;
}

// Writes a file until the disk takes no more of it.
bool FillDisk(const std::string &path) {
    std::FILE *file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    static const char block[512] = {};
    while (std::fwrite(block, 1, sizeof block, file) == sizeof block) {
    }
    std::fclose(file);
    return true;
}

} // namespace

int main(int argc, char **argv) {
    if (argc != 4 && !(argc == 5 && std::strcmp(argv[4], "again") == 0)) return 2;
    const std::string dir = argv[1], filler = argv[2];
    const int lines = std::atoi(argv[3]);
    const int phases = argc == 5 ? 4 : 3;
    logging::FileLogSettings settings;
    settings.directory = dir;
    settings.baseName = "disk";
    settings.maxFileBytes = uint64_t(1) << 40;
    if (!logging::InitLogging(settings)) return 2;
    logging::SetMinLogLevel(2);
    logging::SetRepeatSummary(false); // every line is counted
    const std::string path = dir + "/disk.log";

    // The heads of this statement's lines are all as long (one process, one place, a time of fixed width).
    const auto write = [](const std::string &text) { PMX_LOG(2) << text; };
    write("-");
    logging::Logging_Flush();
    const off_t first = FileSize(path);
    const size_t head = static_cast<size_t>(first) - 2;
    if (first <= 0 || head + 12 > kLineBytes) return 2;
    write(std::string(2 * kLineBytes - static_cast<size_t>(first) - head - 1, '-'));
    logging::Logging_Flush();
    if (FileSize(path) != off_t(2 * kLineBytes)) return 2;

    int number = 0;
    for (int phase = 0; phase < phases; ++phase) {
        if (phase == 2 && std::remove(filler.c_str()) != 0) return 2;
        if (phase == 3 && !FillDisk(filler + "2")) return 2;
        for (int i = 0; i < lines; ++i, ++number) {
            char text[16];
            std::snprintf(text, sizeof text, "disk %05d ", number);
            write(text + std::string(kLineBytes - head - 1 - 11, 'x'));
        }
        logging::Logging_Flush();
    }
    return 0;
}
