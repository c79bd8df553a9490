// Crypto and encoding operations of the module, through its API as the SDK calls them.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <openssl/ec.h>
#include <openssl/evp.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

#include <pmx/Logging.h>

#include "ModuleFixture.h"

using namespace TX_webservice;
using Pmx::CStringT;

namespace {

std::string Unhex(const std::string &h) {
    std::string out;
    for (size_t i = 0; i + 1 < h.size(); i += 2)
        out += static_cast<char>(std::stoi(h.substr(i, 2), nullptr, 16));
    return out;
}

class KWebCrypto : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m.ok()) << m.error();
        c = m.api()->GetCrypto();
    }
    std::string B64(const std::string &in) {
        unsigned char *out = nullptr;
        unsigned len = 0;
        std::string s;
        if (m.api()->Base64Encode(reinterpret_cast<const unsigned char *>(in.data()), in.size(), &out, &len))
            s.assign(reinterpret_cast<char *>(out), len);
        m.api()->FreeBuffer(out);
        return s;
    }
    bool Unb64(const std::string &in, std::string &s) {
        unsigned char *out = nullptr;
        unsigned len = 0;
        const bool ok =
            m.api()->Base64Decode(reinterpret_cast<const unsigned char *>(in.data()), in.size(), &out, &len);
        if (ok) s.assign(reinterpret_cast<char *>(out), len);
        m.api()->FreeBuffer(out);
        return ok;
    }
    kwebtest::LoadedModule m;
    ITXCrypto *c = nullptr;
};

// What the owner of key opens of a text sealed with RSA-OAEP (SHA-256, MGF1 SHA-256); "" when it does not open.
std::string OpenSealed(EVP_PKEY *key, const CStringT<char> &sealed) {
    std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> ctx(EVP_PKEY_CTX_new(key, nullptr), EVP_PKEY_CTX_free);
    if (!ctx || EVP_PKEY_decrypt_init(ctx.get()) != 1) return "";
    EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_OAEP_PADDING);
    EVP_PKEY_CTX_set_rsa_oaep_md(ctx.get(), EVP_sha256());
    EVP_PKEY_CTX_set_rsa_mgf1_md(ctx.get(), EVP_sha256());
    std::string plain(256, '\0');
    size_t len = plain.size();
    if (EVP_PKEY_decrypt(ctx.get(), reinterpret_cast<unsigned char *>(plain.data()), &len,
                         reinterpret_cast<const unsigned char *>(sealed.str().data()), sealed.length()) != 1)
        return "";
    plain.resize(len);
    return plain;
}

} // namespace

TEST_F(KWebCrypto, GcmKnownAnswerAndRoundTripWithFreshNonce) {
    // AES-256-GCM vector (NIST GCM test case 16 without AAD part: case 15).
    const std::string key = Unhex("feffe9928665731c6d6a8f9467308308feffe9928665731c6d6a8f9467308308");
    const std::string nonce = Unhex("cafebabefacedbaddecaf888");
    const std::string pt =
        Unhex("d9313225f88406e5a55909c5aff5269a86a7a9531534f7da2e4c303d8a318a721c3c0c95956809532fcf0e24"
              "49a6b525b16aedf5aa0de657ba637b391aafd255");
    const std::string ct =
        Unhex("522dc1f099567d07f47f37a32a84427d643a8cdcbfe5c0c97598a2bd2555d1aa8cb08e48590dbb3da7b08b10"
              "56828838c5f61e6393ba7a0abcc9f662898015ad");
    const std::string tag = Unhex("b094dac5d93471bdec1a502270e3cc6c");
    CStringT<char> out;
    ASSERT_TRUE(c->SymmetricDecrypt(nonce + ct + tag, key, "", out, 0, kCryptoAES256GCM));
    EXPECT_EQ(out.str(), pt);

    // Any altered byte (nonce, ciphertext or tag) is refused and leaves no output.
    for (size_t pos : {size_t(0), size_t(12), nonce.size() + ct.size() + 15}) {
        std::string bad = nonce + ct + tag;
        bad[pos] ^= 1;
        CStringT<char> o = "stale";
        EXPECT_FALSE(c->SymmetricDecrypt(bad, key, "", o, 0, kCryptoAES256GCM)) << pos;
        EXPECT_TRUE(o.empty());
    }
    CStringT<char> shortOut;
    EXPECT_FALSE(c->SymmetricDecrypt(std::string(27, 'x'), key, "", shortOut, 0, kCryptoAES256GCM));

    // Encryption: nonce(12) || ciphertext || tag(16), a new nonce every time.
    CStringT<char> a, b, back;
    ASSERT_TRUE(c->AuthenticatedEncrypt("hello room", key, a, "", 0, kCryptoAES256GCM));
    ASSERT_TRUE(c->AuthenticatedEncrypt("hello room", key, b, "", 0, kCryptoAES256GCM));
    EXPECT_EQ(a.length(), 12u + 10u + 16u);
    EXPECT_NE(a.str().substr(0, 12), b.str().substr(0, 12));
    ASSERT_TRUE(c->SymmetricDecrypt(a, key, "", back, 0, kCryptoAES256GCM));
    EXPECT_EQ(back, "hello room");
    // A wrong key fails.
    std::string otherKey = key;
    otherKey[0] ^= 0x80;
    EXPECT_FALSE(c->SymmetricDecrypt(a, otherKey, "", back, 0, kCryptoAES256GCM));
    // A short key is refused.
    EXPECT_FALSE(c->AuthenticatedEncrypt("x", std::string(31, 'k'), a, "", 0, kCryptoAES256GCM));
}

