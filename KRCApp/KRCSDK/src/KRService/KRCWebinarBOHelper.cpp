#include "KRService/KRCWebinarBOHelper.h"

#include "KRService/IKRCWebinarHelper.h"
#include "KRService/KRCKaloRoomsService.h"
#include "KRService/KRCMeetingContext.h"
#include "KRService/KRCParticipantHelper.h"
#include "KRService/KRCParticipantList.h"
#include "Util/KRCLog.h"
#include "Util/KRCSinkList.h"

namespace KRC {

KRCWebinarBOHelper::KRCWebinarBOHelper(EnableCreate<KRCWebinarBOHelper>::Private, KRCKaloRoomsService *roomsService)
    : m_pKaloRoomsService(roomsService) {
    KRC_LOG(2) << "[LifeCycle] pKaloRoomsService = " << static_cast<const void *>(roomsService);
}

KRCWebinarBOHelper::~KRCWebinarBOHelper() { KRC_LOG(2) << "[LifeCycle]"; }

void KRCWebinarBOHelper::AddSink(std::weak_ptr<IKRCWebinarBOHelperSink> sink) {
    KRC::AddSink(m_sinks, std::move(sink));
}

KRCMeetingContext *KRCWebinarBOHelper::GetMeetingContext() const { return m_pKaloRoomsService->GetRawMeetingContext(); }

bool KRCWebinarBOHelper::IsWebinarBOEnabled() {
    const KRCMeetingContext *context = GetMeetingContext();
    if (!context) return false;
    const KRCMeetingInfo &info = context->GetMeetingInfo();
    return info.isWebinar != 0 && info.isWebinarBOEnabled != 0;
}

bool KRCWebinarBOHelper::IsWebinarBOAvaiable() {
    if (!IsWebinarBOEnabled()) return false;
    auto *webinar = dynamic_cast<IKRCWebinarHelper *>(m_pKaloRoomsService->GetServiceInterface("KRCWebinar"));
    IKRCParticipantHelper *participants = ParticipantHelperOf(m_pKaloRoomsService);
    if (!webinar || !participants || webinar->IsInDebriefSession()) return false;
    // The room's own webinar-breakout support, as the main webinar list shows the room itself.
    auto list = participants->GetParticipantList(KRCParticipantListTypeWebinarMaster).lock();
    const KRCParticipant *me = list ? list->Myself() : nullptr;
    return me && me->webinarBOUserInfo.has_value() && me->webinarBOUserInfo.Get().isSupportWebinarBO != 0;
}

bool KRCWebinarBOHelper::AmIInWebinarBO() {
    if (!IsWebinarBOAvaiable()) return false;
    const int state = static_cast<int>(GetMeetingContext()->GetWebinarBOSessionLocalState());
    return state >= 3 && state <= 5; // in, switching to or leaving a sub-session
}

bool KRCWebinarBOHelper::IsBOStarted() {
    if (!IsWebinarBOAvaiable()) return false;
    const int status = static_cast<int>(GetMeetingContext()->GetWebinarBOSessionStatus());
    return status == 2 || status == 3;
}
} // namespace KRC
