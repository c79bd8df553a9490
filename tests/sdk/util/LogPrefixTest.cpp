// The head of the core's log lines is written in one piece; it must read exactly as the stream
// writes the same parts one by one.

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>

#include <pmx/CStringT.h>

#include "Util/KRCDumpText.h"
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

// The head of a line whose method is a function's name is kept from line to line: a line with another object
// or method (the same name at another object, another name at the same object, more heads than are kept, a
// name too long to keep, none) must still read as the stream writes its parts, into a log line's stream, any
// other, and a dump.
TEST(LogPrefixTest, AKeptHeadReadsAsTheStreamWritesItsParts) {
    static const char kLong[] = "AMethodNameFarLongerThanAnyHeadKeptForItAMethodNameFarLongerThanAnyHeadKeptForIt_____";
    static const char kLonger[] =
        "AMethodNameFarLongerThanAnyHeadKeptForItAMethodNameFarLongerThanAnyHeadKeptForIt______";
    const char *none = nullptr;
    const auto at = [](std::uintptr_t address) { return reinterpret_cast<const void *>(address); };
    const struct {
        const void *object;
        const char *method;
    } lines[] = {
        {at(0x1a), "ParseMeetingParticipant"},
        {at(0x1a), "ParseMeetingParticipant"},
        {at(0x2b), "ParseMeetingParticipant"},
        {at(0x1a), "ParseMeetingVideoStatus"},
        {nullptr, "ParseMeetingParticipant"},
        {at(~std::uintptr_t{0}), "E"},
        {at(0x1a), "ParseMeetingParticipant"},
        {at(0x3c), ""},
        {at(0x1a), kLong},
        {at(~std::uintptr_t{0}), kLong},
        {at(~std::uintptr_t{0}), kLonger},
        {at(0x1a), kLonger},
        {at(0x1a), "ParseMeetingVideoStatus"},
        {at(0x1a), none},
        {at(0x1a), "ParseMeetingParticipant"},
    };
    for (int round = 0; round < 2; ++round) {
        for (const auto &line : lines) {
            std::ostringstream streamed;
            streamed << "KRCSDK: [" << line.object << "::" << line.method << "] text";
            SCOPED_TRACE(streamed.str());
            std::ostringstream other;
            other << KRC_LOG_STATIC_PREFIX_OBJ(line.object, line.method) << "text";
            EXPECT_EQ(other.str(), streamed.str());
            EXPECT_EQ(other.bad(), streamed.bad());
            logging::detail::LineStream logLine;
            logLine << KRC_LOG_STATIC_PREFIX_OBJ(line.object, line.method) << "text";
            EXPECT_EQ(logLine.text(), streamed.str());
            EXPECT_EQ(logLine.bad(), streamed.bad());
            // The head opening a dump made in a log line (a name always: a dump has no stream to fail).
            if (!line.method) continue;
            logging::detail::LineStream dumpLine;
            {
                KRC::DumpText dump(dumpLine, 8);
                dump << KRC_LOG_STATIC_PREFIX_OBJ(line.object, line.method) << "text";
                dumpLine << dump;
            }
            EXPECT_EQ(dumpLine.text(), streamed.str());
        }
    }
}

} // namespace
