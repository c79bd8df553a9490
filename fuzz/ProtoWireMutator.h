#pragma once
// A mutation of an encoded protobuf message that keeps it well formed, without its schema: the wire format is
// read as fields (a length-delimited field that reads as a message is taken for one, recursively), one field is
// changed and the message is written again with every length made right. Changes: a number (varint or fixed)
// set to a boundary or large value, as a hostile peer would send it (0, 1, -1, 2^31-1, 2^32-1, 10^6 ... 10^9, or
// a random one); a field repeated (a list entry copied); a field dropped. Byte-level mutations cannot do these
// through the nested lengths of an encoded message.

#include <cstdint>
#include <random>
#include <string>

namespace fuzzsession {

// Mutates message in place; false (message unchanged) when it does not read as the wire format or has no field.
bool MutateWireMessage(std::string &message, std::mt19937 &random);

} // namespace fuzzsession
