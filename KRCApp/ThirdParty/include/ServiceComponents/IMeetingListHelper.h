#pragma once
// The public meeting-list helper of one paired room: the room's calendar bookings, booking and
// deleting calendar events, checking bookings in and out, and the room's upcoming-meeting and
// auto-release alerts. Every operation returns a KRCSDKError (0: handed to the room; the room's
// outcome arrives later through the sinks).

#include <cstdint>
#include <string>
#include <vector>

#include "DataUtil/MeetingRecords.h"
#include "KRCSDKError.h"

namespace KRCSDK {

// Public result of a meeting list (0 success); see FromKRCListMeetingResult.
using ListMeetingResult = uint32_t;

// 0 success, 1 failure, 2 the room refused the booking with its code 3403.
enum ScheduleCalendarEventResult : uint32_t {
    ScheduleCalendarEventResultSuccess = 0,
    ScheduleCalendarEventResultFailed = 1,
    ScheduleCalendarEventResultConflict = 2,
};

// 0, 1 and 2 as the room reports them, 3 for any larger code.
enum DeleteCalendarEventResult : uint32_t {
    DeleteCalendarEventResultSuccess = 0,
    DeleteCalendarEventResult1 = 1,
    DeleteCalendarEventResult2 = 2,
    DeleteCalendarEventResultOther = 3,
};

// A calendar event to book on the room's calendar. Times are in the room's calendar time text.
struct ScheduleCalendarEventParam {
    std::string meetingName;     // UTF-8
    std::string meetingPassword; // never logged
    std::string startTime;       // must not be empty
    std::string endTime;         // must not be empty
    std::vector<std::string> attendees;
    bool scheduleRequestFlag = false; // passed to the room unchanged
};

class IMeetingListHelperSink {
public:
    virtual ~IMeetingListHelperSink() = default;
    virtual void OnUpdateMeetingList(ListMeetingResult result, const std::vector<MeetingItem> &meetingList) = 0;
    virtual void OnUpdatedScheduleCalendarEventNotification(ScheduleCalendarEventResult result) = 0;
    virtual void OnUpdatedDeleteCalendarEventNotification(DeleteCalendarEventResult result) = 0;
    virtual void OnShowUpcomingMeetingAlertResult(int result, const MeetingItem &item) = 0;
    virtual void OnCloseUpcomingMeetingAlertResult(int result) = 0;
    virtual void OnShowAutoReleaseMeetingAlertNotification(const MeetingItem &item) = 0;
};

class IMeetingListHelper {
public:
    virtual ~IMeetingListHelper() = default;
    // Sinks are not owned; a repeated or unknown sink is only logged. Both always return 0.
    virtual KRCSDKError RegisterSink(IMeetingListHelperSink *sink) = 0;
    virtual KRCSDKError DeregisterSink(IMeetingListHelperSink *sink) = 0;
    virtual KRCSDKError ListMeeting() = 0;
    virtual KRCSDKError ScheduleCalendarEvent(ScheduleCalendarEventParam param) = 0;
    // The item must describe a meeting of the room's current list (200 otherwise).
    virtual KRCSDKError DeleteCalendarEvent(const MeetingItem &item) = 0;
    virtual KRCSDKError CheckInCalendarEvent(const MeetingItem &item) = 0;
    virtual KRCSDKError CheckOutCalendarEvent(const MeetingItem &item) = 0;
    virtual KRCSDKError ShowUpcomingMeetingAlert(const MeetingItem &item) = 0;
    virtual KRCSDKError CloseUpcomingMeetingAlert() = 0;
    // 9 while the room shows no auto-release alert.
    virtual KRCSDKError CloseAutoReleaseMeetingAlert() = 0;
};

} // namespace KRCSDK