TEST_F(KWebCrypto, CbcKnownAnswerWithPkcs7) {
    // SP 800-38A F.2.5 CBC-AES256: the first two blocks, then a full padding block.
    const std::string key = Unhex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
    const std::string iv = Unhex("000102030405060708090a0b0c0d0e0f");
    const std::string pt = Unhex("6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51");
    const std::string expected = Unhex("f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d");
    CStringT<char> out, back;
    ASSERT_TRUE(c->SymmetricEncrypt(pt, key, iv, out, 1, kCryptoAES256CBC));
    ASSERT_EQ(out.length(), 48u);
    EXPECT_EQ(out.str().substr(0, 32), expected);
    ASSERT_TRUE(c->SymmetricDecrypt(out, key, iv, back, 0, kCryptoAES256CBC));
    EXPECT_EQ(back.str(), pt);

    // A key padded to 32 bytes is also the IV text (its first 16 bytes); 40-byte keys use 32.
    const std::string padded = "abc" + std::string(29, '0');
    ASSERT_TRUE(c->SymmetricEncrypt("secret", padded, padded, out, 1, kCryptoAES256CBC));
    EXPECT_EQ(out.length(), 16u);
    CStringT<char> viaLong;
    ASSERT_TRUE(c->SymmetricDecrypt(out, padded + "12345678", padded, viaLong, 1, kCryptoAES256CBC));
    EXPECT_EQ(viaLong, "secret");

    // Short key or IV, unknown mode or algorithm: refused with empty output.
    struct Case {
        std::string key, iv;
        int mode, alg;
    } bad[] = {
        {std::string(31, 'k'), iv, 1, kCryptoAES256CBC},
        {key, std::string(15, 'i'), 1, kCryptoAES256CBC},
        {key, iv, 5, kCryptoAES256CBC},
        {key, iv, 1, 9},
    };
    for (const auto &b : bad) {
        CStringT<char> o = "stale";
        EXPECT_FALSE(c->SymmetricEncrypt("data", b.key, b.iv, o, b.mode, b.alg));
        EXPECT_TRUE(o.empty());
    }
    // Wrong key on decrypt: the padding check fails.
    std::string wrong = key;
    wrong[5] ^= 1;
    CStringT<char> o;
    ASSERT_TRUE(c->SymmetricEncrypt("some longer text here!", key, iv, out, 1, kCryptoAES256CBC));
    c->SymmetricDecrypt(out, wrong, iv, o, 1, kCryptoAES256CBC);
    EXPECT_NE(o, "some longer text here!");
}

