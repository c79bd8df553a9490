/*
 * Checks a decoder that cuts a byte stream into messages, each sent as a four-byte length, high
 * byte first, followed by its payload. The helpers build such streams and feed them to the decoder
 * in pieces of a chosen size, gathering the messages until the stream ends or a status other than
 * Ok comes back. The tests vary the piece size, the length and the place where the stream stops.
 * The last test covers the message blocks themselves, which hold a fixed number of bytes and can
 * be chained.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FrameDecoder.h"
#include "vx/vx.h"

using tnx::FrameDecoder;

namespace {

// Each cast keeps the low byte of the shifted length: 70000 is 0x00011170, so its frame starts 00
// 01 11 70.
std::string Frame(const std::string &payload) {
    const uint32_t len = static_cast<uint32_t>(payload.size());
    return std::string{char(len >> 24), char(len >> 16), char(len >> 8), char(len)} + payload;
}

// Uses the message up: reading consumes its bytes and the release gives back the reference, so the
// caller must not touch msg afterwards.
std::string Take(tnx::msg_db_t *msg) {
    std::string out(msg->get_chain_length(), '\0');
    msg->read(out.data(), static_cast<uint32_t>(out.size()));
    msg->release();
    return out;
}

// Feeds the stream in pieces of `step` bytes; collects the messages. With shown, a message that lies whole in a
// piece is shown from the piece itself (counted in shown), the others copied out.
FrameDecoder::Status FeedInSteps(FrameDecoder &d, const std::string &stream, size_t step, std::vector<std::string> &out,
                                 size_t *shown = nullptr) {
    for (size_t at = 0; at < stream.size(); at += step) {
        const size_t n = std::min(step, stream.size() - at);
        const auto *piece = reinterpret_cast<const uint8_t *>(stream.data()) + at;
        const auto deliver = [&](tnx::msg_db_t *m) { out.push_back(Take(m)); };
        const auto st = shown ? d.Feed(piece, n, deliver,
                                       [&](const uint8_t *data, uint32_t len) {
                                           // The bytes shown must lie inside the piece just fed,
                                           // which a copy made elsewhere would not.
                                           EXPECT_TRUE(data >= piece && data + len <= piece + n);
                                           out.emplace_back(reinterpret_cast<const char *>(data), len);
                                           ++*shown;
                                       })
                              : d.Feed(piece, n, deliver);
        if (st != FrameDecoder::Status::Ok) return st;
    }
    return FrameDecoder::Status::Ok;
}

} // namespace

TEST(FrameDecoder, CutsMessagesWhateverTheReadSizesAndSkipsEmptyFrames) {
    const std::string big(70000, 'x');
    const std::string stream = Frame("one") + Frame("") + Frame(big) + Frame("two");
    // Shown from the read itself: the messages that lie whole in one piece (none in pieces shorter than a frame).
    const std::vector<std::pair<size_t, size_t>> stepsAndShown = {{1, 0}, {3, 0},    {4, 0},     {5, 0},
                                                                  {8, 1}, {4096, 2}, {70011, 2}, {stream.size(), 3}};
    // The frames take 7, 4, 70004 and 7 bytes, 70022 in all. Pieces of 8 hold "one" whole but cut
    // "two", which starts at 70015, at 70016. Pieces of 70011 end 4 bytes short of the big frame's
    // end, so only "one" and "two" are shown.
    for (const auto &[step, shownWhole] : stepsAndShown) {
        for (bool showing : {false, true}) {
            SCOPED_TRACE("step " + std::to_string(step) + (showing ? " shown" : ""));
            FrameDecoder d(tnx::VX_MAX_PAYLOAD);
            std::vector<std::string> got;
            size_t shown = 0;
            ASSERT_EQ(FeedInSteps(d, stream, step, got, showing ? &shown : nullptr), FrameDecoder::Status::Ok);
            ASSERT_EQ(got.size(), 3u);
            EXPECT_EQ(got[0], "one");
            EXPECT_EQ(got[1], big);
            EXPECT_EQ(got[2], "two");
            EXPECT_FALSE(d.MidFrame());
            EXPECT_EQ(shown, showing ? shownWhole : 0u);
        }
    }
}

TEST(FrameDecoder, RefusesAnOversizedLengthBeforeAllocating) {
    // The largest allowed message passes; one byte more is refused with nothing allocated.
    {
        FrameDecoder d(tnx::VX_MAX_PAYLOAD);
        std::vector<std::string> got;
        ASSERT_EQ(FeedInSteps(d, Frame(std::string(tnx::VX_MAX_PAYLOAD, 'a')), 65536, got), FrameDecoder::Status::Ok);
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0].size(), tnx::VX_MAX_PAYLOAD);
    }
    // The first length is one past the limit, the second the largest that four bytes can carry;
    // added to the header size in 32 bits it would wrap to 3.
    for (uint32_t len : {tnx::VX_MAX_PAYLOAD + 1, 0xFFFFFFFFu}) {
        FrameDecoder d(tnx::VX_MAX_PAYLOAD);
        const uint64_t before = tnx::msg_db_t::total_allocated_bytes();
        const std::string header{char(len >> 24), char(len >> 16), char(len >> 8), char(len)};
        std::vector<std::string> got;
        // One byte a piece, so the length itself arrives over four calls.
        EXPECT_EQ(FeedInSteps(d, header + "payload", 1, got), FrameDecoder::Status::Oversize);
        size_t shown = 0;
        FrameDecoder whole(tnx::VX_MAX_PAYLOAD); // the length and more in one read, as the link reads
        EXPECT_EQ(FeedInSteps(whole, header + "payload", 64, got, &shown), FrameDecoder::Status::Oversize);
        EXPECT_EQ(tnx::msg_db_t::total_allocated_bytes(), before);
        EXPECT_TRUE(got.empty());
    }
    // A smaller limit set on the connection is what counts.
    FrameDecoder small(8);
    std::vector<std::string> got;
    // Both frames come in one piece of 25 bytes: the 8-byte message is delivered before the 9-byte
    // one is refused, and stays delivered.
    EXPECT_EQ(FeedInSteps(small, Frame("12345678") + Frame("123456789"), 100, got), FrameDecoder::Status::Oversize);
    EXPECT_EQ(got.size(), 1u);
}

TEST(FrameDecoder, ReportsAPartialFrame) {
    FrameDecoder d(100);
    std::vector<std::string> got;
    const std::string f = Frame("abcdef");
    // The frame has 10 bytes: first half of the length, then its other half with "abc", then
    // "def".
    FeedInSteps(d, f.substr(0, 2), 2, got);
    EXPECT_TRUE(d.MidFrame()); // inside the length
    FeedInSteps(d, f.substr(2, 5), 5, got);
    EXPECT_TRUE(d.MidFrame()); // inside the body
    FeedInSteps(d, f.substr(7), 10, got);
    EXPECT_FALSE(d.MidFrame());
    EXPECT_EQ(got, std::vector<std::string>{"abcdef"});
}

TEST(MsgBlock, ChainsReadAcrossBlocksAndRefusesWhatDoesNotFit) {
    EXPECT_EQ(tnx::msg_db_t::new_instance(0), nullptr);
    EXPECT_EQ(tnx::msg_db_t::new_instance(tnx::VX_MAX_PAYLOAD + 1), nullptr);
    tnx::msg_db_t *head = tnx::msg_db_t::new_instance(4);
    tnx::msg_db_t *tail = tnx::msg_db_t::new_instance(3);
    ASSERT_TRUE(head && tail);
    EXPECT_EQ(head->write("abcd", 4), 0);
    EXPECT_EQ(head->write("e", 1), tnx::VX_ERR_BLOCKED);
    // The refused write takes no room: the three bytes written next still fill the block of three.
    EXPECT_EQ(tail->write(nullptr, 2), tnx::VX_ERR_BLOCKED);
    EXPECT_EQ(tail->write("efg", 3), 0);
    // From here the tail belongs to the chain and must not be released separately.
    head->append(tail);
    EXPECT_EQ(head->get_chain_length(), 7u);
    char buf[8] = {};
    // Takes four bytes from the head and one from the tail; the next read asks for more than is
    // left and gets the last two.
    EXPECT_EQ(head->read(buf, 5), 5u);
    EXPECT_EQ(head->read(buf + 5, 8), 2u);
    EXPECT_STREQ(buf, "abcdefg");
    EXPECT_EQ(head->get_chain_length(), 0u);
    head->release(); // frees the chain
}
