// The dump text a record's log line is built in: what it writes is what a stream would write,
// whatever the room it started with, while another dump is being built around it, when the
// thread's kept memory still holds the bytes of an earlier, longer dump, and when it is made
// straight in a log line's own text.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include <pmx/Logging.h>

#include "Util/KRCDumpText.h"

namespace dump_text_test {

using KRC::DumpText;

std::string Written(const DumpText &text) {
    std::ostringstream out;
    text.WriteTo(out);
    return out.str();
}

// Pieces of every kind the dump appends itself (a flag's word among them), and one it hands to a stream (a
// double).
template <typename Out> void WritePieces(Out &out, int count) {
    for (int i = 0; i < count; ++i)
        out << "field" << i << " = " << std::string(i % 7, 'x') << Pmx::CStringT<char>("t") << -i << ", "
            << static_cast<unsigned long long>(i) * 1000003ull << ", " << KRC::DumpBool(i % 3 == 0) << ", " << 0.5
            << "; ";
}

TEST(DumpTextTest, WritesWhatAStreamWritesWhateverItsRoomAndItsNeighbours) {
    for (const size_t reserve : {size_t(0), size_t(1), size_t(16), size_t(256), size_t(100000)}) {
        for (const int pieces : {0, 1, 40, 2000}) {
            std::ostringstream expected;
            WritePieces(expected, pieces);
            DumpText text(reserve);
            WritePieces(text, pieces);
            EXPECT_EQ(Written(text), expected.str()) << "reserve " << reserve << ", pieces " << pieces;
        }
    }
    // A dump built while another is open, and the outer one continued afterwards.
    DumpText outer(8);
    outer << "outer, ";
    {
        DumpText inner(8);
        WritePieces(inner, 30);
        outer << Written(inner);
    }
    outer << ", end";
    std::ostringstream expected;
    expected << "outer, ";
    WritePieces(expected, 30);
    expected << ", end";
    EXPECT_EQ(Written(outer), expected.str());
}

// Integers of every width at each count of digits and its edges (a power of ten, one below it), and the
// lowest and highest values: as the stream writes them.
template <typename T> void ExpectIntegersAsStreamed() {
    std::vector<T> values{std::numeric_limits<T>::min(), std::numeric_limits<T>::max()};
    for (T power = 1; power <= std::numeric_limits<T>::max() / 10; power = static_cast<T>(power * 10)) {
        for (const T near : {power, static_cast<T>(power - 1), static_cast<T>(power * 7),
                             static_cast<T>(power * 10 - 1), static_cast<T>(power * 10)}) {
            values.push_back(near);
            if constexpr (std::is_signed_v<T>) values.push_back(static_cast<T>(-near));
        }
    }
    for (const T value : values) {
        std::ostringstream expected;
        expected << +value << ";";
        DumpText text(0);
        text << value << ";";
        EXPECT_EQ(Written(text), expected.str());
    }
}

TEST(DumpTextTest, WritesIntegersAsTheStreamDoes) {
    ExpectIntegersAsStreamed<int16_t>();
    ExpectIntegersAsStreamed<uint16_t>();
    ExpectIntegersAsStreamed<int32_t>();
    ExpectIntegersAsStreamed<uint32_t>();
    ExpectIntegersAsStreamed<int64_t>();
    ExpectIntegersAsStreamed<uint64_t>();
}

TEST(DumpTextTest, ALaterShorterDumpCarriesNothingOfAnEarlierOne) {
    {
        DumpText longer(64);
        WritePieces(longer, 200);
    }
    DumpText shorter(64);
    shorter << "short " << 7;
    EXPECT_EQ(Written(shorter), "short 7");
    const std::string nul("a\0b", 3);
    DumpText withNul;
    withNul << Pmx::CStringT<char>(nul); // a text is written up to its first NUL
    EXPECT_EQ(Written(withNul), "a");
}

TEST(DumpTextTest, MadeInALogLineItLeavesTheLineAsTheStreamWouldHave) {
    for (const size_t reserve : {size_t(0), size_t(16), size_t(2048)}) {
        for (const int pieces : {0, 3, 400}) {
            std::ostringstream expected;
            expected << "head ";
            WritePieces(expected, pieces);
            expected << " tail";
            logging::detail::LineStream line;
            line << "head ";
            {
                DumpText text(line, reserve);
                WritePieces(text, pieces);
                line << text;
            }
            line << " tail";
            EXPECT_EQ(line.text(), expected.str()) << "reserve " << reserve << ", pieces " << pieces;
        }
    }
    // A dump never written into its line, and one written into a failed stream, leave nothing there.
    logging::detail::LineStream line;
    line << "kept";
    {
        DumpText unwritten(line, 64);
        WritePieces(unwritten, 10);
    }
    EXPECT_EQ(line.text(), "kept");
    line.setstate(std::ios_base::badbit);
    {
        DumpText failed(line, 64);
        WritePieces(failed, 10);
        line << failed;
    }
    EXPECT_EQ(line.text(), "kept");
    // Any other stream gets the dump as the text built on its own.
    std::ostringstream other;
    {
        DumpText text(other, 8);
        WritePieces(text, 5);
        other << text;
    }
    std::ostringstream expected;
    WritePieces(expected, 5);
    EXPECT_EQ(other.str(), expected.str());
}

// Pieces appended in one call write what each one's << writes: whatever room is left before them (none, a few
// bytes, less than a flag's 8-byte copy), in a text of its own and straight in a log line, and at each integer
// width's edges.
TEST(DumpTextTest, PiecesAppendedAtOnceWriteWhatEachOneWrites) {
    const auto appendAll = [](DumpText &text, int i) {
        text.Append("n = ", i, ", flags ", KRC::DumpBool(i % 2), KRC::DumpBool(i % 3 == 0), ", view = ",
                    std::string_view(std::string_view("abcdefgh").substr(0, static_cast<size_t>(i % 9))), ", ",
                    std::numeric_limits<int32_t>::min(), " ", std::numeric_limits<uint64_t>::max(), " ",
                    std::numeric_limits<int64_t>::min(), " ", static_cast<int16_t>(-i), " ",
                    static_cast<uint32_t>(i) * 100003u, ";");
    };
    const auto streamAll = [](std::ostream &out, int i) {
        out << "n = " << i << ", flags " << KRC::DumpBool(i % 2) << KRC::DumpBool(i % 3 == 0) << ", view = "
            << std::string_view("abcdefgh").substr(0, static_cast<size_t>(i % 9)) << ", "
            << std::numeric_limits<int32_t>::min() << " " << std::numeric_limits<uint64_t>::max() << " "
            << std::numeric_limits<int64_t>::min() << " " << -i << " " << static_cast<uint32_t>(i) * 100003u << ";";
    };
    for (const size_t reserve : {size_t(0), size_t(1), size_t(7), size_t(9), size_t(100), size_t(4096)}) {
        for (const size_t lead : {size_t(0), size_t(3), size_t(95)}) {
            std::ostringstream expected;
            expected << std::string(lead, '.');
            for (int i = 0; i < 30; ++i)
                streamAll(expected, i);
            DumpText text(reserve);
            text << std::string(lead, '.');
            for (int i = 0; i < 30; ++i)
                appendAll(text, i);
            EXPECT_EQ(Written(text), expected.str()) << "reserve " << reserve << ", lead " << lead;

            logging::detail::LineStream line;
            line << "head ";
            {
                DumpText inLine(line, reserve);
                inLine << std::string(lead, '.');
                for (int i = 0; i < 30; ++i)
                    appendAll(inLine, i);
                line << inLine;
            }
            line << " tail";
            EXPECT_EQ(line.text(), "head " + expected.str() + " tail") << "reserve " << reserve << ", lead " << lead;
        }
    }
}

} // namespace dump_text_test
