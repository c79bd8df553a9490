// A program that stops as avdesk does on a stop signal, while it logs a burst:
// `stop-signal-child <dir>` writes numbered lines to <dir>/stop.log through the logging thread's
// queue, from its event loop, until a stop signal quits the loop; it prints "burst" once 1,000
// lines are written and, returning from main, how many it wrote in all and the signal that stopped
// it ("wrote N by S"). The burst ends by itself at kMaxLines (the program then waits for the signal),
// so a run whose signal never comes does not fill the disk.

#include <cstdio>
#include <string>

#include <QCoreApplication>
#include <QTimer>

#include <pmx/Logging.h>

#include "shell/StopSignals.h"

namespace {

struct BurstLine {
    int number = 0;
    static void Write(std::ostream &os, const BurstLine &l) { os << "burst " << l.number; }
};

// Far more than a signal sent on "burst" lets it write on a loaded machine; about 80 MB of log.
constexpr int kMaxLines = 1000000;

} // namespace

int main(int argc, char **argv) {
    if (argc != 2) return 2;
    QCoreApplication app(argc, argv);
    StopSignals stops;
    if (!stops.installed()) return 2;
    int stoppedBy = 0;
    QObject::connect(&stops, &StopSignals::stopRequested, &app, [&](int signal) {
        stoppedBy = signal;
        QCoreApplication::quit();
    });
    logging::FileLogSettings settings;
    settings.directory = argv[1];
    settings.baseName = "stop";
    settings.maxFileBytes = uint64_t(1) << 40;
    if (!logging::InitLogging(settings)) return 2;
    logging::SetMinLogLevel(2);
    logging::SetRepeatSummary(false); // every line is counted on disk

    int written = 0;
    QTimer burst;
    QObject::connect(&burst, &QTimer::timeout, [&] {
        for (int i = 0; i < 200; ++i, ++written)
            PMX_LOG_RECORD(2, BurstLine, [&](BurstLine &l) { l.number = written; });
        if (written >= kMaxLines) burst.stop();
        if (written == 1000) {
            std::printf("burst\n");
            std::fflush(stdout);
        }
    });
    burst.start(0);
    const int result = QCoreApplication::exec();
    std::printf("wrote %d by %d\n", written, stoppedBy);
    return result;
}
