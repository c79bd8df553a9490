/*
 * Maps pk_id to room_id in the ThirdRoomList table, with lookups from either side and a cleanup
 * that compares it with ThirdRoomInfo. Methods refuse to work without a database or a needed
 * field, and a failed bind ends the && chain before the statement runs. The reverse lookup and the
 * cleanup compare room_id inside SQL, so they depend on rows written with room_id_enc false, the
 * record's default.
 */
#include "DataBase/ThirdKRC/ThirdRoomListTable.h"

namespace KRC {
namespace {

// Positions follow the CREATE TABLE order: pk_id 0, room_id 1, its flag 2.
void ReadRoomListRow(KMDB::Statement &s, ThirdRoomListParams_s &row) {
    ThirdKRCTableBase::Put(row.pk_id, s, 0);
    ThirdKRCTableBase::PutValue(row.room_id, s, 1, 2);
}

} // namespace

ThirdRoomListTable::ThirdRoomListTable()
    : ThirdKRCTableBase("ThirdRoomList", "CREATE TABLE ThirdRoomList (pk_id TEXT, room_id TEXT, room_id_enc_ BOOL, "
                                         "PRIMARY KEY (pk_id), UNIQUE (pk_id));") {}

bool ThirdRoomListTable::CreateTable() { return CreateTableNamed(); }

bool ThirdRoomListTable::AddRow(ThirdRoomListParams_s &row) {
    if (!m_db || !Has(row.pk_id) || !Has(row.room_id)) return false;
    KMDB::Statement s(m_db->GetCachedStatement(
        KMDB_FROM_HERE, "INSERT INTO ThirdRoomList (pk_id, room_id, room_id_enc_) VALUES (?, ?, ?)"));
    return s.BindCString(0, Text(row.pk_id)) && s.BindEncString(1, 2, Str(row.room_id), row.room_id_enc) && s.Run();
}

bool ThirdRoomListTable::DeleteRow(ThirdRoomListParams_s &row) {
    if (!m_db || !Has(row.pk_id)) return false;
    KMDB::Statement s(m_db->GetCachedStatement(KMDB_FROM_HERE, "DELETE FROM ThirdRoomList WHERE pk_id = ?"));
    return s.BindCString(0, Text(row.pk_id)) && s.Run();
}

bool ThirdRoomListTable::UpdateRow(ThirdRoomListParams_s &row) {
    if (!m_db || !Has(row.pk_id) || !Has(row.room_id)) return false;
    KMDB::Statement s(m_db->GetCachedStatement(
        KMDB_FROM_HERE, "UPDATE ThirdRoomList SET room_id = ?, room_id_enc_ = ? WHERE pk_id = ?"));
    // The SET clause comes first in the SQL, so the pair takes 0 and 1 and the key takes 2, unlike
    // AddRow, where the key is 0.
    return s.BindEncString(0, 1, Str(row.room_id), row.room_id_enc) && s.BindCString(2, Text(row.pk_id)) && s.Run();
}

bool ThirdRoomListTable::QueryRow(std::vector<ThirdRoomListParams_s> &out, ThirdRoomListParams_s &key,
                                  long long limit) {
    if (!m_db || !Has(key.pk_id) || limit < 1) return false;
    KMDB::Statement s(m_db->GetCachedStatement(KMDB_FROM_HERE, "SELECT * FROM ThirdRoomList WHERE pk_id = ? LIMIT ?"));
    if (!s.BindCString(0, Text(key.pk_id)) || !s.BindInt64(1, limit)) return false;
    return Collect(s, out, ReadRoomListRow);
}

// The table puts no unique constraint on room_id, so several pk_id rows can match; limit caps
// them, and without ORDER BY the SQL does not fix which ones are returned.
bool ThirdRoomListTable::QueryRowWithValue(std::vector<ThirdRoomListParams_s> &out, ThirdRoomListParams_s &key,
                                           long long limit) {
    if (!m_db || !Has(key.room_id) || limit < 1) return false;
    // Bound as plain text: only values written in clear can match.
    KMDB::Statement s(
        m_db->GetCachedStatement(KMDB_FROM_HERE, "SELECT * FROM ThirdRoomList WHERE room_id = ? LIMIT ?"));
    if (!s.BindCString(0, Text(key.room_id)) || !s.BindInt64(1, limit)) return false;
    return Collect(s, out, ReadRoomListRow);
}

// Needs both tables in the same database. A NULL flag counts as clear, and if ThirdRoomInfo is
// empty, all clear rows go. A result of 0 means nothing had to be deleted, while -1 means there
// was no database or the statement failed. The count is read straight after Run, before another
// statement can change it.
int ThirdRoomListTable::DeleteRowsWithoutRoomInfo() {
    if (!m_db) return -1;
    // A row whose internal ID was stored encrypted cannot be matched and is left alone.
    KMDB::Statement s(m_db->GetCachedStatement(
        KMDB_FROM_HERE, "DELETE FROM ThirdRoomList WHERE COALESCE(room_id_enc_, 0) = 0 AND NOT EXISTS "
                        "(SELECT 1 FROM ThirdRoomInfo WHERE ThirdRoomInfo.pk_room_id = ThirdRoomList.room_id)"));
    return s.Run() ? m_db->changes() : -1;
}

bool ThirdRoomListTable::Clear() { return ClearTable(KMDB_FROM_HERE, "DELETE FROM ThirdRoomList"); }

} // namespace KRC
