#pragma once
// What the controller keeps across runs, in the operations the rest of the core asks for:
// settings, the public-to-internal room ID map, one row per paired room with its names and
// stored refresh-token record, and the controller's own device ID.

#include <functional>
#include <set>
#include <string>
#include <vector>

#include <pmx/CStringT.h>

#include "DataBase/ThirdKRC/IKRCThirdRoomListTableAPI.h"
#include "DataBase/ThirdKRC/IKRCThirdSettingsAPI.h"
#include "DataBase/ThirdKRC/ThirdKRCDataBase.h"
#include "DataBase/ThirdKRC/UnpairMarks.h"
#include "WebService/KRNwsTokenResponse_s.h"

namespace KRC {

inline constexpr const char *kThirdKRCSettingDeviceID = "third_krc_setting_device_id";

class ThirdKRCDataManager : public IKRCThirdSettingsAPI, public IKRCThirdRoomListTableAPI {
public:
    using CString = Pmx::CStringT<char>;

    ThirdKRCDataManager();
    ~ThirdKRCDataManager() override;

    // Opens the store in `directory`; a start that can write it removes the rows of the rooms unpaired while it could
    // not be written (their marks, UnpairMarks).
    bool Initialize(const CString &directory);
    // Whether Initialize found the file unreadable and set it aside, with every room in it.
    bool StoreSetAside() const { return m_db.setAside(); }
    // Whether the store was held by another process when it was opened, and is still unread.
    bool StoreHeld() const { return m_initialized && m_db.held(); }
    // Reads a held store again without waiting: true once it is open (its marks applied as at a start), after which
    // its rooms are read as at a start.
    bool ReadHeldStore();

    bool SetKeyValue(const CString &key, const CString &value) override;
    bool RemoveKeyItem(const CString &key) override;
    bool QueryWithKey(const CString &key, CString &value) override;
    bool QueryKeyWithValue(CString &key, const CString &value) override;

    bool AddRow_ThirdRoomList(const CString &publicID, const CString &internalID) override;
    bool DeleteRow_ThirdRoomList(const CString &publicID) override;
    bool QueryInternalID(const CString &publicID, CString &internalID) override;
    bool QueryPublicID(CString &publicID, const CString &internalID) override;

    bool ReadDeviceID(CString &deviceID);
    bool SaveDeviceID(const CString &deviceID);

    bool AddRow_ThirdRoomInfo(const CString &roomID);
    bool DeleteRow_ThirdRoomInfo(const CString &roomID);
    // The operator's unpair of the room: its row is removed. A row that is there and cannot be
    // removed (a full disk, a store that became read-only), or a store held by another process,
    // would bring the room back: the unpair is kept as a mark (UnpairMarks), which every start
    // applies to the store until the store takes it; meanwhile the room is not read back and its
    // token is not read; false is returned. A room whose mark could not be kept either is so
    // only for as long as the process runs. A pairing of the room whose row is written again ends
    // this.
    bool RemoveUnpairedRoom(const CString &roomID);
    // Whether the room was unpaired and its row is still in the file (or the file was not read).
    bool IsUnpairedButStored(const CString &roomID) const;
    bool ReadAllRoomInfos(std::vector<ThirdRoomInfoParams_s> &rows);
    bool ReadRoomToken(const CString &roomID, TX_webservice::KRNwsTokenResponse_s &token);
    bool SaveRoomToken(const CString &roomID, const TX_webservice::KRNwsTokenResponse_s &token);
    bool ReadRoomName(const CString &roomID, CString &name, CString &shortName);
    bool SaveRoomName(const CString &roomID, const CString &name, const CString &shortName);

    // Runs `writes`, this manager's writes of one change, so that the file takes all of them or
    // none: true when `writes` returned true and the change was committed (or, when no change
    // could begin, each of its writes landed on its own). A change whose writes fail, or whose
    // commit fails, is rolled back and logged under `what`. Inside a change already open, the
    // writes are part of it; without a file they fail one by one, as they would alone.
    bool WriteTogether(const char *what, const std::function<bool()> &writes);

private:
    bool CheckInit(const char *method);
    bool FindSetting(const CString &key, ThirdSettingsParams_s &row);
    bool FindRoom(const CString &roomID, ThirdRoomInfoParams_s &row);
    bool FindPair(const CString &publicID, ThirdRoomListParams_s &row);
    // Removes the room's row and its pairs of public ids; true when the store has none of them left.
    bool DeleteRoomRows(const CString &roomID);
    // The marks of rooms unpaired while the store could not be written: each room's rows are removed and its mark
    // dropped; a room whose rows stay is not read back in this run.
    void ApplyUnpairMarks();
    void ForgetUnpair(const CString &roomID);

    int m_initialized = 0;
    ThirdKRCDataBase m_db;
    UnpairMarks m_marks;
    // Rooms unpaired whose rows are still in the file, kept by their marks.
    std::set<std::string> m_unpairedButStored;
};

} // namespace KRC
