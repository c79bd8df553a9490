// The precondition frame every public operation runs before it sends anything to the room:
// connection, pre-meeting context, switching meeting or cover screen, scenario, then the
// operation's own checks in a fixed order; the outcome is reported to the usage telemetry.

#include "KRCSDKLog.h"
#include "KRService/IKRCMeetingContext.h"
#include "KRService/IKRCMeetingHelper.h"
#include "KRService/IKRCPreMeetingContext.h"
#include "KRService/IKRCPreMeetingHelper.h"
#include "ThirdPartyKRC/IKRCThirdPartyControllerService.h"
#include "Utils.h"

namespace KRCSDK {

std::string StringFromAPICheckType(APICheckType type) {
    switch (type) {
    case APICheckTypeParameter:
        return "APICheckTypeParameter";
    case APICheckTypeFeatureOption:
        return "APICheckTypeFeatureOption";
    case APICheckTypePrivilege:
        return "APICheckTypePrivilege";
    case APICheckTypeBusinessLogic:
        return "APICheckTypeBusinessLogic";
    }
    return "APICheckTypeUnknown";
}

KRCSDKError Utils::RunChecks(const Pmx::CStringT<char> &roomId, const Pmx::CStringT<char> &className,
                             const Pmx::CStringT<char> &apiName, uint64_t scenarioMask,
                             const APICheckFunction &checks) {
    KRCSDKError result = KRCSDKErrorSuccess;
    if (!IsConnectedToKR(roomId)) {
        result = KRCSDKErrorNotConnected;
    } else if (auto preMeeting = GetPreMeetingContext(roomId).lock(); !preMeeting) {
        result = KRCSDKErrorFailed;
    } else {
        const KRC::KRCMeetingStatus status = preMeeting->GetMeetingStatus();
        if (status == KRC::KRCMeetingStatusConnectingMeeting || status == KRC::KRCMeetingStatusInMeeting) {
            auto meeting = GetMeetingContext(roomId).lock();
            // Nothing may run against a meeting that is being replaced; not worth a telemetry event.
            if (meeting && meeting->IsSwitchingMeeting()) return KRCSDKErrorSwitchingMeeting;
            result = RunChecks(checks, roomId, scenarioMask);
        } else if (const KRC::KRCCoverScreenInfo &cover = preMeeting->GetCoverScreenInfo(); cover.isShow != 0) {
            // The display text may name a person: only its length is written.
            KRC_TP_OP_LOG(2, "RunChecks")
                << "Showing cover screen, display name length:" << cover.displayName.str().size() << " ";
            result = KRCSDKErrorUnavailableInCurrentState;
        } else {
            result = RunChecks(checks, roomId, scenarioMask);
        }
    }
    TrackingEvent(roomId, className, apiName, result);
    return result;
}

KRCSDKError Utils::RunChecks(const APICheckFunction &checks, const Pmx::CStringT<char> &roomId, uint64_t scenarioMask) {
    const KRCSDKError scenario = ScenarioCheck(roomId, scenarioMask);
    if (scenario != KRCSDKErrorSuccess) return scenario;
    for (APICheckType kind :
         {APICheckTypeParameter, APICheckTypeFeatureOption, APICheckTypePrivilege, APICheckTypeBusinessLogic}) {
        // An operation always supplies its checks; a missing one refuses instead of passing.
        const KRCSDKError answer = checks ? checks(kind) : KRCSDKErrorFailed;
        if (answer != KRCSDKErrorSuccess) {
            KRC_TP_OP_LOG(2, "RunChecks") << "Check failed in " << StringFromAPICheckType(kind)
                                          << ", errorCode = " << static_cast<int32_t>(answer) << " ";
            return answer;
        }
    }
    return KRCSDKErrorSuccess;
}

KRCSDKError Utils::ScenarioCheck(const Pmx::CStringT<char> &roomId, uint64_t scenarioMask) {
    if (!LockKRCThirdPartyControllerService()) return KRCSDKErrorNotInitialized;
    auto meeting = GetCoreHelper<KRC::IKRCMeetingHelper>(roomId, "KRCMeeting");
    if (!meeting) return KRCSDKErrorNotInitialized;
    const uint64_t type = static_cast<uint64_t>(static_cast<uint32_t>(meeting->GetConfSessionType()));
    if (scenarioMask & type) return KRCSDKErrorSuccess;
    switch (type) {
    case SessionBit(KRC::KRCConfSessionTypeUnknown):
        return KRCSDKErrorFailed;
    case SessionBit(KRC::KRCConfSessionTypeNormal):
    case SessionBit(KRC::KRCConfSessionTypeBOMaster):
        return KRCSDKErrorNotAllowedInNormalMeeting;
    case SessionBit(KRC::KRCConfSessionTypeBOInBO):
        return KRCSDKErrorNotAllowedInBreakoutRoom;
    case SessionBit(KRC::KRCConfSessionTypeWebinarMaster):
        return KRCSDKErrorNotAllowedInWebinar;
    case SessionBit(KRC::KRCConfSessionTypeWebinarBackstage):
        return KRCSDKErrorNotAllowedInWebinarBackstage;
    case SessionBit(KRC::KRCConfSessionTypeWebinarInBO):
        return KRCSDKErrorNotAllowedInWebinarBreakoutRoom;
    case SessionBit(KRC::KRCConfSessionTypeWebinarDebriefSession):
        return KRCSDKErrorNotAllowedInWebinarDebrief;
    default:
        return KRCSDKErrorSuccess;
    }
}

bool Utils::CanTrackEvent(KRCSDKError result) { return result != KRCSDKErrorFailed && result != KRCSDKErrorNotConnected; }

bool Utils::TrackingEvent(const Pmx::CStringT<char> &roomId, const Pmx::CStringT<char> &className,
                          const Pmx::CStringT<char> &apiName, KRCSDKError result) {
    if (!CanTrackEvent(result)) return false;
    if (className.empty() || apiName.empty()) return false;
    auto service = LockKRCThirdPartyControllerService();
    if (!service) return false;
    KRC::ThirdKRCTrackingInfo info;
    info.className = className;
    info.operationName = apiName;
    info.result = result;
    const bool accepted = service->ThirdParty_TrackingEvent(info, roomId);
    KRC_TP_OP_LOG(2, "TrackingEvent") << "TrackingAPI: [" << className.str() << "::" << apiName.str() << " -> "
                                      << result << "]"
                                      << ", success=" << (accepted ? 1 : 0) << " ";
    return accepted;
}

bool Utils::IsConnectedToKR(const Pmx::CStringT<char> &roomId) {
    // A text made once: every public operation asks this, and the name is too long to be held without allocating.
    static const Pmx::CStringT<char> name("KRCPreMeetingHelper");
    auto helper = GetCoreHelper<KRC::IKRCPreMeetingHelper>(roomId, name);
    return helper && helper->IsConnectionVerified() != 0;
}

int Utils::ValueResetBit(uint64_t &value, uint64_t bit) {
    // The test reads the intersection as an int: only bits 0-31 are seen.
    const int both = static_cast<int>(static_cast<uint32_t>(value & bit));
    if (both == 0) return 0;
    value ^= bit;
    return both;
}

} // namespace KRCSDK
