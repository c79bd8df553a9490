#pragma once
// The room's core meeting-list helper ("KRCMeetingList"): the room's calendar as the public layer
// reads it and the requests it sends about it.

#include <memory>
#include <vector>

#include <pmx/CStringT.h>

#include "KRService/IKRCMeetingListHelperSink.h"
#include "KRService/IKRCRoomService.h"
#include "Util/KRCMeetingItem.h"

namespace KRC {

class IKRCMeetingListHelper : public IKRCRoomService {
public:
    virtual void AddSink(std::weak_ptr<IKRCMeetingListHelperSink> sink) = 0;
    // Each returns true when the request was handed to the room session; the answer arrives
    // later through the sinks.
    virtual bool ListMeeting() = 0;
    // Phase 2 (during the meeting) when duringMeeting is not 0, else phase 1 (before it).
    virtual bool ShowUpcomingMeetingAlert(int duringMeeting, const Pmx::CStringT<char> &meetingTitle,
                                          const Pmx::CStringT<char> &meetingStartTime,
                                          const Pmx::CStringT<char> &voiceCommandPrompt,
                                          const KRCMeetingItem &meetingItem) = 0;
    virtual bool CloseUpcomingMeetingAlert() = 0;
    // Schedule type 2 when kind is not 0, else 1; flag is passed to the room as a bool.
    virtual bool ScheduleCalendarEvent(const KRCMeetingItem &item, int kind, int flag) = 0;
    virtual bool DeleteCalendarEvent(const KRCMeetingItem &item, const Pmx::CStringT<char> &deletedBy) = 0;
    virtual bool CheckInCalendarEvent(const KRCMeetingItem &item) = 0;
    virtual bool CheckOutCalendarEvent(const KRCMeetingItem &oldItem, const KRCMeetingItem &newItem) = 0;
    virtual bool CloseAutoReleaseMeetingAlert(const KRCMeetingItem &item) = 0;
    virtual bool TransferMeeting(const Pmx::CStringT<char> &deviceID, const Pmx::CStringT<char> &resource,
                                 const Pmx::CStringT<char> &meetingNumber) = 0;
    // The room's calendar runs on the maker's own calendar service, which the room's software is
    // too old to serve.
    virtual bool IsKRNeedUpgradeForCalendar() = 0;
    // Owned by the room's pre-meeting context; valid until the room's meeting list next changes.
    virtual const std::vector<KRCMeetingItem> &GetMeetingList() = 0;
    // Where a booking made from here takes place: the room's short name, else its name.
    virtual const Pmx::CStringT<char> &GetScheduleLocation() = 0;
};

} // namespace KRC
