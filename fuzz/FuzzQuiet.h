#pragma once
// Quiet logs for the fuzz targets: the protobuf library's and the platform's log lines cost time and say
// nothing while a target runs.

#include <string>

#include <google/protobuf/stubs/logging.h>
#include <pmx/Logging.h>

inline void FuzzQuietLogs() {
    google::protobuf::SetLogHandler([](google::protobuf::LogLevel, const char *, int, const std::string &) {});
    logging::SetMinLogLevel(logging::LOG_ERROR + 1);
}
