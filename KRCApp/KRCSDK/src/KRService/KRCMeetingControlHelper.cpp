#include "KRService/KRCMeetingControlHelper.h"

#include "KRService/KRCKaloRoomsService.h"
#include "Util/KRCLog.h"
#include "Util/KRCSinkList.h"

namespace KRC {

KRCMeetingControlHelper::KRCMeetingControlHelper(EnableCreate<KRCMeetingControlHelper>::Private,
                                                 KRCKaloRoomsService *roomsService)
    : m_pKaloRoomsService(roomsService) {
    KRC_LOG(2) << "[LifeCycle] pKaloRoomsService = " << static_cast<const void *>(roomsService);
    if (m_pKaloRoomsService) m_request.SetRequestSink(m_pKaloRoomsService);
}

KRCMeetingControlHelper::~KRCMeetingControlHelper() { KRC_LOG(2) << "[LifeCycle]"; }

void KRCMeetingControlHelper::AddSink(std::weak_ptr<IKRCMeetingControlHelperSink> sink) {
    KRC::AddSink(m_sinks, std::move(sink));
}

} // namespace KRC
