// The symmetric ciphers of the web-service module: AES-256-GCM and AES-256-CBC round trips of any
// plaintext, the key and IV rules, and no altered, cut or foreign GCM ciphertext accepted. Hostile
// bytes given to the decryptors are refused or decrypt to what encrypts back to them. A downloaded
// file's body as the file service stores it (algorithms 0-3, the last with the IV as its first 16
// bytes): what was sealed comes back, the plaintext itself given as the body is refused or decrypts
// to what seals back to it, and a body of 16 bytes or fewer never decrypts under the IV-in-front form.
//
// Input: byte 0 picks the key and IV lengths, bytes 1-2 where to alter the ciphertext, then the
// plaintext (which is also tried as ciphertext).

#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "FuzzRun.h"
#include "TXCrypto.h"

namespace {

using TX_webservice::kCryptoAES256CBC;
using TX_webservice::kCryptoAES256GCM;
using Text = Pmx::CStringT<char>;

bool Decrypt(TX_webservice::TXCrypto &c, const std::string &data, const std::string &key, const std::string &iv,
             std::string &out, int mode, int algorithm) {
    Text o = "unchanged";
    const bool ok = c.SymmetricDecrypt(data, key, iv, o, mode, algorithm);
    if (!ok) FUZZ_CHECK(o.empty());
    out = o.str();
    return ok;
}

void CheckGcm(TX_webservice::TXCrypto &c, const std::string &plain, const std::string &key, unsigned alter) {
    Text sealed;
    const bool keyOk = key.size() >= 32;
    FUZZ_CHECK(c.SymmetricEncrypt(plain, key, "", sealed, 0, kCryptoAES256GCM) == keyOk);
    std::string out;
    if (!keyOk) {
        FUZZ_CHECK(sealed.empty());
        FUZZ_CHECK(!Decrypt(c, plain, key, "", out, 0, kCryptoAES256GCM));
        return;
    }
    const std::string s = sealed.str();
    FUZZ_CHECK(s.size() == 12 + plain.size() + 16);
    FUZZ_CHECK(Decrypt(c, s, key, "", out, 0, kCryptoAES256GCM) && out == plain);
    // Only the first 32 key bytes count.
    FUZZ_CHECK(Decrypt(c, s, key.substr(0, 32) + "extra", "", out, 0, kCryptoAES256GCM) && out == plain);

    // A fresh nonce every time.
    Text again;
    FUZZ_CHECK(c.SymmetricEncrypt(plain, key, "", again, 0, kCryptoAES256GCM));
    FUZZ_CHECK(again.str().substr(0, 12) != s.substr(0, 12));

    // Altered anywhere (nonce, ciphertext or tag), cut short, under another key or with additional
    // data the receiver does not use: refused.
    std::string altered = s;
    const size_t bit = alter % (s.size() * 8);
    altered[bit / 8] = static_cast<char>(altered[bit / 8] ^ (1 << (bit % 8)));
    FUZZ_CHECK(!Decrypt(c, altered, key, "", out, 0, kCryptoAES256GCM));
    FUZZ_CHECK(!Decrypt(c, s.substr(0, alter % s.size()), key, "", out, 0, kCryptoAES256GCM));
    std::string otherKey = key;
    otherKey[alter % 32] = static_cast<char>(otherKey[alter % 32] ^ 0x01);
    FUZZ_CHECK(!Decrypt(c, s, otherKey, "", out, 0, kCryptoAES256GCM));
    Text withAad;
    FUZZ_CHECK(c.AuthenticatedEncrypt(plain, key, withAad, "room", 0, kCryptoAES256GCM));
    FUZZ_CHECK(!Decrypt(c, withAad.str(), key, "", out, 0, kCryptoAES256GCM));

    // Bytes that were never sealed with this key.
    FUZZ_CHECK(!Decrypt(c, plain, key, "", out, 0, kCryptoAES256GCM));
}

void CheckCbc(TX_webservice::TXCrypto &c, const std::string &plain, const std::string &key, const std::string &iv,
              int mode) {
    Text sealed;
    const bool accepted = key.size() >= 32 && iv.size() >= 16 && (mode == 0 || mode == 1);
    FUZZ_CHECK(c.SymmetricEncrypt(plain, key, iv, sealed, mode, kCryptoAES256CBC) == accepted);
    std::string out;
    if (!accepted) {
        FUZZ_CHECK(sealed.empty());
        FUZZ_CHECK(!Decrypt(c, plain, key, iv, out, mode, kCryptoAES256CBC));
        return;
    }
    const std::string s = sealed.str();
    FUZZ_CHECK(s.size() == (plain.size() / 16 + 1) * 16);
    FUZZ_CHECK(Decrypt(c, s, key, iv, out, mode, kCryptoAES256CBC) && out == plain);

    // Hostile ciphertext: refused, or a plaintext that encrypts back to exactly those bytes.
    if (Decrypt(c, plain, key, iv, out, mode, kCryptoAES256CBC)) {
        FUZZ_CHECK(plain.size() % 16 == 0 && out.size() < plain.size());
        Text back;
        FUZZ_CHECK(c.SymmetricEncrypt(out, key, iv, back, mode, kCryptoAES256CBC) && back.str() == plain);
    }
}

void CheckDownload(TX_webservice::TXCrypto &c, const std::string &plain, const std::string &key,
                   const std::string &iv) {
    using TX_webservice::DecryptDownloadedFile;
    Text out;
    FUZZ_CHECK(DecryptDownloadedFile(c, 0, key, iv, plain, out) && out.str() == plain);
    if (key.size() < 32 || iv.size() < 16) return;
    Text sealed;
    FUZZ_CHECK(c.SymmetricEncrypt(plain, key, iv, sealed, 1, kCryptoAES256CBC));
    FUZZ_CHECK(DecryptDownloadedFile(c, 1, key, iv, sealed.str(), out) && out.str() == plain);
    const std::string front = iv.substr(0, 16) + sealed.str();
    FUZZ_CHECK(DecryptDownloadedFile(c, 3, key, "ignored", front, out) && out.str() == plain);
    FUZZ_CHECK(c.SymmetricEncrypt(plain, key, "", sealed, 0, kCryptoAES256GCM));
    FUZZ_CHECK(DecryptDownloadedFile(c, 2, key, "", sealed.str(), out) && out.str() == plain);
    // The input itself as a stored body.
    out = Text();
    if (DecryptDownloadedFile(c, 3, key, "", plain, out)) {
        FUZZ_CHECK(plain.size() > 16);
        Text back;
        FUZZ_CHECK(c.SymmetricEncrypt(out, key, plain.substr(0, 16), back, 1, kCryptoAES256CBC) &&
                   back.str() == plain.substr(16));
    } else {
        FUZZ_CHECK(out.empty());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    FUZZ_READING(size);
    if (size < 3) return 0;
    const uint8_t shape = data[0];
    const unsigned alter = (unsigned(data[1]) << 8) | data[2];
    const std::string plain(reinterpret_cast<const char *>(data) + 3, size - 3);
    // Key lengths 30 to 37, IV lengths 14 to 17, CBC modes 0 to 2.
    const std::string keyBase = "0123456789abcdefghijklmnopqrstuvwxyzABCD";
    const std::string key = keyBase.substr(0, 30 + (shape & 7));
    const std::string iv = keyBase.substr(3, 14 + ((shape >> 3) & 3));
    const int cbcMode = ((shape >> 5) & 3) % 3;

    TX_webservice::TXCrypto c;
    CheckGcm(c, plain, key, alter);
    CheckCbc(c, plain, key, iv, cbcMode);
    CheckDownload(c, plain, key, iv);
    // An algorithm the module does not know: nothing.
    Text out = "unchanged";
    FUZZ_CHECK(!c.SymmetricEncrypt(plain, key, iv, out, 0, 3) && out.empty());
    return 0;
}
