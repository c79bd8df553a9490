#include "DataBase/ThirdKRC/ThirdKRCDataManager.h"

#include <set>
#include <string>

#include <kmdb/Transaction.h>

#include "Util/KRCLog.h"
#include "Util/KRCRecordDump.h"

namespace KRC {
namespace {

DBText Present(const Pmx::CStringT<char> &text) { return DBText(text); }

bool NonEmpty(const DBText &field) { return field.has_value() && !field.Get().IsEmpty(); }

// Rooms unpaired in this process whose rows could not be removed and whose unpair no mark keeps: one set for every
// start of the core in the process, as the file is one.
std::set<std::string> &UnmarkedUnpairs() {
    static std::set<std::string> rooms;
    return rooms;
}

} // namespace

ThirdKRCDataManager::ThirdKRCDataManager() = default;
ThirdKRCDataManager::~ThirdKRCDataManager() = default;

bool ThirdKRCDataManager::CheckInit(const char *method) {
    if (m_initialized) return true;
    KRC_LOG_OBJ(4, this, method) << "Database not init!! ";
    return false;
}

bool ThirdKRCDataManager::Initialize(const CString &directory) {
    if (m_initialized) return true;
    if (directory.IsEmpty()) return false;
    KRC_LOG(2) << "Do initialize with path:" << TextLengthNote(directory) << " ";
    CString path = directory;
    path += "/";
    path += ThirdKRCDataBase::kFileName;
    m_marks.SetStoreDirectory(directory.str());
    const bool opened = m_db.Init(path, KMDB::kEncryptionField, CString(), KMDB::GetEncDBKeyParams_s{0, 1});
    KRC_LOG(2) << "Do initialize success:" << static_cast<int>(opened) << " ";
    // Initialised whatever the opening gave: a file that failed to open leaves every operation
    // failing; one held by another process is read again (ReadHeldStore).
    m_initialized = 1;
    if (opened) {
        // A pairing stores the room's pair when it starts and the room's row when its token exchange
        // succeeds: a process ended in between (or a pairing that failed) leaves a pair of a room that
        // was never kept, which no start reads.
        const int orphans = m_db.roomList().DeleteRowsWithoutRoomInfo();
        if (orphans > 0) KRC_LOG(3) << "cleared " << orphans << " room list rows of rooms never kept ";
        ApplyUnpairMarks();
    } else {
        // Nothing of the file is read: the rooms marked stay unread whatever it holds.
        for (const std::string &room : m_marks.Rooms())
            m_unpairedButStored.insert(room);
    }
    return true;
}

bool ThirdKRCDataManager::ReadHeldStore() {
    if (!StoreHeld() || !m_db.ReadAgain()) return false;
    const int orphans = m_db.roomList().DeleteRowsWithoutRoomInfo();
    if (orphans > 0) KRC_LOG(3) << "cleared " << orphans << " room list rows of rooms never kept ";
    ApplyUnpairMarks();
    return true;
}

bool ThirdKRCDataManager::DeleteRoomRows(const CString &roomID) {
    ThirdRoomInfoParams_s row;
    if (FindRoom(roomID, row) && !m_db.DeleteRow_ThirdRoomInfo(row)) return false;
    // Its pairs of public ids go too (a start would clear them as pairs of a room never kept).
    std::vector<ThirdRoomListParams_s> pairs;
    ThirdRoomListParams_s query;
    query.room_id = Present(roomID);
    if (m_db.QueryRowWithValue_ThirdRoomList(pairs, query, 16))
        for (ThirdRoomListParams_s &pair : pairs)
            m_db.DeleteRow_ThirdRoomList(pair);
    return true;
}

void ThirdKRCDataManager::ApplyUnpairMarks() {
    for (const std::string &room : m_marks.Rooms()) {
        if (DeleteRoomRows(CString(room))) {
            m_marks.Drop(room);
            m_unpairedButStored.erase(room);
            KRC_LOG(2) << "the room unpaired while the store could not be written is removed from it now, roomID:"
                       << room << " ";
            continue;
        }
        m_unpairedButStored.insert(room);
        KRC_LOG(3) << "the room unpaired while the store could not be written is still in it, it is not read back, "
                   << "roomID:" << room << " ";
    }
}

void ThirdKRCDataManager::ForgetUnpair(const CString &roomID) {
    m_marks.Drop(roomID.str());
    m_unpairedButStored.erase(roomID.str());
    UnmarkedUnpairs().erase(roomID.str());
}

bool ThirdKRCDataManager::FindSetting(const CString &key, ThirdSettingsParams_s &row) {
    std::vector<ThirdSettingsParams_s> rows;
    ThirdSettingsParams_s query;
    query.settings_key = Present(key);
    if (!m_db.QueryRow_ThirdSettings(rows, query, 1)) return false;
    row = rows.front();
    return true;
}

bool ThirdKRCDataManager::FindPair(const CString &publicID, ThirdRoomListParams_s &row) {
    std::vector<ThirdRoomListParams_s> rows;
    ThirdRoomListParams_s query;
    query.pk_id = Present(publicID);
    if (!m_db.QueryRow_ThirdRoomList(rows, query, 1)) return false;
    row = rows.front();
    return true;
}

bool ThirdKRCDataManager::FindRoom(const CString &roomID, ThirdRoomInfoParams_s &row) {
    std::vector<ThirdRoomInfoParams_s> rows;
    ThirdRoomInfoParams_s query;
    query.pk_room_id = Present(roomID);
    if (!m_db.QueryRow_ThirdRoomInfo(rows, query, 1)) return false;
    row = rows.front();
    return true;
}

bool ThirdKRCDataManager::SetKeyValue(const CString &key, const CString &value) {
    if (!CheckInit(__func__)) return false;
    ThirdSettingsParams_s row;
    if (!FindSetting(key, row)) {
        ThirdSettingsParams_s added;
        added.settings_key = Present(key);
        added.settings_value = Present(value);
        return m_db.AddRow_ThirdSettings(added);
    }
    row.settings_value = Present(value);
    row.settings_value_enc = true;
    return m_db.UpdateRow_ThirdSettings(row);
}

bool ThirdKRCDataManager::RemoveKeyItem(const CString &key) {
    if (!CheckInit(__func__)) return false;
    if (key.IsEmpty()) {
        KRC_LOG(4) << "Empty key! ";
        return false;
    }
    ThirdSettingsParams_s row;
    if (!FindSetting(key, row)) {
        KRC_LOG(2) << "not exist, do nothing ";
        return true;
    }
    KRC_LOG(2) << "exist, do remove key item ";
    return m_db.DeleteRow_ThirdSettings(row);
}

bool ThirdKRCDataManager::QueryWithKey(const CString &key, CString &value) {
    if (!CheckInit(__func__)) return false;
    ThirdSettingsParams_s row;
    if (!FindSetting(key, row) || !NonEmpty(row.settings_value)) return false;
    value = row.settings_value.Get();
    return true;
}

bool ThirdKRCDataManager::QueryKeyWithValue(CString &key, const CString &value) {
    if (!CheckInit(__func__)) return false;
    std::vector<ThirdSettingsParams_s> rows;
    const bool read = m_db.QueryAllRows_ThirdSettings(rows);
    KRC_LOG(2) << "result:" << static_cast<int>(read) << " ";
    for (const auto &row : rows) {
        if (row.settings_key.has_value() && row.settings_value.has_value() &&
            row.settings_value.Get().str() == value.str()) {
            key = row.settings_key.Get();
            KRC_LOG(2) << "Get key:" << TextLengthNote(key) << " for value:" << TextLengthNote(value) << " ";
            return true;
        }
    }
    return false;
}

bool ThirdKRCDataManager::AddRow_ThirdRoomList(const CString &publicID, const CString &internalID) {
    if (!CheckInit(__func__)) return false;
    if (publicID.IsEmpty() || internalID.IsEmpty()) return false;
    ThirdRoomListParams_s row;
    if (!FindPair(publicID, row)) {
        ThirdRoomListParams_s added;
        added.pk_id = Present(publicID);
        added.room_id = Present(internalID);
        added.room_id_enc = false;
        return m_db.AddRow_ThirdRoomList(added);
    }
    row.room_id = Present(internalID);
    row.room_id_enc = false; // kept in clear: it is searched by value
    return m_db.UpdateRow_ThirdRoomList(row);
}

bool ThirdKRCDataManager::DeleteRow_ThirdRoomList(const CString &publicID) {
    if (!CheckInit(__func__)) return false;
    if (publicID.IsEmpty()) {
        KRC_LOG(4) << "Empty inputID! ";
        return false;
    }
    ThirdRoomListParams_s row;
    if (!FindPair(publicID, row)) {
        KRC_LOG(2) << "not exist, do nothing ";
        return true;
    }
    KRC_LOG(2) << "exist, do remove room record ";
    return m_db.DeleteRow_ThirdRoomList(row);
}

bool ThirdKRCDataManager::QueryInternalID(const CString &publicID, CString &internalID) {
    if (!CheckInit(__func__)) return false;
    ThirdRoomListParams_s row;
    if (!FindPair(publicID, row) || !NonEmpty(row.room_id)) return false;
    internalID = row.room_id.Get();
    KRC_LOG(2) << "query success:" << internalID << " ";
    return true;
}

bool ThirdKRCDataManager::QueryPublicID(CString &publicID, const CString &internalID) {
    if (!CheckInit(__func__)) return false;
    std::vector<ThirdRoomListParams_s> rows;
    ThirdRoomListParams_s query;
    query.room_id = Present(internalID);
    if (!m_db.QueryRowWithValue_ThirdRoomList(rows, query, 1) || !NonEmpty(rows.front().pk_id)) return false;
    publicID = rows.front().pk_id.Get();
    KRC_LOG(2) << "query success ";
    return true;
}

bool ThirdKRCDataManager::ReadDeviceID(CString &deviceID) {
    if (!CheckInit(__func__)) return false;
    if (!QueryWithKey(kThirdKRCSettingDeviceID, deviceID) || deviceID.IsEmpty()) return false;
    KRC_LOG(2) << "read success deviceID:" << TextLengthNote(deviceID) << " ";
    return true;
}

bool ThirdKRCDataManager::SaveDeviceID(const CString &deviceID) {
    if (!CheckInit(__func__)) return false;
    if (deviceID.IsEmpty()) {
        KRC_LOG(4) << "Empty device ID! ";
        return false;
    }
    const bool saved = SetKeyValue(kThirdKRCSettingDeviceID, deviceID);
    KRC_LOG(2) << "save deviceID success:" << static_cast<int>(saved) << ", deviceID:" << TextLengthNote(deviceID)
               << " ";
    return saved;
}

bool ThirdKRCDataManager::AddRow_ThirdRoomInfo(const CString &roomID) {
    if (!CheckInit(__func__)) return false;
    if (roomID.IsEmpty()) {
        KRC_LOG(4) << "Empty room ID! ";
        return false;
    }
    KRC_LOG(2) << "roomID:" << roomID << " ";
    ThirdRoomInfoParams_s row;
    if (FindRoom(roomID, row)) {
        KRC_LOG(2) << "already exist, do nothing ";
        ForgetUnpair(roomID);
        return true;
    }
    KRC_LOG(2) << "do add room ";
    ThirdRoomInfoParams_s added;
    added.pk_room_id = Present(roomID);
    for (DBText *field :
         {&added.room_name, &added.room_short_name, &added.nws_token, &added.nws_sec_fgp_key, &added.nws_sec_fgp})
        *field = Present(CString());
    if (!m_db.AddRow_ThirdRoomInfo(added)) return false;
    ForgetUnpair(roomID);
    return true;
}

bool ThirdKRCDataManager::DeleteRow_ThirdRoomInfo(const CString &roomID) {
    if (!CheckInit(__func__)) return false;
    if (roomID.IsEmpty()) {
        KRC_LOG(4) << "Empty room ID! ";
        return false;
    }
    KRC_LOG(2) << "roomID:" << roomID << " ";
    ThirdRoomInfoParams_s row;
    if (!FindRoom(roomID, row)) {
        KRC_LOG(2) << "not exist, do nothing ";
        return true;
    }
    KRC_LOG(2) << "exist, do remove roomID ";
    return m_db.DeleteRow_ThirdRoomInfo(row);
}

bool ThirdKRCDataManager::RemoveUnpairedRoom(const CString &roomID) {
    if (!m_initialized || roomID.IsEmpty()) return true; // no database in this edition
    ThirdRoomInfoParams_s row;
    // No row of the room in a file that is open (a room never kept), or its row removed: no start reads it back. A
    // file held by another process may have the row: it is not known until the file is read.
    if (!m_db.held() && (!FindRoom(roomID, row) || m_db.DeleteRow_ThirdRoomInfo(row))) {
        ForgetUnpair(roomID);
        return true;
    }
    // An unpair reaches here twice (the unpair, then the room's service leaving): its line is written once.
    if (const std::string folder = m_marks.Keep(roomID.str()); !folder.empty()) {
        if (m_unpairedButStored.insert(roomID.str()).second)
            KRC_LOG(4) << "the room's row cannot be removed now, the unpair is kept in " << folder
                       << " and applied once it can be written, roomID:" << roomID;
        return false;
    }
    if (UnmarkedUnpairs().insert(roomID.str()).second)
        KRC_LOG(4) << "the room's row cannot be removed, the unpair would not be kept after this run, roomID:"
                   << roomID;
    return false;
}

bool ThirdKRCDataManager::IsUnpairedButStored(const CString &roomID) const {
    return m_unpairedButStored.count(roomID.str()) != 0 || UnmarkedUnpairs().count(roomID.str()) != 0;
}

bool ThirdKRCDataManager::ReadAllRoomInfos(std::vector<ThirdRoomInfoParams_s> &rows) {
    if (!CheckInit(__func__)) return false;
    const bool read = m_db.QueryAllRows_ThirdRoomInfo(rows);
    // A room the operator unpaired in this process is not read back, though its row stayed.
    std::erase_if(rows, [this](const ThirdRoomInfoParams_s &row) {
        return row.pk_room_id.has_value() && IsUnpairedButStored(row.pk_room_id.Get());
    });
    KRC_LOG(2) << "success:" << static_cast<int>(read) << " ";
    return read;
}

bool ThirdKRCDataManager::ReadRoomToken(const CString &roomID, TX_webservice::KRNwsTokenResponse_s &token) {
    if (!CheckInit(__func__)) return false;
    if (roomID.IsEmpty()) {
        KRC_LOG(4) << "Empty room ID! ";
        return false;
    }
    ThirdRoomInfoParams_s row;
    if (IsUnpairedButStored(roomID) || !FindRoom(roomID, row)) {
        KRC_LOG(2) << "not found room by key:" << roomID << " ";
        return false;
    }
    KRC_LOG(2) << "found room data, nws_token:" << TextLengthNote(row.nws_token.Get())
               << ", nws_sec_fgp_key:" << TextLengthNote(row.nws_sec_fgp_key.Get())
               << ", nws_sec_fgp:" << TextLengthNote(row.nws_sec_fgp.Get()) << " ";
    if (NonEmpty(row.nws_token)) {
        token.nwsToken = Pmx::CSensitiveStringT<char>(row.nws_token.Get());
        token.hasNwsToken = true;
    }
    if (NonEmpty(row.nws_sec_fgp_key)) {
        token.nwsSecFgpKey = Pmx::CSensitiveStringT<char>(row.nws_sec_fgp_key.Get());
        token.hasNwsSecFgpKey = true;
    }
    if (NonEmpty(row.nws_sec_fgp)) {
        token.nwsSecFgp = Pmx::CSensitiveStringT<char>(row.nws_sec_fgp.Get());
        token.hasNwsSecFgp = true;
    }
    return true;
}

bool ThirdKRCDataManager::SaveRoomToken(const CString &roomID, const TX_webservice::KRNwsTokenResponse_s &token) {
    if (!CheckInit(__func__)) return false;
    if (roomID.IsEmpty()) {
        KRC_LOG(4) << "Empty room ID! ";
        return false;
    }
    KRC_LOG(2) << "write room data, nws_token:" << TextLengthNote(token.nwsToken)
               << ", nws_sec_fgp_key:" << TextLengthNote(token.nwsSecFgpKey)
               << ", nws_sec_fgp:" << TextLengthNote(token.nwsSecFgp) << " ";
    ThirdRoomInfoParams_s row;
    bool written = false;
    if (!FindRoom(roomID, row)) {
        KRC_LOG(3) << "Error, adding a never-added room ID:" << roomID << " ";
    } else {
        auto text = [](bool present, const Pmx::CSensitiveStringT<char> &value) {
            return DBText(present ? CString(value.str()) : CString());
        };
        row.nws_token = text(token.hasNwsToken, token.nwsToken);
        row.nws_sec_fgp_key = text(token.hasNwsSecFgpKey, token.nwsSecFgpKey);
        row.nws_sec_fgp = text(token.hasNwsSecFgp, token.nwsSecFgp);
        written = m_db.UpdateRow_ThirdRoomInfo(row);
    }
    KRC_LOG(2) << "write success:" << static_cast<int>(written) << " ";
    return written;
}

bool ThirdKRCDataManager::ReadRoomName(const CString &roomID, CString &name, CString &shortName) {
    if (!CheckInit(__func__)) return false;
    ThirdRoomInfoParams_s row;
    if (!FindRoom(roomID, row)) {
        KRC_LOG(4) << "roomInfo not exist for ID:" << roomID << " ";
        return false;
    }
    name = row.room_name.has_value() ? row.room_name.Get() : CString();
    shortName = row.room_short_name.has_value() ? row.room_short_name.Get() : CString();
    return true;
}

bool ThirdKRCDataManager::SaveRoomName(const CString &roomID, const CString &name, const CString &shortName) {
    if (!CheckInit(__func__)) return false;
    ThirdRoomInfoParams_s row;
    if (!FindRoom(roomID, row)) {
        KRC_LOG(4) << "roomInfo not exist for ID:" << roomID << " ";
        return false;
    }
    row.room_name = Present(name);
    row.room_short_name = Present(shortName);
    return m_db.UpdateRow_ThirdRoomInfo(row);
}

bool ThirdKRCDataManager::WriteTogether(const char *what, const std::function<bool()> &writes) {
    KMDB::Database *db = m_initialized ? m_db.handle() : nullptr;
    if (!db || !db->is_open() || db->in_transaction()) return writes();
    KMDB::Transaction change(*db);
    const bool written = writes();
    if (!change.is_open()) {
        KRC_LOG_OBJ(4, this, what) << "written without a transaction, written:" << static_cast<int>(written) << " ";
        // Each write that ran stands on its own: when all of them did, the change is in the file.
        return written;
    }
    if (!written) {
        change.Rollback();
        KRC_LOG_OBJ(4, this, what) << "a write failed, none of the change is kept ";
        return false;
    }
    if (!change.Commit()) {
        KRC_LOG_OBJ(4, this, what) << "commit failed, none of the change is kept ";
        return false;
    }
    return true;
}

} // namespace KRC
