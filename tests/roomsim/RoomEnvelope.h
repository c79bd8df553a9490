#pragma once
// The encrypted envelope a room wraps an encoded message in (the wire's ENCRYPTED_MESSAGE), for the
// simulated room, the session tests and the benchmarks, so that each sends what a room sends.

#include <string>

namespace roomsim {

// An envelope around data already encrypted: algorithm 1 (GCM) or 0 (CBC) on the wire, -1 leaves
// the field out, any other number goes on the wire as it is.
std::string EnvelopeAround(const std::string &encrypted, int algorithm);

// plaintext encrypted under the session key (see RoomCrypto.h) in its envelope: algorithm 0 is CBC
// with iv, every other value a GCM payload, the algorithm written as EnvelopeAround writes it.
std::string EncryptedEnvelope(const std::string &plaintext, const std::string &key, const std::string &iv,
                              int algorithm);

} // namespace roomsim
