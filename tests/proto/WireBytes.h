#pragma once
// Helpers of the schema wire tests: hexadecimal byte texts and type-erased message makers.

#include <cctype>
#include <functional>
#include <memory>
#include <string>

#include <google/protobuf/message_lite.h>

namespace wiretest {

// "08 00 1A 02" (blanks optional) to bytes.
inline std::string FromHex(const std::string &hex) {
    std::string out;
    for (size_t i = 0; i < hex.size();) {
        if (std::isspace(static_cast<unsigned char>(hex[i]))) {
            ++i;
            continue;
        }
        out.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
        i += 2;
    }
    return out;
}

// Bytes to "08 00 1A 02".
inline std::string ToHex(const std::string &bytes) {
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : bytes) {
        if (!out.empty()) out.push_back(' ');
        out.push_back(digits[c >> 4]);
        out.push_back(digits[c & 0x0F]);
    }
    return out;
}

template <typename T> std::unique_ptr<google::protobuf::MessageLite> Make() { return std::make_unique<T>(); }

template <typename T>
std::function<void(google::protobuf::MessageLite &)> Fill(std::function<void(T &)> fill) {
    return [fill](google::protobuf::MessageLite &m) { fill(static_cast<T &>(m)); };
}

} // namespace wiretest
