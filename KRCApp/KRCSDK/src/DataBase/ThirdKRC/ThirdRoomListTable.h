#pragma once
#include <vector>

#include "DataBase/ThirdKRC/ThirdKRCTableBase.h"
#include "DataBase/ThirdKRC/ThirdKRCTableParams.h"

namespace KRC {

// Public room ID to internal room ID; the internal ID is kept in clear so it can be searched.
class ThirdRoomListTable : public ThirdKRCTableBase {
public:
    ThirdRoomListTable();
    bool CreateTable();
    bool AddRow(ThirdRoomListParams_s &row);
    bool DeleteRow(ThirdRoomListParams_s &row);
    bool UpdateRow(ThirdRoomListParams_s &row);
    bool QueryRow(std::vector<ThirdRoomListParams_s> &out, ThirdRoomListParams_s &key, long long limit);
    bool QueryRowWithValue(std::vector<ThirdRoomListParams_s> &out, ThirdRoomListParams_s &key, long long limit);
    // Deletes the pairs whose internal ID has no row in ThirdRoomInfo; the number deleted, or -1.
    int DeleteRowsWithoutRoomInfo();
    bool Clear();
};

} // namespace KRC
