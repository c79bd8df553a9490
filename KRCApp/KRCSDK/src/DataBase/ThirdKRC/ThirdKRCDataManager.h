#pragma once
// What the controller keeps across runs, in the operations the rest of the core asks for:
// settings, the public-to-internal room ID map, one row per paired room with its names and
// stored refresh-token record, and the controller's own device ID.

#include <functional>
#include <vector>

#include <pmx/CStringT.h>

#include "DataBase/ThirdKRC/IKRCThirdRoomListTableAPI.h"
#include "DataBase/ThirdKRC/IKRCThirdSettingsAPI.h"
#include "DataBase/ThirdKRC/ThirdKRCDataBase.h"
#include "WebService/KRNwsTokenResponse_s.h"

namespace KRC {

inline constexpr const char *kThirdKRCSettingDeviceID = "third_krc_setting_device_id";

class ThirdKRCDataManager : public IKRCThirdSettingsAPI, public IKRCThirdRoomListTableAPI {
public:
    using CString = Pmx::CStringT<char>;

    ThirdKRCDataManager();
    ~ThirdKRCDataManager() override;

    bool Initialize(const CString &directory);
    // Whether Initialize found the file unreadable and set it aside, with every room in it.
    bool StoreSetAside() const { return m_db.setAside(); }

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
    // removed (a full disk, a store that became read-only) would bring the room back at the next
    // start: the room is remembered as unpaired for as long as the process runs (no start of the
    // core reads it back, its token is not read), and false is returned. A pairing of the room
    // whose row is written again ends this.
    bool RemoveUnpairedRoom(const CString &roomID);
    // Whether the room was unpaired in this process and its row is still in the file.
    static bool IsUnpairedButStored(const CString &roomID);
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

    int m_initialized = 0;
    ThirdKRCDataBase m_db;
};

} // namespace KRC
