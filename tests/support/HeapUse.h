#pragma once
// How much memory the process holds, for tests that check that repeated work leaves it flat.

#include <cstddef>

namespace krctest {

// True when the address sanitizer's run-time is in the process. The tests themselves are not instrumented, so they
// ask the process rather than the compiler.
bool UnderAddressSanitizer();
// Bytes allocated on the heap and not freed yet, whoever allocated them. Under the address sanitizer it is the
// sanitizer's own count: freed blocks wait in its quarantine there, so resident memory grows anyway, while this
// count does not.
size_t LiveHeapBytes();
// Resident memory of the process (/proc/self/statm).
size_t ResidentBytes();
// The process's peak resident memory since it started or since the last ResetPeakResident (VmHWM of
// /proc/self/status); 0 when it cannot be read.
size_t PeakResidentBytes();
// Starts the peak over from the memory resident now (/proc/self/clear_refs); false when the kernel does not let it.
bool ResetPeakResident();

} // namespace krctest
