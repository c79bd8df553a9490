#include "kmdb/Database.h"

#include <cerrno>
#include <cstring>
#include <mutex>
#include <string_view>
#include <tuple>

#include <fcntl.h>
#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif
#include <sys/stat.h>
#include <unistd.h>

#include <nettle/aes.h>
#include <nettle/gcm.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <sqlite3.h>

#include <pmx/Logging.h>
#include <pmxbiz/SystemInfoProvider.h>

#include "SealedStore.h"
#include "kmdb/SealedValue.h"
#include "kmdb/Statement.h"

namespace KMDB {
namespace {

constexpr size_t kNonceBytes = 12;
constexpr size_t kTagBytes = 16;

// What the file and its write-ahead log looked like just before the file was opened: each is
// stated once, for narrowing it to its owner and for telling whether the file is as this process
// last left it (opening the file changes neither).
struct FileState {
    bool exists = false;
    struct stat file {};
    off_t walSize = 0; // 0 when there is no log
};

// The file holds the controller's tokens and settings: only its owner reads it. The database's
// journal and WAL files are made with the mode of the database file, so they are 0600 as well;
// a log kept from an earlier open (see KeepLogFilesAtClose) is narrowed as the file is.
// `existing` is the file as stated just before, when `exists`; `create`: the file is made when it
// is missing.
void OwnerOnly(const std::string &path, bool create, bool exists, const struct stat &existing) {
    if ((exists && S_ISREG(existing.st_mode) && (existing.st_mode & 077) == 0) || (!exists && !create)) return;
    const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC | (create ? O_CREAT : O_NOFOLLOW), 0600);
    if (fd < 0) return; // sqlite3_open_v2 reports why
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 077) != 0) ::fchmod(fd, 0600);
    ::close(fd);
}

FileState CreateOwnerOnly(const std::string &path) {
    FileState state;
    state.exists = ::stat(path.c_str(), &state.file) == 0;
    OwnerOnly(path, true, state.exists, state.file);
    struct stat log {};
    const std::string wal = path + "-wal";
    const bool walExists = ::stat(wal.c_str(), &log) == 0;
    OwnerOnly(wal, false, walExists, log);
    if (walExists) state.walSize = log.st_size;
    const std::string shm = path + "-shm";
    const bool shmExists = ::stat(shm.c_str(), &log) == 0;
    OwnerOnly(shm, false, shmExists, log);
    return state;
}

// What a file looked like when this process last closed it cleanly: a file that still looks so,
// with no write-ahead log beside it, has not changed since and need not be checked again.
struct FileMark {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    struct timespec modified {};
    bool operator==(const FileMark &o) const {
        return device == o.device && inode == o.inode && size == o.size && modified.tv_sec == o.modified.tv_sec &&
               modified.tv_nsec == o.modified.tv_nsec;
    }
};

bool MarkOf(const struct stat &st, FileMark &mark) {
    if (!S_ISREG(st.st_mode)) return false;
    mark = {st.st_dev, st.st_ino, st.st_size, st.st_mtim};
    return true;
}
bool MarkOf(const std::string &path, FileMark &mark) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && MarkOf(st, mark);
}

std::mutex &CleanCloseLock() {
    static std::mutex lock;
    return lock;
}
std::map<std::string, FileMark> &CleanCloses() {
    static std::map<std::string, FileMark> marks;
    return marks;
}

// True when the file, as `state` found it, is exactly as this process's last clean close of it
// left it. The mark is used up, so the file is checked again after any open that did not end in a
// clean close.
bool UnchangedSinceCleanClose(const std::string &path, const FileState &state) {
    const bool walBeside = state.walSize > 0;
    FileMark now;
    const bool known = state.exists && MarkOf(state.file, now);
    std::lock_guard<std::mutex> guard(CleanCloseLock());
    auto &marks = CleanCloses();
    const auto it = marks.find(path);
    if (it == marks.end()) return false;
    const bool same = known && !walBeside && it->second == now;
    marks.erase(it);
    return same;
}

void RememberCleanClose(const std::string &path) {
    FileMark mark;
    if (!MarkOf(path, mark)) return;
    std::lock_guard<std::mutex> guard(CleanCloseLock());
    CleanCloses()[path] = mark;
}

