// The frame decoder of the room link fed a hostile byte stream in arbitrary read sizes, checked
// against a plain decoder of the whole stream: the same messages in the same order, the same
// refusal, the same "inside a frame" state, and nothing allocated for a refused length.
//
// Input: byte 0 picks the length limit, byte 1 the number k of read sizes that follow (k % 16,
// 0 = the whole stream in one read), then k read-size bytes (cycled), then the stream.

#include <cstdint>
#include <string>
#include <vector>

#include "FrameDecoder.h"
#include "FuzzCheck.h"
#include "FuzzRun.h"
#include "vx/vx.h"

namespace {

struct Expected {
    std::vector<std::string> messages;
    bool oversize = false;
    bool midFrame = false;
    uint64_t allocated = 0; // body bytes the decoder has to allocate
};

Expected Reference(const uint8_t *s, size_t n, uint32_t max) {
    Expected e;
    size_t pos = 0;
    while (pos + 4 <= n) {
        const uint32_t len = (uint32_t(s[pos]) << 24) | (uint32_t(s[pos + 1]) << 16) | (uint32_t(s[pos + 2]) << 8) |
                             uint32_t(s[pos + 3]);
        if (len > max) {
            e.oversize = true;
            return e;
        }
        e.allocated += len;
        if (n - pos - 4 < len) break;                                                           // body incomplete
        if (len > 0) e.messages.emplace_back(reinterpret_cast<const char *>(s) + pos + 4, len); // empty: skipped
        pos += 4 + len;
    }
    e.midFrame = pos < n;
    return e;
}

size_t ReadSize(uint8_t b) { return (b & 0x80) ? size_t(b & 0x7F) * 512 + 1 : size_t(b) + 1; }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    FUZZ_READING(size);
    if (size < 2) return 0;
    static const uint32_t kLimits[] = {tnx::VX_MAX_PAYLOAD, 0, 1, 4, 255, 65536};
    const uint32_t max = kLimits[data[0] % (sizeof kLimits / sizeof kLimits[0])];
    const size_t k = data[1] % 16;
    if (size < 2 + k) return 0;
    const uint8_t *sizes = data + 2;
    const uint8_t *stream = data + 2 + k;
    const size_t n = size - 2 - k;

    const Expected want = Reference(stream, n, max);

    const uint64_t before = tnx::msg_db_t::total_allocated_bytes();
    std::vector<std::string> got;
    auto deliver = [&](tnx::msg_db_t *msg) {
        FUZZ_CHECK(msg->get_next() == nullptr);
        const uint32_t len = msg->get_chain_length();
        FUZZ_CHECK(len > 0 && len <= max);
        std::string body(len, '\0');
        FUZZ_CHECK(msg->read(body.data(), len) == len);
        FUZZ_CHECK(msg->get_chain_length() == 0);
        msg->release();
        got.push_back(std::move(body));
    };
    bool oversize = false;
    bool midFrame = false;
    {
        tnx::FrameDecoder decoder(max);
        size_t at = 0, step = 0;
        while (at < n) {
            const size_t want_n = k == 0 ? n : ReadSize(sizes[step++ % k]);
            const size_t take = want_n < n - at ? want_n : n - at;
            const auto st = decoder.Feed(stream + at, take, deliver);
            at += take;
            if (st == tnx::FrameDecoder::Status::Oversize) {
                oversize = true;
                break;
            }
            FUZZ_CHECK(st == tnx::FrameDecoder::Status::Ok);
        }
        midFrame = decoder.MidFrame();
    } // the decoder frees a message it had begun

    FUZZ_CHECK(got == want.messages);
    FUZZ_CHECK(oversize == want.oversize);
    if (!oversize) FUZZ_CHECK(midFrame == want.midFrame);
    FUZZ_CHECK(tnx::msg_db_t::total_allocated_bytes() - before == want.allocated);
    return 0;
}
