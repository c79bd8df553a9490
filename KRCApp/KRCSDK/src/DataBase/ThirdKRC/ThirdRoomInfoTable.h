#pragma once
#include <vector>

#include "DataBase/ThirdKRC/ThirdKRCTableBase.h"
#include "DataBase/ThirdKRC/ThirdKRCTableParams.h"

namespace KRC {

// One row per paired room: its names and its stored refresh-token record, all encrypted.
class ThirdRoomInfoTable : public ThirdKRCTableBase {
public:
    ThirdRoomInfoTable();
    bool CreateTable();
    bool AddRow(ThirdRoomInfoParams_s &row);
    bool DeleteRow(ThirdRoomInfoParams_s &row);
    bool UpdateRow(ThirdRoomInfoParams_s &row);
    bool QueryRow(std::vector<ThirdRoomInfoParams_s> &out, ThirdRoomInfoParams_s &key, long long limit);
    bool QueryAllRows(std::vector<ThirdRoomInfoParams_s> &out);
    bool Clear();

private:
    static bool HasValues(const ThirdRoomInfoParams_s &row);
    // Binds the five value/flag pairs from parameter `first` on.
    static bool BindValues(KMDB::Statement &s, int first, const ThirdRoomInfoParams_s &row);
};

} // namespace KRC
