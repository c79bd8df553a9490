#pragma once
// Requests that invite others into the room's meeting: room systems by record or by address (or
// the cancelling of such a call), attendees by id, and an invitation e-mail. No name, address or
// e-mail is written to the log.

#include <vector>

#include <pmx/CStringT.h>

#include "Request/KRCRequest.h"
#include "Util/KRCContactRecords.h"
#include "Util/KRCMeetingRequestRecords.h"

namespace KRC {

class KRCRequestInvite : public KRCRequest {
public:
    using KRCRequest::KRCRequest;
    ~KRCRequestInvite() override = default;

    // Each returns true when the encoded request was handed to the room link.
    bool InviteLegacyRoomSystems(const std::vector<KRCH323RoomDeviceItem> &rooms);
    bool SendMeetingInviteEmail(const Pmx::CStringT<char> &emailAddress, const Pmx::CStringT<char> &meetingID);
    bool InviteAttendees(const std::vector<Pmx::CStringT<char>> &attendeeIDs);
    bool InviteLegacyRoomSystemWithIpOrE164Number(const Pmx::CStringT<char> &ipOrE164Number,
                                                  KRCRoomSystemProtocolType protocol, int cancel);
};

} // namespace KRC
