// The Base64 and hex decoders of the web-service module on hostile text, against the rules they
// state: a text is accepted exactly when it is well formed, what is accepted decodes to the bytes
// the encoder would have written for it, and encoding then decoding gives back any input.

#include <cstdint>
#include <string>

#include "Codec.h"
#include "FuzzCheck.h"
#include "FuzzRun.h"

namespace {

using namespace TX_webservice::codec;

int B64(unsigned char c) {
    static const std::string std64 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    if (c == '-') return 62;
    if (c == '_') return 63;
    const size_t p = std64.find(static_cast<char>(c));
    return p == std::string::npos ? -1 : static_cast<int>(p);
}

// Well formed: alphabet characters (either alphabet), then padding only when the whole length is a
// multiple of 4 and only as much as the last group lacks (a group of 1 character cannot be).
bool WellFormedBase64(const std::string &t, size_t &significant) {
    size_t n = t.size();
    size_t pad = 0;
    while (n > 0 && t[n - 1] == '=' && pad < 2) {
        --n;
        ++pad;
    }
    significant = n;
    if (n % 4 == 1) return false;
    if (pad && (t.size() % 4 != 0)) return false;
    for (size_t i = 0; i < n; ++i)
        if (B64(static_cast<unsigned char>(t[i])) < 0) return false;
    return true;
}

void CheckBase64(const std::string &text) {
    const auto *bytes = reinterpret_cast<const unsigned char *>(text.data());
    // Any bytes survive encoding and decoding.
    std::string back;
    const std::string encoded = Base64Encode(bytes, text.size());
    FUZZ_CHECK(encoded.size() == (text.size() + 2) / 3 * 4);
    FUZZ_CHECK(Base64Decode(reinterpret_cast<const unsigned char *>(encoded.data()), encoded.size(), back));
    FUZZ_CHECK(back == text);

    // The text as Base64.
    size_t significant = 0;
    const bool wellFormed = WellFormedBase64(text, significant);
    std::string out = "unchanged";
    const bool ok = Base64Decode(bytes, text.size(), out);
    FUZZ_CHECK(ok == wellFormed);
    if (!ok) {
        FUZZ_CHECK(out == "unchanged");
        return;
    }
    FUZZ_CHECK(out.size() == significant * 6 / 8);
    // Each decoded bit comes from the text: re-encoding gives the same values, apart from the
    // unused low bits of the last character.
    const std::string again = Base64Encode(reinterpret_cast<const unsigned char *>(out.data()), out.size());
    for (size_t i = 0; i < significant; ++i) {
        int a = B64(static_cast<unsigned char>(text[i])), b = B64(static_cast<unsigned char>(again[i]));
        if (i + 1 == significant && significant % 4 != 0) {
            const int unused = significant % 4 == 2 ? 4 : 2;
            a >>= unused;
            b >>= unused;
        }
        FUZZ_CHECK(a == b);
    }
}

int Hex(unsigned char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

void CheckHex(const std::string &text) {
    std::string back;
    const std::string encoded = HexEncode(text);
    FUZZ_CHECK(encoded.size() == text.size() * 2);
    FUZZ_CHECK(HexDecode(encoded, back) && back == text);

    bool wellFormed = text.size() % 2 == 0;
    for (unsigned char c : text)
        wellFormed = wellFormed && Hex(c) >= 0;
    std::string out = "unchanged";
    const bool ok = HexDecode(text, out);
    FUZZ_CHECK(ok == wellFormed);
    if (!ok) {
        FUZZ_CHECK(out == "unchanged");
        return;
    }
    FUZZ_CHECK(out.size() == text.size() / 2);
    for (size_t i = 0; i < out.size(); ++i)
        FUZZ_CHECK(static_cast<unsigned char>(out[i]) == Hex(static_cast<unsigned char>(text[2 * i])) * 16 +
                                                             Hex(static_cast<unsigned char>(text[2 * i + 1])));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    FUZZ_READING(size);
    const std::string text(reinterpret_cast<const char *>(data), size);
    CheckBase64(text);
    CheckHex(text);
    return 0;
}
