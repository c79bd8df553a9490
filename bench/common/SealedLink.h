#pragma once
// The room's messages as a TCP link hands them to the room session: each encoded message encrypted
// with the session's AES-256-GCM key inside an encrypted envelope (framing already removed), and the
// session set up to hold that key, as it is once a room link is authenticated. The session then
// decrypts, decodes and dispatches every message itself, through the receive path the product runs.

#include <string>

namespace KRC {
class KRCKaloRoomsService;
}

namespace benchsealed {

// The session key both sides hold (AES-256: 32 bytes of text; CBC's IV is its first 16).
extern const std::string kKey;

// The encrypted envelope around an encoded message.
std::string Sealed(const std::string &encoded);

// A room address nothing answers at (the discard port), for a session that is fed and never connected.
extern const std::string kUnconnectedAddress;

// Gives session the link's key and a connection that requires AES-GCM at address (nothing is
// connected until the caller asks for it).
void HoldKey(KRC::KRCKaloRoomsService &session, const std::string &address = kUnconnectedAddress);

} // namespace benchsealed
