/*
 * Sends meeting-list requests for one room and passes the room's answers on to registered sinks.
 * Outgoing calls go straight to m_request, which hands them to the rooms service. Incoming
 * messages arrive through the notification center in OnParseDone, which picks a handler from
 * m_handlers by event name. The handler takes the typed payload, stores it in the pre-meeting
 * context where the data has to be kept, and then calls the sinks. GetMeetingList and
 * IsKRNeedUpgradeForCalendar read that same context, so what they return depends on which messages
 * have been handled so far.
 */
#include "KRService/KRCMeetingListHelper.h"

#include "Common/KRCCommonService.h"
#include "Common/KRCServiceManager.h"
#include "Common/KRCServiceNames.h"
#include "KRService/KRCKaloRoomsService.h"
#include "KRService/KRCPreMeetingContext.h"
#include "Parser/KRCRoomMessage.h"
#include "Util/KRCLog.h"
#include "Util/KRCMeetingListRecords.h"
#include "Util/KRCNotificationCenter.h"
#include "Util/KRCSinkList.h"

namespace KRC {

namespace {
// Gives GetMeetingList something to return by reference when there is no context. The vector is
// static, so the reference stays valid after the call, and const, so the shared empty list cannot
// be filled by accident.
const std::vector<KRCMeetingItem> &NoMeetings() {
    static const std::vector<KRCMeetingItem> empty;
    return empty;
}
} // namespace

// The rooms service must be non-null, since its notification center is used right here. The
// handler table is filled and the request sink set before the observer is added, so the first
// notification to arrive finds the helper complete.
KRCMeetingListHelper::KRCMeetingListHelper(EnableCreate<KRCMeetingListHelper>::Private,
                                           KRCKaloRoomsService *roomsService)
    : m_pKaloRoomsService(roomsService) {
    // The key is the event's name, the text OnParseDone compares with message->eventName. A second
    // emplace with the same name would be ignored, because std::map keeps the first entry.
    m_handlers.emplace(KRCEventKey(KRCPtEventListMeeting).name, &KRCMeetingListHelper::HandleListMeetingNot);
    m_handlers.emplace(KRCEventKey(KRCPtEventUpcomingMeetingAlert).name,
                       &KRCMeetingListHelper::HandleUpcomingMeetingAlertResponse);
    m_handlers.emplace(KRCEventKey(KRCPtEventScheduleCalendarEvent).name,
                       &KRCMeetingListHelper::HandleScheduleCalendarEventNot);
    m_handlers.emplace(KRCEventKey(KRCPtEventDeleteCalendarEvent).name,
                       &KRCMeetingListHelper::HandleDeleteCalendarEventNot);
    m_handlers.emplace(KRCEventKey(KRCPtEventTransferMeeting).name,
                       &KRCMeetingListHelper::HandleListTransferMeetingNot);
    m_handlers.emplace(KRCEventKey(KRCPtEventAutoReleaseMeeting).name,
                       &KRCMeetingListHelper::HandleAutoReleaseMeetingNot);
    m_request.SetRequestSink(m_pKaloRoomsService);
    KRC_LINE(2) << "[LifeCycle] pKaloRoomsService = " << static_cast<const void *>(roomsService);
    // The lambda holds a bare this pointer and does not keep the helper alive, which is why the
    // destructor has to remove the observer.
    m_pKaloRoomsService->GetNotificationCenter()->AddObserver(KRCChannel::kMeetingList, this,
                                                              [this](KRCNotification *n) { OnParseDone(n); });
}

KRCMeetingListHelper::~KRCMeetingListHelper() {
    KRC_LINE(2) << "[LifeCycle]";
    // Unregistering comes first, so that no notification is dispatched to a helper whose members
    // are being torn down. The key is the same this pointer that was given to AddObserver.
    m_pKaloRoomsService->GetNotificationCenter()->RemoveObserver(this);
    m_request.SetRequestSink(nullptr);
}

// Sinks are held weakly: the caller must keep its sink alive, as registering it here does not. The
// KRC:: prefix is required, because inside the class a plain AddSink would find this member and
// hide the namespace function.
void KRCMeetingListHelper::AddSink(std::weak_ptr<IKRCMeetingListHelperSink> sink) {
    KRC::AddSink(m_sinks, std::move(sink));
}

// The bool is whatever the request object returned. The meetings themselves reach the sinks
// separately, through HandleListMeetingNot.
bool KRCMeetingListHelper::ListMeeting() { return m_request.ListMeeting(); }

bool KRCMeetingListHelper::ShowUpcomingMeetingAlert(int duringMeeting, const Pmx::CStringT<char> &meetingTitle,
                                                    const Pmx::CStringT<char> &meetingStartTime,
                                                    const Pmx::CStringT<char> &voiceCommandPrompt,
                                                    const KRCMeetingItem &meetingItem) {
    // Any non-zero value, negative ones included, selects the during-meeting phase; only 0 selects
    // the pre-meeting one. The close phase cannot be produced here and has its own call,
    // CloseUpcomingMeetingAlert.
    const KRCUpcomingMeetingAlertPhase phase =
        duringMeeting ? KRCUpcomingMeetingAlertPhaseDuringMeeting : KRCUpcomingMeetingAlertPhasePreMeeting;
    return m_request.UpcomingMeetingAlert(phase, meetingTitle, meetingStartTime, voiceCommandPrompt, &meetingItem);
}

bool KRCMeetingListHelper::CloseUpcomingMeetingAlert() { return m_request.CloseUpcomingMeetingAlert(); }

bool KRCMeetingListHelper::ScheduleCalendarEvent(const KRCMeetingItem &item, int kind, int flag) {
    return m_request.ScheduleCalendarEvent(item, kind, flag);
}

bool KRCMeetingListHelper::DeleteCalendarEvent(const KRCMeetingItem &item, const Pmx::CStringT<char> &deletedBy) {
    return m_request.DeleteCalendarEvent(item, deletedBy);
}

bool KRCMeetingListHelper::CheckInCalendarEvent(const KRCMeetingItem &item) {
    return m_request.CheckInCalendarEvent(item);
}

bool KRCMeetingListHelper::CheckOutCalendarEvent(const KRCMeetingItem &oldItem, const KRCMeetingItem &newItem) {
    return m_request.CheckOutCalendarEvent(oldItem, newItem);
}

bool KRCMeetingListHelper::CloseAutoReleaseMeetingAlert(const KRCMeetingItem &item) {
    return m_request.CloseAutoReleaseMeetingAlert(item);
}

bool KRCMeetingListHelper::TransferMeeting(const Pmx::CStringT<char> &deviceID, const Pmx::CStringT<char> &resource,
                                           const Pmx::CStringT<char> &meetingNumber) {
    return m_request.TransferMeeting(deviceID, resource, meetingNumber);
}

// Answers true only when every condition is known and met; missing services, context or room
// settings give false, so no upgrade is reported on incomplete data. The last test looks at the
// lowest bit of calendarServices alone: with 6 (binary 110) the bit is clear and the result is
// true, with 5 (binary 101) it is set and the result is false.
bool KRCMeetingListHelper::IsKRNeedUpgradeForCalendar() {
    const auto common = SharedCommonService();
    if (!common) return false;
    const KRCPreMeetingContext *context = GetPreMeetingContext();
    if (!context) return false;
    const KRCFeatureListInfo &features = context->GetFeatureListInfo();
    if (!features.supportsWebSettingsPushNotification) return false;
    const KRCLoginInfo &login = common->GetLoginInfo();
    // has_value() must stay to the left: the short circuit keeps value() from being called on
    // absent settings.
    if (!login.roomSettings.has_value() || login.roomSettings.value().calendarInfo.type != 7) return false;
    return (features.calendarServices & 1) == 0;
}

// Returns a reference to the list held in the context, not a copy. A later list message rewrites
// that list, so a caller that needs a stable snapshot has to copy it.
const std::vector<KRCMeetingItem> &KRCMeetingListHelper::GetMeetingList() {
    const KRCPreMeetingContext *context = GetPreMeetingContext();
    return context ? context->m_MeetingList.meetingItems : NoMeetings();
}

const Pmx::CStringT<char> &KRCMeetingListHelper::GetScheduleLocation() {
    // The room's names as the session keeps them in its settings (from the room's paired-controller information),
    // not the web profile's short name.
    const KRCRoomSettings &settings = m_pKaloRoomsService->GetRoomSettings();
    return settings.shortName.empty() ? settings.roomName : settings.shortName;
}

// The context is looked up on each call and not cached, so a context replaced by the service is
// picked up at once. Callers must be ready for null.
KRCPreMeetingContext *KRCMeetingListHelper::GetPreMeetingContext() const {
    return m_pKaloRoomsService ? m_pKaloRoomsService->GetRawPreMeetingContext() : nullptr;
}

// Entry point for messages posted on the meeting-list channel. An event name without an entry in
// m_handlers is dropped silently, so a new event needs both a handler and a line in the
// constructor.
void KRCMeetingListHelper::OnParseDone(KRCNotification *notification) {
    if (!notification) return;
    const KRCMessage *message = RoomMessageFrom(notification);
    if (!message) return;
    const auto it = m_handlers.find(message->eventName);
    if (it != m_handlers.end()) (this->*(it->second))(message);
}

void KRCMeetingListHelper::UpdateMeetingList(const KRCMeetingList &list) {
    KRCPreMeetingContext *context = GetPreMeetingContext();
    if (!context) return;
    // Merged instead of assigned, because a plain copy of the incoming list would overwrite the
    // check-ins recorded locally.
    RefreshMeetingList(context->m_MeetingList, list);
}

// The context is refreshed before the sinks run, so a sink that calls GetMeetingList from its
// callback already sees the new list. The sinks are handed the list as received, which can differ
// from the merged one in the context. Without a context nothing is stored, yet the sinks are still
// called.
void KRCMeetingListHelper::HandleListMeetingNot(const KRCMessage *message) {
    const KRCMeetingList *payload = RoomMessagePayload<KRCMeetingList>(message);
    if (!payload) return;
    UpdateMeetingList(*payload);
    CallSinks(m_sinks, this, __func__, "OnUpdateMeetingList(meetingList)",
              [&](IKRCMeetingListHelperSink &s) { s.OnUpdateMeetingList(*payload); });
}

void KRCMeetingListHelper::HandleUpcomingMeetingAlertResponse(const KRCMessage *message) {
    // The service is told about the response before the payload is examined, so it learns of it
    // even when the payload is missing and the sinks are not called.
    if (message) m_pKaloRoomsService->ReceivePtResponse(static_cast<KRCPtEvent>(message->event));
    const KRCUpcomingMeetingAlertRes *payload = RoomMessagePayload<KRCUpcomingMeetingAlertRes>(message);
    if (!payload) return;
    const KRCUpcomingMeetingAlertRes res = *payload;
    // Show and close answers share one event and one payload type; the phase tells them apart.
    // Every phase other than close, unknown values included, is reported as a show result.
    if (res.phase != KRCUpcomingMeetingAlertPhaseClose) {
        CallSinks(m_sinks, this, __func__,
                  "OnShowUpcomingMeetingAlertResult(response.result, response.requestID, response.meetingItem)",
                  [&](IKRCMeetingListHelperSink &s) {
                      s.OnShowUpcomingMeetingAlertResult(res.result, res.requestID, res.meetingItem);
                  });
    } else {
        CallSinks(
            m_sinks, this, __func__, "OnCloseUpcomingMeetingAlertResult(response.result, response.requestID)",
            [&](IKRCMeetingListHelperSink &s) { s.OnCloseUpcomingMeetingAlertResult(res.result, res.requestID); });
    }
}

// The result code is passed on uninterpreted, and the stored meeting list is left alone; it
// changes only when a list message arrives. HandleDeleteCalendarEventNot works the same way.
void KRCMeetingListHelper::HandleScheduleCalendarEventNot(const KRCMessage *message) {
    const unsigned int *payload = RoomMessagePayload<unsigned int>(message);
    if (!payload) return;
    const unsigned int result = *payload;
    CallSinks(m_sinks, this, __func__, "OnUpdatedScheduleCalendarEventNotification(result)",
              [&](IKRCMeetingListHelperSink &s) { s.OnUpdatedScheduleCalendarEventNotification(result); });
}

void KRCMeetingListHelper::HandleDeleteCalendarEventNot(const KRCMessage *message) {
    const unsigned int *payload = RoomMessagePayload<unsigned int>(message);
    if (!payload) return;
    const unsigned int result = *payload;
    CallSinks(m_sinks, this, __func__, "OnUpdatedDeleteCalendarEventNotification(result)",
              [&](IKRCMeetingListHelperSink &s) { s.OnUpdatedDeleteCalendarEventNotification(result); });
}

void KRCMeetingListHelper::HandleListTransferMeetingNot(const KRCMessage *message) {
    const auto *payload = RoomMessagePayload<std::vector<KRCTransferMeetingInfo>>(message);
    if (!payload) return;
    // Replaces the whole stored list, unlike the meeting list, which is merged. An empty payload
    // therefore clears it.
    if (KRCPreMeetingContext *context = GetPreMeetingContext()) context->m_TransferMeetingList = *payload;
    CallSinks(m_sinks, this, __func__, "OnUpdateTransferMeetingList(notification)",
              [&](IKRCMeetingListHelperSink &s) { s.OnUpdateTransferMeetingList(*payload); });
}

void KRCMeetingListHelper::HandleAutoReleaseMeetingNot(const KRCMessage *message) {
    const KRCAutoReleaseMeetingNot *payload = RoomMessagePayload<KRCAutoReleaseMeetingNot>(message);
    if (!payload) return;
    const KRCAutoReleaseMeetingNot note = *payload;
    // Hiding needs no meeting: an item that came along is ignored and the sinks get 0 with a
    // default-constructed item, since their signature requires a reference.
    if (!note.isShow) {
        const KRCMeetingItem none;
        CallSinks(m_sinks, this, __func__,
                  "OnShowAutoReleaseMeetingAlertNotification(notification.isShow, meetingItem)",
                  [&](IKRCMeetingListHelperSink &s) { s.OnShowAutoReleaseMeetingAlertNotification(0, none); });
        return;
    }
    // Showing does need a meeting. Without one the message is logged and dropped, so a sink never
    // receives 1 with a made-up item.
    if (!note.meetingItem.has_value()) {
        KRC_LINE(3) << "param error, missing meetingItem";
        return;
    }
    CallSinks(
        m_sinks, this, __func__,
        "OnShowAutoReleaseMeetingAlertNotification(notification.isShow, notification.meetingItem.Get())",
        [&](IKRCMeetingListHelperSink &s) { s.OnShowAutoReleaseMeetingAlertNotification(1, note.meetingItem.Get()); });
}

} // namespace KRC
