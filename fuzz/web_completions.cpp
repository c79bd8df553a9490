// What the web's completions read besides a reply's body: the lifetime a sign-in token states in its payload
// (base64 as the web-service module decodes it), and a web socket's message put together from the fragments the
// socket library hands over.
// Input: byte 0 bit 0 picks the reader. The token: the rest is the token. The fragments: byte 1 picks the
// largest message (16 << (byte & 7) bytes); then fragments, each a flags byte (bit 0 first of its message, bit 1
// a binary frame, bit 2 final, bit 3 more of the frame still to come), a length byte and that many bytes.
// Checked: a lifetime is read only from a payload between the token's first two dots, at most a century either
// way, and every buffer the module decoded is given back; a message is complete only at a final fragment with
// nothing of its frame left, is the fragments since its first one, of that one's kind, never longer than the
// largest message, and one that would be longer is dropped and ends the connection; the same token and the same
// fragments give the same result again.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "Codec.h"
#include "FakeCalendarWebService.h"
#include "FuzzCheck.h"
#include "FuzzRun.h"
#include "FuzzQuiet.h"
#include "WebService/KRCTokenPayload.h"
#include "WebSocketWorker.h"

namespace {

using Text = Pmx::CStringT<char>;

// The module's base64 decoding into a buffer of its own (given back with FreeBuffer), counted.
class Module final : public calendar_fake::FakeCalendarWebService {
public:
    bool Base64Decode(const unsigned char *data, unsigned int length, unsigned char **out,
                      unsigned int *outLength) override {
        if (out) *out = nullptr;
        std::string bytes;
        if (!data || length == 0 || !out || !outLength || !TX_webservice::codec::Base64Decode(data, length, bytes) ||
            bytes.empty())
            return false;
        *out = static_cast<unsigned char *>(std::malloc(bytes.size() + 1));
        if (!*out) return false;
        std::memcpy(*out, bytes.data(), bytes.size());
        (*out)[bytes.size()] = 0;
        *outLength = static_cast<unsigned int>(bytes.size());
        ++outstanding;
        return true;
    }
    void FreeBuffer(void *buffer) override {
        if (buffer) --outstanding;
        std::free(buffer);
    }
    int outstanding = 0;
};

std::vector<int64_t> Token(Module &module, const std::string &token) {
    constexpr int64_t kCentury = 100LL * 366 * 24 * 3600;
    int64_t lifetime = -7;
    size_t payloadLength = 99;
    const auto outcome = KRC::token_payload::ReadLifetime(module, Text(token), lifetime, payloadLength);
    FUZZ_CHECK(module.outstanding == 0);
    const size_t dot = token.find('.');
    const size_t end = dot == std::string::npos ? dot : token.find('.', dot + 1);
    const size_t expected = dot == std::string::npos ? 0 : (end == std::string::npos ? token.size() : end) - dot - 1;
    FUZZ_CHECK(payloadLength == expected);
    FUZZ_CHECK((outcome == KRC::token_payload::Outcome::Missing) == (expected == 0));
    if (outcome == KRC::token_payload::Outcome::Read)
        FUZZ_CHECK(lifetime >= -kCentury && lifetime <= kCentury);
    else
        FUZZ_CHECK(lifetime == -7);
    return {static_cast<int64_t>(outcome), lifetime};
}

std::vector<std::string> Fragments(const uint8_t *data, size_t size) {
    if (size == 0) return {};
    const size_t limit = size_t{16} << (data[0] & 7);
    TX_webservice::WsMessageAssembly assembly;
    std::string since; // what the fragments since the message's first one carried
    bool binary = false;
    std::vector<std::string> messages;
    size_t at = 1;
    while (at + 2 <= size) {
        const uint8_t flags = data[at];
        size_t len = data[at + 1];
        at += 2;
        if (len > size - at) len = size - at;
        const bool first = flags & 1, frameBinary = flags & 2, final = flags & 4;
        const size_t remaining = (flags & 8) ? 1 : 0;
        if (first) {
            since.clear();
            binary = frameBinary;
        }
        since.append(reinterpret_cast<const char *>(data + at), len);
        const auto step = assembly.Take(data + at, len, first, frameBinary, final, remaining, limit);
        at += len;
        if (step == TX_webservice::WsMessageAssembly::TooBig) {
            FUZZ_CHECK(since.size() > limit && assembly.data.empty());
            messages.push_back("too big");
            break; // the connection is closed
        }
        FUZZ_CHECK(assembly.data == since && since.size() <= limit && assembly.binary == binary);
        if (step == TX_webservice::WsMessageAssembly::Complete) {
            FUZZ_CHECK(final && remaining == 0);
            std::string message;
            message.swap(assembly.data);
            messages.push_back(std::string(binary ? "b:" : "t:") + message);
            since.clear();
        } else {
            FUZZ_CHECK(!final || remaining != 0);
        }
    }
    return messages;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    FuzzQuietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    FUZZ_READING(size);
    if (size == 0) return 0;
    if (data[0] & 1) {
        const std::vector<std::string> first = Fragments(data + 1, size - 1);
        FUZZ_CHECK(Fragments(data + 1, size - 1) == first);
    } else {
        static Module module;
        const std::string token(reinterpret_cast<const char *>(data + 1), size - 1);
        const std::vector<int64_t> first = Token(module, token);
        FUZZ_CHECK(Token(module, token) == first);
    }
    return 0;
}