std::string Base64Encode(const unsigned char *data, size_t size) {
    std::string out(4 * ((size + 2) / 3), '\0');
    int n = EVP_EncodeBlock(reinterpret_cast<unsigned char *>(out.data()), data, static_cast<int>(size));
    out.resize(n < 0 ? 0 : static_cast<size_t>(n));
    return out;
}

// The value of each Base64 character, 64 for any other byte.
struct Base64Values {
    unsigned char of[256];
    constexpr Base64Values() : of() {
        for (unsigned char &v : of)
            v = 64;
        const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        for (unsigned char i = 0; i < 64; ++i)
            of[static_cast<unsigned char>(alphabet[i])] = i;
    }
};
constexpr Base64Values kBase64;

// Decodes `quads` groups of four characters into three bytes each; the result has bit 6 set when
// a character is not of the alphabet.
unsigned DecodeQuads(const unsigned char *src, size_t quads, unsigned char *dst) {
    unsigned bad = 0;
    for (size_t i = 0; i < quads; ++i, src += 4, dst += 3) {
        const unsigned a = kBase64.of[src[0]], b = kBase64.of[src[1]], c = kBase64.of[src[2]], d = kBase64.of[src[3]];
        bad |= a | b | c | d;
        const unsigned v = a << 18 | b << 12 | c << 6 | d;
        dst[0] = static_cast<unsigned char>(v >> 16);
        dst[1] = static_cast<unsigned char>(v >> 8);
        dst[2] = static_cast<unsigned char>(v);
    }
    return bad;
}

#if defined(__x86_64__) || defined(__i386__)
// Four groups (sixteen characters) at `src` with SSSE3 into twelve bytes at `dst`, or sixteen when
// `wide` (the four after them are the next groups' room). Each byte's alphabet range is told by
// its two nibbles and moved to its six-bit value with one offset; the groups are packed into
// twelve bytes. False, writing nothing, when a character is not of the alphabet.
__attribute__((target("ssse3"), always_inline)) inline bool DecodeFourQuadsSsse3(const unsigned char *src,
                                                                                 unsigned char *dst, bool wide) {
    const __m128i lutLo =
        _mm_setr_epi8(0x15, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x13, 0x1A, 0x1B, 0x1B, 0x1B, 0x1A);
    const __m128i lutHi =
        _mm_setr_epi8(0x10, 0x10, 0x01, 0x02, 0x04, 0x08, 0x04, 0x08, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10);
    const __m128i lutRoll = _mm_setr_epi8(0, 16, 19, 4, -65, -65, -71, -71, 0, 0, 0, 0, 0, 0, 0, 0);
    const __m128i nibble = _mm_set1_epi8(0x0f);
    const __m128i pack = _mm_setr_epi8(2, 1, 0, 6, 5, 4, 10, 9, 8, 14, 13, 12, -1, -1, -1, -1);
    const __m128i in = _mm_loadu_si128(reinterpret_cast<const __m128i *>(src));
    const __m128i hi = _mm_and_si128(_mm_srli_epi32(in, 4), nibble);
    const __m128i lo = _mm_and_si128(in, nibble);
    const __m128i range = _mm_and_si128(_mm_shuffle_epi8(lutLo, lo), _mm_shuffle_epi8(lutHi, hi));
    if (_mm_movemask_epi8(_mm_cmpeq_epi8(range, _mm_setzero_si128())) != 0xFFFF) return false;
    const __m128i roll = _mm_shuffle_epi8(lutRoll, _mm_add_epi8(_mm_cmpeq_epi8(in, _mm_set1_epi8('/')), hi));
    const __m128i values = _mm_add_epi8(in, roll);
    const __m128i pairs = _mm_maddubs_epi16(values, _mm_set1_epi32(0x01400140));
    const __m128i groups = _mm_madd_epi16(pairs, _mm_set1_epi32(0x00011000));
    const __m128i bytes = _mm_shuffle_epi8(groups, pack);
    if (wide) {
        _mm_storeu_si128(reinterpret_cast<__m128i *>(dst), bytes);
    } else {
        _mm_storel_epi64(reinterpret_cast<__m128i *>(dst), bytes);
        const int last = _mm_cvtsi128_si32(_mm_srli_si128(bytes, 8));
        std::memcpy(dst + 8, &last, sizeof last);
    }
    return true;
}

