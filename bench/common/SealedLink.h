#pragma once
// The room's messages as a TCP link hands them to the room session: each encoded message encrypted
// with the session's AES-256-GCM key inside an encrypted envelope (framing already removed), and the
// session set up to hold that key, as it is once a room link is authenticated. The session then
// decrypts, decodes and dispatches every message itself, through the receive path the product runs.

#include <string>

namespace KRC {
class KRCKaloRoomsService;
}
struct evp_cipher_ctx_st;

namespace benchsealed {

// The session key both sides hold (AES-256: 32 bytes of text; CBC's IV is its first 16).
extern const std::string kKey;

// The encrypted envelope around an encoded message.
std::string Sealed(const std::string &encoded);

// A room address nothing answers at (the discard port), for a session that is fed and never connected.
extern const std::string kUnconnectedAddress;

// Gives session the link's key, the room's public key and a connection that requires AES-GCM at address (nothing is
// connected until the caller asks for it).
void HoldKey(KRC::KRCKaloRoomsService &session, const std::string &address = kUnconnectedAddress);

// The least any receiver does to open a sealed message, the decryption floor of the benchmarks: the envelope
// parsed (into a new message) and its payload AES-256-GCM decrypted (nonce 12 || ciphertext || tag 16), with
// one cipher context kept from message to message.
class Opener {
public:
    Opener();
    ~Opener();
    Opener(const Opener &) = delete;
    Opener &operator=(const Opener &) = delete;
    // The encoded message inside wire into plain (its memory kept); false when it does not open.
    bool Open(const std::string &wire, std::string &plain);

private:
    evp_cipher_ctx_st *m_ctx;
};

} // namespace benchsealed
