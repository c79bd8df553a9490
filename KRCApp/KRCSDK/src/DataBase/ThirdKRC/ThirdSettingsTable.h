/*
 * Declares the settings table's operations, which take and return whole ThirdSettingsParams_s
 * records; the bool results report failure, and rows come back through the out vector.
 */
#pragma once
#include <vector>

#include "DataBase/ThirdKRC/ThirdKRCTableBase.h"
#include "DataBase/ThirdKRC/ThirdKRCTableParams.h"

namespace KRC {

// Key/value settings of the controller; the value is written encrypted.
class ThirdSettingsTable : public ThirdKRCTableBase {
public:
    ThirdSettingsTable();
    bool CreateTable();
    bool AddRow(ThirdSettingsParams_s &row);
    bool DeleteRow(ThirdSettingsParams_s &row);
    bool UpdateRow(ThirdSettingsParams_s &row);
    bool QueryRow(std::vector<ThirdSettingsParams_s> &out, ThirdSettingsParams_s &key, long long limit);
    bool QueryAllRows(std::vector<ThirdSettingsParams_s> &out);
    bool Clear();
};

} // namespace KRC
