#pragma once
// OpenSSL (EVP) implementation of the module's crypto operations (rules in ITXCrypto.h).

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

} // namespace TX_webservice
