#include "KRService/KRCWhiteboardHelper.h"

#include "KRService/KRCKaloRoomsService.h"
#include "KRService/KRCMeetingContext.h"
#include "KRService/KRCPreMeetingContext.h"
#include "KRService/KRCRoomReportRelay.h"
#include "Parser/KRCParserWhiteboard.h"
#include "Parser/KRCRoomMessage.h"
#include "Util/KRCLog.h"
#include "Util/KRCNotificationCenter.h"
#include "Util/KRCSinkList.h"

namespace KRC {

KRCWhiteboardHelper::KRCWhiteboardHelper(EnableCreate<KRCWhiteboardHelper>::Private, KRCKaloRoomsService *roomsService)
    : m_pKaloRoomsService(roomsService) {
    m_handlers.emplace(KRCEventKey(KRCPtEventCloudWhiteboard).name, &KRCWhiteboardHelper::HandleCloudWhiteBoardNot);
    m_handlers.emplace(KRCEventKey(KRCMeetingEventAllowAttendeesWhiteboards).name,
                       &KRCWhiteboardHelper::HandleAllowAttendeesWhiteboardsNot);
    m_handlers.emplace(KRCEventKey(KRCMeetingEventAllCloudWhiteboardSources).name,
                       &KRCWhiteboardHelper::HandleAllCloudWhiteboardSourcesNot);
    m_handlers.emplace(KRCEventKey(KRCMeetingEventOnKRWUserChange).name,
                       &KRCWhiteboardHelper::HandleOnKRWUserChangeNot);
    m_handlers.emplace(KRCEventKey(KRCMeetingEventWhiteboardSettingsInfo).name,
                       &KRCWhiteboardHelper::HandleWhiteboardSettingsNot);
    m_handlers.emplace(KRCEventKey(KRCMeetingEventCloudWhiteboard).name,
                       &KRCWhiteboardHelper::HandleMTCloudWhiteBoardNot);
    KRC_LINE(2) << "[LifeCycle] pKaloRoomsService = " << static_cast<const void *>(roomsService);
    if (!m_pKaloRoomsService) return;
    m_pKaloRoomsService->GetNotificationCenter()->AddObserver(KRCChannel::kWhiteboard, this,
                                                              [this](KRCNotification *n) { OnParseDone(n); });
    m_request.SetRequestSink(m_pKaloRoomsService);
}

KRCWhiteboardHelper::~KRCWhiteboardHelper() {
    KRC_LINE(2) << "[LifeCycle]";
    if (m_pKaloRoomsService) m_pKaloRoomsService->GetNotificationCenter()->RemoveObserver(this);
    m_request.SetRequestSink(nullptr);
}

void KRCWhiteboardHelper::AddSink(std::weak_ptr<IKRCWhiteboardHelperSink> sink) {
    KRC::AddSink(m_sinks, std::move(sink));
}

KRCMeetingContext *KRCWhiteboardHelper::GetMeetingContext() const {
    return m_pKaloRoomsService ? m_pKaloRoomsService->GetRawMeetingContext() : nullptr;
}

KRCPreMeetingContext *KRCWhiteboardHelper::GetPreMeetingContext() const {
    return m_pKaloRoomsService ? m_pKaloRoomsService->GetRawPreMeetingContext() : nullptr;
}

void KRCWhiteboardHelper::OnParseDone(KRCNotification *notification) {
    const KRCMessage *message = RoomMessageFrom(notification);
    if (!message) return;
    const auto it = m_handlers.find(message->eventName);
    if (it == m_handlers.end()) return;
    (this->*(it->second))(message);
}

void KRCWhiteboardHelper::HandleCloudWhiteBoardNot(const KRCMessage *message) {
    RelayRoomReport<KRCCloudWhiteboardStatus>(
        m_sinks, this, message, "HandleCloudWhiteBoardNot", "OnCloudWhiteboardStatusNotification(status)",
        [this](const KRCCloudWhiteboardStatus &status) {
            if (KRCPreMeetingContext *pre = GetPreMeetingContext())
                pre->SetCloudWhiteboardStatus(status);
        },
        [](IKRCWhiteboardHelperSink &s, const KRCCloudWhiteboardStatus &status) {
            s.OnCloudWhiteboardStatusNotification(status);
        });
}

void KRCWhiteboardHelper::HandleAllowAttendeesWhiteboardsNot(const KRCMessage *message) {
    RelayRoomReport<KRCAttendeesWhiteboardsInfo>(
        m_sinks, this, message, "HandleAllowAttendeesWhiteboardsNot",
        "OnAllowAttendeesWhiteboardsNotification(attendeesWhiteboardsInfo)",
        [this](const KRCAttendeesWhiteboardsInfo &info) {
            if (KRCMeetingContext *meeting = GetMeetingContext()) meeting->SetAttendeesWhiteboardsInfo(info);
        },
        [](IKRCWhiteboardHelperSink &s, const KRCAttendeesWhiteboardsInfo &info) {
            s.OnAllowAttendeesWhiteboardsNotification(info);
        });
}

void KRCWhiteboardHelper::HandleAllCloudWhiteboardSourcesNot(const KRCMessage *message) {
    RelayRoomReport<KRCAllCloudWhiteboardSourcesNot>(
        m_sinks, this, message, "HandleAllCloudWhiteboardSourcesNot", "OnAllCloudWhiteboardSourcesNotification(noti)",
        [](const KRCAllCloudWhiteboardSourcesNot &) {},
        [](IKRCWhiteboardHelperSink &s, const KRCAllCloudWhiteboardSourcesNot &note) {
            s.OnAllCloudWhiteboardSourcesNotification(note);
        });
}

void KRCWhiteboardHelper::HandleOnKRWUserChangeNot(const KRCMessage *message) {
    RelayRoomReport<KRCOnKRWUserChangeNot>(
        m_sinks, this, message, "HandleOnKRWUserChangeNot", "OnUpdateOnKRWUserChangeNotification(noti)",
        [this](const KRCOnKRWUserChangeNot &note) { UpdateKRWUserStatus(note); },
        [](IKRCWhiteboardHelperSink &s, const KRCOnKRWUserChangeNot &note) {
            s.OnUpdateOnKRWUserChangeNotification(note);
        });
}

void KRCWhiteboardHelper::HandleWhiteboardSettingsNot(const KRCMessage *message) {
    RelayRoomReport<KRCWhiteboardSettingsInfo>(
        m_sinks, this, message, "HandleWhiteboardSettingsNot", "OnWhiteboardSettingsNotification(info)",
        [this](const KRCWhiteboardSettingsInfo &info) {
            if (KRCMeetingContext *meeting = GetMeetingContext()) meeting->SetWhiteboardSettingsInfo(info);
        },
        [](IKRCWhiteboardHelperSink &s, const KRCWhiteboardSettingsInfo &info) {
            s.OnWhiteboardSettingsNotification(info);
        });
}

void KRCWhiteboardHelper::HandleMTCloudWhiteBoardNot(const KRCMessage *message) {
    RelayRoomReport<KRCCloudWhiteboardWebWbStateNOT>(
        m_sinks, this, message, "HandleMTCloudWhiteBoardNot",
        "OnCloudWhiteboardWebWbStateNotification(status.webWbState, status.errorCode)",
        [](const KRCCloudWhiteboardWebWbStateNOT &) {},
        [](IKRCWhiteboardHelperSink &s, const KRCCloudWhiteboardWebWbStateNOT &status) {
            s.OnCloudWhiteboardWebWbStateNotification(static_cast<KRCCloudWhiteboardWebWbState>(status.webWbState),
                                                      status.errorCode);
        });
}

void KRCWhiteboardHelper::UpdateKRWUserStatus(const KRCOnKRWUserChangeNot &note) {
    KRCMeetingContext *meeting = GetMeetingContext();
    if (!meeting) return;
    const int userId = note.type == 0 ? note.userId : 0;
    meeting->SetKRWUserID(userId);
    if (userId == 0) meeting->SetKRWPinStatusOfScreen(KRCPinStatusOfScreen());
}

} // namespace KRC
