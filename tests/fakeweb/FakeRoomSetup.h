#pragma once
// Room set-up by code, room set-up (calendars, locations) and the room directory of the fake web
// (FakeRoomSetupRoutes.cpp), in the forms of the module's web-call table: JSON {"code", "data"}.
// The calls of the signed-in account answer 401 without a session cookie "kak" this server
// issued. Switches: ResultCode, MissingSubMessage (a success without "data"), Malformed; HttpError,
// Slow and Drop as everywhere.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "FakeWeb.h"

namespace fakeweb {

constexpr const char *kFakePairingCode = "PAIR-CODE-1";
constexpr const char *kFakeBindingCode = "BIND-CODE-1";

// The key/value options of the pairing-code answer (absent: no such member). Built in: one
// "enable_deploy_code" with the value "1".
using FakeOption = std::pair<std::optional<std::string>, std::optional<std::string>>;
void SetPairingCodeOptions(FakeWeb &web, std::vector<FakeOption> options);

namespace path {
constexpr const char *kSetupPairingQuery = "/nws/kr/1.0/core/setup/pairing/query";
constexpr const char *kSetupBindingQuery = "/nws/kr/1.0/core/setup/binding/query";
constexpr const char *kSetupBindingStatus = "/nws/kr/1.0/core/setup/binding/status";
constexpr const char *kSetupCalendarList = "/nws/kr/1.0/core/setup/calendar/list";
constexpr const char *kSetupLocationList = "/nws/kr/1.0/core/setup/location/list";
constexpr const char *kSetupCalendarAssign = "/nws/kr/1.0/core/setup/calendar/assign";
constexpr const char *kSetupLocationAssign = "/nws/kr/1.0/core/setup/location/assign";
constexpr const char *kSetupLocationParent = "/nws/kr/1.0/core/setup/location/parent";
constexpr const char *kSetupLocationInfo = "/nws/kr/1.0/core/setup/location/info";
constexpr const char *kSetupRoomAdd = "/nws/kr/1.0/core/setup/room/add";
constexpr const char *kSetupRoomUpdate = "/nws/kr/1.0/core/setup/room/update";
constexpr const char *kSetupRoomAll = "/nws/kr/1.0/core/setup/room/all";
constexpr const char *kSetupRoomPersonal = "/nws/kr/1.0/core/setup/room/personal";
constexpr const char *kSetupRoomInfo = "/nws/kr/1.0/core/setup/room/info";
constexpr const char *kCalendarAssign = "/nws/kr/1.0/core/krc/calendar/assign";
} // namespace path

} // namespace fakeweb
