#pragma once
// What every target's reading of one input runs with, as the product runs: the product's log on (level 2 to a
// file, as the SDK starts it), so that the texts of its lines are made from what was read, and a bound on the
// reading's time per input byte, so that a reader whose time grows faster than its input fails on a long one.

#include <cstddef>
#include <cstdint>

// Turns the product's log on, once: level 2 to a file of a folder of the program's own (removed as it ends),
// rotated as the SDK's is (FuzzQuiet.h keeps the protobuf runtime's own lines to stderr quiet).
void FuzzProductLogs();

// The processor time the reading of one input may take: kFuzzBaseMicros and kFuzzMicrosPerByte for each of its
// bytes. 1 s: some thirty times the mean reading of the slowest target under the sanitizers (the OSC commands',
// 30 ms, whose readings vary to twice that); 50 µs a byte: 53 s for 1 MB, many times what a linear reader takes
// there, while a quadratic or exponential one takes hours. The time is the reading thread's own processor time in
// user mode: what a loaded machine keeps the thread waiting, the kernel's reclaim of memory for its page faults when
// another program is short of it, and its waits for the log's own thread, do not count.
constexpr int64_t kFuzzBaseMicros = 1'000'000;
constexpr int64_t kFuzzMicrosPerByte = 50;
inline int64_t FuzzMicrosFor(size_t size) { return kFuzzBaseMicros + kFuzzMicrosPerByte * static_cast<int64_t>(size); }
// A program's first reading also makes the target's tables and sessions (the schema's descriptors, a session and its
// services, the log's file): it may take this much more. 10 s: under the sanitizers the slowest target's whole run of
// one input, its set-up and its process's start and end with it, takes 0.42 s of processor time (received_lists).
// A replay of one reproducer (-runs=1, what a regression check runs) is bounded all the same.
constexpr int64_t kFuzzFirstReadingMicros = 10'000'000;

// Lives through a target's reading of one input (FUZZ_READING at the top of LLVMFuzzerTestOneInput): turns the
// log on, and fails when the reading took longer than its bound (the first one's with its set-up's allowance).
class FuzzReading {
public:
    explicit FuzzReading(size_t size);
    ~FuzzReading();
    FuzzReading(const FuzzReading &) = delete;
    FuzzReading &operator=(const FuzzReading &) = delete;

private:
    size_t m_size;
    int64_t m_start;
    int64_t m_bound;
};
#define FUZZ_READING(size) const FuzzReading fuzz_reading_(size)
