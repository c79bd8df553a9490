#pragma once
// The room's side of the link cipher: its RSA key pair (RSA-OAEP with SHA-256 for the session
// key), AES-256-GCM as nonce(12) || ciphertext || tag(16) and AES-256-CBC with PKCS#7, both keyed
// by the first 32 bytes of the session key text (CBC: IV = its first 16 bytes), and Base64.

#include <memory>
#include <string>

namespace roomsim {

class RoomKeyPair {
public:
    RoomKeyPair();
    ~RoomKeyPair();
    RoomKeyPair(const RoomKeyPair &) = delete;
    RoomKeyPair &operator=(const RoomKeyPair &) = delete;

    // A pair of `bits`: for 2048 bits the next of the keys the build made beforehand (an RSA key of
    // that size takes 0.2-0.8 s of a core to make, and nearly every test case starts its rooms in a
    // process of its own), otherwise, or without them, a new one.
    bool Generate(int bits);
    // Base64 of the DER SubjectPublicKeyInfo.
    std::string PublicKeyBase64() const;
    bool Decrypt(const std::string &cipher, std::string &plain) const;

private:
    struct Key;
    std::unique_ptr<Key> m_key;
};

namespace crypto {
bool GcmEncrypt(const std::string &plain, const std::string &key, std::string &out);
bool GcmDecrypt(const std::string &data, const std::string &key, std::string &out);
bool CbcEncrypt(const std::string &plain, const std::string &key, const std::string &iv, std::string &out);
bool CbcDecrypt(const std::string &data, const std::string &key, const std::string &iv, std::string &out);
// RSA-OAEP-SHA256 under a Base64 DER SubjectPublicKeyInfo (what a controller does with the key).
bool RsaEncrypt(const std::string &plain, const std::string &publicKeyBase64, std::string &out);
std::string Base64Encode(const std::string &bytes);
bool Base64Decode(const std::string &text, std::string &bytes);
std::string RandomBytes(size_t n);
} // namespace crypto

} // namespace roomsim