// Decodes `quads` groups of four characters (at least four groups) into three bytes each with
// SSSE3; false when a character is not of the alphabet. A count that is not a multiple of four
// ends with the last four groups again, overlapping the ones before, instead of a scalar tail.
__attribute__((target("ssse3"))) bool DecodeQuadsSsse3(const unsigned char *src, size_t quads, unsigned char *dst) {
    size_t done = 0;
    for (; done + 8 <= quads; done += 4)
        if (!DecodeFourQuadsSsse3(src + 4 * done, dst + 3 * done, true)) return false;
    for (; done + 4 <= quads; done += 4)
        if (!DecodeFourQuadsSsse3(src + 4 * done, dst + 3 * done, false)) return false;
    return done == quads || DecodeFourQuadsSsse3(src + 4 * (quads - 4), dst + 3 * (quads - 4), false);
}

// Eight groups (thirty-two characters) at `src` with AVX2, each half as DecodeFourQuadsSsse3
// decodes its four, into twenty-four bytes at `dst`, or thirty-two when `wide`. False, writing
// nothing, when a character is not of the alphabet.
__attribute__((target("avx2"), always_inline)) inline bool DecodeEightQuadsAvx2(const unsigned char *src,
                                                                                unsigned char *dst, bool wide) {
    const __m256i lutLo = _mm256_setr_epi8(0x15, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x13, 0x1A,
                                           0x1B, 0x1B, 0x1B, 0x1A, 0x15, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11,
                                           0x11, 0x11, 0x13, 0x1A, 0x1B, 0x1B, 0x1B, 0x1A);
    const __m256i lutHi = _mm256_setr_epi8(0x10, 0x10, 0x01, 0x02, 0x04, 0x08, 0x04, 0x08, 0x10, 0x10, 0x10, 0x10,
                                           0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x01, 0x02, 0x04, 0x08, 0x04, 0x08,
                                           0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10);
    const __m256i lutRoll = _mm256_setr_epi8(0, 16, 19, 4, -65, -65, -71, -71, 0, 0, 0, 0, 0, 0, 0, 0, 0, 16, 19, 4,
                                             -65, -65, -71, -71, 0, 0, 0, 0, 0, 0, 0, 0);
    const __m256i nibble = _mm256_set1_epi8(0x0f);
    const __m256i pack = _mm256_setr_epi8(2, 1, 0, 6, 5, 4, 10, 9, 8, 14, 13, 12, -1, -1, -1, -1, 2, 1, 0, 6, 5, 4,
                                          10, 9, 8, 14, 13, 12, -1, -1, -1, -1);
    const __m256i in = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(src));
    const __m256i hi = _mm256_and_si256(_mm256_srli_epi32(in, 4), nibble);
    const __m256i lo = _mm256_and_si256(in, nibble);
    const __m256i range = _mm256_and_si256(_mm256_shuffle_epi8(lutLo, lo), _mm256_shuffle_epi8(lutHi, hi));
    if (_mm256_movemask_epi8(_mm256_cmpeq_epi8(range, _mm256_setzero_si256())) != -1) return false;
    const __m256i roll =
        _mm256_shuffle_epi8(lutRoll, _mm256_add_epi8(_mm256_cmpeq_epi8(in, _mm256_set1_epi8('/')), hi));
    const __m256i values = _mm256_add_epi8(in, roll);
    const __m256i pairs = _mm256_maddubs_epi16(values, _mm256_set1_epi32(0x01400140));
    const __m256i groups = _mm256_madd_epi16(pairs, _mm256_set1_epi32(0x00011000));
    // Each half's twelve bytes, then the two halves side by side.
    const __m256i bytes =
        _mm256_permutevar8x32_epi32(_mm256_shuffle_epi8(groups, pack), _mm256_setr_epi32(0, 1, 2, 4, 5, 6, 7, 7));
    if (wide) {
        _mm256_storeu_si256(reinterpret_cast<__m256i *>(dst), bytes);
    } else {
        _mm_storeu_si128(reinterpret_cast<__m128i *>(dst), _mm256_castsi256_si128(bytes));
        _mm_storel_epi64(reinterpret_cast<__m128i *>(dst + 16), _mm256_extracti128_si256(bytes, 1));
    }
    return true;
}

// As DecodeQuadsSsse3, eight groups at a time with AVX2 (at least eight groups).
__attribute__((target("avx2"))) bool DecodeQuadsAvx2(const unsigned char *src, size_t quads, unsigned char *dst) {
    size_t done = 0;
    for (; done + 16 <= quads; done += 8)
        if (!DecodeEightQuadsAvx2(src + 4 * done, dst + 3 * done, true)) return false;
    for (; done + 8 <= quads; done += 8)
        if (!DecodeEightQuadsAvx2(src + 4 * done, dst + 3 * done, false)) return false;
    return done == quads || DecodeEightQuadsAvx2(src + 4 * (quads - 8), dst + 3 * (quads - 8), false);
}
#endif

