#include "Request/KRCRequestWaitingRoom.h"

#include "Util/KRCLog.h"

namespace KRC {

namespace pb = us::kalo::kalopresence;
using MR = pb::MeetingRequestProto;

bool KRCRequestWaitingRoom::PutUsers(std::vector<int> userIds, int admit) {
    KRC_LOG(2) << "making request - put user " << (admit ? "out" : "in") << " silent mode ";
    return SendMeetingEvent(MR::MT_SILENT_MODE_ACTION, [&](MR &r) {
        pb::SilentModeActionREQ *req = r.mutable_silentmode_action();
        for (int id : userIds)
            req->add_user_ids(id);
        req->set_admit(admit != 0);
    });
}

bool KRCRequestWaitingRoom::PutAllUsersIntoMeeting() {
    KRC_LOG(2) << "making request - putAllUsersIntoMeeting ";
    return SendMeetingEvent(MR::MT_SILENT_MODE_ADMIT_ALL, [](MR &r) { r.mutable_silentmode_admit_all(); });
}

bool KRCRequestWaitingRoom::EnableWaitingRoomOnEntry(int enable) {
    KRC_LOG(2) << "making request - " << (enable ? "enable" : "disable") << " waiting room on entry ";
    return SendMeetingEvent(MR::MT_ENABLE_WAITINGROOM_ON_ENTRY,
                            [&](MR &r) { r.mutable_enable_waitingroom_on_entry()->set_enable(enable != 0); });
}

} // namespace KRC
