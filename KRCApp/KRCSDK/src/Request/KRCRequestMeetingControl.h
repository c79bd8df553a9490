#pragma once
// Requests for the meeting-wide controls: locking the meeting, the top banner, focus mode, sharing one's
// pronouns, the hi-fi music mode and the confirmation of an archiving failure. Each is a meeting request and
// returns 1 when it was handed to the room link, 0 otherwise.

#include "Request/KRCRequest.h"

namespace KRC {

class KRCRequestMeetingControl : public KRCRequest {
public:
    using KRCRequest::KRCRequest;
    ~KRCRequestMeetingControl() override = default;

    int LockMeeting(int lock);
    int ShowTopBanner(int show);
    int StartFocusMode(int start);
    int ShareMyPronouns(int share);
    int EnableHiFiMusicMode(int enable);
    int ConfirmArchivingFail();

private:
    // Builds the meeting request of `event`, lets `fill` set its sub-message and passes it on.
    template <typename Fill> int Send(int event, Fill &&fill);
};

} // namespace KRC
