#pragma once
// Records of the room settings and profile calls. The web answers with its own records
// (UserProfile.proto, meeting.proto); the requests turn them into the controller's account records
// (KRReleaseNoteRecords.h) that the results carry. A changed field is a plain record.

#include <cstdint>
#include <vector>

#include <pmx/CStringT.h>

#include "UserProfile.pb.h"
#include "WebService/KRReleaseNoteRecords.h"
#include "meeting.pb.h"

namespace TX_webservice {

// The web's own records, as they came.
using WebUserProfile = com::tarnix::webapp::proto::UserProfile;
using WebProfileAmendment = com::tarnix::webapp::proto::ProfileAmendment;

// The controller's records read from the web's: the key-value options of the profile; the changed
// bits and the profile's key-value options of an amendment. Other members stay unset.
UserProfile ToUserProfile(const WebUserProfile &web);
ProfileAmendment_s ToProfileAmendment(const WebProfileAmendment &web);

// A profile field that changed: a flag, the field's name and two numbers, passed on as they are.
struct ChangedField {
    uint8_t flag = 0;
    Pmx::CStringT<char> name;
    int64_t numbers[2] = {0, 0};
};

} // namespace TX_webservice
