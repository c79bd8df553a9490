#pragma once
// The room's core participant helper ("KRCParticipants") as the public layer reads it.

#include <memory>

#include "KRService/IKRCRoomService.h"

namespace KRC {

class KRCParticipantList;

class IKRCParticipantHelper : public IKRCRoomService {
public:
    // The participant list of the room's current conference; empty outside a meeting.
    virtual std::weak_ptr<KRCParticipantList> GetCurrentConfParticipantList() = 0;
};

} // namespace KRC