// Decodes text as the encoder writes it: a multiple of four characters of the alphabet, '=' only
// as the last one or two. Anything else is left to the general decoder. `dst` has room for
// 3 * (text.size() / 4) bytes.
bool DecodeWrittenBase64(std::string_view text, unsigned char *dst, size_t &size) {
    if (text.empty() || text.size() % 4 != 0) return false;
    const size_t pad = text.back() != '=' ? 0 : (text[text.size() - 2] == '=' ? 2 : 1);
    size = 3 * (text.size() / 4) - pad;
    const auto *src = reinterpret_cast<const unsigned char *>(text.data());
    const size_t full = text.size() / 4 - (pad ? 1 : 0);
    unsigned bad = 0;
#if defined(__x86_64__) || defined(__i386__)
    static const bool ssse3 = __builtin_cpu_supports("ssse3");
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (avx2 && full >= 8) {
        if (!DecodeQuadsAvx2(src, full, dst)) return false;
    } else if (ssse3 && full >= 4) {
        if (!DecodeQuadsSsse3(src, full, dst)) return false;
    } else {
        bad = DecodeQuads(src, full, dst);
    }
#else
    bad = DecodeQuads(src, full, dst);
#endif
    src += 4 * full;
    dst += 3 * full;
    if (pad) {
        const unsigned a = kBase64.of[src[0]], b = kBase64.of[src[1]], c = pad == 1 ? kBase64.of[src[2]] : 0;
        bad |= a | b | c;
        const unsigned v = a << 18 | b << 12 | c << 6;
        dst[0] = static_cast<unsigned char>(v >> 16);
        if (pad == 1) dst[1] = static_cast<unsigned char>(v >> 8);
    }
    return (bad & 64) == 0;
}

// `dst` has room for 3 * (text.size() / 4) bytes; `size` is set to the number decoded.
bool Base64Decode(std::string_view text, unsigned char *dst, size_t &size) {
    if (text.size() % 4 != 0) return false;
    if (DecodeWrittenBase64(text, dst, size)) return true;
    // Any other text is judged by the library's decoder, as values always were.
    int n = EVP_DecodeBlock(dst, reinterpret_cast<const unsigned char *>(text.data()), static_cast<int>(text.size()));
    if (n < 0) return false;
    size = static_cast<size_t>(n);
    if (!text.empty() && text[text.size() - 1] == '=') --size;
    if (text.size() > 1 && text[text.size() - 2] == '=') --size;
    return true;
}

// The most bytes a stored text of that length decodes to.
size_t DecodedBytesBound(size_t storedSize) {
    const size_t prefix = kSealedPrefix.size();
    return storedSize < prefix ? 0 : 3 * ((storedSize - prefix) / 4);
}

// Decodes a stored text ("v1:" and Base64) into `out`, which has room for
// DecodedBytesBound(stored.size()) bytes; false for a text that cannot hold an encrypted value.
bool DecodeStoredValue(std::string_view stored, unsigned char *out, size_t &size) {
    return HasSealedPrefix(stored) && Base64Decode(stored.substr(kSealedPrefix.size()), out, size) &&
           size >= kNonceBytes + kTagBytes;
}

void LogUndecryptable(size_t length) { PMX_LOG(4) << "KMDB: a value does not decrypt, length:" << length; }

} // namespace

// An open's AES-256-GCM, keyed once: each value sets only its own nonce. The handle writes through
// it, and it and the values read to be opened later share it; a value may be opened on another
// thread than the handle's. The key schedule and the hash key are never changed after they are
// made, and each value's counter and hash state live on its own call's stack, so values are
// encrypted and decrypted without a lock.
class ValueCipher {
public:
    static constexpr size_t kKeyBytes = 32;

    // `key` holds kKeyBytes bytes; only its schedule is kept.
    ValueCipher(const unsigned char *key, Database *owner) : m_owner(owner) {
        aes256_set_encrypt_key(&m_aes, key);
        gcm_set_key(&m_hashKey, &m_aes, Block());
    }
    ~ValueCipher() {
        OPENSSL_cleanse(&m_aes, sizeof m_aes);
        OPENSSL_cleanse(&m_hashKey, sizeof m_hashKey);
    }
    ValueCipher(const ValueCipher &) = delete;
    ValueCipher &operator=(const ValueCipher &) = delete;

