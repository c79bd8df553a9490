#pragma once
// The room's core meeting-list helper ("KRCMeetingList") as the public layer reads it.

#include <vector>

#include "KRService/IKRCRoomService.h"
#include "Util/KRCMeetingItem.h"

namespace KRC {

class IKRCMeetingListHelper : public IKRCRoomService {
public:
    // Owned by the helper; valid until the room's meeting list next changes.
    virtual const std::vector<KRCMeetingItem> &GetMeetingList() = 0;
};

} // namespace KRC
