// The settings operations of the meeting video helper: hiding the room's own video, its touch-up and low-light
// adjustment, the same two settings stored for one scheduled meeting, and the video preview.

#include "DataUtil/MeetingRecords.h"
#include "DataUtil/RoomStateRecords.h"
#include "Internal/CoreResult.h"
#include "Internal/DataUtil/MeetingRecordsConvert.h"
#include "Internal/DataUtil/RoomStateRecordsConvert.h"
#include "KRCSDKLog.h"
#include "KRService/IKRCDeviceSettingHelper.h"
#include "KRService/IKRCMeetingContext.h"
#include "KRService/IKRCPreMeetingContext.h"
#include "KRService/IKRCRoomSettingHelper.h"
#include "KRService/IKRCVideoHelper.h"
#include "ServiceComponents/MeetingVideoHelper.h"
#include "ServiceComponents/SinkList.h"
#include "Util/KRCMeetingItem.h"
#include "UtilsHelperLookup.h"

namespace KRCSDK {

namespace {

// Strengths and values are tested as unsigned numbers, so a negative one is out of range too.
bool InPercentRange(int32_t value) { return static_cast<uint32_t>(value) <= 100u; }

} // namespace

bool CMeetingVideoHelper::MeetingSupportsKaloVideo(const KRC::KRCMeetingItem &item) {
    const int type = static_cast<int>(item.meetingItemType);
    if ((type >= 1 && type <= 3) || !item.roDoruEventJoinURL.empty() || !item.roDoruEventViewURL.empty())
        return item.eventVideoUnsupported == 0;
    return Utils::IsKaloMeeting(item.meetingNumber.str());
}

KRCSDKError CMeetingVideoHelper::IsSupportSetMyVideoHidden(bool &support) {
    auto preMeeting = Utils::GetPreMeetingContext(m_roomID).lock();
    auto meeting = Utils::GetMeetingContext(m_roomID).lock();
    if (!preMeeting || !meeting) return KRCSDKErrorFailed;
    const KRCSDKError checked = Utils::RunChecks(m_roomID, m_className, "IsSupportSetMyVideoHidden", kEverySession,
                                                 [](APICheckType) { return KRCSDKErrorSuccess; });
    if (checked != KRCSDKErrorSuccess) return checked;
    support = preMeeting->GetFeatureListInfo().supportsHideSelfViewInMeeting != 0 &&
              meeting->GetMeetingInfo().isViewOnly == 0 &&
              meeting->GetScreenLayoutStatus().isMyScreenVideoOptionVisible != 0;
    KRC_TP_OP_LOG(2, "IsSupportSetMyVideoHidden") << " support:" << (support ? 1 : 0) << " ";
    return KRCSDKErrorSuccess;
}

KRCSDKError CMeetingVideoHelper::SetMyVideoHidden(bool hidden) {
    KRC_TP_OP_LOG(2, "SetMyVideoHidden") << " hidden:" << (hidden ? 1 : 0) << " ";
    auto roomSetting = GetKRCRoomSettingHelper();
    if (!roomSetting) return KRCSDKErrorNotInitialized;
    auto preMeeting = Utils::GetPreMeetingContext(m_roomID).lock();
    if (!preMeeting) return KRCSDKErrorFailed;
    const KRCSDKError checked =
        Utils::RunChecks(m_roomID, m_className, "SetMyVideoHidden", kInAnyMeeting, [&](APICheckType kind) {
            if (kind != APICheckTypeBusinessLogic) return KRCSDKErrorSuccess;
            // Asked through the public operation, so it runs its own frame; an error without an answer counts
            // as no support.
            bool support = false;
            if (IsSupportSetMyVideoHidden(support) != KRCSDKErrorSuccess || !support) return KRCSDKErrorNotSupported;
            if ((preMeeting->GetGenericSettings().isMyVideoHidden != 0) == hidden) return KRCSDKErrorNoChange;
            return KRCSDKErrorSuccess;
        });
    if (checked != KRCSDKErrorSuccess) return checked;
    return ConvertKRCErrorToSDKError(roomSetting->SetMyVideoHidden(hidden ? 1 : 0));
}

KRCSDKError
CMeetingVideoHelper::RunMyVideoSettings(const char *name, bool valueValid,
                                        const std::function<bool(const KRC::KRCMyVideoSettings &)> &unchanged,
                                        const std::function<int(KRC::IKRCDeviceSettingHelper &)> &call) {
    auto device = GetKRCDeviceSettingHelper();
    if (!device) return KRCSDKErrorNotInitialized;
    auto preMeeting = Utils::GetPreMeetingContext(m_roomID).lock();
    if (!preMeeting) return KRCSDKErrorFailed;
    const KRCSDKError checked = Utils::RunChecks(m_roomID, m_className, name, kEverySession, [&](APICheckType kind) {
        const KRC::KRCMyVideoSettings &current = preMeeting->GetMyVideoSettings();
        if (kind == APICheckTypeParameter && !valueValid) return KRCSDKErrorInvalidParameter;
        if (kind == APICheckTypeFeatureOption && !current.allowUserEnhanceAppearance) return KRCSDKErrorNotSupported;
        if (kind != APICheckTypeBusinessLogic) return KRCSDKErrorSuccess;
        if (current.isLocked && !Utils::IsInMeeting(m_roomID)) return KRCSDKErrorSettingNotChangeable;
        if (unchanged(current)) return KRCSDKErrorNoChange;
        return KRCSDKErrorSuccess;
    });
    if (checked != KRCSDKErrorSuccess) return checked;
    return ConvertKRCErrorToSDKError(call(*device));
}

KRCSDKError CMeetingVideoHelper::SetMyVideoTouchUp(const MyVideoTouchUpSettings &settings) {
    KRC_TP_OP_LOG(2, "SetMyVideoTouchUp")
        << "enable = " << (settings.enable ? 1 : 0) << ", faceBeautyStrength = " << settings.faceBeautyStrength << " ";
    return RunMyVideoSettings(
        "SetMyVideoTouchUp", InPercentRange(settings.faceBeautyStrength),
        [&](const KRC::KRCMyVideoSettings &c) {
            return (c.isFaceBeautyEnabled != 0) == settings.enable &&
                   c.faceBeautyStrength == settings.faceBeautyStrength;
        },
        [&](KRC::IKRCDeviceSettingHelper &d) {
            return d.EnableTouchUpMyAppearance(settings.enable ? 1 : 0, settings.faceBeautyStrength) ? 1 : 0;
        });
}

KRCSDKError CMeetingVideoHelper::SetMyVideoLowLight(const MyVideoLowLightSettings &settings) {
    KRC_TP_OP_LOG(2, "SetMyVideoLowLight")
        << "enable = " << (settings.enable ? 1 : 0) << ", isAuto = " << (settings.isAuto ? 1 : 0)
        << ", value = " << settings.value << " ";
    return RunMyVideoSettings(
        "SetMyVideoLowLight", InPercentRange(settings.value),
        [&](const KRC::KRCMyVideoSettings &c) {
            return (c.isAdjustLowLightEnabled != 0) == settings.enable &&
                   (c.isAutoAdjustLowLight != 0) == settings.isAuto && c.adjustLowLightValue == settings.value;
        },
        [&](KRC::IKRCDeviceSettingHelper &d) {
            return d.EnableAdjustLowLight(settings.enable ? 1 : 0, settings.isAuto ? 1 : 0, settings.value) ? 1 : 0;
        });
}

KRCSDKError CMeetingVideoHelper::RunMeetingSettings(
    const char *name, const MeetingItem &item, bool valueValid,
    const std::function<int(KRC::IKRCDeviceSettingHelper &, const Pmx::CStringT<char> &)> &call) {
    auto device = GetKRCDeviceSettingHelper();
    if (!device) return KRCSDKErrorNotInitialized;
    auto preMeeting = Utils::GetPreMeetingContext(m_roomID).lock();
    if (!preMeeting) return KRCSDKErrorFailed;
    const KRC::KRCMeetingItem *equivalent = Utils::GetEquivalentMeeting(item, m_roomID);
    const Pmx::CStringT<char> eventId = equivalent ? equivalent->eventID : Pmx::CStringT<char>();
    const KRCSDKError checked =
        Utils::RunChecks(m_roomID, m_className, name, kNotInMeetingOnly, [&](APICheckType kind) {
            const KRC::KRCMyVideoSettings &current = preMeeting->GetMyVideoSettings();
            switch (kind) {
            case APICheckTypeParameter:
                return !equivalent || eventId.empty() || !valueValid ? KRCSDKErrorInvalidParameter : KRCSDKErrorSuccess;
            case APICheckTypeFeatureOption:
                return !current.allowUserEnhanceAppearance || !current.showInMeetingAlert ? KRCSDKErrorNotSupported
                                                                                          : KRCSDKErrorSuccess;
            case APICheckTypeBusinessLogic:
                return equivalent && !MeetingSupportsKaloVideo(*equivalent) ? KRCSDKErrorOperationNotAllowed
                                                                            : KRCSDKErrorSuccess;
            default:
                return KRCSDKErrorSuccess;
            }
        });
    if (checked != KRCSDKErrorSuccess) return checked;
    return ConvertKRCErrorToSDKError(call(*device, eventId));
}

KRCSDKError CMeetingVideoHelper::FetchMyMeetingVideoSettings(const MeetingItem &item) {
    KRC_TP_OP_LOG(2, "FetchMyMeetingVideoSettings") << "meetingNumber = " << item.meetingNumber << " ";
    return RunMeetingSettings("FetchMyMeetingVideoSettings", item, true,
                              [](KRC::IKRCDeviceSettingHelper &d, const Pmx::CStringT<char> &eventId) {
                                  return d.FetchMeetingVideoSettings(eventId) ? 1 : 0;
                              });
}

// Only the result of applying the settings is reported; a failed first step is not.
KRCSDKError CMeetingVideoHelper::SetMyMeetingVideoTouchUp(const MeetingItem &item,
                                                          const MyVideoTouchUpSettings &settings) {
    KRC_TP_OP_LOG(2, "SetMyMeetingVideoTouchUp")
        << "meetingNumber = " << item.meetingNumber << ", isFaceBeautyEnabled = " << (settings.enable ? 1 : 0)
        << ", faceBeautyStrength = " << settings.faceBeautyStrength << " ";
    return RunMeetingSettings("SetMyMeetingVideoTouchUp", item, InPercentRange(settings.faceBeautyStrength),
                              [&](KRC::IKRCDeviceSettingHelper &d, const Pmx::CStringT<char> &eventId) {
                                  d.EnableMeetingTouchUpMyAppearance(eventId, settings.enable ? 1 : 0,
                                                                     settings.faceBeautyStrength);
                                  return d.ApplyMeetingVideoSettings(eventId) ? 1 : 0;
                              });
}

KRCSDKError CMeetingVideoHelper::SetMyMeetingVideoLowLight(const MeetingItem &item,
                                                           const MyVideoLowLightSettings &settings) {
    KRC_TP_OP_LOG(2, "SetMyMeetingVideoLowLight")
        << "meetingNumber = " << item.meetingNumber << ", isAdjustLowLightEnabled = " << (settings.enable ? 1 : 0)
        << ", isAutoAdjustLowLight = " << (settings.isAuto ? 1 : 0) << ", adjustLowLightValue = " << settings.value
        << " ";
    return RunMeetingSettings("SetMyMeetingVideoLowLight", item, InPercentRange(settings.value),
                              [&](KRC::IKRCDeviceSettingHelper &d, const Pmx::CStringT<char> &eventId) {
                                  d.EnableMeetingAdjustLowLight(eventId, settings.enable ? 1 : 0,
                                                                settings.isAuto ? 1 : 0, settings.value);
                                  return d.ApplyMeetingVideoSettings(eventId) ? 1 : 0;
                              });
}

KRCSDKError CMeetingVideoHelper::ShowVideoPreview(bool show, PreviewVideoType type, const MeetingItem &item) {
    KRC_TP_OP_LOG(2, "ShowVideoPreview") << "show = " << (show ? 1 : 0) << ", type = " << static_cast<int>(type)
                                         << ", meetingName = " << MaskedLength(item.meetingName) << " ";
    auto core = GetKRCVideoHelper();
    if (!core) return KRCSDKErrorNotInitialized;
    Pmx::CStringT<char> eventId;
    const KRCSDKError checked =
        Utils::RunChecks(m_roomID, m_className, "ShowVideoPreview", kNotInMeetingOnly, [&](APICheckType kind) {
            if (kind != APICheckTypeParameter) return KRCSDKErrorSuccess;
            if (type == PreviewVideoTypeCameraSettings || type == PreviewVideoTypeVirtualBackground)
                return KRCSDKErrorSuccess;
            if (type != PreviewVideoTypeMeetingAlert) return KRCSDKErrorInvalidParameter;
            const KRC::KRCMeetingItem *equivalent = Utils::GetEquivalentMeeting(item, m_roomID);
            if (!equivalent || equivalent->eventID.empty()) return KRCSDKErrorInvalidParameter;
            eventId = equivalent->eventID;
            return KRCSDKErrorSuccess;
        });
    if (checked != KRCSDKErrorSuccess) return checked;
    return ConvertKRCErrorToSDKError(
        core->ShowVideoPreview(show ? 1 : 0, static_cast<KRC::KRCPreviewVideoType>(type), eventId));
}

void CMeetingVideoHelper::OnMeetingVideoSettingsInfo(const KRC::KRCMeetingVideoSettingsNot &notice) {
    KRC_TP_OP_LOG(2, "OnMeetingVideoSettingsInfo") << "tracking ";
    auto preMeeting = Utils::GetPreMeetingContext(m_roomID).lock();
    if (!preMeeting) return;
    MeetingVideoSettings settings;
    settings.settings = FromKRCMyVideoSettings(notice.myVideoSettings);
    for (const KRC::KRCMeetingItem &item : preMeeting->GetMeetingList().meetingItems) {
        if (item.eventID.str() == notice.eventID.str()) {
            settings.meetingItem = FromKRCMeetingItem(m_roomID, item);
            break;
        }
    }
    CallEachSink(m_sinks, [&](IMeetingVideoHelperSink &s) { s.OnMeetingVideoSettingsNotification(settings); });
}

std::shared_ptr<KRC::IKRCRoomSettingHelper> CMeetingVideoHelper::GetKRCRoomSettingHelper() const {
    return Utils::GetCoreHelper<KRC::IKRCRoomSettingHelper>(m_roomID);
}

} // namespace KRCSDK
