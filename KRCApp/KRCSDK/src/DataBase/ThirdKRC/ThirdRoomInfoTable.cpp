/*
 * Stores room records in the ThirdRoomInfo table, with pk_room_id as plain text and five values
 * that each sit beside a flag column. Writes check that the database and the needed fields are
 * there, then bind and run one SQL statement; reads hand the statement to Collect with
 * ReadRoomInfoRow, which turns a result row into a record. The column order of the CREATE TABLE
 * text, the reader's indexes and the bind positions depend on one another and must change
 * together.
 */
#include "DataBase/ThirdKRC/ThirdRoomInfoTable.h"

namespace KRC {
namespace {

// The indexes are positions in a SELECT * result, so they follow the column order of CREATE TABLE:
// the key at 0, then value and flag pairs, such as nws_token at 5 and its flag at 6. A column
// inserted in the middle would shift all later pairs.
void ReadRoomInfoRow(KMDB::Statement &s, ThirdRoomInfoParams_s &row) {
    ThirdKRCTableBase::Put(row.pk_room_id, s, 0);
    ThirdKRCTableBase::PutValue(row.room_name, s, 1, 2);
    ThirdKRCTableBase::PutValue(row.room_short_name, s, 3, 4);
    ThirdKRCTableBase::PutValue(row.nws_token, s, 5, 6);
    ThirdKRCTableBase::PutValue(row.nws_sec_fgp_key, s, 7, 8);
    ThirdKRCTableBase::PutValue(row.nws_sec_fgp, s, 9, 10);
}

} // namespace

ThirdRoomInfoTable::ThirdRoomInfoTable()
    : ThirdKRCTableBase(
          "ThirdRoomInfo",
          "CREATE TABLE ThirdRoomInfo (pk_room_id TEXT, room_name TEXT, room_name_enc_ BOOL, room_short_name TEXT, "
          "room_short_name_enc_ BOOL, nws_token TEXT, nws_token_enc_ BOOL, nws_sec_fgp_key TEXT, nws_sec_fgp_key_enc_ "
          "BOOL, nws_sec_fgp TEXT, nws_sec_fgp_enc_ BOOL, PRIMARY KEY (pk_room_id), UNIQUE (pk_room_id));") {}

bool ThirdRoomInfoTable::CreateTable() { return CreateTableNamed(); }

// Leaves the key out, so callers test pk_room_id themselves.
bool ThirdRoomInfoTable::HasValues(const ThirdRoomInfoParams_s &row) {
    return Has(row.room_name) && Has(row.room_short_name) && Has(row.nws_token) && Has(row.nws_sec_fgp_key) &&
           Has(row.nws_sec_fgp);
}

// Parameters count from 0. AddRow passes first = 1 because the key takes 0, which puts room_name
// at 1 and its flag at 2; UpdateRow passes 0, so the pairs fill 0 to 9 and the key follows at 10.
bool ThirdRoomInfoTable::BindValues(KMDB::Statement &s, int first, const ThirdRoomInfoParams_s &row) {
    return s.BindEncString(first, first + 1, Str(row.room_name), row.room_name_enc) &&
           s.BindEncString(first + 2, first + 3, Str(row.room_short_name), row.room_short_name_enc) &&
           s.BindEncString(first + 4, first + 5, Str(row.nws_token), row.nws_token_enc) &&
           s.BindEncString(first + 6, first + 7, Str(row.nws_sec_fgp_key), row.nws_sec_fgp_key_enc) &&
           s.BindEncString(first + 8, first + 9, Str(row.nws_sec_fgp), row.nws_sec_fgp_enc);
}

bool ThirdRoomInfoTable::AddRow(ThirdRoomInfoParams_s &row) {
    if (!m_db || !Has(row.pk_room_id) || !HasValues(row)) return false;
    KMDB::Statement s(m_db->GetCachedStatement(
        KMDB_FROM_HERE, "INSERT INTO ThirdRoomInfo (pk_room_id, room_name, room_name_enc_, room_short_name, "
                        "room_short_name_enc_, nws_token, nws_token_enc_, nws_sec_fgp_key, nws_sec_fgp_key_enc_, "
                        "nws_sec_fgp, nws_sec_fgp_enc_) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    return s.BindCString(0, Text(row.pk_room_id)) && BindValues(s, 1, row) && s.Run();
}

bool ThirdRoomInfoTable::DeleteRow(ThirdRoomInfoParams_s &row) {
    if (!m_db || !Has(row.pk_room_id)) return false;
    KMDB::Statement s(m_db->GetCachedStatement(KMDB_FROM_HERE, "DELETE FROM ThirdRoomInfo WHERE pk_room_id = ?"));
    return s.BindCString(0, Text(row.pk_room_id)) && s.Run();
}

// Overwrites all five values and flags, so a record with one value missing is refused; to change a
// single field, pass a record with the others filled in too.
bool ThirdRoomInfoTable::UpdateRow(ThirdRoomInfoParams_s &row) {
    if (!m_db || !Has(row.pk_room_id) || !HasValues(row)) return false;
    KMDB::Statement s(m_db->GetCachedStatement(
        KMDB_FROM_HERE, "UPDATE ThirdRoomInfo SET room_name = ?, room_name_enc_ = ?, room_short_name = ?, "
                        "room_short_name_enc_ = ?, nws_token = ?, nws_token_enc_ = ?, nws_sec_fgp_key = ?, "
                        "nws_sec_fgp_key_enc_ = ?, nws_sec_fgp = ?, nws_sec_fgp_enc_ = ? WHERE pk_room_id = ?"));
    return BindValues(s, 0, row) && s.BindCString(10, Text(row.pk_room_id)) && s.Run();
}

bool ThirdRoomInfoTable::QueryRow(std::vector<ThirdRoomInfoParams_s> &out, ThirdRoomInfoParams_s &key,
                                  long long limit) {
    // The key is unique, so at most one row can match and a limit above 1 changes nothing.
    if (!m_db || !Has(key.pk_room_id) || limit < 1) return false;
    KMDB::Statement s(
        m_db->GetCachedStatement(KMDB_FROM_HERE, "SELECT * FROM ThirdRoomInfo WHERE pk_room_id = ? LIMIT ?"));
    if (!s.BindCString(0, Text(key.pk_room_id)) || !s.BindInt64(1, limit)) return false;
    return Collect(s, out, ReadRoomInfoRow);
}

bool ThirdRoomInfoTable::QueryAllRows(std::vector<ThirdRoomInfoParams_s> &out) {
    if (!m_db) return false;
    KMDB::Statement s(m_db->GetCachedStatement(KMDB_FROM_HERE, "SELECT * FROM ThirdRoomInfo"));
    return Collect(s, out, ReadRoomInfoRow);
}

bool ThirdRoomInfoTable::Clear() { return ClearTable(KMDB_FROM_HERE, "DELETE FROM ThirdRoomInfo"); }

} // namespace KRC
