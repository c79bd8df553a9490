#pragma once
// The one rule for fixtures a machine may lack (the mosquitto binary, network namespaces): a test that
// needs a missing one ends with the reason, as a skip on a developer's machine and as a failure under
// CI (the CI environment variable set to anything but "false" or "0"), where a skip would hide it.

#include <cstdlib>
#include <string>

namespace krctest {

inline bool FixturesRequired() {
    const char *ci = std::getenv("CI");
    if (!ci || !*ci) return false;
    const std::string value(ci);
    return value != "false" && value != "0";
}

} // namespace krctest

// In a test body or SetUp: ends the test unless `available` holds; `what` says what is missing.
#define KRC_REQUIRE_FIXTURE(available, what)                                                                           \
    do {                                                                                                               \
        if (!(available)) {                                                                                            \
            if (::krctest::FixturesRequired()) FAIL() << (what) << " (a failure under CI)";                            \
            GTEST_SKIP() << (what);                                                                                    \
        }                                                                                                              \
    } while (0)

// In a test body: runs a fixture's start-up helper (one that may use KRC_REQUIRE_FIXTURE or fail an
// assertion) and ends the test here when the helper failed or skipped it.
#define KRC_START_FIXTURE(call)                                                                                        \
    ASSERT_NO_FATAL_FAILURE(call);                                                                                     \
    if (IsSkipped()) return