    bool Encrypt(const std::string &clear, std::string &stored);
    // `clear` is not the text that `stored` views. On refusal `clear` is empty.
    bool Decrypt(std::string_view stored, std::string &clear) const;
    // Reports a value of that length that does not decrypt: through the handle while it is open
    // (held, so that the handle cannot close meanwhile; its callback may open other values).
    void Refused(size_t length) {
        std::lock_guard<std::recursive_mutex> lock(m_mutex);
        if (m_owner)
            m_owner->OnUndecryptable(length, nullptr);
        else
            LogUndecryptable(length);
    }
    // The handle closes: values still pending open without it.
    void Detach() {
        std::lock_guard<std::recursive_mutex> lock(m_mutex);
        m_owner = nullptr;
    }

private:
    static nettle_cipher_func *Block() { return reinterpret_cast<nettle_cipher_func *>(aes256_encrypt); }

    std::recursive_mutex m_mutex; // the owner
    struct aes256_ctx m_aes;
    struct gcm_key m_hashKey;
    Database *m_owner;
};

bool ValueCipher::Encrypt(const std::string &clear, std::string &stored) {
    std::string buf(kNonceBytes + clear.size() + kTagBytes, '\0');
    auto *out = reinterpret_cast<unsigned char *>(buf.data());
    if (RAND_bytes(out, kNonceBytes) != 1) return false;
    struct gcm_ctx gcm;
    gcm_set_iv(&gcm, &m_hashKey, kNonceBytes, out);
    gcm_encrypt(&gcm, &m_hashKey, &m_aes, Block(), clear.size(), out + kNonceBytes,
                reinterpret_cast<const unsigned char *>(clear.data()));
    gcm_digest(&gcm, &m_hashKey, &m_aes, Block(), kTagBytes, out + kNonceBytes + clear.size());
    stored = std::string(kSealedPrefix) + Base64Encode(out, buf.size());
    OPENSSL_cleanse(buf.data(), buf.size());
    return true;
}

// The stored text is decoded onto the stack (a long one into a buffer of its own) and decrypted
// straight into the clear text, which gets the room of the clear text only.
bool ValueCipher::Decrypt(std::string_view stored, std::string &clear) const {
    unsigned char local[1024];
    std::unique_ptr<unsigned char[]> heap;
    const size_t bound = DecodedBytesBound(stored.size());
    if (bound > sizeof local) heap.reset(new unsigned char[bound]);
    unsigned char *raw = heap ? heap.get() : local;
    size_t size = 0;
    if (!DecodeStoredValue(stored, raw, size)) {
        clear.clear();
        return false;
    }
    const size_t ctLen = size - kNonceBytes - kTagBytes;
    clear.resize(ctLen);
    auto *out = reinterpret_cast<unsigned char *>(clear.data());
    unsigned char tag[kTagBytes];
    struct gcm_ctx gcm;
    gcm_set_iv(&gcm, &m_hashKey, kNonceBytes, raw);
    gcm_decrypt(&gcm, &m_hashKey, &m_aes, Block(), ctLen, out, raw + kNonceBytes);
    gcm_digest(&gcm, &m_hashKey, &m_aes, Block(), kTagBytes, tag);
    // The tag is compared in constant time; a value whose tag differs leaves no clear text behind.
    if (CRYPTO_memcmp(tag, raw + kNonceBytes + ctLen, kTagBytes) != 0) {
        OPENSSL_cleanse(clear.data(), clear.size());
        clear.clear();
        return false;
    }
    return true;
}

void SealedValue::Open(std::string &text) {
    if (!m_store) return;
    const std::shared_ptr<const SealedStore> store = std::move(m_store);
    m_store.reset();
    std::string_view stored;
    if (!store->Stored(m_offset, stored) || !store->cipher->Decrypt(stored, text)) {
        text.clear();
        store->cipher->Refused(m_size);
    }
}

bool StatementID::operator<(const StatementID &o) const {
    int c = std::strcmp(file, o.file);
    return c != 0 ? c < 0 : line < o.line;
}

Database::StatementRef::~StatementRef() { Invalidate(); }

void Database::StatementRef::Invalidate() {
    if (m_stmt) sqlite3_finalize(m_stmt);
    m_stmt = nullptr;
    m_db = nullptr;
}

