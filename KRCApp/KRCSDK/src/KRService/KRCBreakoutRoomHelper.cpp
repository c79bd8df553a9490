#include "KRService/KRCBreakoutRoomHelper.h"

#include "KRService/IKRCMeetingHelper.h"
#include "KRService/KRCKaloRoomsService.h"
#include "KRService/KRCMeetingContext.h"
#include "Util/KRCLog.h"
#include "Util/KRCSinkList.h"

namespace KRC {

KRCBreakoutRoomHelper::KRCBreakoutRoomHelper(EnableCreate<KRCBreakoutRoomHelper>::Private,
                                             KRCKaloRoomsService *roomsService)
    : m_pKaloRoomsService(roomsService) {
    KRC_LOG(2) << "[LifeCycle] pKaloRoomsService = " << static_cast<const void *>(roomsService);
}

KRCBreakoutRoomHelper::~KRCBreakoutRoomHelper() { KRC_LOG(2) << "[LifeCycle]"; }

void KRCBreakoutRoomHelper::AddSink(std::weak_ptr<IKRCBreakoutRoomHelperSink> sink) {
    KRC::AddSink(m_sinks, std::move(sink));
}

KRCMeetingContext *KRCBreakoutRoomHelper::GetMeetingContext() const {
    return m_pKaloRoomsService->GetRawMeetingContext();
}

int KRCBreakoutRoomHelper::IsBOStarted() {
    const KRCMeetingContext *context = GetMeetingContext();
    if (!context) return 0;
    const int status = context->GetBreakoutSessionInfo().status;
    return status == 2 || status == 3 ? 1 : 0; // started or stopping
}

int KRCBreakoutRoomHelper::IsInMainSession() {
    IKRCMeetingHelper *meeting = m_pKaloRoomsService->GetMeetingHelper();
    const KRCMeetingContext *context = GetMeetingContext();
    if (!meeting || !context) return 0;
    if (!meeting->IsInMeeting() || meeting->IsInSilentMode() || meeting->IsWebinarMeeting()) return 0;
    const KRCBreakoutSessionInfo &info = context->GetBreakoutSessionInfo();
    if (info.breakoutID.empty()) return 1;
    return info.userStatus == 1 ? 1 : 0;
}

int KRCBreakoutRoomHelper::IsInSubSession() {
    IKRCMeetingHelper *meeting = m_pKaloRoomsService->GetMeetingHelper();
    const KRCMeetingContext *context = GetMeetingContext();
    if (!meeting || !context) return 0;
    if (meeting->IsInSilentMode() || meeting->IsWebinarMeeting() || !IsBOStarted()) return 0;
    return context->GetBreakoutSessionInfo().userStatus == 2 ? 1 : 0;
}
} // namespace KRC
