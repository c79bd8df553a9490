#pragma once
// The controller's database file "third_krc_data.db": paired rooms, their names and stored
// tokens, the public-to-internal room ID map and a few settings. Keys in clear, values encrypted
// field by field. A file that cannot be read as it is (not a database, damaged, or its key file
// is no key) is reported, moved aside under a dated name with its key file when that is the
// fault, and a fresh file started. A file written by a newer schema is reported and left
// untouched, as is a file held locked by another process (read again at the next start) and a
// file that cannot be made or written at all (a full disk): every operation then fails and the
// SDK goes on without it.

#include <memory>
#include <vector>

#include <kmdb/Database.h>
#include <kmdb/MetaTable.h>
#include <pmx/CStringT.h>
#include <pmx/FilePath.h>

#include "DataBase/ThirdKRC/ThirdRoomInfoTable.h"
#include "DataBase/ThirdKRC/ThirdRoomListTable.h"
#include "DataBase/ThirdKRC/ThirdSettingsTable.h"

namespace KRC {

class ThirdKRCDataBase {
public:
    static constexpr const char *kFileName = "third_krc_data.db";

    ThirdKRCDataBase();
    ~ThirdKRCDataBase();
    ThirdKRCDataBase(const ThirdKRCDataBase &) = delete;
    ThirdKRCDataBase &operator=(const ThirdKRCDataBase &) = delete;

    bool Init(const Pmx::CStringT<char> &path, KMDB::EncryptionMode mode, const Pmx::CStringT<char> &keyText,
              const KMDB::GetEncDBKeyParams_s &keyParams);

    bool AddRow_ThirdSettings(ThirdSettingsParams_s &row) { return m_settings.AddRow(row); }
    bool DeleteRow_ThirdSettings(ThirdSettingsParams_s &row) { return m_settings.DeleteRow(row); }
    bool UpdateRow_ThirdSettings(ThirdSettingsParams_s &row) { return m_settings.UpdateRow(row); }
    bool QueryRow_ThirdSettings(std::vector<ThirdSettingsParams_s> &out, ThirdSettingsParams_s &key, long long limit) {
        return m_settings.QueryRow(out, key, limit);
    }
    bool QueryAllRows_ThirdSettings(std::vector<ThirdSettingsParams_s> &out) { return m_settings.QueryAllRows(out); }

    bool AddRow_ThirdRoomList(ThirdRoomListParams_s &row) { return m_roomList.AddRow(row); }
    bool DeleteRow_ThirdRoomList(ThirdRoomListParams_s &row) { return m_roomList.DeleteRow(row); }
    bool UpdateRow_ThirdRoomList(ThirdRoomListParams_s &row) { return m_roomList.UpdateRow(row); }
    bool QueryRow_ThirdRoomList(std::vector<ThirdRoomListParams_s> &out, ThirdRoomListParams_s &key, long long limit) {
        return m_roomList.QueryRow(out, key, limit);
    }
    bool QueryRowWithValue_ThirdRoomList(std::vector<ThirdRoomListParams_s> &out, ThirdRoomListParams_s &key,
                                         long long limit) {
        return m_roomList.QueryRowWithValue(out, key, limit);
    }

    bool AddRow_ThirdRoomInfo(ThirdRoomInfoParams_s &row) { return m_roomInfo.AddRow(row); }
    bool DeleteRow_ThirdRoomInfo(ThirdRoomInfoParams_s &row) { return m_roomInfo.DeleteRow(row); }
    bool UpdateRow_ThirdRoomInfo(ThirdRoomInfoParams_s &row) { return m_roomInfo.UpdateRow(row); }
    bool QueryRow_ThirdRoomInfo(std::vector<ThirdRoomInfoParams_s> &out, ThirdRoomInfoParams_s &key, long long limit) {
        return m_roomInfo.QueryRow(out, key, limit);
    }
    bool QueryAllRows_ThirdRoomInfo(std::vector<ThirdRoomInfoParams_s> &out) { return m_roomInfo.QueryAllRows(out); }

    // Whether the last Init found the file unreadable and set it aside (with every room in it).
    bool setAside() const { return m_setAside; }
    // Whether the file was found held by another process (busy or locked) at Init or at the last ReadAgain, and is
    // not open.
    bool held() const { return m_held; }
    // Opens a held file again without waiting for its lock: true once it is open. A file still held stays so (false,
    // no line); one that fails otherwise is no longer held (false, its line logged), and is left as it is.
    bool ReadAgain();

    // The handle the tables write through, for a transaction over several writes; null before Init.
    KMDB::Database *handle() { return m_db.get(); }

    ThirdSettingsTable &settings() { return m_settings; }
    ThirdRoomListTable &roomList() { return m_roomList; }
    ThirdRoomInfoTable &roomInfo() { return m_roomInfo; }

private:
    // Steps of Init from the opening of the file on; false with the file closed.
    bool OpenFile(const Pmx::CStringT<char> &path, int lockWaitMs = 1000);
    // A read again that finds the file still held says nothing: the retries go on quietly.
    bool StillHeldOnReading() const { return m_readingAgain && KMDB::Database::IsBusyError(m_lastError); }

    std::unique_ptr<KMDB::Database> m_db;
    KMDB::MetaTable m_meta;
    Pmx::FilePath m_path;
    int m_version = 1;
    int m_compatibleVersion = 1;
    int m_lastError = 0; // the last the library reported since the file was last opened
    bool m_setAside = false;
    bool m_held = false;
    bool m_readingAgain = false;
    ThirdSettingsTable m_settings;
    ThirdRoomListTable m_roomList;
    ThirdRoomInfoTable m_roomInfo;
};

} // namespace KRC
