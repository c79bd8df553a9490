#pragma once
// Base64 and hex over byte strings.

#include <string>

namespace TX_webservice::codec {

std::string Base64Encode(const unsigned char *data, size_t length);
// Standard or URL alphabet, padding optional; false on any other character, misplaced padding
// or a length that cannot come from an encoder.
bool Base64Decode(const unsigned char *data, size_t length, std::string &out);
std::string HexEncode(const std::string &data);
bool HexDecode(const std::string &text, std::string &out);

} // namespace TX_webservice::codec
