#pragma once
// Who may share in the meeting and how. No dump: the parsers log what they need.

#include <cstdint>

#include <pmx/OptionalField.h>

#include "Util/KRCSharingEnums.h"

namespace KRC {

struct KRCMeetingShareSetting {
    int32_t isMultiShare = 0;
    int32_t isMultiShareDisabled = 0;
    // 0 share enabled, 1 share disabled, 2 participants may not share, 3-8 starting a share is
    // refused while others share, guests are in, a cloud whiteboard is open, the main session shares
    // (in a breakout room), in a simulive webinar, or for digital-signage-only rooms.
    int32_t sharePrivilegeSettingType = 0;
    Pmx::OptionalField<KRCMeetingSharePrivilegeType> meetingShareSettingType;
    int32_t isSharePrivilegeSettingLocked = 0;
    KRCMeetingShareViewPrivilege meetingShareFocusMode = KRCMeetingShareViewPrivilegeOff;
    int32_t isDesktopShareDisabled = 0;
};

} // namespace KRC
