#pragma once
// The controller's commands about the room's calendar: fetch the meeting list, show or close the
// upcoming-meeting alert, book or delete a calendar event, check in or out, close the auto-release
// alert and take over a meeting running on another device. All are room-level requests; the
// room's answers come back through the meeting-list parser.

#include <pmx/CStringT.h>

#include "Request/KRCRequest.h"
#include "Util/KRCContactEnums.h"

namespace KRC {

struct KRCMeetingItem;

class KRCRequestMeetingList : public KRCRequest {
public:
    using KRCRequest::KRCRequest;
    ~KRCRequestMeetingList() override = default;

    // Each returns true when the encoded request was handed to the room session.
    bool ListMeeting();
    // A phase outside 0..2 is sent without a phase; empty texts and a null item are left out.
    bool UpcomingMeetingAlert(KRCUpcomingMeetingAlertPhase phase, const Pmx::CStringT<char> &meetingTitle,
                              const Pmx::CStringT<char> &meetingStartTime,
                              const Pmx::CStringT<char> &voiceCommandPrompt, const KRCMeetingItem *meetingItem);
    // Phase 2 (during the meeting) when duringMeeting is not 0, else phase 1.
    bool ShowUpcomingMeetingAlert(int duringMeeting, const Pmx::CStringT<char> &meetingTitle,
                                  const Pmx::CStringT<char> &meetingStartTime,
                                  const Pmx::CStringT<char> &voiceCommandPrompt, const KRCMeetingItem &meetingItem);
    bool CloseUpcomingMeetingAlert();
    // Schedule type 2 when kind is not 0, else 1; flag goes as the request's last bool.
    bool ScheduleCalendarEvent(const KRCMeetingItem &item, int kind, int flag);
    bool DeleteCalendarEvent(const KRCMeetingItem &item, const Pmx::CStringT<char> &deletedBy);
    // The item as it is and, as the new state, a copy of it checked in ("1").
    bool CheckInCalendarEvent(const KRCMeetingItem &item);
    bool CheckOutCalendarEvent(const KRCMeetingItem &oldItem, const KRCMeetingItem &newItem);
    bool CloseAutoReleaseMeetingAlert(const KRCMeetingItem &item);
    // The three values are logged masked.
    bool TransferMeeting(const Pmx::CStringT<char> &deviceID, const Pmx::CStringT<char> &resource,
                         const Pmx::CStringT<char> &meetingNumber);
};

} // namespace KRC
