#pragma once
// The core meeting-list helper of one room: sends the controller's requests about the room's
// calendar, relays what the meeting-list parser posts on "nnMeetingList" to its sinks, and keeps the
// meeting list and the transfer list in the room's pre-meeting context. A meeting checked in here
// stays checked in across list refreshes that carry the same meeting. Registered as "KRCMeetingList".

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Common/EnableCreate.h"
#include "KRService/IKRCMeetingListHelper.h"
#include "Request/KRCRequestMeetingList.h"

namespace KRC {

class KRCKaloRoomsService;
class KRCMessage;
class KRCNotification;
class KRCPreMeetingContext;
struct KRCMeetingList;

inline constexpr const char *kMeetingListHelperName = "KRCMeetingList";

class KRCMeetingListHelper : public IKRCMeetingListHelper, public EnableCreate<KRCMeetingListHelper> {
public:
    KRCMeetingListHelper(EnableCreate<KRCMeetingListHelper>::Private, KRCKaloRoomsService *roomsService);
    ~KRCMeetingListHelper() override;
    KRCMeetingListHelper(const KRCMeetingListHelper &) = delete;
    KRCMeetingListHelper &operator=(const KRCMeetingListHelper &) = delete;

    // IKRCMeetingListHelper
    void AddSink(std::weak_ptr<IKRCMeetingListHelperSink> sink) override;
    bool ListMeeting() override;
    bool ShowUpcomingMeetingAlert(int duringMeeting, const Pmx::CStringT<char> &meetingTitle,
                                  const Pmx::CStringT<char> &meetingStartTime,
                                  const Pmx::CStringT<char> &voiceCommandPrompt,
                                  const KRCMeetingItem &meetingItem) override;
    bool CloseUpcomingMeetingAlert() override;
    bool ScheduleCalendarEvent(const KRCMeetingItem &item, int kind, int flag) override;
    bool DeleteCalendarEvent(const KRCMeetingItem &item, const Pmx::CStringT<char> &deletedBy) override;
    bool CheckInCalendarEvent(const KRCMeetingItem &item) override;
    bool CheckOutCalendarEvent(const KRCMeetingItem &oldItem, const KRCMeetingItem &newItem) override;
    bool CloseAutoReleaseMeetingAlert(const KRCMeetingItem &item) override;
    bool TransferMeeting(const Pmx::CStringT<char> &deviceID, const Pmx::CStringT<char> &resource,
                         const Pmx::CStringT<char> &meetingNumber) override;
    bool IsKRNeedUpgradeForCalendar() override;
    const std::vector<KRCMeetingItem> &GetMeetingList() override;
    const Pmx::CStringT<char> &GetScheduleLocation() override;

    KRCPreMeetingContext *GetPreMeetingContext() const;
    void OnParseDone(KRCNotification *notification);

private:
    using Handler = void (KRCMeetingListHelper::*)(const KRCMessage *);

    void HandleListMeetingNot(const KRCMessage *message);
    void HandleUpcomingMeetingAlertResponse(const KRCMessage *message);
    void HandleScheduleCalendarEventNot(const KRCMessage *message);
    void HandleDeleteCalendarEventNot(const KRCMessage *message);
    void HandleListTransferMeetingNot(const KRCMessage *message);
    void HandleAutoReleaseMeetingNot(const KRCMessage *message);
    // Stores the room's list in the context, keeping local check-ins of meetings it still carries.
    void UpdateMeetingList(const KRCMeetingList &list);

    std::map<std::string, Handler> m_handlers;
    KRCRequestMeetingList m_request;
    std::vector<std::weak_ptr<IKRCMeetingListHelperSink>> m_sinks;
    KRCKaloRoomsService *m_pKaloRoomsService = nullptr; // not owned; outlives the helper
};

} // namespace KRC
