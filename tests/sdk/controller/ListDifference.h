#pragma once
// How the core's list of present participants differs from a simulated room's: the first difference, or "" when the
// two hold the same people, each once.

#include <map>
#include <string>
#include <vector>

#include "KRService/KRCKaloRoomsService.h"
#include "KRService/KRCMeetingContext.h"
#include "KRService/KRCParticipantList.h"
#include "RoomSimulator.h"

namespace controllertest {

inline std::string ListDifference(KRC::KRCKaloRoomsService *session,
                                  const std::vector<roomsim::pb::MeetingUserItem> &room) {
    KRC::KRCMeetingContext *context = session ? session->GetRawMeetingContext() : nullptr;
    if (!context || !context->MeetingParticipantList) return "no core list";
    std::vector<KRC::KRCParticipant *> present;
    context->MeetingParticipantList->GetAllParticipantsInMeeting(present);
    if (present.size() != room.size())
        return "core holds " + std::to_string(present.size()) + ", room " + std::to_string(room.size());
    std::map<int, int> ids;
    for (const KRC::KRCParticipant *p : present)
        ++ids[p->id];
    for (const auto &u : room)
        if (ids[u.user_id()]-- != 1) return "participant " + std::to_string(u.user_id()) + " not in the core list";
    return "";
}

} // namespace controllertest
