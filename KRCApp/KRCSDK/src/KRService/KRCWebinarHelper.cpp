#include "KRService/KRCWebinarHelper.h"

#include "KRService/IKRCMeetingHelper.h"
#include "KRService/IKRCWebinarBOHelper.h"
#include "KRService/KRCKaloRoomsService.h"
#include "KRService/KRCMeetingContext.h"
#include "Util/KRCLog.h"
#include "Util/KRCSinkList.h"

namespace KRC {

KRCWebinarHelper::KRCWebinarHelper(EnableCreate<KRCWebinarHelper>::Private, KRCKaloRoomsService *roomsService)
    : m_pKaloRoomsService(roomsService) {
    KRC_LOG(2) << "[LifeCycle] pKaloRoomsService = " << static_cast<const void *>(roomsService);
}

KRCWebinarHelper::~KRCWebinarHelper() { KRC_LOG(2) << "[LifeCycle]"; }

void KRCWebinarHelper::AddSink(std::weak_ptr<IKRCWebinarHelperSink> sink) { KRC::AddSink(m_sinks, std::move(sink)); }

KRCMeetingContext *KRCWebinarHelper::GetMeetingContext() const { return m_pKaloRoomsService->GetRawMeetingContext(); }

namespace {
// The backstage status, or -1 without backstage info.
int BackstageStatus(const KRCMeetingContext *context) {
    if (!context || !context->GetBackstageInfo().has_value()) return -1;
    return static_cast<int>(context->GetBackstageInfo().Get().status);
}
} // namespace

bool KRCWebinarHelper::IsInWebinarForGR() {
    const int status = BackstageStatus(GetMeetingContext());
    return status == 1 || status == 3; // in the webinar, joining the backstage
}

bool KRCWebinarHelper::IsInBackstage() {
    const int status = BackstageStatus(GetMeetingContext());
    return status == 0 || status == 4 || status == 5; // in the backstage, joining the webinar or the debrief
}

bool KRCWebinarHelper::IsInDebriefSession() { return BackstageStatus(GetMeetingContext()) == 2; }

bool KRCWebinarHelper::IsInMainSession() {
    IKRCMeetingHelper *meeting = m_pKaloRoomsService->GetMeetingHelper();
    auto *webinarBO = dynamic_cast<IKRCWebinarBOHelper *>(m_pKaloRoomsService->GetServiceInterface("KRCWebinarBO"));
    if (!meeting || !webinarBO) return false;
    if (!meeting->IsInMeeting() || !meeting->IsWebinarMeeting()) return false;
    if (IsInBackstage() || webinarBO->AmIInWebinarBO() || IsInDebriefSession()) return false;
    // No backstage info: the main session, not the backstage.
    if (BackstageStatus(GetMeetingContext()) < 0) return true;
    return IsInWebinarForGR();
}
} // namespace KRC
