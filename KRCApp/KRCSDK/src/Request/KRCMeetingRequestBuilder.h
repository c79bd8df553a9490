#pragma once
// One meeting request of one event: a new envelope with a request id, the event set, the sub-message filled by the
// caller, then handed to the room session. Shared by the request classes whose operations are one request each.

#include "KaloPresence/kalobox_control.pb.h"
#include "Request/KRCRequest.h"

namespace KRC {

class KRCMeetingRequestBuilder : public KRCRequest {
public:
    using KRCRequest::KRCRequest;

protected:
    // What the room session answered when it was handed the request (non-zero: taken); 0 when the envelope could not
    // be made or the session did not take it.
    template <typename Fill>
    int SendMeetingEvent(us::kalo::kalopresence::MeetingRequestProto::MeetingEvent event, Fill &&fill) const {
        us::kalo::kalopresence::KaloPresenceMessage message;
        us::kalo::kalopresence::MeetingRequestProto *request = MakeMeetingRequestFromMessage(message);
        if (!request) return 0;
        request->set_type(event);
        fill(*request);
        return EncodeAndPassMessage(message);
    }
};

} // namespace KRC
