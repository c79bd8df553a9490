// The database's stored-value decoder: an encrypted column's text ("v1:" and the Base64 of nonce,
// ciphertext and tag) as it lies in the file, which anything that can write the file controls. The
// first byte picks the reader; the rest is the text.
// 0: the text is a stored value, decrypted directly; 1: the text is stored raw in an encrypted column
// and read back as a row's field is read (kept as stored, opened later) and as a column is read;
// 2: the text is a clear value, encrypted and decrypted back. Checked: a text this database did not
// write never decrypts, and leaves no clear text behind; what it wrote decrypts to what was written,
// and the same value lengthened or cut short is refused.
// 3: the text is the meta table's stored version (and the oldest compatible one, the text reversed), read back as
// the file's numbers: each is the decimal number the text starts with (after blanks, with its sign) when there is
// one that fits an int, and 0 otherwise.

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>

#include <kmdb/Database.h>
#include <kmdb/MetaTable.h>
#include <kmdb/SealedValue.h>
#include <kmdb/Statement.h>
#include <pmxbiz/SystemInfoProvider.h>

#include "FuzzCheck.h"
#include "FuzzRun.h"

namespace {

KMDB::Database *g_db = nullptr;
int g_refused = 0;
std::string g_dir; // the database's and the keys' directory, removed at exit

void Refused(const std::string &stored) {
    std::string clear = "left over";
    FUZZ_CHECK(!g_db->DecryptValue(stored, clear));
    FUZZ_CHECK(clear.empty());
}

void StoredInFile(const std::string &stored) {
    {
        KMDB::Statement put(
            g_db->GetCachedStatement(KMDB_FROM_HERE, "INSERT OR REPLACE INTO t (k, v, v_enc_) VALUES ('k', ?, ?)"));
        FUZZ_CHECK(put.BindEncString(0, 1, stored, false) && put.Run());
    }
    // BindEncString wrote the flag 0 (no encryption asked): set it as an encrypted value's.
    FUZZ_CHECK(g_db->Execute("UPDATE t SET v_enc_ = 1 WHERE k = 'k'"));
    const int before = g_refused;
    KMDB::SealedValue sealed;
    std::string text = "earlier";
    std::string column;
    {
        KMDB::Statement get(g_db->GetCachedStatement(KMDB_FROM_HERE, "SELECT v, v_enc_ FROM t WHERE k = 'k'"));
        FUZZ_CHECK(get.Step());
        get.ReadSealedString(0, 1, text, sealed);
        column = get.ColumnDecString(0, 1);
    }
    FUZZ_CHECK(column.empty());
    FUZZ_CHECK(text.empty());
    sealed.Open(text);
    FUZZ_CHECK(text.empty() && !sealed.pending());
    FUZZ_CHECK(g_refused == before + 2);
}

void RoundTrip(const std::string &clear) {
    std::string stored;
    FUZZ_CHECK(g_db->EncryptValue(clear, stored));
    FUZZ_CHECK(stored.compare(0, 3, "v1:") == 0);
    FUZZ_CHECK(stored.size() == 3 + 4 * ((12 + clear.size() + 16 + 2) / 3));
    std::string back;
    FUZZ_CHECK(g_db->DecryptValue(stored, back));
    FUZZ_CHECK(back == clear);
    Refused(stored + "AAAA");
    Refused(stored.substr(0, stored.size() - 4));
}

// The number a stored meta value stands for, read here on its own: the text up to its first zero byte, blanks
// skipped, a sign, decimal digits; 0 without digits or out of an int's range.
int StoredNumber(const std::string &stored) {
    const std::string text = stored.substr(0, stored.find('\0'));
    size_t at = 0;
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
    long long value = 0;
    bool digits = false;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
        digits = true;
        value = std::min(value * 10 + (text[at] - '0'), static_cast<long long>(INT_MAX) + 2);
    }
    if (negative) value = -value;
    return digits && value >= INT_MIN && value <= INT_MAX ? static_cast<int>(value) : 0;
}

void MetaNumbers(const std::string &text) {
    const std::string reversed(text.rbegin(), text.rend());
    for (const auto &[key, value] : {std::pair{"version", &text}, std::pair{"last_compatible_version", &reversed}}) {
        KMDB::Statement put(
            g_db->GetCachedStatement(KMDB_FROM_HERE, "INSERT OR REPLACE INTO meta (key, value) VALUES (?, ?)"));
        FUZZ_CHECK(put.BindCString(0, key) && put.BindCString(1, value->c_str()) && put.Run());
    }
    KMDB::MetaTable meta;
    FUZZ_CHECK(meta.Init(g_db, 1, 1)); // the table is there: its numbers are kept
    FUZZ_CHECK(meta.GetVersionNumber() == StoredNumber(text));
    FUZZ_CHECK(meta.GetCompatibleVersionNumber() == StoredNumber(reversed));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    char dir[] = "/tmp/fuzz-kmdb-XXXXXX";
    if (!mkdtemp(dir)) std::abort();
    g_dir = dir;
    std::atexit([] {
        g_db->Close();
        std::error_code ec;
        std::filesystem::remove_all(g_dir, ec);
    });
    pmxbiz::SystemInfoProvider::SetKeyDirectory(g_dir + "/keys");
    KMDB::DatabaseOptions options;
    options.mode = KMDB::kEncryptionField;
    g_db = new KMDB::Database(options);
    g_db->set_error_callback([](int error, KMDB::Statement *) {
        if (error == KMDB::kErrorDecrypt) ++g_refused;
    });
    if (!g_db->Open(Pmx::FilePath(g_dir + "/values.db")) ||
        !g_db->Execute("CREATE TABLE IF NOT EXISTS t (k TEXT PRIMARY KEY, v TEXT, v_enc_ INTEGER)") ||
        !g_db->Execute("PRAGMA synchronous = OFF") || !g_db->Execute("PRAGMA journal_mode = MEMORY") ||
        !KMDB::MetaTable().Init(g_db, 1, 1))
        std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    FUZZ_READING(size);
    if (size == 0) return 0;
    const std::string text(reinterpret_cast<const char *>(data + 1), size - 1);
    // The file's round trip (a write and two reads of the database) costs ten times the others: one
    // input in eight.
    switch (data[0] % 8) {
    case 1:
        StoredInFile(text);
        break;
    case 2:
    case 5:
    case 6:
        RoundTrip(text);
        break;
    case 3:
        MetaNumbers(text);
        break;
    default:
        Refused(text);
        break;
    }
    return 0;
}
