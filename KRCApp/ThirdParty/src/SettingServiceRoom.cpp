// The settings service's screens (the screen-order calibration and the CEC screens), room profiles, statistics and
// the room computer's operating-system account. The screen facts are what the room last reported; where the room
// stands in its calibration is its own business.

#include "SettingService.h"

#include "KRCSDKLog.h"
#include "KRService/IKRCMeetingHelper.h"
#include "KRService/IKRCPreMeetingContext.h"
#include "Utils.h"

namespace KRCSDK {

namespace {

using ScreenAction = KRC::KRCScreenSequenceCalibrationAction;
using Screens = KRC::IKRCScreenOperationHelper;
using Context = KRC::IKRCPreMeetingContext;

// The calibration orders screens: it needs two of them, the confidence monitor counted.
KRCSDKError NeedsTwoScreens(APICheckType type, const Context &context) {
    return type == APICheckTypeFeatureOption && context.GetTotalScreenCount() < 2 ? KRCSDKErrorNotMultipleScreens
                                                                                  : KRCSDKErrorSuccess;
}
} // namespace

KRCSDKError CSettingService::ScreenCalibration(const char *operation, const std::string &detail,
                                               const std::function<KRCSDKError(APICheckType, const Context &)> &checks,
                                               const std::function<bool(Screens &, const Context &)> &send) {
    KRC_TP_OP_LOG(2, operation) << detail << " ";
    auto screens = GetKRCScreenOperationHelper().lock();
    if (!screens) return KRCSDKErrorNotInitialized;
    auto preMeeting = Utils::GetPreMeetingContext(m_roomID).lock();
    if (!preMeeting) return KRCSDKErrorFailed;
    const KRCSDKError result = Frame(operation, [&](APICheckType type) { return checks(type, *preMeeting); });
    if (result != KRCSDKErrorSuccess) return result;
    return ConvertKRCErrorToSDKError(send(*screens, *preMeeting));
}

KRCSDKError CSettingService::StartAdjustKRScreens() {
    return ScreenCalibration(
        "StartAdjustKRScreens", "tracking", NeedsTwoScreens, [](Screens &screens, const Context &context) {
            if (context.HasConfidenceMonitor()) {
                KRC_TP_OP_LOG(2, "StartAdjustKRScreens") << "start calibration confidence monitor ";
                return screens.CalibrateScreenSequence(KRC::KRCScreenSequenceCalibrationActionConfidenceStart, 0, 0, 0);
            }
            KRC_TP_OP_LOG(2, "StartAdjustKRScreens") << "start calibration kr monitor ";
            return screens.CalibrateScreenSequence(KRC::KRCScreenSequenceCalibrationActionStart, 0, 0, 0);
        });
}

KRCSDKError CSettingService::StartOverAdjustKRScreens() {
    KRC_TP_OP_LOG(2, "StartOverAdjustKRScreens") << "tracking ";
    // Tracked as a start-over of its own; the start then runs its own frame.
    const KRCSDKError result = Frame("StartOverAdjustKRScreens", Pass);
    if (result != KRCSDKErrorSuccess) return result;
    return StartAdjustKRScreens();
}

KRCSDKError CSettingService::IdentifyKRConfidenceMonitor(int positionOfConfidenceMonitor) {
    const int position = positionOfConfidenceMonitor;
    return ScreenCalibration(
        "IdentifyKRConfidenceMonitor", " positionOfConfidenceMonitor:" + std::to_string(position),
        [position](APICheckType type, const Context &context) {
            if (type == APICheckTypeParameter && context.GetTotalScreenCount() < position)
                return KRCSDKErrorScreenIndexOutOfRange;
            if (type == APICheckTypeBusinessLogic && position == context.GetMainDisplayPosition())
                return KRCSDKErrorInvalidConfidenceMonitor;
            return NeedsTwoScreens(type, context);
        },
        [position](Screens &screens, const Context &context) {
            // The confidence monitor first; only once the room has it, the ordinary screens.
            return screens.CalibrateScreenSequence(KRC::KRCScreenSequenceCalibrationActionConfidenceIdentify, 0,
                                                   position, context.GetTotalScreenCount()) &&
                   screens.CalibrateScreenSequence(KRC::KRCScreenSequenceCalibrationActionStart, 0, 0, 0);
        });
}

KRCSDKError CSettingService::IdentifyKRScreens(int currentScreen, int positionOfCurrentScreen) {
    return ScreenCalibration(
        "IdentifyKRScreens", "tracking",
        [positionOfCurrentScreen](APICheckType type, const Context &context) {
            // The ordinary screens only: the confidence monitor has its own step.
            if (type == APICheckTypeParameter && context.GetScreenCount() < positionOfCurrentScreen)
                return KRCSDKErrorScreenIndexOutOfRange;
            return NeedsTwoScreens(type, context);
        },
        [=](Screens &screens, const Context &context) {
            return screens.CalibrateScreenSequence(KRC::KRCScreenSequenceCalibrationActionIdentify, currentScreen,
                                                   positionOfCurrentScreen, context.GetScreenCount());
        });
}

KRCSDKError CSettingService::ConfirmAdjustKRScreens() {
    return ScreenCalibration(
        "ConfirmAdjustKRScreens", "tracking", NeedsTwoScreens, [](Screens &screens, const Context &) {
            return screens.CalibrateScreenSequence(KRC::KRCScreenSequenceCalibrationActionConfirm, 0, 0, 0);
        });
}

KRCSDKError CSettingService::CancelAdjustKRScreens() {
    return ScreenCalibration(
        "CancelAdjustKRScreens", "tracking", NeedsTwoScreens, [](Screens &screens, const Context &) {
            return screens.CalibrateScreenSequence(KRC::KRCScreenSequenceCalibrationActionCancel, 0, 0, 0);
        });
}

KRCSDKError CSettingService::TurnCECScreensOn(bool on) {
    return ScreenCalibration(
        "TurnCECScreensOn", std::string(" on:") + (on ? "1" : "0"),
        [](APICheckType type, const Context &context) {
            return type == APICheckTypeFeatureOption && context.GetCECScreenCount() == 0 ? KRCSDKErrorCECNotSupported
                                                                                         : KRCSDKErrorSuccess;
        },
        [on](Screens &screens, const Context &) { return screens.TurnScreensOn(on ? 1 : 0); });
}

// ---- Profiles, statistics and the room computer's account ----------------------------------------------------------

KRCSDKError CSettingService::SelectRoomProfile(const std::string &profileID, const std::string &profileName) {
    KRC_TP_OP_LOG(2, "SelectRoomProfile")
        << " profileID:" << MaskedLength(profileID) << ", profileName:" << MaskedLength(profileName) << " ";
    auto settings = GetKRCRoomSettingHelper().lock();
    if (!settings) return KRCSDKErrorNotInitialized;
    auto preMeeting = Utils::GetPreMeetingContext(m_roomID).lock();
    if (!preMeeting) return KRCSDKErrorFailed;
    // By identifier only, the first in the room's order; the name sent is the room's.
    const KRC::KRCRoomProfile *profile = nullptr;
    const auto result = Frame("SelectRoomProfile", [&](APICheckType type) {
        if (type != APICheckTypeParameter) return KRCSDKErrorSuccess;
        for (const KRC::KRCRoomProfile &p : preMeeting->GetRoomProfileList().profiles)
            if (p.profileID.str() == profileID) {
                profile = &p;
                return KRCSDKErrorSuccess;
            }
        return KRCSDKErrorInvalidParameter;
    });
    if (result != KRCSDKErrorSuccess) return result;
    const KRC::KRCRoomProfile chosen = *profile;
    return ConvertKRCErrorToSDKError(settings->SelectRoomProfile(chosen.profileID, chosen.profileName));
}

KRCSDKError CSettingService::EnableStatisticalInfo(bool enable) {
    KRC_TP_OP_LOG(2, "EnableStatisticalInfo") << " enable:" << (enable ? 1 : 0) << " ";
    auto meeting = GetKRCMeetingHelper().lock();
    if (!meeting) return KRCSDKErrorNotInitialized;
    const KRCSDKError result = Frame("EnableStatisticalInfo", Pass);
    if (result != KRCSDKErrorSuccess) return result;
    return ConvertKRCErrorToSDKError(meeting->EnableAutoRefreshStatisticalInfo(enable ? 1 : 0) == 1);
}

KRCSDKError CSettingService::RefreshDiagnosticInfo() {
    auto meeting = GetKRCMeetingHelper().lock();
    if (!meeting) return KRCSDKErrorNotInitialized;
    auto preMeeting = Utils::GetPreMeetingContext(m_roomID).lock();
    if (!preMeeting) return KRCSDKErrorFailed;
    const KRCSDKError result = Frame("RefreshDiagnosticInfo", [&](APICheckType type) {
        return type == APICheckTypeFeatureOption && preMeeting->GetFeatureListInfo().supportsStatisticalDiagnostic == 0
                   ? KRCSDKErrorFeatureDisabled
                   : KRCSDKErrorSuccess;
    });
    if (result != KRCSDKErrorSuccess) return result;
    return ConvertKRCErrorToSDKError(meeting->RefreshStatisticalDiagnosticInfo() == 1);
}

namespace {
KRCSDKError NeedsOSAccount(APICheckType type, const Context &context) {
    return type == APICheckTypeBusinessLogic && !context.GetRoomInfo().osAccountName.has_value()
               ? KRCSDKErrorWindowsPasswordChangeNotAllowed
               : KRCSDKErrorSuccess;
}
} // namespace

KRCSDKError CSettingService::GetWindowsIoTAccountName(std::string &osAccountName) {
    auto preMeeting = Utils::GetPreMeetingContext(m_roomID).lock();
    if (!preMeeting) return KRCSDKErrorFailed;
    const KRCSDKError result =
        Frame("GetWindowsIoTAccountName", [&](APICheckType type) { return NeedsOSAccount(type, *preMeeting); });
    if (result != KRCSDKErrorSuccess) return result;
    osAccountName = preMeeting->GetRoomInfo().osAccountName.value().str();
    KRC_TP_OP_LOG(2, "GetWindowsIoTAccountName") << ", osAccountName:" << MaskedLength(osAccountName) << " ";
    return KRCSDKErrorSuccess;
}

KRCSDKError CSettingService::ChangeWindowsPassword(const std::string &oldPassword, const std::string &newPassword) {
    // Neither password is ever written: only their lengths.
    KRC_TP_OP_LOG(2, "ChangeWindowsPassword")
        << ", oldPassword:" << MaskedLength(oldPassword) << ", newPassword:" << MaskedLength(newPassword) << " ";
    auto settings = GetKRCRoomSettingHelper().lock();
    if (!settings) return KRCSDKErrorNotInitialized;
    auto preMeeting = Utils::GetPreMeetingContext(m_roomID).lock();
    if (!preMeeting) return KRCSDKErrorFailed;
    const KRCSDKError result =
        Frame("ChangeWindowsPassword", [&](APICheckType type) { return NeedsOSAccount(type, *preMeeting); });
    if (result != KRCSDKErrorSuccess) return result;
    return ConvertKRCErrorToSDKError(settings->ChangeWindowsPassword(Text(oldPassword), Text(newPassword)));
}

} // namespace KRCSDK
