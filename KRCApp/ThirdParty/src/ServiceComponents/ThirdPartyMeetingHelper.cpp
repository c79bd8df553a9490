// The third-party meeting helper's object, sinks and telephone and room-system calls: PSTN call-outs into the room's
// meeting, meetings of other services started through their telephone bridge or room-system address, and the room's
// interoperability per service; and the core callbacks about those calls.

#include "ServiceComponents/ThirdPartyMeetingHelper.h"
#include "Internal/CoreResult.h"

#include "Internal/DataUtil/EnumConverters.h"
#include "Internal/DataUtil/MeetingRecordsConvert.h"
#include "Internal/DataUtil/RoomStateRecordsConvert.h"
#include "KRCSDKLog.h"
#include "KRService/IKRCMeetingContext.h"
#include "KRService/IKRCPreMeetingContext.h"
#include "ServiceComponents/SinkList.h"
#include "Util/KRCNotificationCenter.h"
#include "Utils.h"

namespace KRCSDK {

namespace {

constexpr KRCSDKError kFailed = KRCSDKErrorFailed;
constexpr KRCSDKError kNoService = KRCSDKErrorNotInitialized;
constexpr KRCSDKError kBadParameter = KRCSDKErrorInvalidParameter;
constexpr KRCSDKError kNotThirdPartyMeeting = KRCSDKErrorThirdPartyMeetingNotSupported;
constexpr KRCSDKError kAlreadyInMeeting = KRCSDKErrorAlreadyInMeeting;
constexpr KRCSDKError kNotInPSTNCall = KRCSDKErrorNotInPSTNCall;
constexpr KRCSDKError kSipNotSupported = KRCSDKErrorSIPJoinNotSupported;
constexpr KRCSDKError kPhoneNotSupported = KRCSDKErrorPhoneJoinNotSupported;

// A room-level start for PSTN calls asks for this duration value.
constexpr unsigned int kPSTNMeetingDuration = 30;
constexpr int kGoToMeeting = 3;

} // namespace

std::weak_ptr<KRC::IKRCMeetingHelper> CThirdPartyMeetingHelper::GetKRCMeetingHelper() const {
    return Utils::GetCoreHelper<KRC::IKRCMeetingHelper>(m_roomID);
}

std::weak_ptr<KRC::IKRCInviteHelper> CThirdPartyMeetingHelper::GetKRCInviteHelper() const {
    return Utils::GetCoreHelper<KRC::IKRCInviteHelper>(m_roomID);
}

void CThirdPartyMeetingHelper::Initialize() {
    m_className = "CThirdPartyMeetingHelper";
    if (auto core = GetKRCMeetingHelper().lock())
        core->AddSink(std::weak_ptr<KRC::IKRCMeetingHelperSink>(shared_from_this()));
    else
        KRC_TP_UNSAFE_EXPIRED(this, "Initialize", "GetKRCMeetingHelper()", "AddSink(GetSharedPtr())");
    if (auto invite = GetKRCInviteHelper().lock())
        invite->AddSink(std::weak_ptr<KRC::IKRCInviteHelperSink>(shared_from_this()));
    else
        KRC_TP_UNSAFE_EXPIRED(this, "Initialize", "GetKRCInviteHelper()", "AddSink(GetSharedPtr())");
    KRC::KRCNotificationCenter *center = Utils::GetRoomNotificationCenter(m_roomID);
    if (!center) {
        KRC_TP_UNSAFE_NULL(this, "Initialize", "pCenter",
                           "AddObserver(kvoSupportIntegration, GetWeakPtr(), "
                           "&CThirdPartyMeetingHelper::OnNotificationReceived)");
        return;
    }
    for (const char *name :
         {"kvoSupportIntegrationTeams", "kvoSupportIntegrationTeamsForAdhoc", "kvoSupportIntegrationGoogleMeet"})
        center->AddObserver(name, GetWeakPtr(), &CThirdPartyMeetingHelper::OnNotificationReceived);
}

KRCSDKError CThirdPartyMeetingHelper::RegisterSink(IThirdPartyMeetingHelperSink *sink) {
    AddSinkTo(m_sinks, sink, "[CThirdPartyMeetingHelper::AddSink] The callback has been registered!",
              SinkLineEnd::TextOnly);
    return KRCSDKErrorSuccess;
}

KRCSDKError CThirdPartyMeetingHelper::DeregisterSink(IThirdPartyMeetingHelperSink *sink) {
    RemoveSinkFrom(m_sinks, sink, "[CThirdPartyMeetingHelper::RemoveSink] Failed to find the specified callback!",
                   SinkLineEnd::TextOnly);
    return KRCSDKErrorSuccess;
}

// --- operations ---

KRCSDKError CThirdPartyMeetingHelper::CallOutPSTNUser(const std::string &phoneNumber, bool cancelCall,
                                                      bool hasVoicePrompt) {
    KRC_TP_OP_LOG(2, "CallOutPSTNUser") << " phoneNumber:" << MaskedLength(phoneNumber)
                                        << ", cancelCall:" << (cancelCall ? 1 : 0)
                                        << ", hasVoicePrompt:" << (hasVoicePrompt ? 1 : 0) << " ";
    if (phoneNumber.empty()) return kBadParameter;
    auto core = GetKRCMeetingHelper().lock();
    if (!core) return kNoService;
    const KRCSDKError checked =
        Utils::RunChecks(m_roomID, m_className, "CallOutPSTNUser", kEverySession, [](APICheckType) { return kOk; });
    if (checked != kOk) return checked;
    auto pre = Utils::GetPreMeetingContext(m_roomID).lock();
    if (!pre) return kFailed;
    if (pre->GetMeetingStatus() != KRC::KRCMeetingStatusInMeeting && core->StartPSTNCall(kPSTNMeetingDuration) == 0) {
        KRC_TP_OP_LOG(3, "CallOutPSTNUser") << " start pstn call failed. ";
        return kFailed;
    }
    const Pmx::CStringT<char> number(phoneNumber);
    std::string userName;
    if (cancelCall) {
        userName = m_lastCallOutUserName;
        m_lastCallOutUserName.clear();
    } else {
        userName = core->CreateUserNameForPhone(number).str();
        m_lastCallOutUserName = userName;
    }
    return ConvertKRCErrorToSDKError(core->CallOutPSTNUser(
        core->PSTNRealPhoneNumber(number), Pmx::CStringT<char>(userName), cancelCall ? 1 : 0, hasVoicePrompt ? 1 : 0));
}

KRCSDKError CThirdPartyMeetingHelper::CheckThirdPartyStart(
    const char *api, const MeetingItem &item, KRCSDKError notSupported,
    int (KRC::IKRCMeetingHelper::*canJoin)(const KRC::KRCThirdPartyMeeting &), KRC::IKRCMeetingHelper &core,
    KRC::KRCMeetingItem &equivalent) {
    auto pre = Utils::GetPreMeetingContext(m_roomID).lock();
    if (!pre) return kFailed;
    const KRC::KRCMeetingItem *found = Utils::GetEquivalentMeeting(item, m_roomID);
    if (found) equivalent = *found;
    const bool thirdParty = found && equivalent.thirdPartyMeeting.has_value();
    return Utils::RunChecks(m_roomID, m_className, api, kEverySession, [&](APICheckType type) {
        if (type == APICheckTypeParameter && !thirdParty) return kNotThirdPartyMeeting;
        if (type == APICheckTypeFeatureOption && thirdParty && !(core.*canJoin)(equivalent.thirdPartyMeeting.Get()))
            return notSupported;
        if (type == APICheckTypeBusinessLogic && pre->GetMeetingStatus() == KRC::KRCMeetingStatusInMeeting)
            return kAlreadyInMeeting;
        return kOk;
    });
}

KRCSDKError CThirdPartyMeetingHelper::StartThirdPartyMeetingByPSTNCall(const MeetingItem &item) {
    KRC_TP_OP_LOG(2, "StartThirdPartyMeetingByPSTNCall") << "tracking ";
    auto core = GetKRCMeetingHelper().lock();
    if (!core) return kNoService;
    KRC::KRCMeetingItem equivalent;
    const KRCSDKError checked =
        CheckThirdPartyStart("StartThirdPartyMeetingByPSTNCall", item, kPhoneNotSupported,
                             &KRC::IKRCMeetingHelper::CanJoinThirdPartyMeetingViaPhone, *core, equivalent);
    if (checked != kOk) return checked;
    if (core->StartThirdPartyMeetingByPSTNCall(equivalent) == 0) {
        KRC_TP_OP_LOG(4, "StartThirdPartyMeetingByPSTNCall") << " start third party meeting by pstn call failed. ";
        return kFailed;
    }
    const Pmx::CStringT<char> dialInNumber = core->GetPSTNDialInNumber(equivalent);
    const Pmx::CStringT<char> userName = core->CreateUserNameForPhone(dialInNumber);
    const Pmx::CStringT<char> realPhoneNumber = core->PSTNRealPhoneNumber(dialInNumber);
    KRC_TP_OP_LOG(2, "StartThirdPartyMeetingByPSTNCall")
        << ", dialInNumber:" << MaskedLength(dialInNumber) << ", userName:" << MaskedLength(userName)
        << ", realPhoneNumber:" << MaskedLength(realPhoneNumber) << " ";
    return ConvertKRCErrorToSDKError(core->CallThirdPartyMeeting(realPhoneNumber, userName));
}

KRCSDKError CThirdPartyMeetingHelper::SwitchPstnCallToMeeting() {
    KRC_TP_OP_LOG(2, "SwitchPstnCallToMeeting") << "tracking ";
    auto core = GetKRCMeetingHelper().lock();
    if (!core) return kNoService;
    auto meeting = Utils::GetMeetingContext(m_roomID).lock();
    if (!meeting) return kFailed;
    const KRCSDKError checked =
        Utils::RunChecks(m_roomID, m_className, "SwitchPstnCallToMeeting", kEverySession, [&](APICheckType type) {
            if (type == APICheckTypeBusinessLogic && meeting->GetMeetingType() != KRC::KRCMeetingTypePSTNCalloutMeeting)
                return kNotInPSTNCall;
            return kOk;
        });
    if (checked != kOk) return checked;
    return ConvertKRCErrorToSDKError(core->SwitchPstnCallToMeeting());
}

KRCSDKError CThirdPartyMeetingHelper::StartThirdPartyMeetingByRoomSystemCall(const MeetingItem &item) {
    KRC_TP_OP_LOG(2, "StartThirdPartyMeetingByRoomSystemCall") << "tracking ";
    auto core = GetKRCMeetingHelper().lock();
    auto invite = GetKRCInviteHelper().lock();
    if (!core || !invite) return kNoService;
    KRC::KRCMeetingItem equivalent;
    const KRCSDKError checked =
        CheckThirdPartyStart("StartThirdPartyMeetingByRoomSystemCall", item, kSipNotSupported,
                             &KRC::IKRCMeetingHelper::CanJoinThirdPartyMeetingViaSip, *core, equivalent);
    if (checked != kOk) return checked;
    if (core->StartRoomSystemCall(1, 0, Pmx::OptionalField<KRC::KRCMeetingItem>(equivalent)) == 0) {
        KRC_TP_OP_LOG(4, "StartThirdPartyMeetingByRoomSystemCall") << " start room system call failed. ";
        return kFailed;
    }
    Pmx::CStringT<char> address;
    KRC::KRCRoomSystemProtocolType protocol = static_cast<KRC::KRCRoomSystemProtocolType>(0);
    if (equivalent.thirdPartyMeeting.has_value()) {
        const KRC::KRCThirdPartyMeeting &meeting = equivalent.thirdPartyMeeting.Get();
        if (!meeting.sipAddress.empty()) {
            address = meeting.sipAddress;
            protocol = KRC::KRCRoomSystemProtocolTypeSIP;
        } else if (!meeting.h323Address.empty()) {
            address = meeting.serviceProvider == kGoToMeeting
                          ? Pmx::CStringT<char>(meeting.h323Address.str() + "##" + meeting.meetingNumber.str())
                          : meeting.h323Address;
            protocol = KRC::KRCRoomSystemProtocolTypeH323;
        }
    }
    return ConvertKRCErrorToSDKError(invite->InviteLegacyRoomSystemWithIpOrE164Number(address, protocol, 0));
}

KRCSDKError CThirdPartyMeetingHelper::GetInterOperabilityInfoByMeetingType(ThirdPartyMeetingServiceProvider provider,
                                                                           InterOperabilityInfo &info) {
    auto core = GetKRCMeetingHelper().lock();
    if (!core) return kNoService;
    const bool known = provider >= 1 && provider <= 8;
    const KRCSDKError checked = Utils::RunChecks(
        m_roomID, m_className, "GetInterOperabilityInfoByMeetingType", kEverySession,
        [known](APICheckType type) { return type == APICheckTypeParameter && !known ? kBadParameter : kOk; });
    if (checked != kOk) return checked;
    info = FromKRCInterOperabilityInfo(
        core->GetKRInterOperabilityInfo(static_cast<KRC::KRCThirdPartyMeetingServiceProvider>(provider)));
    return kOk;
}

// --- core callbacks about calls ---

void CThirdPartyMeetingHelper::OnAskToJoinThirdPartyMeeting(const KRC::KRCMeetingItem &item) {
    KRC_TP_OP_LOG(2, "OnAskToJoinThirdPartyMeeting") << "tracking ";
    CallEachSink(m_sinks, [&](IThirdPartyMeetingHelperSink &s) {
        s.OnAskToJoinThirdPartyMeeting(FromKRCMeetingItem(m_roomID, item));
    });
}

void CThirdPartyMeetingHelper::OnPSTNCallOutNotification(KRC::KRCPSTNCallOutStatus status) {
    KRC_TP_OP_LOG(2, "OnPSTNCallOutNotification") << "tracking ";
    const auto converted = static_cast<PSTNCallOutStatus>(status >= 1 && status <= 16 ? status : 0);
    CallEachSink(m_sinks, [&](IThirdPartyMeetingHelperSink &s) { s.OnPSTNCallOutNotification(converted); });
}

void CThirdPartyMeetingHelper::OnPSTNCalloutResult(const KRC::KRCPSTNCallOutRes &result) {
    KRC_TP_OP_LOG(2, "OnPSTNCalloutResult") << "tracking ";
    const std::string number = result.phoneNumber.str();
    const std::string name = result.userName.str();
    CallEachSink(m_sinks, [&](IThirdPartyMeetingHelperSink &s) {
        s.OnPSTNCalloutResult(result.isCancel == 1, result.isSwitchToNormalMeeting == 1, number, name);
    });
}

void CThirdPartyMeetingHelper::OnRoomSystemJoinedNotification(const KRC::KRCH323RoomJoinedNot &joined) {
    KRC_TP_OP_LOG(2, "OnRoomSystemJoinedNotification") << "tracking ";
    const std::string name = joined.userName.str();
    CallEachSink(m_sinks, [&](IThirdPartyMeetingHelperSink &s) {
        s.OnRoomSystemJoinedNotification(static_cast<unsigned int>(joined.userId), name);
    });
}

void CThirdPartyMeetingHelper::OnRoomSystemCallingStatusNotification(KRC::KRCRoomSystemCallingStatus status) {
    KRC_TP_OP_LOG(2, "OnRoomSystemCallingStatusNotification") << "tracking ";
    RoomSystemCallingStatus converted = RoomSystemCallingStatusAccepted;
    switch (static_cast<int>(status)) {
    case 1:
    case 2:
    case 3:
        converted = static_cast<RoomSystemCallingStatus>(status);
        break;
    case 102:
        converted = RoomSystemCallingStatus102;
        break;
    case 114:
        converted = RoomSystemCallingStatusExceededFreePorts;
        break;
    default:
        break;
    }
    CallEachSink(m_sinks, [&](IThirdPartyMeetingHelperSink &s) { s.OnRoomSystemCallingStatusNotification(converted); });
}

} // namespace KRCSDK