// Contexts are kept per key and reused: messages under many keys in turns, with refused messages and
// failed paddings between them, still give each key's own results (the known answers included), and
// a key comes back right after more keys than the module keeps contexts for.
TEST_F(KWebCrypto, KeysInTurnsKeepTheirOwnResultsAcrossFailures) {
    const std::string gcmKey = Unhex("feffe9928665731c6d6a8f9467308308feffe9928665731c6d6a8f9467308308");
    const std::string gcmSealed = Unhex("cafebabefacedbaddecaf888") +
                                  Unhex("522dc1f099567d07f47f37a32a84427d643a8cdcbfe5c0c97598a2bd2555d1aa8cb08e48590dbb"
                                        "3da7b08b1056828838c5f61e6393ba7a0abcc9f662898015ad") +
                                  Unhex("b094dac5d93471bdec1a502270e3cc6c");
    const std::string gcmPlain = Unhex("d9313225f88406e5a55909c5aff5269a86a7a9531534f7da2e4c303d8a318a721c3c0c95956809"
                                       "532fcf0e2449a6b525b16aedf5aa0de657ba637b391aafd255");
    const std::string cbcKey = Unhex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
    const std::string cbcIv = Unhex("000102030405060708090a0b0c0d0e0f");
    const std::string cbcPlain = Unhex("6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51");
    const std::string cbcExpected = Unhex("f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d");
    auto knownAnswersHold = [&] {
        CStringT<char> out;
        EXPECT_TRUE(c->SymmetricDecrypt(gcmSealed, gcmKey, "", out, 0, kCryptoAES256GCM));
        EXPECT_EQ(out.str(), gcmPlain);
        ASSERT_TRUE(c->SymmetricEncrypt(cbcPlain, cbcKey, cbcIv, out, 1, kCryptoAES256CBC));
        EXPECT_EQ(out.str().substr(0, 32), cbcExpected);
    };
    knownAnswersHold();

    // 1,100 keys, four contexts each (more than the contexts kept), each used in turns for both algorithms and
    // directions.
    std::vector<std::string> keys;
    for (int i = 0; i < 1100; ++i)
        keys.push_back(std::string(30, static_cast<char>('A' + i % 26)) + static_cast<char>(i >> 8) +
                       static_cast<char>(i));
    for (int round = 0; round < 2; ++round)
        for (size_t i = 0; i < keys.size(); ++i) {
            const std::string text = "message " + std::to_string(i) + " round " + std::to_string(round);
            const std::string &key = keys[i];
            const std::string &other = keys[(i + 1) % keys.size()];
            CStringT<char> gcm, cbc, back;
            ASSERT_TRUE(c->AuthenticatedEncrypt(text, key, gcm, "", 0, kCryptoAES256GCM));
            ASSERT_TRUE(c->SymmetricEncrypt(text, key, cbcIv, cbc, 0, kCryptoAES256CBC));
            // Refusals under this key and the next one leave both usable.
            std::string altered = gcm.str();
            altered[altered.size() - 1] ^= 1;
            EXPECT_FALSE(c->SymmetricDecrypt(altered, key, "", back, 0, kCryptoAES256GCM));
            EXPECT_FALSE(c->SymmetricDecrypt(gcm, other, "", back, 0, kCryptoAES256GCM));
            EXPECT_FALSE(c->SymmetricDecrypt(std::string(16, 'x'), key, cbcIv, back, 0, kCryptoAES256CBC) &&
                         back.str() == text);
            ASSERT_TRUE(c->SymmetricDecrypt(gcm, key, "", back, 0, kCryptoAES256GCM)) << i;
            EXPECT_EQ(back.str(), text);
            ASSERT_TRUE(c->SymmetricDecrypt(cbc, key, cbcIv, back, 0, kCryptoAES256CBC)) << i;
            EXPECT_EQ(back.str(), text);
            // The IV is the message's own: another IV gives another first block under the same key.
            CStringT<char> otherIv;
            ASSERT_TRUE(c->SymmetricEncrypt(text, key, std::string(16, 'v'), otherIv, 0, kCryptoAES256CBC));
            EXPECT_NE(otherIv.str().substr(0, 16), cbc.str().substr(0, 16));
        }
    knownAnswersHold();
}

// Threads working under the same keys at once each get a context of their own: every message comes
// back whole under its own key and IV, while keys new to the module (each thread's own, every third
// message) make the kept contexts move to a larger table under the others' leases.
TEST_F(KWebCrypto, ThreadsUnderTheSameKeysDoNotShareAContext) {
    const std::string keys[] = {std::string(32, 'k'), std::string(32, 'q')};
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 300; ++i) {
                const std::string own = std::string(28, static_cast<char>('A' + t)) + std::to_string(1000 + i);
                const std::string &key = i % 3 == 2 ? own : keys[(t + i) % 2];
                const std::string text = "thread " + std::to_string(t) + " message " + std::to_string(i);
                const std::string iv(16, static_cast<char>('a' + t));
                CStringT<char> gcm, cbc, back;
                bool ok = c->AuthenticatedEncrypt(text, key, gcm, "", 0, kCryptoAES256GCM) &&
                          c->SymmetricDecrypt(gcm, key, "", back, 0, kCryptoAES256GCM) && back.str() == text;
                ok = ok && c->SymmetricEncrypt(text, key, iv, cbc, 0, kCryptoAES256CBC) &&
                     c->SymmetricDecrypt(cbc, key, iv, back, 0, kCryptoAES256CBC) && back.str() == text;
                if (!ok) ++wrong;
            }
        });
    for (auto &thread : threads)
        thread.join();
    EXPECT_EQ(wrong.load(), 0);
}

