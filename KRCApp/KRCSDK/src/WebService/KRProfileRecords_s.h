#pragma once
// Records of the room settings and profile calls: the account profile and the profile amendment
// are the web's own records (UserProfile.proto, meeting.proto), copied whole; the room's issue
// configuration and a changed field are plain records.

#include <cstdint>
#include <vector>

#include <pmx/CStringT.h>

#include "UserProfile.pb.h"
#include "meeting.pb.h"

namespace TX_webservice {

using UserProfile = com::tarnix::webapp::proto::UserProfile;
using ProfileAmendment_s = com::tarnix::webapp::proto::ProfileAmendment;

// One configured room issue: its id, whether it has a name, the name.
struct RoomIssueConfigurationEntry_s {
    int64_t id = 0;
    uint8_t flag = 0;
    Pmx::CStringT<char> text;
};

struct RoomIssueConfiguration_s {
    std::vector<RoomIssueConfigurationEntry_s> entries;
};

// A profile field that changed: a flag, the field's name and two numbers, passed on as they are.
struct ChangedField {
    uint8_t flag = 0;
    Pmx::CStringT<char> name;
    int64_t numbers[2] = {0, 0};
};

} // namespace TX_webservice
