#pragma once
// What the fake maker calendar service serves besides events (FakeKaloResourceRoutes.cpp):
// working locations, calendar and room searches, a calendar folder, the room resources in pages,
// the profiles, event attachments and ICS files. The names the tests ask for are here.

namespace fakeweb {

class FakeWeb;

namespace kalo_resources {
// Calendars whose working locations are listed, inserted and patched; the second one's listing
// carries "workingLocationEnabled" as text, not as a boolean.
inline constexpr const char *kDesk = "desk@corp.example";
inline constexpr const char *kDeskOff = "desk-off@corp.example";
inline constexpr const char *kWorkingLocation = "wl1"; // the one listed and patched
inline constexpr const char *kFolder = "folder 1/x";
// Room listings by the caller's query text: any other text lists three pages (two rooms, one,
// one; the first next-page token needs percent-encoding); kFailSecond fails its second page with
// 503 and an error body; kLoop hands out the same next-page token on every page.
inline constexpr const char *kFailSecond = "fail-second";
inline constexpr const char *kLoop = "loop";
inline constexpr const char *kRoomsPage2 = "rooms 2/=&";
// Attachments of calendar::kRoom's event "e1": uploads answer kFileId, but those to the event
// kBareEvent answer without one; kAttachment downloads as kAttachmentData and deletes with 204.
inline constexpr const char *kBareEvent = "bare";
inline constexpr const char *kFileId = "file-77";
inline constexpr const char *kAttachment = "att-1";
inline constexpr const char *kAttachmentData = "aGVsbG8gd29ybGQ=";
inline constexpr const char *kIcs = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nEND:VCALENDAR\r\n";
} // namespace kalo_resources

void RegisterKaloResourceRoutes(FakeWeb &web);

} // namespace fakeweb
