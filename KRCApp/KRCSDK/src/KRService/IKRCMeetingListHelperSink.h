#pragma once
// What the meeting-list helper of a room tells the public layer about the room's calendar. Every
// callback has an empty default; a sink overrides what it needs.

#include <vector>

#include <pmx/CStringT.h>

#include "Util/KRCMeetingItem.h"
#include "Util/KRCRoomStateRecords.h"

namespace KRC {

class IKRCMeetingListHelperSink {
public:
    virtual ~IKRCMeetingListHelperSink() = default;
    virtual void OnUpdateTransferMeetingList(const std::vector<KRCTransferMeetingInfo> & /*list*/) {}
    virtual void OnUpdatedDeleteCalendarEventNotification(unsigned int /*result*/) {}
    virtual void OnUpdatedScheduleCalendarEventNotification(unsigned int /*result*/) {}
    virtual void OnShowUpcomingMeetingAlertResult(int /*result*/, const Pmx::CStringT<char> & /*requestID*/,
                                                  const KRCMeetingItem & /*meetingItem*/) {}
    virtual void OnCloseUpcomingMeetingAlertResult(int /*result*/, const Pmx::CStringT<char> & /*requestID*/) {}
    virtual void OnUpdateMeetingList(const KRCMeetingList & /*meetingList*/) {}
    virtual void OnShowAutoReleaseMeetingAlertNotification(int /*isShow*/, const KRCMeetingItem & /*meetingItem*/) {}
};

} // namespace KRC
