/*
 * Keeps a database's two version numbers as text rows of a key/value table and reads them back as
 * integers. Init stores the database pointer the readers use, so it runs first.
 */
#include "kmdb/MetaTable.h"

#include <string>

#include "kmdb/Database.h"
#include "kmdb/Statement.h"

namespace KMDB {

bool MetaTable::Init(Database *db, int version, int compatibleVersion) {
    m_db = db;
    if (!m_db || !m_db->is_open()) return false;
    // An existing table keeps its stored numbers; the two arguments count only when the table is
    // created here.
    if (m_db->DoesTableExist("meta")) return true;
    if (!m_db->Execute("CREATE TABLE meta (key TEXT NOT NULL UNIQUE PRIMARY KEY, value TEXT);")) return false;
    Statement s(m_db->GetCachedStatement(KMDB_FROM_HERE, "INSERT INTO meta (key, value) VALUES (?, ?), (?, ?)"));
    return s.BindCString(0, "version") && s.BindCString(1, std::to_string(version).c_str()) &&
           s.BindCString(2, "last_compatible_version") && s.BindCString(3, std::to_string(compatibleVersion).c_str()) &&
           s.Run();
}

int MetaTable::ReadNumber(const char *key) {
    if (!m_db || !m_db->is_open()) return 0;
    Statement s(m_db->GetCachedStatement(KMDB_FROM_HERE, "SELECT value FROM meta WHERE key=?"));
    if (!s.BindCString(0, key) || !s.Step()) return 0;
    try {
        // stoi throws on text with no leading number or one too large for int; such a row reads 0,
        // like a missing one.
        return std::stoi(s.ColumnString(0));
    } catch (...) {
        return 0;
    }
}

int MetaTable::GetVersionNumber() { return ReadNumber("version"); }
int MetaTable::GetCompatibleVersionNumber() { return ReadNumber("last_compatible_version"); }

} // namespace KMDB
