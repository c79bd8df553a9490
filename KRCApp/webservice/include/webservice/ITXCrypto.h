#pragma once
// Crypto operations of the web-service module. All data, keys and results are byte strings.
// Nothing here logs its inputs, keys or outputs.
//
// Algorithms (the trailing argument of the symmetric operations):
//   kCryptoAES256CBC (1): AES-256-CBC with PKCS#7 padding. The key text must have at least 32 bytes
//     and the IV text at least 16; the first 32 (key) and 16 (IV) bytes are used. Modes 0 and 1
//     are accepted (both padded), others are refused.
//   kCryptoAES256GCM (2): AES-256-GCM. Output = nonce(12) || ciphertext || tag(16), with a fresh
//     random nonce per message; the IV argument is ignored; the key rules are those of CBC.
//     Decryption fails (output emptied) on a wrong tag or a short input.
// RSA (kRSAOAEPSHA256 = 2): RSA-OAEP with SHA-256 and MGF1-SHA-256; the key is the Base64 text of a
//   DER SubjectPublicKeyInfo (standard or URL alphabet).

#include <pmx/CStringT.h>

namespace TX_webservice {

constexpr int kCryptoAES256CBC = 1;
constexpr int kCryptoAES256GCM = 2;
constexpr int kRSAOAEPSHA256 = 2;

class ITXCrypto {
public:
    virtual bool SymmetricEncrypt(const Pmx::CStringT<char> &data, const Pmx::CStringT<char> &key,
                                  const Pmx::CStringT<char> &iv, Pmx::CStringT<char> &out, int mode, int algorithm) = 0;
    virtual bool SymmetricDecrypt(const Pmx::CStringT<char> &data, const Pmx::CStringT<char> &key,
                                  const Pmx::CStringT<char> &iv, Pmx::CStringT<char> &out, int mode, int algorithm) = 0;
    // Authenticated encryption (algorithm kCryptoAES256GCM) with additional data aad (may be empty).
    virtual bool AuthenticatedEncrypt(const Pmx::CStringT<char> &data, const Pmx::CStringT<char> &key,
                                      Pmx::CStringT<char> &out, const Pmx::CStringT<char> &aad, int mode,
                                      int algorithm) = 0;
    // The 32 raw digest bytes.
    virtual bool SHA256(const Pmx::CStringT<char> &data, Pmx::CStringT<char> &out) = 0;
    // Lower-case hex.
    virtual bool Hex(const Pmx::CStringT<char> &data, Pmx::CStringT<char> &out) = 0;
    // Accepts either letter case; false on an odd length or a non-hex character.
    virtual bool HexToBin(const Pmx::CStringT<char> &data, Pmx::CStringT<char> &out) = 0;
    virtual bool RSAEncrypt(const Pmx::CStringT<char> &data, const Pmx::CStringT<char> &publicKey, int padding,
                            Pmx::CStringT<char> &out) = 0;
    // 32 random bytes.
    virtual bool GenerateAES256Key(Pmx::CStringT<char> &out) = 0;

protected:
    ~ITXCrypto() = default;
};

} // namespace TX_webservice
