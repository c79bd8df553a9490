// The meeting assistant's controls of the public meeting-control helper: switching its features, answering and
// making switch requests, confirming its status on joining, and the room's requests that those answers refer to.

#include "Internal/CoreResult.h"
#include "Internal/DataUtil/RoomStateRecordsConvert.h"
#include "KRCSDKLog.h"
#include "KRService/IKRCMeetingContext.h"
#include "KRService/IKRCPreMeetingContext.h"
#include "KRService/KRCRecordingHelper.h"
#include "ServiceComponents/MeetingControlHelper.h"
#include "ServiceComponents/SinkList.h"
#include "Utils.h"
#include "UtilsHelperLookup.h"

namespace KRCSDK {

namespace {
constexpr int64_t kSummary = VeritorOptionSmartSummary;
constexpr int64_t kQuery = VeritorOptionQuery;
constexpr int64_t kRecording = VeritorOptionSmartRecording;
constexpr int64_t kAllFeatures = kSummary | kQuery | kRecording; // 352
// Bits of the room's veritor capability: the host turns the features on and off; a participant asks for them.
constexpr int kVeritorSwitchable = 1;
constexpr int kVeritorAskable = 2;
constexpr int kSwitchOff = 1;
constexpr int kSwitchOn = 2;

bool IsTurnOnSet(int64_t option) { return option > 0 && (option & ~(kSummary | kQuery)) == 0; }
bool IsTurnOffSet(int64_t option) { return option > 0 && (option & ~kAllFeatures) == 0; }
} // namespace

// What the checks read, taken once per call from the room's contexts.
struct CMeetingControlHelper::VeritorState {
    int capability = 0;
    bool recordingAvailable = false;
    KRC::KRCMeetingSummaryInfo summary;
    KRC::KRCMeetingQueryInfo query;
    int cmrInProgress = 0;
    int amIOriginalHost = 0;
    int hasSetEmail = 0;
    KRC::KRCVeritorHostCohostInfo hostInfo;
    bool host = false;
    bool inMeeting = false;

