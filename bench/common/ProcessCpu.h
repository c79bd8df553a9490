#pragma once
// The processor time a benchmark's loop costs the process: every thread's (the logging thread, which makes
// and writes the lines, among them) and the calling thread's beside it. The first is the headline of every
// benchmark whose work crosses threads, and the floors measure theirs the same way, so that a ratio compares
// what the process pays on both sides.
//
// A Meter starts when it is made (just before the loop); Finish, just after the loop, first has the logging
// thread make and write every line of the run (a flush), then sets the counters all_threads_us and
// thread_us: the microseconds per unit (an iteration unless told otherwise). Work the loop does outside its
// measure (between Pause and Resume) is taken off both.

#include <benchmark/benchmark.h>
#include <time.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include <pmx/Logging.h>

#include "MedianRatioReporter.h"

namespace benchcpu {

inline double ClockMicros(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return double(t.tv_sec) * 1e6 + double(t.tv_nsec) / 1e3;
}
inline double ProcessMicros() { return ClockMicros(CLOCK_PROCESS_CPUTIME_ID); }
inline double ThreadMicros() { return ClockMicros(CLOCK_THREAD_CPUTIME_ID); }

class Meter {
public:
    Meter() : m_process(ProcessMicros()), m_thread(ThreadMicros()) {}
    // Work from here to Resume is not the loop's (state.PauseTiming's companion).
    void Pause() {
        m_pausedProcess = ProcessMicros();
        m_pausedThread = ThreadMicros();
    }
    void Resume() {
        m_process += ProcessMicros() - m_pausedProcess;
        m_thread += ThreadMicros() - m_pausedThread;
    }
    // Time spent by this thread on work that is not the loop's (a peer played in process): taken off both.
    void TakeOff(double micros) { m_takenOff += micros; }
    // The run's lines written, then the counters per unit (iterations when units is 0).
    void Finish(benchmark::State &state, double units = 0) {
        logging::Logging_Flush();
        const double process = ProcessMicros() - m_process - m_takenOff;
        const double thread = ThreadMicros() - m_thread - m_takenOff;
        const double per = units > 0 ? units : double(state.iterations());
        state.counters["all_threads_us"] = per > 0 ? process / per : 0;
        state.counters["thread_us"] = per > 0 ? thread / per : 0;
    }

private:
    double m_process;
    double m_thread;
    double m_pausedProcess = 0;
    double m_pausedThread = 0;
    double m_takenOff = 0;
};

// The path's processor time over the floor's, every thread and the calling thread, from the medians of the
// run's repetitions; false (nothing printed) when either is missing.
inline bool Ratios(const benchratio::MedianRatioReporter &reporter, const std::string &path, const std::string &floor,
                   double &allThreads, double &callingThread) {
    double pathAll = 0, pathThread = 0, floorAll = 0, floorThread = 0;
    if (!reporter.Median(path, pathAll, "all_threads_us") || !reporter.Median(path, pathThread, "thread_us") ||
        !reporter.Median(floor, floorAll, "all_threads_us") || !reporter.Median(floor, floorThread, "thread_us") ||
        floorAll <= 0 || floorThread <= 0)
        return false;
    allThreads = pathAll / floorAll;
    callingThread = pathThread / floorThread;
    return true;
}

// Prints "<label> <all threads>x (calling thread <ratio>x)", against the floor.
inline void PrintRatio(const benchratio::MedianRatioReporter &reporter, const std::string &path,
                       const std::string &floor, const char *label = nullptr) {
    double all = 0, calling = 0;
    if (!Ratios(reporter, path, floor, all, calling)) return;
    std::printf("  %-58s / %-40s all threads %.2f (calling thread %.2f)\n", label ? label : path.c_str(), floor.c_str(),
                all, calling);
}

} // namespace benchcpu
