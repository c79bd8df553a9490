#pragma once

#include <string>

struct kHostInfo {
    std::string deviceName; // host name, local side only
    std::string domain;     // the target as given, remote side only
    std::string ip;         // numeric address text
    int family = 4;         // 4 or 6
};
