#pragma once
// The room's smart-tag news: one record carries every kind; its control type says which fields matter.

#include <cstdint>
#include <vector>

#include "Util/KRCCaptionRecords.h"
#include "Util/KRCCompanionRecords.h"
#include "Util/KRCMeetingEnums.h"

namespace KRC {

// Why the room cannot offer name tags; the wire values.
enum KRCUnsupportedReason : int32_t {
    KRCUnsupportedReasonNone = -1,
    KRCUnsupportedReasonUnknown = 0,
    KRCUnsupportedReasonHardware = 1,
    KRCUnsupportedReasonOptionDisabled = 2,
    KRCUnsupportedReasonMultiFocus = 3,
    KRCUnsupportedReasonVendorSmartGallery = 4,
    KRCUnsupportedReasonID = 5,
};

// A tag in its default state: no tag id yet.
inline KRCSmartTagUser DefaultSmartTagUser() {
    KRCSmartTagUser user;
    user.tagID = -1;
    return user;
}

// Control types 6 (a name tag's avatar), 7 (the speaker tag list) and 8 (a speaker tag's avatar address) have no
// core name; they travel as their wire values.
struct KRCSmartTagControlNOT {
    KRCSmartTagControlTagType tagType = KRCSmartTagControlTagTypeUnknown;
    KRCSmartTagControlControlType controlType = KRCSmartTagControlControlTypeUnknown;
    int32_t isEnabled = 0;
    std::vector<KRCMeetingInvitationAttendee> attendees;
    std::vector<KRCSmartTagUser> unnamedSmartTagUsers;
    KRCSmartTagUser avatarUser = DefaultSmartTagUser();
    int32_t isSupport = 0;
    std::vector<KRCSmartTagUser> smartSpeakerTagUsers;
    Pmx::CStringT<char> avatarUrl;
    Pmx::CStringT<char> jid;
    KRCUnsupportedReason unsupportedReason = KRCUnsupportedReasonNone;
};

} // namespace KRC
