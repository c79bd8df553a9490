// The meeting's share settings, the capture card's 60 fps and audio playback options and the document-sharing
// settings, each read from the room's contexts at the time of the call so that a change the room cannot make or
// that is already in effect is not sent.

#include "Internal/CoreResult.h"
#include "Internal/DataUtil/RoomStateRecordsConvert.h"
#include "KRCSDKLog.h"
#include "KRService/IKRCMeetingContext.h"
#include "KRService/IKRCPreMeetingContext.h"
#include "KRService/IKRCRoomSettingHelper.h"
#include "KRService/KRCShareHelper.h"
#include "ServiceComponents/MeetingShareCommands.h"
#include "ServiceComponents/MeetingShareHelper.h"
#include "Utils.h"

namespace KRCSDK {

namespace {

// A co-host passes as well as the host. The changes to the multi-share, share and document
// settings use this as their privilege check.
KRCSDKError HostCheck(const Pmx::CStringT<char> &roomId) {
    return Utils::AmIHostOrCohost(roomId) ? KRCSDKErrorSuccess : KRCSDKErrorNoPrivilege;
}

// The checks every document-sharing change shares; `inEffect` tells whether the room already has the value.
KRCSDKError DocsCheck(APICheckType kind, const Pmx::CStringT<char> &roomId, bool validType,
                      const KRC::KRCDocsShareSettingsInfo &docs, bool inEffect) {
    // One call answers one kind of check, so the order in which failures show is that in which
    // RunChecks asks for the kinds, not the order of these cases.
    switch (kind) {
    case APICheckTypeParameter:
        return validType ? KRCSDKErrorSuccess : KRCSDKErrorInvalidParameter;
    case APICheckTypeFeatureOption:
        return docs.isSupported ? KRCSDKErrorSuccess : KRCSDKErrorNotSupported;
    case APICheckTypePrivilege:
        return HostCheck(roomId);
    case APICheckTypeBusinessLogic:
        // A setting that cannot be changed is reported before the comparison, so even a request
        // for the value already in effect gets KRCSDKErrorSettingNotChangeable and not
        // KRCSDKErrorNoChange.
        if (docs.docsSettingFlag5) return KRCSDKErrorSettingNotChangeable;
        return inEffect ? KRCSDKErrorNoChange : KRCSDKErrorSuccess;
    default:
        return KRCSDKErrorSuccess;
    }
}

// The meeting's share settings may change while sharing is possible, by the host.
KRCSDKError ShareSettingCheck(APICheckType kind, const Pmx::CStringT<char> &roomId, bool validType,
                              KRC::IKRCShareHelper &core) {
    // There is no business rule here, unlike in DocsCheck: choosing the value already in effect
    // passes and is sent to the core again.
    if (kind == APICheckTypeParameter) return validType ? KRCSDKErrorSuccess : KRCSDKErrorInvalidParameter;
    // Disabled sharing is reported as KRCSDKErrorNotSupported, whereas ShowSharingInstruction
    // reports it as KRCSDKErrorShareDisabled. Callers that tell the two apart depend on this.
    if (kind == APICheckTypeFeatureOption) return core.IsShareEnable() ? KRCSDKErrorSuccess : KRCSDKErrorNotSupported;
    if (kind == APICheckTypePrivilege) return HostCheck(roomId);
    return KRCSDKErrorSuccess;
}

} // namespace

KRCSDKError CMeetingShareHelper::EnableMultiShare(bool enabled) {
    KRC_TP_OP_LOG(2, "EnableMultiShare") << " enabled:" << Flag(enabled) << " ";
    auto core = GetKRCShareHelper();
    if (!core) return KRCSDKErrorNotInitialized;
    const KRCSDKError checked =
        Utils::RunChecks(m_roomID, m_className, "EnableMultiShare", kInAnyMeeting, [&](APICheckType kind) {
            // The test does not look at the requested value, so with multi-share disabled a
            // request to switch it off is refused as well. The current state is not compared
            // either.
            if (kind == APICheckTypeFeatureOption)
                return core->GetKRCMeetingShareSetting().isMultiShareDisabled ? KRCSDKErrorNotSupported
                                                                              : KRCSDKErrorSuccess;
            if (kind == APICheckTypePrivilege) return HostCheck(m_roomID);
            return KRCSDKErrorSuccess;
        });
    if (checked != KRCSDKErrorSuccess) return checked;
    return ConvertKRCErrorToSDKError(core->EnableMultiShare(Flag(enabled)) == 1);
}

KRCSDKError CMeetingShareHelper::SetMeetingShareSetting(MeetingSharePrivilegeType type) {
    KRC_TP_OP_LOG(2, "SetMeetingShareSetting") << " type:" << static_cast<int>(type) << " ";
    // Worked out early but reported only by the parameter check, so a missing core helper is
    // reported first. The values 0 to 3 are accepted; 4 or a negative number gives
    // KRCSDKErrorInvalidParameter.
    const bool valid = type >= 0 && type <= 3;
    auto core = GetKRCShareHelper();
    if (!core) return KRCSDKErrorNotInitialized;
    const KRCSDKError checked =
        Utils::RunChecks(m_roomID, m_className, "SetMeetingShareSetting", kInAnyMeeting,
                         [&](APICheckType kind) { return ShareSettingCheck(kind, m_roomID, valid, *core); });
    if (checked != KRCSDKErrorSuccess) return checked;
    // The cast carries the number over unchanged, so the public and the core enum must keep the
    // same numbering for 0 to 3. A new value needs the range above widened too.
    return ConvertKRCErrorToSDKError(
        core->SetMeetingShareSetting(static_cast<KRC::KRCMeetingSharePrivilegeType>(type)) == 1);
}

KRCSDKError CMeetingShareHelper::SetMeetingShareViewPrivilege(MeetingShareViewPrivilege type) {
    KRC_TP_OP_LOG(2, "SetMeetingShareViewPrivilege") << " type:" << static_cast<int>(type) << " ";
    // Zero is not accepted here, unlike in SetMeetingShareSetting: only 1 and 2 pass.
    const bool valid = type == 1 || type == 2;
    auto core = GetKRCShareHelper();
    if (!core) return KRCSDKErrorNotInitialized;
    const KRCSDKError checked =
        Utils::RunChecks(m_roomID, m_className, "SetMeetingShareViewPrivilege", kInAnyMeeting,
                         [&](APICheckType kind) { return ShareSettingCheck(kind, m_roomID, valid, *core); });
    if (checked != KRCSDKErrorSuccess) return checked;
    return ConvertKRCErrorToSDKError(
        core->SetMeetingShareViewPrivilege(static_cast<KRC::KRCMeetingShareViewPrivilege>(type)) == 1);
}

// Three objects are needed and the error depends on which is missing: either core helper gives
// KRCSDKErrorNotInitialized, the pre-meeting context gives KRCSDKErrorFailed. The share helper is
// used only to explain a refusal.
KRCSDKError CMeetingShareHelper::OptimizeVideoSharing(bool optimize) {
    KRC_TP_OP_LOG(2, "OptimizeVideoSharing") << " optimize:" << Flag(optimize) << " ";
    auto roomSetting = GetKRCRoomSettingHelper();
    if (!roomSetting) return KRCSDKErrorNotInitialized;
    auto preMeeting = Utils::GetPreMeetingContext(m_roomID).lock();
    if (!preMeeting) return KRCSDKErrorFailed;
    auto core = GetKRCShareHelper();
    if (!core) return KRCSDKErrorNotInitialized;
    const KRCSDKError checked =
        Utils::RunChecks(m_roomID, m_className, "OptimizeVideoSharing", kInAnyMeeting, [&](APICheckType kind) {
            // The other kinds of check pass at once. An optimizable room passes even with
            // multi-share on, because multi-share is consulted only after the room's own setting
            // has said no.
            if (kind != APICheckTypeFeatureOption || preMeeting->GetGenericSettings().isVideoSharingOptimizable)
                return KRCSDKErrorSuccess;
            // The room did not report the setting: multi-share is why, when it is on.
            return core->GetKRCMeetingShareSetting().isMultiShare ? KRCSDKErrorVideoSharingOptimizationUnavailable
                                                                  : KRCSDKErrorNotSupported;
        });
    if (checked != KRCSDKErrorSuccess) return checked;
    // The request goes through the room setting helper, and its result is handed to the converter
    // directly instead of being compared with 1 as the share helper's results are.
    return ConvertKRCErrorToSDKError(roomSetting->OptimizeVideoSharing(Flag(optimize)));
}

KRCSDKError CMeetingShareHelper::EnableHDMI60FPSShare(bool enable) {
    KRC_TP_OP_LOG(2, "EnableHDMI60FPSShare") << " enable:" << Flag(enable) << " ";
    return ContextCommand(
        "EnableHDMI60FPSShare", kInAnyMeeting, &Utils::GetMeetingContext,
        [&](APICheckType kind, KRC::IKRCShareHelper &, KRC::IKRCMeetingContext &meeting) {
            const KRC::KRCHDMI60FPSShareInfo &info = meeting.GetHDMI60FpsShareInfo();
            // Both conditions must hold: being allowed is not enough while a disable reason is
            // given. They apply to switching off as well as on.
            if (kind == APICheckTypeFeatureOption)
                return info.isAllow && info.disableReason == KRC::KRCHDMI60FPSShareDisableReasonAvailable
                           ? KRCSDKErrorSuccess
                           : KRCSDKErrorNotSupported;
            // Asking for the state the room already reports ends here, so the core gets only real
            // changes.
            if (kind == APICheckTypeBusinessLogic)
                return info.isOn == Flag(enable) ? KRCSDKErrorNoChange : KRCSDKErrorSuccess;
            return KRCSDKErrorSuccess;
        },
        [&](KRC::IKRCShareHelper &core) { return core.EnableHDMI60FPSShare(Flag(enable)); });
}

// The two outputs are written only once the checks have passed; on an error they keep the values
// the caller gave them. An unsupported room is not an error but a success with both set to false.
KRCSDKError CMeetingShareHelper::GetLocalHDMIShareAudioPlaybackStatus(bool &isSupported, bool &isEnabled) {
    auto preMeeting = Utils::GetPreMeetingContext(m_roomID).lock();
    if (!preMeeting) return KRCSDKErrorFailed;
    const KRCSDKError checked = Utils::RunChecks(m_roomID, m_className, "GetLocalHDMIShareAudioPlaybackStatus",
                                                 kInAnyMeeting, [](APICheckType) { return KRCSDKErrorSuccess; });
    if (checked != KRCSDKErrorSuccess) return checked;
    // The optional carries two facts at once. Empty means not supported, so both outputs are
    // false; 0 means supported but off; any other number means supported and on.
    const Pmx::OptionalField<int> playback = preMeeting->GetHDMIShareAudioPlayback();
    isSupported = playback.has_value();
    isEnabled = playback.has_value() && playback.value() != 0;
    return KRCSDKErrorSuccess;
}

KRCSDKError CMeetingShareHelper::EnableLocalHDMIShareAudioPlayback(bool enable) {
    KRC_TP_OP_LOG(2, "EnableLocalHDMIShareAudioPlayback") << " enable:" << Flag(enable) << " ";
    return ContextCommand(
        "EnableLocalHDMIShareAudioPlayback", kInAnyMeeting, &Utils::GetPreMeetingContext,
        [&](APICheckType kind, KRC::IKRCShareHelper &, KRC::IKRCPreMeetingContext &preMeeting) {
            // Read afresh for each kind of check, so the support test and the comparison use what
            // the context holds at that moment.
            const Pmx::OptionalField<int> playback = preMeeting.GetHDMIShareAudioPlayback();
            if (kind == APICheckTypeFeatureOption)
                return playback.has_value() ? KRCSDKErrorSuccess : KRCSDKErrorNotSupported;
            // The presence test is repeated because value() must not be read from an empty
            // optional, and this branch does not rely on the support test having run before.
            if (kind == APICheckTypeBusinessLogic)
                return playback.has_value() && playback.value() == Flag(enable) ? KRCSDKErrorNoChange
                                                                                : KRCSDKErrorSuccess;
            return KRCSDKErrorSuccess;
        },
        [&](KRC::IKRCShareHelper &core) { return core.EnableHDMIShareAudioPlayback(Flag(enable)); });
}

KRCSDKError CMeetingShareHelper::AllowParticipantsShareDocs(bool allow) {
    KRC_TP_OP_LOG(2, "AllowParticipantsShareDocs") << " allow = " << Flag(allow) << " ";
    return ContextCommand(
        "AllowParticipantsShareDocs", kNormalOrBOMaster, &Utils::GetMeetingContext,
        [&](APICheckType kind, KRC::IKRCShareHelper &, KRC::IKRCMeetingContext &meeting) {
            const KRC::KRCDocsShareSettingsInfo &docs = meeting.GetDocsShareSettingsInfo();
            // A bool has no invalid value, so the parameter check is passed a fixed true. The
            // remaining rules are those shared with the two privilege changes below.
            return DocsCheck(kind, m_roomID, true, docs, docs.allowParticipantsShareDocs == Flag(allow));
        },
        [&](KRC::IKRCShareHelper &core) { return core.AllowParticipantsShareDocs(Flag(allow)); });
}

KRCSDKError CMeetingShareHelper::ChangeDocsSharePrivilege(DocsSharePrivilegeType type) {
    KRC_TP_OP_LOG(2, "ChangeDocsSharePrivilege") << " docs share privilege type = " << static_cast<int>(type) << " ";
    return ContextCommand(
        "ChangeDocsSharePrivilege", kNormalOrBOMaster, &Utils::GetMeetingContext,
        [&](APICheckType kind, KRC::IKRCShareHelper &, KRC::IKRCMeetingContext &meeting) {
            const KRC::KRCDocsShareSettingsInfo &docs = meeting.GetDocsShareSettingsInfo();
            // Only 1 and 2 are valid. The public and the core enum are different types, so both
            // are compared as numbers: if the room holds 2, asking for 2 gives KRCSDKErrorNoChange
            // and asking for 1 goes on to the core.
            return DocsCheck(kind, m_roomID, type == 1 || type == 2, docs,
                             static_cast<int32_t>(docs.sharePrivilege) == static_cast<int32_t>(type));
        },
        [&](KRC::IKRCShareHelper &core) {
            return core.ChangeDocsSharePrivilege(static_cast<KRC::KRCDocsSharePrivilegeType>(type));
        });
}

KRCSDKError CMeetingShareHelper::ChangeDocsInitiatePrivilege(DocsInitiatePrivilegeType type) {
    KRC_TP_OP_LOG(2, "ChangeDocsInitiatePrivilege")
        << " change docs initiate privilege = " << static_cast<int>(type) << " ";
    return ContextCommand(
        "ChangeDocsInitiatePrivilege", kNormalOrBOMaster, &Utils::GetMeetingContext,
        [&](APICheckType kind, KRC::IKRCShareHelper &, KRC::IKRCMeetingContext &meeting) {
            const KRC::KRCDocsShareSettingsInfo &docs = meeting.GetDocsShareSettingsInfo();
            // This privilege has three valid values, 1 to 3, one more than the share privilege
            // above, so the two ranges must not be merged.
            return DocsCheck(kind, m_roomID, type >= 1 && type <= 3, docs,
                             static_cast<int32_t>(docs.initiatePrivilege) == static_cast<int32_t>(type));
        },
        [&](KRC::IKRCShareHelper &core) {
            return core.ChangeDocsInitiatePrivilege(static_cast<KRC::KRCDocsInitiatePrivilegeType>(type));
        });
}

KRCSDKError CMeetingShareHelper::GetDocsShareSettingsInfo(DocsShareSettingsInfo &info) {
    KRC_TP_OP_LOG(2, "GetDocsShareSettingsInfo") << " ";
    auto meeting = Utils::GetMeetingContext(m_roomID).lock();
    if (!meeting) return KRCSDKErrorFailed;
    // Reading adds no host or support check, so a participant who may not change these settings
    // can still read them. The session mask also differs from the one used by the changes.
    const KRCSDKError checked = Utils::RunChecks(m_roomID, m_className, "GetDocsShareSettingsInfo", kEverySession,
                                                 [](APICheckType) { return KRCSDKErrorSuccess; });
    if (checked != KRCSDKErrorSuccess) return checked;
    // The caller's structure is replaced only here, after the checks; on an earlier return it is
    // left untouched.
    info = FromKRCDocsShareSettingsInfo(meeting->GetDocsShareSettingsInfo());
    return KRCSDKErrorSuccess;
}

// Needed only by OptimizeVideoSharing, the one change here that is not sent through the share
// helper.
std::shared_ptr<KRC::IKRCRoomSettingHelper> CMeetingShareHelper::GetKRCRoomSettingHelper() const {
    return Utils::GetCoreHelper<KRC::IKRCRoomSettingHelper>(m_roomID);
}

} // namespace KRCSDK
