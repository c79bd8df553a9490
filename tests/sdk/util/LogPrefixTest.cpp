// The head of the core's log lines is written in one piece; it must read exactly as the stream
// writes the same parts one by one.

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>

#include <pmx/CStringT.h>

#include "Util/KRCLog.h"

namespace {

template <typename Method> std::string Streamed(const void *object, const Method &method) {
    std::ostringstream os;
    os << "KRCSDK: [" << object << "::" << method << "] ";
    return os.str();
}

template <typename Method> std::string Written(const void *object, const Method &method) {
    std::ostringstream os;
    os << KRC_LOG_PREFIX_OBJ(object, method) << "text";
    return os.str();
}

TEST(LogPrefixTest, ReadsAsTheStreamWritesItsParts) {
    const std::string longName(200, 'm');
    const Pmx::CStringT<char> wrapped("WrappedName");
    for (const void *object : {static_cast<const void *>(nullptr), reinterpret_cast<const void *>(std::uintptr_t{0x1a}),
                               reinterpret_cast<const void *>(~std::uintptr_t{0})}) {
        SCOPED_TRACE(Streamed(object, ""));
        EXPECT_EQ(Written(object, "ParseData"), Streamed(object, "ParseData") + "text");
        EXPECT_EQ(Written(object, std::string("FromString")), Streamed(object, std::string("FromString")) + "text");
        EXPECT_EQ(Written(object, longName), Streamed(object, longName) + "text");
        EXPECT_EQ(Written(object, wrapped), Streamed(object, wrapped) + "text");
        EXPECT_EQ(Written(object, ""), Streamed(object, "") + "text");
    }
    // A null method name leaves the line as the stream leaves it: failed, nothing more written.
    const char *none = nullptr;
    std::ostringstream os;
    os << KRC_LOG_PREFIX_OBJ(&os, none) << "text";
    std::ostringstream streamed;
    streamed << "KRCSDK: [" << static_cast<const void *>(&os) << "::" << none << "] text";
    EXPECT_EQ(os.str(), streamed.str());
    EXPECT_EQ(os.bad(), streamed.bad());
}

} // namespace
