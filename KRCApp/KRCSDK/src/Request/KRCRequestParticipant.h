#pragma once
// Meeting requests on the participants of the room's meeting: listing, host and co-host, claiming the host role,
// removing, hands, renaming, the attendee permissions, profile pictures, suspending activities and reports. User ids
// are the meeting's in-meeting ids; in RaiseHand, 0 is the room itself, -1 everybody and -2 all webinar attendees.
// The host key, a new name and an e-mail address are never logged.

#include <vector>

#include <pmx/CStringT.h>

#include "Request/KRCRequest.h"

namespace KRC {

class KRCRequestParticipant : public KRCRequest {
public:
    using KRCRequest::KRCRequest;

    // With a negative index or count the list request is sent empty.
    bool ListParticipants(int index, int count, int forLeftParticipants);
    bool AssignHost(int userId);
    bool ExpelUser(int userId);
    bool ExpelUsers(const std::vector<int> &userIds);
    bool UpdateUserInfo(const std::vector<int> &userIds);
    bool ClaimHost(const Pmx::CStringT<char> &hostKey);
    bool RaiseHand(int userId, int raise);
    bool AllowWebinarAttendeeRaiseHand(int allow);
    bool AssignCohost(int userId, int assign);
    bool EnableAttendeesRenameThemselves(int enable);
    bool RenameUser(int userId, const Pmx::CStringT<char> &name);
    bool EnableAttendeesAnnotate(int enable);
    // The e-mail address is sent only when it is not empty.
    bool ReportIssue(const std::vector<int> &userIds, int type, const Pmx::CStringT<char> &email);
    bool HideProfilePictures(int hide);
    bool SuspendParticipantsActivities(int suspend);
};

} // namespace KRC
