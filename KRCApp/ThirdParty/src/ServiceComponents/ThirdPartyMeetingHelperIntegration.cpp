// The third-party meeting helper's integration meetings: meetings of another service that the room runs with its own
// client for it. The operations check the room's meeting status and integration state before anything is sent;
// the room's integration notices and its support of Teams and Google Meet reach the application's sinks.

#include "Internal/CoreResult.h"
#include "Internal/DataUtil/EnumConverters.h"
#include "Internal/DataUtil/MeetingRecordsConvert.h"
#include "KRCSDKLog.h"
#include "KRService/IKRCMeetingContext.h"
#include "KRService/IKRCPreMeetingContext.h"
#include "ServiceComponents/SinkList.h"
#include "ServiceComponents/ThirdPartyMeetingHelper.h"
#include "Util/KRCNotification.h"
#include "Utils.h"

namespace KRCSDK {

namespace {

// The three refusals of the integration operations: the first is RunInMeeting's answer to a wrong
// meeting type or state, the second belongs to StartIntegrationMeeting's feature check, the third
// to JoinIntegrationMeeting's.
constexpr KRCSDKError kNotInIntegrationMeeting = KRCSDKErrorNotInIntegrationMeeting;
constexpr KRCSDKError kWebClientNotSupported = KRCSDKErrorIntegrationMeetingNotSupported;
constexpr KRCSDKError kJoinNotSupported = KRCSDKErrorIntegrationJoinNotSupported;

// Joining (1) or in (2) a meeting.
bool JoiningOrInMeeting(const KRC::IKRCPreMeetingContext &pre) {
    // Both starting operations refuse on this status before they look at the integration state, so
    // a meeting of any kind blocks them, not just an integration meeting.
    const int status = pre.GetMeetingStatus();
    return status == 1 || status == 2;
}

// The state may be absent, so callers test has_value before Get. It comes back by reference, and
// callers keep their locked context alive while they read it.
const Pmx::OptionalField<int32_t> &IntegrationState(const KRC::IKRCPreMeetingContext &pre) {
    return pre.GetIntegrationMeetingInfo().meetingState;
}

} // namespace

// Starts the room's own copy of the meeting, not the item the caller passed: the item only serves
// to look up its equivalent. A missing core helper answers KRCSDKErrorNotInitialized and a missing
// context KRCSDKErrorFailed, both before any check runs.
KRCSDKError CThirdPartyMeetingHelper::StartIntegrationMeeting(const MeetingItem &item) {
    KRC_TP_OP_LOG(2, "StartIntegrationMeeting") << "tracking ";
    auto core = GetKRCMeetingHelper().lock();
    if (!core) return KRCSDKErrorNotInitialized;
    auto pre = Utils::GetPreMeetingContext(m_roomID).lock();
    if (!pre) return KRCSDKErrorFailed;
    KRC::KRCMeetingItem equivalent;
    // The lookup gives a pointer that may be null. The record is copied so that the checks and the
    // core call work on one local item; the null case is left for the parameter check to report.
    const KRC::KRCMeetingItem *found = Utils::GetEquivalentMeeting(item, m_roomID);
    if (found) equivalent = *found;
    const KRCSDKError checked =
        Utils::RunChecks(m_roomID, m_className, "StartIntegrationMeeting", kEverySession, [&](APICheckType type) {
            // The lambda is asked with a check type and answers kOk for the types it has no rule
            // for. An item without an equivalent and an equivalent without third-party data get
            // the same error, but only the first is logged, with its number and name masked.
            if (type == APICheckTypeParameter) {
                if (!found) {
                    KRC_TP_OP_LOG(3, "operator()")
                        << "start meeting error, meeting number:" << MaskedLength(item.meetingNumber)
                        << ", meeting name:" << MaskedLength(item.meetingName) << " ";
                    return KRCSDKErrorThirdPartyMeetingNotSupported;
                }
                if (!equivalent.thirdPartyMeeting.has_value()) return KRCSDKErrorThirdPartyMeetingNotSupported;
            }
            // The presence test is repeated here because Get needs a value, and this branch does
            // not rely on the parameter check having run before it.
            if (type == APICheckTypeFeatureOption && equivalent.thirdPartyMeeting.has_value() &&
                !core->CanJoinThirdPartyMeetingViaWebClient(equivalent.thirdPartyMeeting.Get()))
                return kWebClientNotSupported;
            if (type == APICheckTypeBusinessLogic) {
                if (JoiningOrInMeeting(*pre)) return KRCSDKErrorAlreadyInMeeting;
                const auto &state = IntegrationState(*pre);
                // An absent state, 0 and 6 let the start go on; every other value counts as a
                // meeting under way. State 4, for example, gives KRCSDKErrorAlreadyInMeeting even
                // when the meeting status is neither 1 nor 2.
                if (state.has_value() && state.Get() != 0 && state.Get() != 6) return KRCSDKErrorAlreadyInMeeting;
            }
            return kOk;
        });
    if (checked != kOk) return checked;
    return ConvertKRCErrorToSDKError(core->StartIntegrationMeeting(equivalent));
}

// Joins by id and password, so no equivalent meeting is looked up and the parameter check has no
// rule of its own here. The id and the password are logged in masked form.
KRCSDKError CThirdPartyMeetingHelper::JoinIntegrationMeeting(const std::string &meetingID, const std::string &password,
                                                             ThirdPartyMeetingServiceProvider provider) {
    KRC_TP_OP_LOG(2, "JoinIntegrationMeeting")
        << ": meetingID = " << MaskedLength(meetingID) << ", password = " << MaskedLength(password)
        << ", ThirdPartyMeetingServiceProvider= " << static_cast<int>(provider) << " ";
    auto core = GetKRCMeetingHelper().lock();
    if (!core) return KRCSDKErrorNotInitialized;
    auto pre = Utils::GetPreMeetingContext(m_roomID).lock();
    if (!pre) return KRCSDKErrorFailed;
    // Converted before the checks because the feature check, the passcode rule and the join itself
    // all need the core's provider value.
    const auto coreProvider =
        static_cast<KRC::KRCThirdPartyMeetingServiceProvider>(ToKRCThirdPartyMeetingServiceProvider(provider));
    const KRCSDKError checked =
        Utils::RunChecks(m_roomID, m_className, "JoinIntegrationMeeting", kEverySession, [&](APICheckType type) {
            if (type == APICheckTypeFeatureOption && !core->CanJoinThirdPartyMeetingViaWebClientOrPexip(coreProvider))
                return kJoinNotSupported;
            if (type == APICheckTypeBusinessLogic) {
                if (JoiningOrInMeeting(*pre)) return KRCSDKErrorAlreadyInMeeting;
                const auto &state = IntegrationState(*pre);
                // Only 1 to 4 block a join. State 5 passes here, while StartIntegrationMeeting
                // refuses it, so the two conditions are not interchangeable.
                if (state.has_value() && state.Get() >= 1 && state.Get() <= 4) return KRCSDKErrorAlreadyInMeeting;
            }
            return kOk;
        });
    if (checked != kOk) return checked;
    const Pmx::CStringT<char> id(meetingID);
    const Pmx::CStringT<char> passcode(password);
    // A room that joins Teams meetings without a passcode takes the request twice when none is given.
    const bool twice = password.empty() && coreProvider == KRC::KRCThirdPartyMeetingServiceProviderMicrosoftTeams &&
                       pre->GetFeatureListInfo().supportsJoinTeamsWithNoPasscode != 0;
    // The second request is sent whatever the first one answered. In that case the core's codes
    // are not converted: both must be 1 for kOk, so 1 followed by 0 gives KRCSDKErrorFailed.
    const int first = core->JoinIntegrationMeeting(id, passcode, coreProvider);
    if (!twice) return ConvertKRCErrorToSDKError(first);
    const int second = core->JoinIntegrationMeeting(id, passcode, coreProvider);
    return first == 1 && second == 1 ? kOk : KRCSDKErrorFailed;
}

// `api` is the name handed to the checks, and `call` runs at most once, before this method
// returns, so the lambdas of the callers need not outlive it. The strong reference in `core` keeps
// the helper alive during the call.
KRCSDKError CThirdPartyMeetingHelper::RunInMeeting(const char *api, bool leave,
                                                   const std::function<int(KRC::IKRCMeetingHelper &)> &call) {
    auto core = GetKRCMeetingHelper().lock();
    if (!core) return KRCSDKErrorNotInitialized;
    auto meeting = Utils::GetMeetingContext(m_roomID).lock();
    auto pre = Utils::GetPreMeetingContext(m_roomID).lock();
    if (!meeting || !pre) return KRCSDKErrorFailed;
    const KRCSDKError checked = Utils::RunChecks(m_roomID, m_className, api, kEverySession, [&](APICheckType type) {
        // Only the business-logic check has a rule here; parameter and feature checks pass for all
        // six operations.
        if (type != APICheckTypeBusinessLogic) return kOk;
        // The meeting type is tested before the state, so a room in another kind of meeting gets
        // kNotInIntegrationMeeting even if a state is still present.
        if (meeting->GetMeetingType() != KRC::KRCMeetingTypeIntegrationMeeting) return kNotInIntegrationMeeting;
        const auto &state = IntegrationState(*pre);
        // A missing state is reported as a failure, not as being outside an integration meeting.
        if (!state.has_value()) return KRCSDKErrorFailed;
        // State 4 allows all six operations and state 3 only leaving. In state 3,
        // LeaveIntegrationMeeting reaches the core, while MuteIntegrationAudio gets
        // kNotInIntegrationMeeting.
        const bool allowed = state.Get() == 4 || (leave && state.Get() == 3);
        return allowed ? kOk : kNotInIntegrationMeeting;
    });
    if (checked != kOk) return checked;
    return ConvertKRCErrorToSDKError(call(*core));
}

KRCSDKError CThirdPartyMeetingHelper::RejoinIntegrationMeeting() {
    KRC_TP_OP_LOG(2, "RejoinIntegrationMeeting") << "tracking ";
    // Rejoining passes false for `leave`, so it too needs state 4 and is refused in the waiting
    // room.
    return RunInMeeting("RejoinIntegrationMeeting", false,
                        [](KRC::IKRCMeetingHelper &core) { return core.RejoinIntegrationMeeting(); });
}

KRCSDKError CThirdPartyMeetingHelper::LeaveIntegrationMeeting() {
    KRC_TP_OP_LOG(2, "LeaveIntegrationMeeting") << "tracking ";
    // The one caller that passes true, so that the user can also give up while still in the
    // waiting room.
    return RunInMeeting("LeaveIntegrationMeeting", true,
                        [](KRC::IKRCMeetingHelper &core) { return core.LeaveIntegrationMeeting(); });
}

KRCSDKError CThirdPartyMeetingHelper::MuteIntegrationAudio(bool mute) {
    KRC_TP_OP_LOG(2, "MuteIntegrationAudio") << ": mute = " << Bit(mute) << " ";
    // The core takes the flag as a number: true goes out as 1, false as 0. The video and
    // content-share operations do the same.
    return RunInMeeting("MuteIntegrationAudio", false,
                        [mute](KRC::IKRCMeetingHelper &core) { return core.MuteIntegrationAudio(mute ? 1 : 0); });
}

KRCSDKError CThirdPartyMeetingHelper::StopIntegrationVideo(bool stop) {
    KRC_TP_OP_LOG(2, "StopIntegrationVideo") << ": stop = " << Bit(stop) << " ";
    return RunInMeeting("StopIntegrationVideo", false,
                        [stop](KRC::IKRCMeetingHelper &core) { return core.StopIntegrationVideo(stop ? 1 : 0); });
}

KRCSDKError CThirdPartyMeetingHelper::StopIntegrationContentShare(bool stop) {
    KRC_TP_OP_LOG(2, "StopIntegrationContentShare") << " stop:" << Bit(stop) << " ";
    return RunInMeeting("StopIntegrationContentShare", false, [stop](KRC::IKRCMeetingHelper &core) {
        return core.StopIntegrationContentShare(stop ? 1 : 0);
    });
}

KRCSDKError CThirdPartyMeetingHelper::ChangeIntegrationLayout(unsigned int selectedLayoutType) {
    KRC_TP_OP_LOG(2, "ChangeIntegrationLayout") << "selectedLayoutType:" << selectedLayoutType << " ";
    // The layout value goes to the core as given, with no range check here; the core's converted
    // answer is what the caller sees.
    return RunInMeeting("ChangeIntegrationLayout", false, [selectedLayoutType](KRC::IKRCMeetingHelper &core) {
        return core.ChangeIntegrationLayout(selectedLayoutType);
    });
}

// --- what the room tells ---

void CThirdPartyMeetingHelper::OnStartIntegrationMeetingResult(const KRC::KRCIntergrationMeetingRes &response) {
    // The record carries no meeting type of its own: the provider of the request stands for it.
    const int result = response.result;
    const int meetingType = static_cast<int>(response.serviceProvider);
    KRC_TP_OP_LOG(2, "OnStartIntegrationMeetingResult")
        << " result:" << result << " meeting type:" << meetingType << " ";
    // Sinks get both values as plain numbers: the result is not turned into a KRCSDKError, and the
    // provider keeps the core's numbering, unlike in OnUpdateIntegrationMeetingNotification.
    CallEachSink(m_sinks,
                 [&](IThirdPartyMeetingHelperSink &s) { s.OnStartIntegrationMeetingResult(result, meetingType); });
}

// One notice can lead to four callbacks per sink, in a fixed order: the general update, then the
// error, the content share and the layout, each of these three only if its part is present.
void CThirdPartyMeetingHelper::OnUpdateIntegrationMeetingNotification(const KRC::KRCIntegrationMeetingNot &n) {
    KRC_TP_OP_LOG(2, "OnUpdateIntegrationMeetingNotification") << "tracking ";
    if (!n.integrationMeetingInfo.has_value()) return;
    const KRC::KRCIntegrationMeetingInfo &core = n.integrationMeetingInfo.Get();

    // Fields the core leaves out keep the defaults of this record, so a sink cannot tell an absent
    // field from one that holds the default.
    IntegrationMeetingInfo info;
    if (core.serviceProvider.has_value())
        info.provider = static_cast<ThirdPartyMeetingServiceProvider>(
            FromKRCThirdPartyMeetingServiceProvider(core.serviceProvider.Get()));
    if (core.meetingState.has_value())
        info.state = static_cast<IntegrationMeetingState>(FromKRCIntegrationMeetingState(core.meetingState.Get()));
    if (core.meetingTitle.has_value()) info.meetingTitle = core.meetingTitle.Get().str();
    if (core.meetingID.has_value()) info.meetingID = core.meetingID.Get().str();
    // Only exactly 1 counts as muted.
    if (core.isAudioMuted.has_value()) info.isAudioMuted = core.isAudioMuted.Get() == 1;
    if (core.isVideoMuted.has_value()) info.isVideoMuted = core.isVideoMuted.Get() == 1;
    if (core.meetingItem.has_value()) info.meetingItem = FromKRCMeetingItem(m_roomID, core.meetingItem.Get());
    info.isSupportCameraControl = core.supportCameraControl == 1;
    CallEachSink(m_sinks, [&](IThirdPartyMeetingHelperSink &s) { s.OnUpdateIntegrationMeetingNotification(info); });

    // The error code decides whether this callback is made; a message without a code is not passed
    // on.
    if (core.errorCode.has_value()) {
        IntegrationMeetingError error;
        error.errorCode = core.errorCode.Get();
        if (core.errorMessage.has_value()) error.errorMessage = core.errorMessage.Get().str();
        CallEachSink(m_sinks, [&](IThirdPartyMeetingHelperSink &s) { s.OnIntegrationMeetingErrorNotification(error); });
    }
    if (core.hdmiContentShare.has_value()) {
        ThirdPartyContentShareInfo share;
        // Availability needs exactly 1, whereas any share state other than 0 counts as active: a
        // state of 2 gives ThirdPartyContentShareStateActive.
        share.isAvailable = core.hdmiContentShare.Get().isHDMIContentShareAvailable == 1;
        share.state = core.hdmiContentShare.Get().contentShareState != 0 ? ThirdPartyContentShareStateActive
                                                                         : ThirdPartyContentShareStateInactive;
        CallEachSink(m_sinks, [&](IThirdPartyMeetingHelperSink &s) { s.OnIntegrationContentShareNotification(share); });
    }
    if (core.layout.has_value()) {
        ThirdPartyLayoutInfo layout;
        layout.availableLayoutType = static_cast<unsigned int>(core.layout.Get().availableLayoutType);
        layout.selectedLayoutType = static_cast<unsigned int>(core.layout.Get().selectedLayoutType);
        CallEachSink(m_sinks, [&](IThirdPartyMeetingHelperSink &s) { s.OnIntegrationLayoutNotification(layout); });
    }
}

void CThirdPartyMeetingHelper::OnNotificationReceived(KRC::KRCNotification *notification) {
    if (!notification) return;
    // The name selects the sink method, so the reading of the value and the delivery below are
    // written once for all three. Other names return before the value is looked at.
    void (IThirdPartyMeetingHelperSink::*tell)(bool) = nullptr;
    const std::string &name = notification->GetName();
    if (name == "kvoSupportIntegrationTeams")
        tell = &IThirdPartyMeetingHelperSink::OnSupportIntegrationTeamsChanged;
    else if (name == "kvoSupportIntegrationTeamsForAdhoc")
        tell = &IThirdPartyMeetingHelperSink::OnSupportIntegrationTeamsForAdhocChanged;
    else if (name == "kvoSupportIntegrationGoogleMeet")
        tell = &IThirdPartyMeetingHelperSink::OnSupportIntegrationGoogleMeetChanged;
    else
        return;
    // A notice that does not come back as an integer change is dropped.
    const auto *kvo = KRC::AsKVO<int>(notification);
    if (!kvo) return;
    const bool support = kvo->GetNewValue() != 0;
    CallEachSink(m_sinks, [&](IThirdPartyMeetingHelperSink &s) { (s.*tell)(support); });
}

} // namespace KRCSDK
