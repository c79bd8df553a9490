#pragma once
// The wire-case table of the room schema tests: a message built or parsed, its encoding compared
// with the bytes expected, and that encoding parsed again and compared byte for byte.

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include <google/protobuf/message_lite.h>

#include "WireBytes.h"

namespace wiretest {

template <typename T>
std::function<void(const google::protobuf::MessageLite &)> Check(std::function<void(const T &)> check) {
    return [check](const google::protobuf::MessageLite &m) { check(static_cast<const T &>(m)); };
}

// One wire case. With `fill` the message is built and must encode to `wire`; without it `input` is
// parsed and must encode back to `wire`, or must be rejected when `wire` is null. `check` looks at
// the message after it was built or parsed. An encoding is parsed again and must come back byte for
// byte.
struct WireCase {
    const char *what;
    std::function<std::unique_ptr<google::protobuf::MessageLite>()> make;
    std::function<void(google::protobuf::MessageLite &)> fill;
    const char *input;
    const char *wire;
    std::function<void(const google::protobuf::MessageLite &)> check = nullptr;
};

// Runs the table in order; a case that cannot go on (a parse expected to succeed, a re-parse) ends
// the run.
template <size_t N> void RunWireCases(const WireCase (&cases)[N]) {
    for (const WireCase &c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<google::protobuf::MessageLite> msg = c.make();
        if (c.fill) {
            c.fill(*msg);
        } else {
            const bool parsed = msg->ParseFromString(FromHex(c.input));
            if (c.wire == nullptr) {
                EXPECT_FALSE(parsed);
                continue;
            }
            ASSERT_TRUE(parsed);
        }
        if (c.check) c.check(*msg);
        const std::string encoded = msg->SerializeAsString();
        EXPECT_EQ(ToHex(encoded), ToHex(FromHex(c.wire)));

        std::unique_ptr<google::protobuf::MessageLite> again = c.make();
        ASSERT_TRUE(again->ParseFromString(encoded));
        EXPECT_EQ(ToHex(again->SerializeAsString()), ToHex(encoded));
    }
}

} // namespace wiretest