// A GCM nonce is never used twice: not by threads encrypting at once, and not by a process forked in the middle of a
// block of them (parent and child go on encrypting under the same key).
TEST_F(KWebCrypto, GcmNoncesNeverRepeatAcrossThreadsOrAFork) {
    const std::string key(32, 'n');
    const auto nonceOf = [&](std::string &nonce) {
        CStringT<char> out;
        if (!c->AuthenticatedEncrypt("presence", key, out, "", 0, kCryptoAES256GCM)) return false;
        nonce = out.str().substr(0, 12);
        return true;
    };
    std::vector<std::vector<std::string>> drawn(4);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            std::string nonce;
            for (int i = 0; i < 1500 && nonceOf(nonce); ++i)
                drawn[t].push_back(nonce);
        });
    for (auto &thread : threads)
        thread.join();
    std::set<std::string> seen;
    for (const auto &list : drawn) {
        EXPECT_EQ(list.size(), 1500u);
        seen.insert(list.begin(), list.end());
    }
    EXPECT_EQ(seen.size(), 6000u);

    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipeFds[0]);
        std::string nonce;
        for (int i = 0; i < 20; ++i)
            if (!nonceOf(nonce) || ::write(pipeFds[1], nonce.data(), nonce.size()) != 12) ::_exit(1);
        ::_exit(0);
    }
    ::close(pipeFds[1]);
    std::string nonce;
    for (int i = 0; i < 20; ++i) {
        ASSERT_TRUE(nonceOf(nonce));
        EXPECT_TRUE(seen.insert(nonce).second) << "parent nonce " << i << " repeated";
    }
    char buf[12];
    int fromChild = 0;
    while (::read(pipeFds[0], buf, sizeof buf) == static_cast<ssize_t>(sizeof buf)) {
        EXPECT_TRUE(seen.insert(std::string(buf, sizeof buf)).second) << "child nonce " << fromChild << " repeated";
        ++fromChild;
    }
    ::close(pipeFds[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(fromChild, 20);
}

TEST_F(KWebCrypto, Sha256HexAndKeyGeneration) {
    CStringT<char> d, h, bin;
    ASSERT_TRUE(c->SHA256("abc", d));
    ASSERT_TRUE(c->Hex(d, h));
    EXPECT_EQ(h, "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    ASSERT_TRUE(c->SHA256("", d));
    ASSERT_TRUE(c->Hex(d, h));
    EXPECT_EQ(h, "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    ASSERT_TRUE(c->HexToBin("00FFa0", bin));
    EXPECT_EQ(bin.str(), std::string("\x00\xff\xa0", 3));
    EXPECT_FALSE(c->HexToBin("abc", bin));
    EXPECT_FALSE(c->HexToBin("zz", bin));

    CStringT<char> k1, k2;
    ASSERT_TRUE(c->GenerateAES256Key(k1));
    ASSERT_TRUE(c->GenerateAES256Key(k2));
    EXPECT_EQ(k1.length(), 32u);
    EXPECT_NE(k1, k2);
}

TEST_F(KWebCrypto, Base64StandardAndUrlForms) {
    struct Case {
        std::string plain, encoded;
    } cases[] = {
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {std::string("\xfb\xff\xbf", 3), "+/+/"},
    };
    for (const auto &cs : cases) {
        EXPECT_EQ(B64(cs.plain), cs.encoded);
        std::string back;
        ASSERT_TRUE(Unb64(cs.encoded, back)) << cs.encoded;
        EXPECT_EQ(back, cs.plain);
    }
    // base64url, with or without padding (JWT segments).
    std::string s;
    ASSERT_TRUE(Unb64("-_-_", s));
    EXPECT_EQ(s, std::string("\xfb\xff\xbf", 3));
    ASSERT_TRUE(Unb64("Zm9vYg", s));
    EXPECT_EQ(s, "foob");
    ASSERT_TRUE(Unb64("eyJhbGciOiJIUzI1NiJ9", s));
    EXPECT_EQ(s, "{\"alg\":\"HS256\"}");
    // Malformed input and empty input fail.
    for (const char *bad : {"Z", "Zm9v=", "Zm=9", "Zm9v!", "Zm 9v", "Zg==="})
        EXPECT_FALSE(Unb64(bad, s)) << bad;
    EXPECT_EQ(B64(""), "");
    EXPECT_FALSE(Unb64("", s));
}

TEST_F(KWebCrypto, RsaOaepSha256RoundTripWithSpkiKey) {
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_RSA_gen(2048), EVP_PKEY_free);
    ASSERT_TRUE(key);
    unsigned char *der = nullptr;
    const int derLen = i2d_PUBKEY(key.get(), &der);
    ASSERT_GT(derLen, 0);
    const std::string spki = B64(std::string(reinterpret_cast<char *>(der), derLen));
    OPENSSL_free(der);

    logging::ScopedLogCapture capture;
    const std::string sessionKey(32, '\x5a');
    CStringT<char> ct;
    ASSERT_TRUE(c->RSAEncrypt(sessionKey, spki, kRSAOAEPSHA256, ct));
    EXPECT_EQ(ct.length(), 256u);

    EXPECT_EQ(OpenSealed(key.get(), ct), sessionKey);

    // A key that does not decode, trailing garbage, or another padding number: refused.
    EXPECT_FALSE(c->RSAEncrypt(sessionKey, "not a key", kRSAOAEPSHA256, ct));
    EXPECT_FALSE(c->RSAEncrypt(sessionKey, B64("garbage bytes"), kRSAOAEPSHA256, ct));
    EXPECT_FALSE(c->RSAEncrypt(sessionKey, spki, 1, ct));
    // Nothing of the key or the data reached the log.
    for (const auto &line : capture.Lines())
        EXPECT_EQ(line.text.find(spki.substr(40, 20)), std::string::npos);
}

// The room's key in every form a key may come in: the RSA keys seal a session key the key's owner opens, every other
// form (another kind of key, another encoding, a text cut short or with more after it) is refused.
TEST_F(KWebCrypto, RsaSealingTakesOnlyWholeRsaSpkiKeys) {
    using Key = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
    const Key rsa(EVP_RSA_gen(2048), EVP_PKEY_free);
    const Key ec(EVP_EC_gen("P-256"), EVP_PKEY_free);
    const Key pss(
        [] {
            EVP_PKEY *key = nullptr;
            std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> gen(
                EVP_PKEY_CTX_new_from_name(nullptr, "RSA-PSS", nullptr), EVP_PKEY_CTX_free);
            if (gen && EVP_PKEY_keygen_init(gen.get()) == 1 && EVP_PKEY_CTX_set_rsa_keygen_bits(gen.get(), 2048) == 1)
                EVP_PKEY_generate(gen.get(), &key);
            return key;
        }(),
        EVP_PKEY_free);
    ASSERT_TRUE(rsa && ec && pss);
    const auto der = [](EVP_PKEY *key, bool spki) {
        unsigned char *out = nullptr;
        const int n = spki ? i2d_PUBKEY(key, &out) : i2d_PublicKey(key, &out);
        std::string text(reinterpret_cast<char *>(out), n > 0 ? size_t(n) : 0);
        OPENSSL_free(out);
        return text;
    };
    const std::string whole = der(rsa.get(), true);
    ASSERT_FALSE(whole.empty());
    struct Case {
        const char *what;
        std::string der;
        bool sealed;
    } cases[] = {
        {"an RSA key's SubjectPublicKeyInfo", whole, true},
        {"the same with a byte after it", whole + '\0', false},
        {"the same cut short by a byte", whole.substr(0, whole.size() - 1), false},
        {"the same without its outer header", whole.substr(4), false},
        {"the bare RSAPublicKey", der(rsa.get(), false), false},
        {"an EC key", der(ec.get(), true), false},
        {"an RSA-PSS key", der(pss.get(), true), false},
    };
    const std::string sessionKey(32, '\x33');
    for (const Case &k : cases) {
        CStringT<char> sealed;
        ASSERT_EQ(c->RSAEncrypt(sessionKey, B64(k.der), kRSAOAEPSHA256, sealed), k.sealed) << k.what;
        if (!k.sealed) continue;
        EXPECT_EQ(OpenSealed(rsa.get(), sealed), sessionKey) << k.what;
    }
}
