#pragma once
// Requests that carry a room through a meeting's life: starting the personal or an instant
// meeting, starting a scheduled meeting, joining by number, URL or JID, and leaving or ending.
// Starting and joining are room-level requests; leaving is an in-meeting request. Nothing here
// waits for the room's answer: answers reach the meeting parser.

#include <pmx/CStringT.h>
#include <pmx/OptionalField.h>

#include "Request/KRCRequest.h"
#include "Util/KRCMeetingItem.h"

namespace KRC {

class KRCRequestMeetingV2 : public KRCRequest {
public:
    using KRCRequest::KRCRequest;
    ~KRCRequestMeetingV2() override = default;

    // Each returns true when the encoded request was handed to the room link.
    bool StartPMI(const Pmx::CStringT<char> &meetingNumber, unsigned int duration,
                  const Pmx::OptionalField<KRCMeetingItem> &meetingItem, int isInstantMeeting);
    bool StartMeeting(const KRCMeetingItem &meetingItem, int autoStartShare);
    // Joins by one of number, URL or JID; with none of them the room has nothing to join, so
    // nothing is sent and the result is false.
    bool JoinMeeting(const Pmx::CStringT<char> &meetingNumber, const Pmx::CStringT<char> &url,
                     const Pmx::CStringT<char> &jid, int autoStartShare);
    bool ExitMeeting(int endMeeting);
};

} // namespace KRC
