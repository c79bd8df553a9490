// External ids of a room's scopes: the pre-meeting map (ids that outlive a meeting) and the
// meeting map, found through the room's public services.

#include "KRCSDKExternalIDMap.h"
#include "MeetingService.h"
#include "PreMeetingService.h"
#include "Utils.h"

namespace KRCSDK {

namespace {
CPreMeetingService *PreMeetingObject(const Pmx::CStringT<char> &roomId) {
    return dynamic_cast<CPreMeetingService *>(Utils::GetSDKPreMeetingService(roomId));
}
} // namespace

std::string Utils::ConvertToExternalIDInPreMeeting(const Pmx::CStringT<char> &roomId,
                                                   const Pmx::CStringT<char> &internalId) {
    CPreMeetingService *preMeeting = PreMeetingObject(roomId);
    return preMeeting ? preMeeting->GetExternalIDMap().Add(internalId) : std::string();
}

std::string Utils::ConvertToExternalIDInMeeting(const Pmx::CStringT<char> &roomId,
                                                const Pmx::CStringT<char> &internalId) {
    CPreMeetingService *preMeeting = PreMeetingObject(roomId);
    CMeetingService *meeting = GetSDKMeetingService(roomId);
    if (!preMeeting || !meeting) return std::string();
    std::string known = preMeeting->GetExternalIDMap().GetExternalID(internalId);
    return known.empty() ? meeting->GetExternalIDMap().Add(internalId) : known;
}

Pmx::CStringT<char> Utils::ConvertToInternalID(const Pmx::CStringT<char> &roomId, const std::string &externalId) {
    CPreMeetingService *preMeeting = PreMeetingObject(roomId);
    CMeetingService *meeting = GetSDKMeetingService(roomId);
    if (!preMeeting || !meeting) return Pmx::CStringT<char>();
    Pmx::CStringT<char> internalId = preMeeting->GetExternalIDMap().GetInternalID(externalId);
    return internalId.empty() ? meeting->GetExternalIDMap().GetInternalID(externalId) : internalId;
}

} // namespace KRCSDK