    // Feature checks of turning features on (and, with the recording bit, off).
    KRCSDKError FeatureOn(int64_t option) const {
        if ((capability & kVeritorSwitchable) == 0) return KRCSDKErrorFeatureDisabled;
        if ((option & kSummary) && summary.isMeetingSummaryFeatureOn == 0) return KRCSDKErrorMeetingSummaryNotSupported;
        if ((option & kQuery) && query.isMeetingQueryFeatureOn == 0) return KRCSDKErrorMeetingQueryNotSupported;
        return KRCSDKErrorSuccess;
    }
    KRCSDKError FeatureOff(int64_t option) const {
        const KRCSDKError on = FeatureOn(option);
        if (on != KRCSDKErrorSuccess) return on;
        if ((option & kRecording) && !recordingAvailable) return KRCSDKErrorRecordingNotAvailable;
        return KRCSDKErrorSuccess;
    }
    KRCSDKError BusinessOn(int64_t option) const {
        if (!inMeeting) return KRCSDKErrorNotInMeeting;
        if (option & kSummary) {
            if (amIOriginalHost != 0 && hasSetEmail == 0) return KRCSDKErrorMeetingSummaryNotAllowed;
            if (summary.isMeetingSummaryOn != 0) return KRCSDKErrorNoChange;
        }
        if ((option & kQuery) && query.isMeetingQueryOn != 0) return KRCSDKErrorNoChange;
        return KRCSDKErrorSuccess;
    }
    KRCSDKError BusinessOff(int64_t option) const {
        if (!inMeeting) return KRCSDKErrorNotInMeeting;
        if ((option & kSummary) && summary.isMeetingSummaryOn == 0) return KRCSDKErrorNoChange;
        if ((option & kQuery) && query.isMeetingQueryOn == 0) return KRCSDKErrorNoChange;
        if ((option & kRecording) && cmrInProgress == 0) return KRCSDKErrorNoChange;
        return KRCSDKErrorSuccess;
    }
};

KRCSDKError CMeetingControlHelper::RunVeritorOperation(const char *name, bool needsRecording, bool needsMeetingContext,
                                                       const VeritorCheck &check, const VeritorCall &call) {
    auto core = GetKRCMeetingControlHelper().lock();
    if (!core) return KRCSDKErrorNotInitialized;
    VeritorState state;
    if (needsRecording) {
        // Turning the smart recording off needs to know whether the meeting can be recorded at all.
        const auto recording = GetKRCRecordingHelper().lock();
        if (!recording) return KRCSDKErrorNotInitialized;
        state.recordingAvailable = recording->IsRecordingAvailable() != 0;
    }
    std::shared_ptr<KRC::IKRCMeetingContext> meeting;
    if (needsMeetingContext) {
        meeting = Utils::GetMeetingContext(m_roomID).lock();
        if (!meeting) return KRCSDKErrorFailed;
    }
    auto preMeeting = Utils::GetPreMeetingContext(m_roomID).lock();
    if (!preMeeting) return KRCSDKErrorFailed;
    state.capability = preMeeting->GetFeatureListInfo().supportsVeritorCapability;
    if (meeting) {
        state.summary = meeting->GetMeetingSummaryInfo();
        state.query = meeting->GetMeetingQueryInfo();
        state.cmrInProgress = meeting->GetMeetingRecordingInfo().isCmrInProgress;
        state.amIOriginalHost = meeting->GetMeetingInfo().amIOriginalHost;
        state.hasSetEmail = meeting->GetHasSetEmail();
        state.hostInfo = meeting->GetVeritorHostCohostInfo();
    }
    state.host = Utils::AmIHostOrCohost(m_roomID);
    state.inMeeting = Utils::IsInMeeting(m_roomID);
    const KRCSDKError checked = Utils::RunChecks(m_roomID, m_className, name, kNormalOrBOMaster,
                                                 [&](APICheckType kind) { return check(kind, state); });
    if (checked != KRCSDKErrorSuccess) return checked;
    return ConvertKRCErrorToSDKError(call(*core));
}

KRCSDKError CMeetingControlHelper::TurnOnVeritor(int64_t VRTFeatures) {
    KRC_TP_OP_LOG(2, "TurnOnVeritor") << "VRTFeatures = " << VRTFeatures << " ";
    return RunVeritorOperation(
        "TurnOnVeritor", false, true,
        [&](APICheckType kind, const VeritorState &s) {
            switch (kind) {
            case APICheckTypeParameter:
                return IsTurnOnSet(VRTFeatures) ? KRCSDKErrorSuccess : KRCSDKErrorInvalidParameter;
            case APICheckTypeFeatureOption:
                return s.FeatureOn(VRTFeatures);
            case APICheckTypePrivilege:
                return s.host ? KRCSDKErrorSuccess : KRCSDKErrorNoPrivilege;
            case APICheckTypeBusinessLogic:
                return s.BusinessOn(VRTFeatures);
            }
            return KRCSDKErrorSuccess;
        },
        [&](KRC::IKRCMeetingControlHelper &core) { return core.TurnOnVeritor(VRTFeatures, Pmx::CStringT<char>()); });
}

KRCSDKError CMeetingControlHelper::TurnOffVeritor(int64_t VRTFeatures, bool deleteAssets) {
    KRC_TP_OP_LOG(2, "TurnOffVeritor") << "VRTFeatures = " << VRTFeatures << ", deleteAssets = " << deleteAssets << " ";
    return RunVeritorOperation(
        "TurnOffVeritor", true, true,
        [&](APICheckType kind, const VeritorState &s) {
            switch (kind) {
            case APICheckTypeParameter:
                return IsTurnOffSet(VRTFeatures) ? KRCSDKErrorSuccess : KRCSDKErrorInvalidParameter;
            case APICheckTypeFeatureOption:
                return s.FeatureOff(VRTFeatures);
            case APICheckTypePrivilege:
                return s.host ? KRCSDKErrorSuccess : KRCSDKErrorNoPrivilege;
            case APICheckTypeBusinessLogic:
                return s.BusinessOff(VRTFeatures);
            }
            return KRCSDKErrorSuccess;
        },
        [&](KRC::IKRCMeetingControlHelper &core) { return core.TurnOffVeritor(VRTFeatures, deleteAssets ? 1 : 0); });
}

KRCSDKError CMeetingControlHelper::RespondToTurnOnVeritor(bool agree) {
    KRC_TP_OP_LOG(2, "RespondToTurnOnVeritor") << "agree = " << agree << " ";
    const auto pending = m_pendingVeritorRequests.find(kSwitchOn);
    const bool found = pending != m_pendingVeritorRequests.end();
    const PendingVeritorRequest request = found ? pending->second : PendingVeritorRequest();
    return RunVeritorOperation(
        "RespondToTurnOnVeritor", false, true,
        [&](APICheckType kind, const VeritorState &s) {
            switch (kind) {
            case APICheckTypeParameter:
                if (!found) return KRCSDKErrorOperationNotAllowed;
                if (!request.isShow) return KRCSDKErrorInvalidRequestState;
                return IsTurnOnSet(request.option) ? KRCSDKErrorSuccess : KRCSDKErrorFailed;
            case APICheckTypeFeatureOption:
                return s.FeatureOn(request.option);
            case APICheckTypePrivilege:
                return s.host ? KRCSDKErrorSuccess : KRCSDKErrorNoPrivilege;
            case APICheckTypeBusinessLogic:
                return s.BusinessOn(request.option);
            }
            return KRCSDKErrorSuccess;
        },
        [&](KRC::IKRCMeetingControlHelper &core) {
            return core.RespondToSwitchVeritor(request.option, kSwitchOn, agree ? 1 : 0, Pmx::CStringT<char>(), 0);
        });
}

KRCSDKError CMeetingControlHelper::RespondToTurnOffVeritor(bool agree, bool deleteAssets) {
    KRC_TP_OP_LOG(2, "RespondToTurnOffVeritor") << "agree = " << agree << ", deleteAssets = " << deleteAssets << " ";
    const auto pending = m_pendingVeritorRequests.find(kSwitchOff);
    const bool found = pending != m_pendingVeritorRequests.end();
    const PendingVeritorRequest request = found ? pending->second : PendingVeritorRequest();
    return RunVeritorOperation(
        "RespondToTurnOffVeritor", true, true,
        [&](APICheckType kind, const VeritorState &s) {
            switch (kind) {
            case APICheckTypeParameter:
                if (!found) return KRCSDKErrorOperationNotAllowed;
                if (!request.isShow) return KRCSDKErrorInvalidRequestState;
                return IsTurnOffSet(request.option) ? KRCSDKErrorSuccess : KRCSDKErrorFailed;
            case APICheckTypeFeatureOption:
                return s.FeatureOff(request.option);
            case APICheckTypePrivilege:
                return s.host ? KRCSDKErrorSuccess : KRCSDKErrorNoPrivilege;
            case APICheckTypeBusinessLogic:
                return s.BusinessOff(request.option);
            }
            return KRCSDKErrorSuccess;
        },
        [&](KRC::IKRCMeetingControlHelper &core) {
            return core.RespondToSwitchVeritor(request.option, kSwitchOff, agree ? 1 : 0, Pmx::CStringT<char>(),
                                               deleteAssets ? 1 : 0);
        });
}

KRCSDKError CMeetingControlHelper::AskHostToTurnOnVeritor(int64_t VRTFeatures) {
    KRC_TP_OP_LOG(2, "AskHostToTurnOnVeritor") << "VRTFeatures = " << VRTFeatures << " ";
    return RunVeritorOperation(
        "AskHostToTurnOnVeritor", false, true,
        [&](APICheckType kind, const VeritorState &s) {
            switch (kind) {
            case APICheckTypeParameter:
                return IsTurnOnSet(VRTFeatures) ? KRCSDKErrorSuccess : KRCSDKErrorInvalidParameter;
            case APICheckTypeFeatureOption:
                return s.FeatureOn(VRTFeatures);
            case APICheckTypePrivilege:
                return s.host ? KRCSDKErrorNoPrivilege : KRCSDKErrorSuccess;
            case APICheckTypeBusinessLogic:
                if (!s.inMeeting) return KRCSDKErrorNotInMeeting;
                if (s.hostInfo.hostOrCohostHasInMeeting == 0) return KRCSDKErrorVeritorInfoUnavailable;
                if (s.hostInfo.hostOrCohostSupportControlVeritor == 0) return KRCSDKErrorVeritorActionNotAllowed;
                if (VRTFeatures & kSummary) {
                    if (s.summary.isMeetingSummaryOn != 0) return KRCSDKErrorNoChange;
                    if (s.hostInfo.hostOrCohostSupportStartSummary == 0) return KRCSDKErrorVeritorActionNotAllowed;
                }
                if (VRTFeatures & kQuery) {
                    if (s.query.isMeetingQueryOn != 0) return KRCSDKErrorNoChange;
                    if (s.hostInfo.hostOrCohostSupportStartQuestion == 0) return KRCSDKErrorVeritorActionNotAllowed;
                }
                return KRCSDKErrorSuccess;
            }
            return KRCSDKErrorSuccess;
        },
        [&](KRC::IKRCMeetingControlHelper &core) { return core.AskHostToSwitchVeritor(VRTFeatures, kSwitchOn); });
}

KRCSDKError CMeetingControlHelper::AskHostToTurnOffAllVeritor() {
    KRC_TP_OP_LOG(2, "AskHostToTurnOffAllVeritor") << "tracking ";
    return RunVeritorOperation(
        "AskHostToTurnOffAllVeritor", false, true,
        [&](APICheckType kind, const VeritorState &s) {
            switch (kind) {
            case APICheckTypeParameter:
                return KRCSDKErrorSuccess;
            case APICheckTypeFeatureOption:
                return (s.capability & kVeritorSwitchable) ? KRCSDKErrorSuccess : KRCSDKErrorFeatureDisabled;
            case APICheckTypePrivilege:
                return s.host ? KRCSDKErrorNoPrivilege : KRCSDKErrorSuccess;
            case APICheckTypeBusinessLogic:
                if (!s.inMeeting) return KRCSDKErrorNotInMeeting;
                if (s.hostInfo.hostOrCohostHasInMeeting == 0) return KRCSDKErrorVeritorInfoUnavailable;
                if (s.hostInfo.hostOrCohostSupportControlVeritor == 0) return KRCSDKErrorVeritorActionNotAllowed;
                return KRCSDKErrorSuccess;
            }
            return KRCSDKErrorSuccess;
        },
        [](KRC::IKRCMeetingControlHelper &core) { return core.AskHostToSwitchVeritor(kAllFeatures, kSwitchOff); });
}

KRCSDKError CMeetingControlHelper::ConfirmVeritorStatusWhenJoin(bool agree) {
    KRC_TP_OP_LOG(2, "ConfirmVeritorStatusWhenJoin") << "agree = " << agree << " ";
    const int64_t option = m_confirmStatusOption;
    return RunVeritorOperation(
        "ConfirmVeritorStatusWhenJoin", false, false,
        [&](APICheckType kind, const VeritorState &s) {
            switch (kind) {
            case APICheckTypeParameter:
                return IsTurnOffSet(option) ? KRCSDKErrorSuccess : KRCSDKErrorFailed;
            case APICheckTypeFeatureOption:
                return (s.capability & kVeritorSwitchable) ? KRCSDKErrorSuccess : KRCSDKErrorFeatureDisabled;
            case APICheckTypePrivilege:
                return s.host ? KRCSDKErrorSuccess : KRCSDKErrorNoPrivilege;
            case APICheckTypeBusinessLogic:
                return s.inMeeting ? KRCSDKErrorSuccess : KRCSDKErrorNotInMeeting;
            }
            return KRCSDKErrorSuccess;
        },
        [&](KRC::IKRCMeetingControlHelper &core) { return core.ConfirmVeritorStatusWhenJoin(option, agree ? 1 : 0); });
}

KRCSDKError CMeetingControlHelper::AskToEnableVeritor(VeritorOption option) {
    KRC_TP_OP_LOG(2, "AskToEnableVeritor") << "VRTFeatures = " << static_cast<int64_t>(option) << " ";
    const int64_t value = option;
    return RunVeritorOperation(
        "AskToEnableVeritor", false, true,
        [&](APICheckType kind, const VeritorState &s) {
            switch (kind) {
            case APICheckTypeParameter:
                return IsTurnOnSet(value) ? KRCSDKErrorSuccess : KRCSDKErrorInvalidParameter;
            case APICheckTypeFeatureOption:
                return (s.capability & kVeritorAskable) ? KRCSDKErrorSuccess : KRCSDKErrorFeatureDisabled;
            case APICheckTypePrivilege:
                return KRCSDKErrorSuccess;
            case APICheckTypeBusinessLogic:
                if (!s.inMeeting) return KRCSDKErrorNotInMeeting;
                if ((value & kSummary) && s.summary.isMeetingSummaryFeatureOn != 0) return KRCSDKErrorNoChange;
                if ((value & kQuery) && s.query.isMeetingQueryFeatureOn != 0) return KRCSDKErrorNoChange;
                return KRCSDKErrorSuccess;
            }
            return KRCSDKErrorSuccess;
        },
        [&](KRC::IKRCMeetingControlHelper &core) { return core.EnableVeritor(value); });
}

void CMeetingControlHelper::OnReceiveVeritorRequest(const KRC::KRCVeritorRequestInfo &info) {
    KRC_TP_OP_LOG(2, "OnReceiveVeritorRequest") << "info.show = " << info.isShow << " ";
    const VeritorRequestInfo request = FromKRCVeritorRequestInfo(info);
    if (request.action != 1) return; // enable requests and unknown kinds are neither kept nor passed on
    if (info.isShow == 1) {
        m_pendingVeritorRequests[request.switchAction] = {request.option, true};
        CallEachSink(m_sinks, [&](IMeetingControlHelperSink &s) { s.OnReceiveVeritorRequest(request); });
    } else {
        m_pendingVeritorRequests[request.switchAction] = {request.option, false};
    }
}

void CMeetingControlHelper::OnConfirmVeritorStatus(const KRC::KRCVeritorStatusInfo &info) {
    KRC_TP_OP_LOG(2, "OnConfirmVeritorStatus") << "info.show = " << info.isShow << " ";
    if (info.isShow != 1) {
        m_confirmStatusOption = 0;
        return;
    }
    m_confirmStatusOption = info.VRTOption;
    const VeritorStatusInfo status = FromKRCVeritorStatusInfo(info);
    CallEachSink(m_sinks, [&](IMeetingControlHelperSink &s) { s.OnConfirmVeritorStatus(status); });
}

std::weak_ptr<KRC::IKRCRecordingHelper> CMeetingControlHelper::GetKRCRecordingHelper() const {
    return Utils::GetCoreHelper<KRC::IKRCRecordingHelper>(m_roomID);
}

} // namespace KRCSDK
