#pragma once
// The whiteboard requests of a room: acting on the cloud whiteboard it shows (closing it; the user's choice in it),
// letting attendees share whiteboards, and the meeting's whiteboard settings (who may share, who may start one).
// Each returns 1 when the room session took the request, else 0; values outside their wire range leave their field
// out and the request is still sent.

#include "KaloPresence/kalobox_control.pb.h"
#include "Request/KRCRequest.h"
#include "Util/KRCCollaborationEnums.h"

namespace KRC {

class KRCRequestWhiteboard : public KRCRequest {
public:
    using KRCRequest::KRCRequest;

    // The room-level request of the cloud whiteboard the room shows.
    int RequestCloudWhiteboardAction(KRCCloudWhiteboardAction action);
    int ConfirmCloudWhiteboardUserChoice(KRCCloudWhiteboardUserChoiceType choice, KRCCloudWhiteboardWebWbState state);
    int EnableAttendeesShareWhiteboards(int enable);
    int ChangeWhiteboardSharePrivilege(KRCWhiteboardSharePrivilegeType type);
    int ChangeWhiteboardInitiatePrivilege(KRCWhiteboardInitiatePrivilegeType type);
    // Either part may be null; the settings are sent even when neither is known.
    int ChangeWhiteboardSettings(KRCWhiteboardSharePrivilegeType *sharePrivilege,
                                 KRCWhiteboardInitiatePrivilegeType *initiatePrivilege);
};

// The meeting token for in-meeting apps.
class KRCRequestKaloApps : public KRCRequest {
public:
    using KRCRequest::KRCRequest;
    int GetMeetingTokenForApps();
};

} // namespace KRC
