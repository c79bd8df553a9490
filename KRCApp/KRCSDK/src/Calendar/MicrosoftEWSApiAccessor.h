#pragma once
// The Exchange Web Services accessor. Its requests belong to the Exchange Web Services client.

#include "Calendar/CalendarAccessorFrame.h"

namespace kalo_calendarapp {

class MicrosoftEWSApiAccessor final : public CalendarAccessorFrame {
public:
    using CalendarAccessorFrame::CalendarAccessorFrame;
};

} // namespace kalo_calendarapp
