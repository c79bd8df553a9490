#pragma once
// The invite helper of a room: invites attendees, sends the invitation e-mail and invites legacy
// room systems (from the room's directory, or dialled by IP address or E.164 number).

#include <memory>
#include <vector>

#include <pmx/CStringT.h>

#include "KRService/IKRCInviteHelperSink.h"
#include "KRService/IKRCRoomService.h"
#include "Util/KRCMeetingRequestRecords.h"

namespace KRC {

class IKRCInviteHelper : public IKRCRoomService {
public:
    ~IKRCInviteHelper() override = default;
    virtual void AddSink(std::weak_ptr<IKRCInviteHelperSink> sink) = 0;
    // Each returns true when the request was handed to the room session.
    virtual bool InviteLegacyRoomSystems(const std::vector<KRCH323RoomDeviceItem> &rooms) = 0;
    virtual bool SendMeetingInviteEmail(const Pmx::CStringT<char> &address, const Pmx::CStringT<char> &text) = 0;
    virtual bool InviteAttendees(const std::vector<Pmx::CStringT<char>> &attendees) = 0;
    // protocol 1 H.323, 2 SIP; cancel non-zero withdraws the invitation.
    virtual bool InviteLegacyRoomSystemWithIpOrE164Number(const Pmx::CStringT<char> &ipOrE164Number,
                                                          KRCRoomSystemProtocolType protocol, int cancel) = 0;
};

} // namespace KRC
