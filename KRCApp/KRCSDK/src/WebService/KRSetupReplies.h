#pragma once
// Readers of the records that the room set-up and room directory replies share (JSON).

#include <cstdint>
#include <vector>

#include <json/json.h>
#include <pmx/CStringT.h>

#include "Network/KRHandShakePassiveInfo_s.h"
#include "WebService/KRSetupRecords_s.h"

namespace TX_webservice {

std::vector<RoomPasscodeRule_s> ReadPasscodeRules(const Json::Value &list);
std::vector<Pmx::CStringT<char>> ReadTexts(const Json::Value &list); // the strings of a list
void ReadScalars(const Json::Value &list, int64_t (&out)[4]);        // 0 where a value is missing
void ReadPassiveInfo(const Json::Value &object, KRHandShakePassiveInfo_s &out);

} // namespace TX_webservice
