#pragma once
// What the invite helper of a room tells the public layer: the pages of the room's directory of
// legacy room systems, the result of sending the invitation e-mail, a room system that joined and
// the calling status of a dialled one. Every callback has an empty default.

#include <vector>

#include "Util/KRCContactRecords.h"
#include "Util/KRCInviteRecords.h"

namespace KRC {

class IKRCInviteHelperSink {
public:
    virtual ~IKRCInviteHelperSink() = default;
    virtual void OnStartReceivingLegacyRoomList(int /*isSelfRooms*/) {}
    virtual void OnFinishReceivingLegacyRoomList(int /*isSelfRooms*/) {}
    virtual void OnAddLegacyRooms(const std::vector<KRCH323RoomDeviceItem> & /*roomList*/, int /*isSelfRooms*/) {}
    virtual void OnSendMeetingInviteEmailNotification(int /*result*/) {}
    virtual void OnRoomSystemJoinedNotification(const KRCH323RoomJoinedNot &) {}
    virtual void OnRoomSystemCallingStatusNotification(KRCRoomSystemCallingStatus) {}
};

} // namespace KRC
