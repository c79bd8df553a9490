#pragma once
// The public meeting-list helper of one room: a thin front of the room's core meeting-list helper
// ("KRCMeetingList") and its sink, turning core records into public ones. It keeps the last list it
// delivered (a meeting once delivered as checked in stays checked in while later lists carry it)
// and the meeting of the room's current auto-release alert, which CloseAutoReleaseMeetingAlert
// sends back. Created by the room's meeting service through the helper base with the room ID.

#include "Internal/CoreCommand.h"

#include <vector>

#include "KRCSDKHelperBase.h"
#include "KRService/IKRCMeetingListHelperSink.h"
#include "ServiceComponents/IMeetingListHelper.h"

namespace KRC {
class IKRCMeetingListHelper;
}

namespace KRCSDK {

class CMeetingListHelper : public IMeetingListHelper,
                           public KRC::IKRCMeetingListHelperSink,
                           public KRCSDKHelperBase<CMeetingListHelper> {
public:
    CMeetingListHelper(Private key, const Pmx::CStringT<char> &roomID) : KRCSDKHelperBase(key, roomID) {}
    ~CMeetingListHelper() override = default;

    // Names the class and registers with the room's core meeting-list helper.
    void Initialize() override;
    // Forgets the auto-release alert; the list and the sinks stay.
    void CleanupPreMeetingData() override;

    // IMeetingListHelper
    KRCSDKError RegisterSink(IMeetingListHelperSink *sink) override;
    KRCSDKError DeregisterSink(IMeetingListHelperSink *sink) override;
    KRCSDKError ListMeeting() override;
    KRCSDKError ScheduleCalendarEvent(ScheduleCalendarEventParam param) override;
    KRCSDKError DeleteCalendarEvent(const MeetingItem &item) override;
    KRCSDKError CheckInCalendarEvent(const MeetingItem &item) override;
    KRCSDKError CheckOutCalendarEvent(const MeetingItem &item) override;
    KRCSDKError ShowUpcomingMeetingAlert(const MeetingItem &item) override;
    KRCSDKError CloseUpcomingMeetingAlert() override;
    KRCSDKError CloseAutoReleaseMeetingAlert() override;

    // KRC::IKRCMeetingListHelperSink (transfer lists are ignored here)
    void OnUpdatedDeleteCalendarEventNotification(unsigned int result) override;
    void OnUpdatedScheduleCalendarEventNotification(unsigned int result) override;
    void OnShowUpcomingMeetingAlertResult(int result, const Pmx::CStringT<char> &requestID,
                                          const KRC::KRCMeetingItem &item) override;
    void OnCloseUpcomingMeetingAlertResult(int result, const Pmx::CStringT<char> &requestID) override;
    void OnUpdateMeetingList(const KRC::KRCMeetingList &list) override;
    void OnShowAutoReleaseMeetingAlertNotification(int isShow, const KRC::KRCMeetingItem &item) override;

private:
    void AddSink(IMeetingListHelperSink *sink);
    void RemoveSink(IMeetingListHelperSink *sink);
    std::vector<IMeetingListHelperSink *>::iterator FindSink(IMeetingListHelperSink *sink);
    std::weak_ptr<KRC::IKRCMeetingListHelper> GetKRCMeetingListHelper() const;
    template <typename Fn> void CallSinks(Fn &&fn);
    // The frame of an operation on a meeting of the room's list: lookup, checks (200 when the item
    // is not in the list), then call(core, equivalent item).
    template <typename Call> KRCSDKError WithEquivalentMeeting(const char *api, const MeetingItem &item, Call &&call);

    std::vector<IMeetingListHelperSink *> m_sinks; // not owned
    ListMeetingResult m_listResult = 1;
    std::vector<MeetingItem> m_meetingList;
    bool m_hasAutoReleaseItem = false;
    KRC::KRCMeetingItem m_autoReleaseItem;
};

} // namespace KRCSDK