Database::Database(DatabaseOptions options) : m_options(std::move(options)) {}

Database::~Database() { Close(); }

bool Database::Open(const Pmx::FilePath &path, int lockWaitMs) {
    Close();
    if (path.empty()) return false;
    const FileState state = CreateOwnerOnly(path.value());
    sqlite3 *db = nullptr;
    int rc = sqlite3_open_v2(path.value().c_str(), &db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        if (db) sqlite3_close(db);
        OnError(rc, nullptr);
        return false;
    }
    // The file's pages are read from the system's page cache where they lie (mapped) instead of
    // being copied page by page into SQLite's own cache. Only reads take this way: every write
    // still goes through the write-ahead log and its syncs. The controller's file is small and
    // local; nothing else cuts it short while it is open.
    sqlite3_exec(db, "PRAGMA mmap_size=268435456;", nullptr, nullptr, nullptr);
    // Read before anything is written: a file that is not a database, or a damaged one, is
    // refused and left as it was. A file this process closed cleanly and nothing changed since
    // was checked when it was opened before.
    std::string check = "ok";
    if (!UnchangedSinceCleanClose(path.value(), state)) {
        check.clear();
        // A lock another process holds for a moment (a write of its own) is waited for; one held
        // for longer refuses this open (SQLITE_BUSY), and the file is left as it is.
        sqlite3_busy_timeout(db, lockWaitMs > 0 ? lockWaitMs : 0);
        rc = sqlite3_exec(
            db, "PRAGMA quick_check;",
            [](void *out, int, char **values, char **) {
                if (values && values[0] && static_cast<std::string *>(out)->empty())
                    *static_cast<std::string *>(out) = values[0];
                return 0;
            },
            &check, nullptr);
        sqlite3_busy_timeout(db, 0);
    }
    if (rc != SQLITE_OK || check != "ok") {
        sqlite3_close(db);
        OnError(rc != SQLITE_OK ? rc : SQLITE_CORRUPT, nullptr);
        return false;
    }
    if (m_options.mode == kEncryptionField && (!pmxbiz::SystemInfoProvider::GetDatabaseKey(
                                                   m_options.keyParams.keyId, m_options.keyParams.keyVersion, m_key) ||
                                               !SetUpCiphers())) {
        sqlite3_close(db);
        OnError(kErrorKey, nullptr);
        return false;
    }
    m_db = db;
    m_path = path.value();
    m_walSet = false;
    // Synchronous writes (a committed row survives a crash of the process or of the machine) are
    // set with the log mode before the first write (PrepareForWrite).
    return true;
}

bool Database::SetUnreadableFileAside(const Pmx::FilePath &path, const std::string &suffix, int error) {
    if (m_db || path.empty() || suffix.empty()) return false;
    bool unreadable = false;
    // A file another process holds locked is sound as far as anyone knows: it stays where it is
    // and is read again at the next open.
    switch (error < 0 ? 0 : error & 0xff) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        unreadable = true;
        break;
    default:
        break;
    }
    // A key that is there but is none can read no row: the file goes with it. A key that cannot
    // be had at all (its directory unreachable) says nothing about the file, which stays.
    if (error == kErrorKey)
        unreadable = encrypts() && pmxbiz::SystemInfoProvider::SetUnusableKeyAside(
                                       m_options.keyParams.keyId, m_options.keyParams.keyVersion, suffix);
    if (!unreadable) return false;
    const std::string &from = path.value();
    const std::string to = from + suffix;
    if (::rename(from.c_str(), to.c_str()) != 0) {
        PMX_LOG(4) << "KMDB: a refused file cannot be set aside, errno " << errno;
        return false;
    }
    // Its log files go with it, under the names SQLite looks for beside the moved file; a stale
    // index of the log is not worth keeping.
    for (const char *beside : {"-wal", "-journal"}) {
        const std::string log = from + beside;
        if (::access(log.c_str(), F_OK) == 0 && ::rename(log.c_str(), (to + beside).c_str()) != 0)
            ::unlink(log.c_str());
    }
    ::unlink((from + "-shm").c_str());
    {
        std::lock_guard<std::mutex> guard(CleanCloseLock());
        CleanCloses().erase(from);
    }
    return true;
}

