#pragma once
// The Microsoft Graph accessor. Its requests belong to the Microsoft Graph client, directly or through the
// maker's impersonation proxy.

#include "Calendar/CalendarAccessorFrame.h"

namespace kalo_calendarapp {

class MicrosoftGraphApiAccessor final : public CalendarAccessorFrame {
public:
    using CalendarAccessorFrame::CalendarAccessorFrame;

    // On: requests go through the impersonation proxy instead of direct Graph calls.
    void SetIsImpersonationMode(int on) { m_impersonation = on; }
    int IsImpersonationMode() const { return m_impersonation; }

private:
    int m_impersonation = 0;
};

} // namespace kalo_calendarapp
