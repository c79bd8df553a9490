/*
 * Keeps settings as rows of a plain-text key, a value and the value's flag. AddRow only inserts
 * and UpdateRow only changes an existing row, so a caller that wants to set a value whether or not
 * it exists must choose between them, for instance after QueryRow. Reads go through Collect with
 * ReadSettingsRow, whose column indexes follow the CREATE TABLE order.
 */
#include "DataBase/ThirdKRC/ThirdSettingsTable.h"

namespace KRC {
namespace {

void ReadSettingsRow(KMDB::Statement &s, ThirdSettingsParams_s &row) {
    ThirdKRCTableBase::Put(row.settings_key, s, 0);
    ThirdKRCTableBase::PutValue(row.settings_value, s, 1, 2);
}

} // namespace

// The key has no flag column: it is stored as given, which lets the WHERE clauses find a row by
// comparing text.
ThirdSettingsTable::ThirdSettingsTable()
    : ThirdKRCTableBase("ThirdSettings",
                        "CREATE TABLE ThirdSettings (settings_key TEXT, settings_value TEXT, settings_value_enc_ BOOL, "
                        "PRIMARY KEY (settings_key), UNIQUE (settings_key));") {}

bool ThirdSettingsTable::CreateTable() { return CreateTableNamed(); }

// A key already in the table breaks the PRIMARY KEY constraint, so a second insert does not
// replace the first value.
bool ThirdSettingsTable::AddRow(ThirdSettingsParams_s &row) {
    if (!m_db || !Has(row.settings_key) || !Has(row.settings_value)) return false;
    KMDB::Statement s(m_db->GetCachedStatement(
        KMDB_FROM_HERE,
        "INSERT INTO ThirdSettings (settings_key, settings_value, settings_value_enc_) VALUES (?, ?, ?)"));
    return s.BindCString(0, Text(row.settings_key)) &&
           s.BindEncString(1, 2, Str(row.settings_value), row.settings_value_enc) && s.Run();
}

bool ThirdSettingsTable::DeleteRow(ThirdSettingsParams_s &row) {
    if (!m_db || !Has(row.settings_key)) return false;
    KMDB::Statement s(m_db->GetCachedStatement(KMDB_FROM_HERE, "DELETE FROM ThirdSettings WHERE settings_key = ?"));
    return s.BindCString(0, Text(row.settings_key)) && s.Run();
}

// An UPDATE that matches no key is not an error in SQL, so a true result does not prove that a row
// was changed.
bool ThirdSettingsTable::UpdateRow(ThirdSettingsParams_s &row) {
    if (!m_db || !Has(row.settings_key) || !Has(row.settings_value)) return false;
    KMDB::Statement s(m_db->GetCachedStatement(
        KMDB_FROM_HERE, "UPDATE ThirdSettings SET settings_value = ?, settings_value_enc_ = ? WHERE settings_key = ?"));
    return s.BindEncString(0, 1, Str(row.settings_value), row.settings_value_enc) &&
           s.BindCString(2, Text(row.settings_key)) && s.Run();
}

bool ThirdSettingsTable::QueryRow(std::vector<ThirdSettingsParams_s> &out, ThirdSettingsParams_s &key,
                                  long long limit) {
    // Only settings_key of the key record is used; its value and flag play no part in the search.
    if (!m_db || !Has(key.settings_key) || limit < 1) return false;
    KMDB::Statement s(
        m_db->GetCachedStatement(KMDB_FROM_HERE, "SELECT * FROM ThirdSettings WHERE settings_key = ? LIMIT ?"));
    if (!s.BindCString(0, Text(key.settings_key)) || !s.BindInt64(1, limit)) return false;
    return Collect(s, out, ReadSettingsRow);
}

bool ThirdSettingsTable::QueryAllRows(std::vector<ThirdSettingsParams_s> &out) {
    if (!m_db) return false;
    KMDB::Statement s(m_db->GetCachedStatement(KMDB_FROM_HERE, "SELECT * FROM ThirdSettings"));
    return Collect(s, out, ReadSettingsRow);
}

bool ThirdSettingsTable::Clear() { return ClearTable(KMDB_FROM_HERE, "DELETE FROM ThirdSettings"); }

} // namespace KRC
