// Crypto and encoding operations of the common service. The SDK has no cryptography of its own:
// every operation goes to the crypto object of the web-service module. Inputs, keys and outputs are
// never written to the log; a failure logs the input's length only.

#include <string>

#include "Common/KRCCommonService.h"
#include "Util/KRCLog.h"
#include "Util/KRCRecordDump.h"
#include "webservice/ITXCrypto.h"
#include "webservice/ITXWebServiceAPI.h"

namespace KRC {

namespace {
constexpr size_t kPasswordKeyLength = 32;
}

TX_webservice::ITXCrypto *KRCCommonService::GetCrypto() const {
    TX_webservice::ITXWebServiceAPI *api = GetTXWebService();
    return api ? api->GetCrypto() : nullptr;
}

bool KRCCommonService::aes256EncryptData(const Pmx::CStringT<char> &data, const Pmx::CStringT<char> &key,
                                         const Pmx::CStringT<char> &iv, Pmx::CStringT<char> &out, int mode) {
    TX_webservice::ITXCrypto *crypto = GetCrypto();
    return crypto && crypto->SymmetricEncrypt(data, key, iv, out, mode, TX_webservice::kCryptoAES256CBC);
}

bool KRCCommonService::aes256DecryptData(const Pmx::CStringT<char> &data, const Pmx::CStringT<char> &key,
                                         const Pmx::CStringT<char> &iv, Pmx::CStringT<char> &out, int mode) {
    TX_webservice::ITXCrypto *crypto = GetCrypto();
    return crypto && crypto->SymmetricDecrypt(data, key, iv, out, mode, TX_webservice::kCryptoAES256CBC);
}

void KRCCommonService::aesGCMEncryptData(const Pmx::CStringT<char> &data, const Pmx::CStringT<char> &key,
                                         Pmx::CStringT<char> &out) {
    if (TX_webservice::ITXCrypto *crypto = GetCrypto())
        crypto->AuthenticatedEncrypt(data, key, out, Pmx::CStringT<char>(), 0, TX_webservice::kCryptoAES256GCM);
}

void KRCCommonService::aesGCMDecryptData(const Pmx::CStringT<char> &data, const Pmx::CStringT<char> &key,
                                         Pmx::CStringT<char> &out) {
    if (TX_webservice::ITXCrypto *crypto = GetCrypto())
        crypto->SymmetricDecrypt(data, key, Pmx::CStringT<char>(), out, 0, TX_webservice::kCryptoAES256GCM);
}

bool KRCCommonService::sha256EncryptData(const Pmx::CStringT<char> &data, Pmx::CStringT<char> &out) {
    TX_webservice::ITXCrypto *crypto = GetCrypto();
    return crypto && crypto->SHA256(data, out);
}

bool KRCCommonService::DoHex(const Pmx::CStringT<char> &data, Pmx::CStringT<char> &out) {
    TX_webservice::ITXCrypto *crypto = GetCrypto();
    return crypto && crypto->Hex(data, out);
}

bool KRCCommonService::HexToBin(const Pmx::CStringT<char> &data, Pmx::CStringT<char> &out) {
    TX_webservice::ITXCrypto *crypto = GetCrypto();
    return crypto && crypto->HexToBin(data, out);
}

bool KRCCommonService::RSA256EncryptData(const Pmx::CStringT<char> &data, const Pmx::CStringT<char> &key,
                                         Pmx::CStringT<char> &out) {
    TX_webservice::ITXCrypto *crypto = GetCrypto();
    return crypto && crypto->RSAEncrypt(data, key, TX_webservice::kRSAOAEPSHA256, out);
}

bool KRCCommonService::GenerateAES256Key(Pmx::CStringT<char> &out) {
    TX_webservice::ITXCrypto *crypto = GetCrypto();
    return crypto && crypto->GenerateAES256Key(out);
}

bool KRCCommonService::Base64Encoding(const Pmx::CStringT<char> &text, Pmx::CStringT<char> &out) {
    TX_webservice::ITXWebServiceAPI *api = GetTXWebService();
    if (!api) return false;
    unsigned char *buffer = nullptr;
    unsigned int length = 0;
    const bool ok = api->Base64Encode(reinterpret_cast<const unsigned char *>(text.c_str()),
                                      static_cast<unsigned int>(text.length()), &buffer, &length);
    if (ok && length >= 1 && buffer) {
        out = Pmx::CStringT<char>(std::string(reinterpret_cast<const char *>(buffer), length));
        api->FreeBuffer(buffer);
        return true;
    }
    // The input may be a key or connection data: only its length is written.
    KRC_LOG_OBJ(1, this, "Base64Encoding") << "Base64Encoding Error, input: " << kDumpMask << TextLengthNote(text);
    api->FreeBuffer(buffer);
    return false;
}

bool KRCCommonService::Base64DecodingEx(const Pmx::CStringT<char> &text, Pmx::CStringT<char> &out) {
    TX_webservice::ITXWebServiceAPI *api = GetTXWebService();
    if (!api) return false;
    unsigned char *buffer = nullptr;
    unsigned int length = 0;
    const bool ok = api->Base64Decode(reinterpret_cast<const unsigned char *>(text.c_str()),
                                      static_cast<unsigned int>(text.length()), &buffer, &length);
    if (ok && length >= 1 && buffer) {
        out = Pmx::CStringT<char>(std::string(reinterpret_cast<const char *>(buffer), length));
        api->FreeBuffer(buffer);
        return true;
    }
    // The input may be a key or a fingerprint: only its length is written.
    KRC_LOG_OBJ(1, this, "Base64DecodingEx") << "Base64DecodingEx Error, input: " << kDumpMask << TextLengthNote(text);
    api->FreeBuffer(buffer);
    return false;
}

void KRCCommonService::EncryptPassword(const Pmx::CSensitiveStringT<char> &password, Pmx::CStringT<char> &out,
                                       const Pmx::CStringT<char> &key) {
    std::string padded = key.str();
    if (padded.size() < kPasswordKeyLength) padded.append(kPasswordKeyLength - padded.size(), '0');
    const Pmx::CStringT<char> k(padded);
    // The padded key is also the initialisation vector: rooms decrypt the password that way.
    Pmx::CStringT<char> cipher;
    aes256EncryptData(password, k, k, cipher, 1);
    Pmx::CStringT<char> hex;
    DoHex(cipher, hex);
    out = hex;
}

} // namespace KRC
