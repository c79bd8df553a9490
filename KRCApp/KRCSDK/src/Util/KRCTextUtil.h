#pragma once
// Log texts of the core's bit sets (meeting-summary capabilities, meeting-assistant options and
// switch actions) and a few small helpers used while building log lines.

#include <cstdint>
#include <memory>

#include <pmx/CStringT.h>

namespace KRC {

// Meeting-summary capabilities reported by the room: bit 0 leave meeting; bit 31 marks
// capabilities this controller does not support.
Pmx::CStringT<char> StringFromMeetingSummaryCapabilitiesFromKR(int capabilities);

// Meeting-assistant options: 0x20 smart summary, 0x40 query, 0x100 smart recording.
// "None" for 0, else " +<Name>" per known bit and " +Unsupported:(<rest>)" for the others.
Pmx::CStringT<char> StringifyVeritorOption(long long options);

// Meeting-assistant switch actions: 0x1 turn off, 0x2 turn on; same form as the options.
Pmx::CStringT<char> StringifyVeritorSwitchAction(long long actions);

// Tests value against bit on their low 32 bits; clears the bit when it is set. Returns the
// tested bits (0 when the bit was not set).
int ValueResetBit(long long &value, long long bit);

// " +Unsupported:(<value>)" for a positive value, an empty text otherwise; clears value.
Pmx::CStringT<char> ValueResetRemainBit(long long &value);

// "support" for any non-zero value, "not support" for 0 (a capability in a log line).
inline const char *SupportText(int32_t value) { return value != 0 ? "support" : "not support"; }

// "true" for any non-zero value, "false" for 0.
Pmx::CStringT<char> StringFromBool(int value);

// The address of the referenced object while it lives, null otherwise.
void *GetRawPtr(std::weak_ptr<void> ref);

} // namespace KRC
