#pragma once
// One run of a cached statement. Parameter and column numbers start at 0. The destructor resets
// the statement and clears its bindings, so the cached statement is ready for the next call.

#include <memory>
#include <string>

#include "kmdb/Database.h"
#include "kmdb/SealedValue.h"

namespace KMDB {

class Statement {
public:
    explicit Statement(std::shared_ptr<Database::StatementRef> ref);
    ~Statement();
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    bool is_valid() const { return m_ref && m_ref->is_valid(); }

    bool BindCString(int index, const char *text);
    bool BindInt64(int index, long long value);
    // Binds the text, encrypted when asked and the database encrypts, and the flag that says
    // whether it was.
    bool BindEncString(int valueIndex, int flagIndex, const std::string &text, bool encrypt);

    // Next result row; false when there is none or on error.
    bool Step();
    // Runs a statement that returns no rows.
    bool Run();
    bool Succeeded() const { return m_succeeded; }

    std::string ColumnString(int column) const;
    long long ColumnInt64(int column) const;
    // The clear text of a value column: decrypted when its flag column is set. A value that does
    // not decrypt reads as empty and is reported through the error callback.
    std::string ColumnDecString(int valueColumn, int flagColumn);
    // The same value left to be decrypted when it is read, into `text`, which is replaced: when its
    // flag is set, `sealed` is pending (it keeps the stored text) and gives the clear text when
    // opened, with the same refusal, and `text` is left empty; otherwise `text` is the column's
    // text. Without a key the value is refused now (empty), as ColumnDecString does. A row's field
    // is filled where it lies, with no text of its own in between.
    void ReadSealedString(int valueColumn, int flagColumn, std::string &text, SealedValue &sealed);
    // A column's text into `text`, which is replaced.
    void ReadString(int column, std::string &text) const;

private:
    bool Check(int rc);
    std::shared_ptr<Database::StatementRef> m_ref;
    bool m_succeeded = true;
    // The block the stored texts of this run's encrypted values go into.
    std::shared_ptr<SealedStore> m_sealedStore;
};

} // namespace KMDB
