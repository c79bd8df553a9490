/*
 * Wraps a prepared SQLite statement for one use: values are bound, the statement is stepped or
 * run, columns are read, and the destructor leaves it clean for the next use. Bind and step errors
 * go through Check, which reports them to the database and sets a flag that makes later Step and
 * Run calls refuse. Encrypted values travel with a flag column that tells on reading whether the
 * text must be decrypted. They are decrypted at once or handed out sealed, sharing a block of
 * memory.
 */
#include "kmdb/Statement.h"

#include <algorithm>

#include <string_view>

#include <sqlite3.h>

#include <pmx/Logging.h>

#include "SealedStore.h"

namespace KMDB {
namespace {

// A result column's text and its length through the column's value: the column is looked up
// once instead of once for each. The statement belongs to one thread, as such a value asks.
std::string_view ColumnText(sqlite3_stmt *stmt, int column) {
    sqlite3_value *value = sqlite3_column_value(stmt, column);
    // The text is fetched before its length: sqlite3_value_text may convert the value to UTF-8,
    // and sqlite3_value_bytes then counts the converted bytes. The view points into SQLite's
    // memory and ends with the next step or reset.
    const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(value));
    return text ? std::string_view(text, static_cast<size_t>(sqlite3_value_bytes(value))) : std::string_view();
}

bool ColumnFlag(sqlite3_stmt *stmt, int column) { return sqlite3_column_int(stmt, column) != 0; }

} // namespace

Statement::Statement(std::shared_ptr<Database::StatementRef> ref) : m_ref(std::move(ref)) {
    if (!is_valid()) m_succeeded = false;
}

Statement::~Statement() {
    if (is_valid()) {
        sqlite3_reset(m_ref->stmt());
        // sqlite3_reset keeps the bindings, so they are cleared as well; otherwise a parameter the
        // next user leaves unbound would keep this value instead of being NULL.
        sqlite3_clear_bindings(m_ref->stmt());
    }
}

bool Statement::Check(int rc) {
    if (rc == SQLITE_OK || rc == SQLITE_ROW || rc == SQLITE_DONE) return true;
    // The failure sticks: nothing here sets the flag back, so after a failed bind the statement is
    // never run with a parameter missing.
    m_succeeded = false;
    if (is_valid()) m_ref->database()->OnError(rc, this);
    return false;
}

bool Statement::BindCString(int index, const char *text) {
    if (!is_valid()) return false;
    // Callers count parameters from 0, SQLite from 1. SQLITE_TRANSIENT makes SQLite copy the text,
    // so a caller may pass a temporary. Null is stored as an empty text, not as NULL.
    return Check(sqlite3_bind_text(m_ref->stmt(), index + 1, text ? text : "", -1, SQLITE_TRANSIENT));
}

bool Statement::BindInt64(int index, long long value) {
    if (!is_valid()) return false;
    return Check(sqlite3_bind_int64(m_ref->stmt(), index + 1, value));
}

bool Statement::BindEncString(int valueIndex, int flagIndex, const std::string &text, bool encrypt) {
    if (!is_valid()) return false;
    const bool encrypted = encrypt && m_ref->database()->encrypts();
    std::string stored;
    if (encrypted && !m_ref->database()->EncryptValue(text, stored)) {
        // Never fall back to writing the value in clear.
        m_succeeded = false;
        m_ref->database()->OnError(kErrorEncrypt, this);
        return false;
    }
    const std::string &value = encrypted ? stored : text;
    // The flag records what was really written, not what was asked for: with encrypt true on a
    // database that does not encrypt, the text goes in clear with flag 0.
    return Check(sqlite3_bind_text(m_ref->stmt(), valueIndex + 1, value.data(), static_cast<int>(value.size()),
                                   SQLITE_TRANSIENT)) &&
           Check(sqlite3_bind_int(m_ref->stmt(), flagIndex + 1, encrypted ? 1 : 0));
}

bool Statement::Step() {
    if (!is_valid() || !m_succeeded) return false;
    int rc = sqlite3_step(m_ref->stmt());
    // False means the end of the rows as well as an error; only the error clears m_succeeded.
    return Check(rc) && rc == SQLITE_ROW;
}

bool Statement::Run() {
    if (!is_valid() || !m_succeeded) return false;
    m_ref->database()->PrepareForWrite();
    int rc = sqlite3_step(m_ref->stmt());
    // Only SQLITE_DONE counts as success, so a statement that returns a row gives false here.
    return Check(rc) && rc == SQLITE_DONE;
}

std::string Statement::ColumnString(int column) const {
    if (!is_valid()) return std::string();
    return std::string(ColumnText(m_ref->stmt(), column));
}

void Statement::ReadString(int column, std::string &text) const {
    if (is_valid())
        text.assign(ColumnText(m_ref->stmt(), column));
    else
        text.clear();
}

long long Statement::ColumnInt64(int column) const {
    return is_valid() ? sqlite3_column_int64(m_ref->stmt(), column) : 0;
}

std::string Statement::ColumnDecString(int valueColumn, int flagColumn) {
    if (!is_valid()) return std::string();
    sqlite3_stmt *stmt = m_ref->stmt();
    const std::string_view stored = ColumnText(stmt, valueColumn);
    if (!ColumnFlag(stmt, flagColumn)) return std::string(stored);
    std::string clear;
    if (!m_ref->database()->DecryptValue(stored, clear)) {
        m_ref->database()->OnUndecryptable(stored.size(), this);
        return std::string();
    }
    return clear;
}

void Statement::ReadSealedString(int valueColumn, int flagColumn, std::string &text, SealedValue &sealed) {
    sealed.Clear();
    if (!is_valid()) {
        text.clear();
        return;
    }
    sqlite3_stmt *stmt = m_ref->stmt();
    const std::string_view stored = ColumnText(stmt, valueColumn);
    if (!ColumnFlag(stmt, flagColumn)) {
        text.assign(stored);
        return;
    }
    text.clear();
    const size_t size = stored.size();
    const std::shared_ptr<ValueCipher> &cipher = m_ref->database()->value_cipher();
    if (!cipher) {
        m_ref->database()->OnUndecryptable(size, this);
        return;
    }
    // A block serves one cipher, so a changed cipher starts a new one, as does a lack of room. A
    // text of 40000 bytes needs 40004 with its length and gets a block of that size. The old block
    // lives on while earlier values still hold it.
    if (!m_sealedStore || m_sealedStore->cipher != cipher || !m_sealedStore->Fits(size))
        m_sealedStore =
            std::make_shared<SealedStore>(cipher, std::max(SealedStore::kBlockBytes, SealedStore::Room(size)));
    // Copied as it is stored; decoded and decrypted only when it is opened. A text that does
    // not decode is refused then, as one that does not decrypt.
    sealed.m_offset = m_sealedStore->Append(stored);
    sealed.m_size = static_cast<uint32_t>(size);
    sealed.m_store = m_sealedStore;
}

} // namespace KMDB
