#include "Request/KRCRequestWaitingRoom.h"

#include "KaloPresence/kalobox_control.pb.h"
#include "Util/KRCLog.h"

namespace KRC {

namespace pb = us::kalo::kalopresence;

bool KRCRequestWaitingRoom::PutUsers(std::vector<int> userIds, int admit) {
    KRC_LOG(2) << "making request - put user " << (admit ? "out" : "in") << " silent mode ";
    pb::KaloPresenceMessage message;
    pb::MeetingRequestProto *request = MakeMeetingRequestFromMessage(message);
    if (!request) return false;
    request->set_type(pb::MeetingRequestProto::MT_SILENT_MODE_ACTION);
    pb::SilentModeActionREQ *req = request->mutable_silentmode_action();
    for (int id : userIds)
        req->add_user_ids(id);
    req->set_admit(admit != 0);
    return EncodeAndPassMessage(message) != 0;
}

bool KRCRequestWaitingRoom::PutAllUsersIntoMeeting() {
    KRC_LOG(2) << "making request - putAllUsersIntoMeeting ";
    pb::KaloPresenceMessage message;
    pb::MeetingRequestProto *request = MakeMeetingRequestFromMessage(message);
    if (!request) return false;
    request->set_type(pb::MeetingRequestProto::MT_SILENT_MODE_ADMIT_ALL);
    request->mutable_silentmode_admit_all();
    return EncodeAndPassMessage(message) != 0;
}

bool KRCRequestWaitingRoom::EnableWaitingRoomOnEntry(int enable) {
    KRC_LOG(2) << "making request - " << (enable ? "enable" : "disable") << " waiting room on entry ";
    pb::KaloPresenceMessage message;
    pb::MeetingRequestProto *request = MakeMeetingRequestFromMessage(message);
    if (!request) return false;
    request->set_type(pb::MeetingRequestProto::MT_ENABLE_WAITINGROOM_ON_ENTRY);
    pb::EnableWaitingRoomOnEntryREQ *req = request->mutable_enable_waitingroom_on_entry();
    req->set_enable(enable != 0);
    return EncodeAndPassMessage(message) != 0;
}

} // namespace KRC
