#pragma once
// Room-level requests of the pre-meeting service: the two handshake requests, and the room's
// login: passing a credential or a deployment code, logging out and forcing a logout.

#include <array>

#include <pmx/CStringT.h>

#include "Request/KRCPreMeetingRequestRecords.h"
#include "Request/KRCRequest.h"
#include "Util/KRCCompanionRecords.h"
#include "Util/KRCContactEnums.h"
#include "Util/KRCUsageTracking.h"

namespace us::kalo::kalopresence {
class ControllerDeviceInfo;
class ControllerFeatureListInfo;
} // namespace us::kalo::kalopresence

namespace KRC {

class KRCRequestPreMeeting : public KRCRequest {
public:
    using KRCRequest::KRCRequest;

    bool VerifyConnect(const Pmx::CStringT<char> &token, KRCWorkMode workMode, const Pmx::CStringT<char> &userJid,
                       const Pmx::CStringT<char> &udid, const KRCControllerDeviceInfo &deviceInfo,
                       const Pmx::CStringT<char> &handShakeToken);
    bool InitConnect(KRCLoginType loginType, const Pmx::CStringT<char> &email, const Pmx::CStringT<char> &token,
                     const Pmx::CStringT<char> &controllerVersion, const Pmx::CStringT<char> &displayVersion,
                     int withFeatureList, const KRCDeviceCapability &capability, const Pmx::CStringT<char> &udid,
                     const KRCControllerFeatureList &featureList, int thirdParty,
                     const KRCControllerDeviceInfo &deviceInfo);
    // Nothing is sent (false) when the token or the e-mail is empty.
    bool KaloPresenceLogin(KRCLoginType loginType, const Pmx::CStringT<char> &token,
                           const Pmx::CStringT<char> &roomEmail);
    // Nothing is sent (false) for an empty code.
    bool SendDeployCode(const Pmx::CStringT<char> &code);
    bool Logout(KRCLoginType loginType);
    bool EnforceLogout(int logoutImmediately);
    // Only action 0 (unpair) is written; any other is logged and the request goes without it.
    bool OperatePairedDevice(const KRCOperatePairedDeviceReq &req);
    // A usage record: an event above 99 or a detail above 333 goes without its name; the JSON text only
    // when not empty (KRCRequestUsageTracking.cpp).
    bool SendUsageTrack(KaloRoomsLogLocation location, KaloRoomsLogEvent event, KaloRoomsLogSubevent subevent,
                        const Pmx::CStringT<char> &extJson);
    // The room's name of an event (0-99) or of its detail (0-333); null outside the table.
    static const char *UsageEventName(KaloRoomsLogEvent event);
    static const char *UsageSubeventName(KaloRoomsLogSubevent subevent);

    static void SetControllerDeviceInfo(us::kalo::kalopresence::ControllerDeviceInfo *wire,
                                        const KRCControllerDeviceInfo &info);
    static void SetFeatureList(us::kalo::kalopresence::ControllerFeatureListInfo *wire,
                               const KRCControllerFeatureList &list);
    // The wire field of each feature-list entry, in record order.
    static const std::array<int, KRCControllerFeatureList::kCount> &FeatureFieldNumbers();
};

} // namespace KRC
