#pragma once
// The room agendas the fake maker calendar service serves (FakeRoomAgendaRoutes.cpp), one calendar
// per room zone, listed under "/kcalendar/v1/calendars/<calendar>/events" the way the service
// lists them: with singleEvents=true the daily series are expanded into their occurrences within
// [timeMin, timeMax) in the series' own zone (a moved occurrence at its new time), every event is
// given as wall-clock time with the zone's offset of that day, and a listing of more than two
// events comes in pages of two (next-page token kAgendaPageToken). Without singleEvents the series
// are listed once, with their rule. Every request also needs "Authorization: Bearer " and a token
// this fake web issued (401 otherwise). The fault switches of the events path apply as on the
// other calendar routes (ResultCode, Malformed, HttpError, Drop).
//
// kBerlinAgenda (Europe/Berlin; summer time from 2026-03-29 to 2026-10-25, 01:00 UTC):
//   - "standup": daily 08:30-08:45 from 2026-03-23, its link https://kalo.example/j/987654321 in the
//     description; the occurrence of 2026-03-30 moved to 11:00-11:15.
//   - "migration": 2026-03-29 22:00 to 2026-03-30 01:00, across midnight.
//   - "board": 2026-03-30 09:00-10:00, a link with a passcode behind a line break.
//   - "holiday": all day on 2026-03-30, no link.
// kNewYorkAgenda (America/New_York; summer time begins 2026-03-08 07:00 UTC):
//   - "sync": daily 09:00-09:30 from 2026-03-02, its link https://kalo.example/w/1234567890.

namespace fakeweb {
namespace agenda {
inline constexpr const char *kBerlinAgenda = "agenda-berlin@corp.example";
inline constexpr const char *kNewYorkAgenda = "agenda-newyork@corp.example";
inline constexpr const char *kAgendaPageToken = "after=2&of/agenda";
} // namespace agenda
} // namespace fakeweb