bool Database::IsBusyError(int error) {
    const int primary = error < 0 ? 0 : error & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

int Database::changes() const { return m_db ? sqlite3_changes(m_db) : 0; }

void Database::Close() {
    for (auto &entry : m_cache)
        entry.second->Invalidate();
    m_cache.clear();
    // Only a close that let go of the file (every statement finished, the log folded back in)
    // leaves it as a later open may take it unchecked.
    if (m_db && sqlite3_close(m_db) == SQLITE_OK) RememberCleanClose(m_path);
    m_db = nullptr;
    m_path.clear();
    OPENSSL_cleanse(m_key.data(), m_key.size());
    m_key.clear();
    if (m_cipher) m_cipher->Detach();
    m_cipher.reset();
}

bool Database::in_transaction() const { return m_db && !sqlite3_get_autocommit(m_db); }

bool Database::KeepLogFilesAtClose() {
    if (!m_db) return false;
    // A close that folds the log back into the file also cuts it to nothing, so a later open
    // finds no log beside the file; while open, the log is cut only when it grew past about the
    // size at which a checkpoint starts (1,000 pages).
    if (sqlite3_exec(m_db, "PRAGMA journal_size_limit=4194304;", nullptr, nullptr, nullptr) != SQLITE_OK) return false;
    int keep = 1;
    return sqlite3_file_control(m_db, "main", SQLITE_FCNTL_PERSIST_WAL, &keep) == SQLITE_OK;
}

bool Database::PrepareForWrite() {
    if (!m_db) return false;
    if (!m_walSet) {
        sqlite3_exec(m_db, "PRAGMA journal_mode=WAL;", nullptr, nullptr, nullptr);
        sqlite3_exec(m_db, "PRAGMA synchronous=FULL;", nullptr, nullptr, nullptr);
        m_walSet = true;
    }
    return true;
}

bool Database::Execute(const char *sql) {
    if (!m_db) {
        OnError(kErrorNotOpen, nullptr);
        return false;
    }
    PrepareForWrite();
    int rc = sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) OnError(rc, nullptr);
    return rc == SQLITE_OK;
}

bool Database::DoesTableExist(const std::string &name) {
    if (!m_db) return false;
    // Found in the schema SQLite keeps in memory (read when the file was opened), without a
    // statement or a read of the file; a view of that name is not a table. A table not found there
    // may have been made by another handle since: the file itself is asked then.
    if (sqlite3_table_column_metadata(m_db, "main", name.c_str(), nullptr, nullptr, nullptr, nullptr, nullptr,
                                      nullptr) == SQLITE_OK)
        return true;
    Statement s(GetCachedStatement(KMDB_FROM_HERE, "SELECT name FROM sqlite_master WHERE type='table' AND name=?"));
    return s.BindCString(0, name.c_str()) && s.Step();
}

std::shared_ptr<Database::StatementRef> Database::GetCachedStatement(StatementID id, const char *sql) {
    if (!m_db) {
        OnError(kErrorNotOpen, nullptr);
        return std::make_shared<StatementRef>(nullptr, nullptr);
    }
    auto it = m_cache.find(id);
    if (it != m_cache.end()) return it->second;
    sqlite3_stmt *stmt = nullptr;
    int rc = sqlite3_prepare_v2(m_db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) {
        OnError(rc, nullptr);
        return std::make_shared<StatementRef>(nullptr, nullptr);
    }
    auto ref = std::make_shared<StatementRef>(this, stmt);
    m_cache.emplace(id, ref);
    return ref;
}

bool Database::EncryptValue(const std::string &clear, std::string &stored) {
    return m_cipher && m_cipher->Encrypt(clear, stored);
}

bool Database::DecryptValue(std::string_view stored, std::string &clear) {
    return m_cipher && m_cipher->Decrypt(stored, clear);
}

void Database::OnUndecryptable(size_t length, Statement *statement) {
    LogUndecryptable(length);
    OnError(kErrorDecrypt, statement);
}

bool Database::SetUpCiphers() {
    // The key schedule is made once per open; each value only sets its own nonce.
    const bool ok = m_key.size() == ValueCipher::kKeyBytes;
    if (ok) m_cipher = std::make_shared<ValueCipher>(reinterpret_cast<const unsigned char *>(m_key.data()), this);
    OPENSSL_cleanse(m_key.data(), m_key.size());
    m_key.clear();
    return ok;
}

void Database::OnError(int error, Statement *statement) {
    if (m_errorCallback) m_errorCallback(error, statement);
}

} // namespace KMDB
