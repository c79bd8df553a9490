#pragma once
// What the three tables of the controller database share: the handle, table creation and the
// loop that reads the rows of a select.

#include <string>
#include <vector>

#include <kmdb/Database.h>
#include <kmdb/Statement.h>

#include "DataBase/ThirdKRC/ThirdKRCTableParams.h"

namespace KRC {

class ThirdKRCTableBase {
public:
    bool Init(KMDB::Database *db) {
        m_db = db;
        return true;
    }
    // Sets a field read from the file's column: present, also for an empty column.
    static void Put(DBText &f, KMDB::Statement &s, int column) { f = Pmx::CStringT<char>(s.ColumnString(column)); }
    // Sets a value field read from the file, in clear: decrypted when its flag column says it is encrypted. A value
    // that does not decrypt reads as a present empty text (the library reports it).
    static void PutValue(DBText &f, KMDB::Statement &s, int valueColumn, int flagColumn) {
        f = Pmx::CStringT<char>(s.ColumnDecString(valueColumn, flagColumn));
    }

protected:
    ThirdKRCTableBase(const char *name, const char *createSql) : m_name(name), m_createSql(createSql) {}

    bool CreateTableNamed() {
        if (!m_db) return false;
        if (m_db->DoesTableExist(m_name)) return true;
        return m_db->Execute(m_createSql);
    }
    // `id` names the caller's site: each table has its own cached statement.
    bool ClearTable(KMDB::StatementID id, const char *sql) {
        if (!m_db) return false;
        KMDB::Statement s(m_db->GetCachedStatement(id, sql));
        return s.Run();
    }
    // Runs a select and appends one record a row; true when `out` is not empty afterwards.
    template <typename Params, typename Reader>
    static bool Collect(KMDB::Statement &s, std::vector<Params> &out, Reader read) {
        while (s.Step())
            read(s, out.emplace_back());
        return !out.empty();
    }
    static bool Has(const DBText &f) { return f.has_value(); }
    static const char *Text(const DBText &f) { return f.Get().c_str(); }
    static const std::string &Str(const DBText &f) { return f.Get().str(); }

    KMDB::Database *m_db = nullptr;

private:
    const char *m_name;
    const char *m_createSql;
};

} // namespace KRC
