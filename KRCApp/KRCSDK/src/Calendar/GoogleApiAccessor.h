#pragma once
// The Google Calendar accessor. The Google-format requests and their answers are the Google calendar
// client's; the maker calendar accessor builds on it.

#include "Calendar/CalendarAccessorFrame.h"

namespace kalo_calendarapp {

class GoogleApiAccessor : public CalendarAccessorFrame {
public:
    using CalendarAccessorFrame::CalendarAccessorFrame;
};

} // namespace kalo_calendarapp
