#pragma once
// OpenSSL (EVP) implementation of the module's crypto operations (rules in ITXCrypto.h).

#include <cstdint>
#include <string>

#include "webservice/ITXCrypto.h"

namespace TX_webservice {

class TXCrypto final : public ITXCrypto {
public:
    bool SymmetricEncrypt(const Pmx::CStringT<char> &data, const Pmx::CStringT<char> &key,
                          const Pmx::CStringT<char> &iv, Pmx::CStringT<char> &out, int mode, int algorithm) override;
    bool SymmetricDecrypt(const Pmx::CStringT<char> &data, const Pmx::CStringT<char> &key,
                          const Pmx::CStringT<char> &iv, Pmx::CStringT<char> &out, int mode, int algorithm) override;
    bool AuthenticatedEncrypt(const Pmx::CStringT<char> &data, const Pmx::CStringT<char> &key, Pmx::CStringT<char> &out,
                              const Pmx::CStringT<char> &aad, int mode, int algorithm) override;
    bool SHA256(const Pmx::CStringT<char> &data, Pmx::CStringT<char> &out) override;
    bool Hex(const Pmx::CStringT<char> &data, Pmx::CStringT<char> &out) override;
    bool HexToBin(const Pmx::CStringT<char> &data, Pmx::CStringT<char> &out) override;
    bool RSAEncrypt(const Pmx::CStringT<char> &data, const Pmx::CStringT<char> &publicKey, int padding,
                    Pmx::CStringT<char> &out) override;
    bool GenerateAES256Key(Pmx::CStringT<char> &out) override;
};

// A downloaded file's bytes as the file service stores them, decrypted by their algorithm (kFileCrypto... of
// ITXFileService.h): 1 AES-256-CBC with key1 and the IV key2, 2 AES-256-GCM with key1, 3 AES-256-CBC with key1
// and the IV in the body's first 16 bytes; any other: the bytes as they came. False when they do not decrypt.
bool DecryptDownloadedFile(TXCrypto &crypto, int32_t algorithm, const std::string &key1, const std::string &key2,
                           const std::string &body, Pmx::CStringT<char> &plain);

} // namespace TX_webservice
