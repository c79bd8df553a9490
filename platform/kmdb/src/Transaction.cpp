#include "kmdb/Transaction.h"

#include <sqlite3.h>

namespace KMDB {

Transaction::Transaction(Database &db) : m_db(db) {
    sqlite3 *handle = m_db.handle();
    if (!handle) {
        m_db.OnError(kErrorNotOpen, nullptr);
        return;
    }
    if (m_db.in_transaction()) {
        m_db.OnError(kErrorNestedTransaction, nullptr);
        return;
    }
    // The log mode cannot change inside a transaction: it is set before the first one.
    m_db.PrepareForWrite();
    const int rc = sqlite3_exec(handle, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        m_db.OnError(rc, nullptr);
        return;
    }
    m_open = true;
}

Transaction::~Transaction() { Rollback(); }

bool Transaction::Commit() {
    if (!m_open) return false;
    sqlite3 *handle = m_db.handle();
    const int rc = handle ? sqlite3_exec(handle, "COMMIT;", nullptr, nullptr, nullptr) : kErrorNotOpen;
    if (rc == SQLITE_OK) {
        m_open = false;
        return true;
    }
    m_db.OnError(rc, nullptr);
    // A commit that failed may leave the transaction open (a busy reader of the log): nothing of it
    // is kept.
    Rollback();
    return false;
}

void Transaction::Rollback() {
    if (!m_open) return;
    m_open = false;
    sqlite3 *handle = m_db.handle();
    // A handle closed meanwhile rolled back as it closed; an error may have rolled back already.
    if (!m_db.in_transaction()) return;
    const int rc = sqlite3_exec(handle, "ROLLBACK;", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) m_db.OnError(rc, nullptr);
}

} // namespace KMDB
