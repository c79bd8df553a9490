#pragma once
// The maker's backend calendar services the fake web answers (FakeBackendCalendarRoutes.cpp).

namespace fakeweb {
namespace backend {
inline constexpr const char *kWatchStart = "/nws/calendar/2.0/watch/start";
inline constexpr const char *kCalendarType = "/nws/calendar/1.0/user/calendar_type";
inline constexpr const char *kGroups = "/bridge/group/v1/groups";
inline constexpr const char *kImport = "/kmail/v1/users/me/import";
inline constexpr const char *kRevoke = "/kscheduler/v1/token/revoke";
// The group whose members are listed: its id needs encoding as a path segment.
inline constexpr const char *kGroupId = "sales team";
inline constexpr const char *kGroupsPageToken = "groups/2&of=2";
inline constexpr const char *kUnableCalendar = "unable@corp.example"; // a calendar the watch cannot take
inline constexpr const char *kImportId = "import-1";
inline constexpr int kWatchInterval = 300;
} // namespace backend
} // namespace fakeweb
