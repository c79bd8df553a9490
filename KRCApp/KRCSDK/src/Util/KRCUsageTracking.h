#pragma once
// The three keys of a usage-tracking record the controller sends to the room: where it happened,
// what happened (0-99) and the detail (0-333). The names the room receives are those of
// KRCRequestPreMeeting::UsageEventName and UsageSubeventName.

#include <cstdint>

namespace KRC {

enum KaloRoomsLogLocation : int32_t {};
enum KaloRoomsLogEvent : int32_t {};
enum KaloRoomsLogSubevent : int32_t {};

} // namespace KRC
