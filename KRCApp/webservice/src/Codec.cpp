/*
 * Turns byte strings into Base64 or hex text and back, with two lookups that map a character to
 * its value, or to -1 when it is no digit. Both decoders build their result in a local string and
 * swap it into the caller's output only at the very end, so a false return leaves that output as
 * it was.
 */
#include "Codec.h"

namespace TX_webservice::codec {

namespace {
const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Both alphabets are accepted, even mixed in one text. '=' has no value here, so padding inside
// the text makes Base64Decode fail.
int Base64Value(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+' || c == '-') return 62;
    if (c == '/' || c == '_') return 63;
    return -1;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
} // namespace

std::string Base64Encode(const unsigned char *data, size_t length) {
    std::string out;
    if (!data) return out;
    out.reserve((length + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 2 < length; i += 3) {
        const unsigned v = (data[i] << 16) | (data[i + 1] << 8) | data[i + 2];
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += kAlphabet[v & 63];
    }
    // One or two bytes are left, filled up with zero bits. The single byte 0x4D gives v =
    // 0x4D0000, hence the indexes 19 and 16 and the text "TQ==".
    if (i < length) {
        unsigned v = data[i] << 16;
        if (i + 1 < length) v |= data[i + 1] << 8;
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += (i + 1 < length) ? kAlphabet[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

bool Base64Decode(const unsigned char *data, size_t length, std::string &out) {
    if (!data && length) return false;
    // Strip padding (at most two, only at the end, only when the total is a multiple of 4).
    size_t n = length;
    size_t pad = 0;
    while (n > 0 && data[n - 1] == '=' && pad < 2) {
        --n;
        ++pad;
    }
    if (pad && length % 4 != 0) return false;
    // A last group of one character carries six bits, less than a byte.
    if (n % 4 == 1) return false;
    std::string result;
    result.reserve(n / 4 * 3 + 2);
    unsigned acc = 0;
    int bits = 0;
    for (size_t i = 0; i < n; ++i) {
        const int v = Base64Value(data[i]);
        if (v < 0) return false;
        // Old bits may run off the top of acc: at most 12 are pending after this line.
        acc = (acc << 6) | static_cast<unsigned>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            result += static_cast<char>((acc >> bits) & 0xFF);
        }
    }
    out.swap(result);
    return true;
}

std::string HexEncode(const std::string &data) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(data.size() * 2);
    for (unsigned char c : data) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

bool HexDecode(const std::string &text, std::string &out) {
    if (text.size() % 2) return false;
    std::string result;
    result.reserve(text.size() / 2);
    for (size_t i = 0; i < text.size(); i += 2) {
        const int hi = HexValue(text[i]), lo = HexValue(text[i + 1]);
        if (hi < 0 || lo < 0) return false;
        result += static_cast<char>((hi << 4) | lo);
    }
    out.swap(result);
    return true;
}

} // namespace TX_webservice::codec
