#pragma once
// The Apple calendar bridge accessor. Its requests belong to the Apple calendar bridge client.

#include "Calendar/CalendarAccessorFrame.h"

namespace kalo_calendarapp {

class AppleBridgeApiAccessor final : public CalendarAccessorFrame {
public:
    using CalendarAccessorFrame::CalendarAccessorFrame;
};

} // namespace kalo_calendarapp
