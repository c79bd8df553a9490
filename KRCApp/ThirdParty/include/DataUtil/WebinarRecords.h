#pragma once
// What the public webinar helper tells an application about the webinar of the room's meeting: the webinar's info,
// the room's role changes, attendee counts and pages, panelist and attendee counts and the backstage's notices.

#include <cstdint>
#include <string>
#include <vector>

#include "DataUtil/MeetingRecords.h"
#include "DataUtil/ParticipantRecords.h"

namespace KRCSDK {

struct WebinarInfo {
    bool isViewOnlyCanTalk = false;
};

enum WebinarRoleChangedState : int32_t {
    WebinarRoleChangedStateNone = 0,
    WebinarRoleChangedStatePromotedToPanelist = 1,
    WebinarRoleChangedStateDemotedToAttendee = 2,
};

struct WebinarAttendeeBaseInfo {
    int32_t attendeeCount = 0;
    int32_t raisedHandCount = 0;
};

// One page of an attendee list: listType 0 not given, 1 attendees, 2 unencrypted attendees.
struct DynamicWebinarAttendeeListResult {
    int32_t listType = 0;
    int32_t result = 0;
    std::string keywords;
    int32_t totalOfAttendees = 0;
    std::vector<MeetingParticipant> attendees;
    int32_t index = 0;
};

struct WebinarParticipantCount {
    int32_t panelistCount = 0;
    int32_t attendeeCount = 0;
};

struct WebinarUnencryptedInfo {
    int32_t unencryptedAttendeeCount = 0;
    int32_t unencryptedPhoneCount = 0;
};

// errorType: 0 none, 1 failed to join the backstage, 2 failed to join the webinar, 3 failed to move a panelist to
// the webinar, 4 failed to move a panelist to the backstage.
struct BackstageNotification {
    BackstageInfo backstageInfo;
    int32_t errorType = 0;
    int32_t errorCode = 0;
};

} // namespace KRCSDK
