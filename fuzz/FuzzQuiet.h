#pragma once
// The protobuf runtime's own lines (a parse failure of invalid UTF-8 goes to stderr) cost time and say nothing while
// a target runs: quiet. They are not the product's log, which the targets run with (FuzzRun.h).

#include <string>

#include <google/protobuf/stubs/logging.h>

inline void FuzzQuietLogs() {
    google::protobuf::SetLogHandler([](google::protobuf::LogLevel, const char *, int, const std::string &) {});
}
