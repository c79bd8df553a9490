#pragma once
// A write transaction on one open handle: the writes made while it is open land in the file
// together when it commits, or not at all. It takes the file's write lock when it begins (BEGIN
// IMMEDIATE), so a commit never fails for want of a lock taken midway. Ended uncommitted (a
// write failed, the caller returned early), it rolls back. One at a time per handle: one begun
// while another is open does not begin and is reported as kErrorNestedTransaction.

#include "kmdb/Database.h"

namespace KMDB {

class Transaction {
public:
    explicit Transaction(Database &db);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    // Whether it began and has neither committed nor rolled back.
    bool is_open() const { return m_open; }
    // Makes the writes durable; false when it was not open or the commit failed, and then nothing
    // of it is in the file.
    bool Commit();
    void Rollback();

private:
    Database &m_db;
    bool m_open = false;
};

} // namespace KMDB
