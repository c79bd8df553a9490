#pragma once
// A handle on one SQLite file. Statements are prepared once per call site and cached; value
// columns can be stored encrypted one by one (AES-256-GCM with a fresh nonce per value, kept as
// "v1:" + Base64 of nonce, ciphertext and tag) beside a flag column that says whether they are.
// The key never passes through the caller: the handle asks the system-info provider for it.
// Single-threaded: a handle and its statements belong to the thread that uses them.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <pmx/FilePath.h>

struct sqlite3;
struct sqlite3_stmt;

namespace KMDB {

class Statement;
class ValueCipher;

enum EncryptionMode : int {
    kEncryptionNone = 0,
    // Values written with the encrypt flag are encrypted field by field with the provider's key.
    kEncryptionField = 2,
};

// Which key of the system-info provider the database uses.
struct GetEncDBKeyParams_s {
    int keyId = 0;
    int keyVersion = 1;
};

struct DatabaseOptions {
    EncryptionMode mode = kEncryptionNone;
    std::string keyText; // unused: no key is handed in, it is obtained from the provider
    GetEncDBKeyParams_s keyParams;
};

// Error codes of this layer besides SQLite's own (which are positive).
enum ErrorCode : int {
    kErrorNotOpen = -1,
    kErrorDecrypt = -2,
    kErrorEncrypt = -3,
    kErrorKey = -4,
    // A transaction begun while another of the handle is open (see Transaction).
    kErrorNestedTransaction = -5,
};

// Identifies a call site; each one gets its own cached statement.
struct StatementID {
    const char *file;
    int line;
    bool operator<(const StatementID &o) const;
};
#define KMDB_FROM_HERE                                                                                                 \
    ::KMDB::StatementID { __FILE__, __LINE__ }

class Database {
public:
    using ErrorCallback = std::function<void(int error, Statement *statement)>;

    // A prepared statement shared by the cache and the statement objects that run it.
    class StatementRef {
    public:
        StatementRef(Database *db, sqlite3_stmt *stmt) : m_db(db), m_stmt(stmt) {}
        ~StatementRef();
        StatementRef(const StatementRef &) = delete;
        StatementRef &operator=(const StatementRef &) = delete;
        Database *database() const { return m_db; }
        sqlite3_stmt *stmt() const { return m_stmt; }
        bool is_valid() const { return m_db && m_stmt; }
        void Invalidate();

    private:
        Database *m_db;
        sqlite3_stmt *m_stmt;
    };

    explicit Database(DatabaseOptions options);
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    void set_error_callback(ErrorCallback cb) { m_errorCallback = std::move(cb); }

    // Opens or creates the file. A file that is not a database, fails its integrity check, or
    // whose key cannot be had, is closed again untouched and false is returned. The integrity
    // check runs on the first open of the file in the process and whenever the file is not as
    // this process's last clean close of it left it (changed since, or a write-ahead log beside it).
    // A lock another process holds is waited for `lockWaitMs` at most (0: not at all, the open
    // fails at once with SQLITE_BUSY).
    bool Open(const Pmx::FilePath &path, int lockWaitMs = 1000);
    // After a handle on `path` was refused or failed with `error` (reported through the error
    // callback) because the file cannot be read as it is (not a database, damaged, or its key file
    // is there but is no key), moves the file and its log
    // beside it to its name with `suffix` appended (and, for the key, the key file too), so that
    // the next Open starts a fresh file; what is moved is kept whole. False, and nothing moved,
    // for any other error (the file could not be made or written, the key cannot be had at all,
    // another process holds the file locked), while the handle is open, or when the move fails.
    bool SetUnreadableFileAside(const Pmx::FilePath &path, const std::string &suffix, int error);
    // Whether `error` says the file is held by another handle or process (busy or locked): a fault
    // of the moment, not of the file.
    static bool IsBusyError(int error);
    void Close();
    bool is_open() const { return m_db != nullptr; }
    // Whether a transaction is open on the handle (see Transaction).
    bool in_transaction() const;
    // After a clean close the write-ahead log and its index stay beside the file, the log emptied,
    // so that the next open takes them up instead of making both again (and removing them at
    // every close). For a file its owner has accepted: one refused after it was opened is closed
    // without this and keeps nothing beside it.
    bool KeepLogFilesAtClose();

    bool Execute(const char *sql);
    // Rows changed by the last insert, update or delete that ran.
    int changes() const;
    bool DoesTableExist(const std::string &name);
    std::shared_ptr<StatementRef> GetCachedStatement(StatementID id, const char *sql);

    // Used by the statements.
    bool EncryptValue(const std::string &clear, std::string &stored);
    bool DecryptValue(std::string_view stored, std::string &clear);
    // The cipher of this open's values, shared with the values read to be opened later; null
    // while the handle has no key.
    const std::shared_ptr<ValueCipher> &value_cipher() const { return m_cipher; }
    // Reports a stored value of that length that does not decrypt.
    void OnUndecryptable(size_t length, Statement *statement);
    bool encrypts() const { return m_options.mode == kEncryptionField; }
    // Switches the file to write-ahead logging before its first write, so that merely opening a
    // file that is then refused never changes it.
    bool PrepareForWrite();
    void OnError(int error, Statement *statement);
    sqlite3 *handle() const { return m_db; }

private:
    DatabaseOptions m_options;
    ErrorCallback m_errorCallback;
    sqlite3 *m_db = nullptr;
    bool SetUpCiphers();

    std::string m_key; // only between reading it and setting up the ciphers
    std::shared_ptr<ValueCipher> m_cipher;
    bool m_walSet = false;
    std::string m_path; // of the open file
    std::map<StatementID, std::shared_ptr<StatementRef>> m_cache;
};

} // namespace KMDB
