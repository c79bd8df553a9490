// Converters of the meeting's share settings and annotation permission, companion-mode items,
// companion-room identity, claim-and-save-assets and pairing QR-code notifications, and of the
// join flow, disclaimer, event-platform setting and usage-collection option.

#include "Util/KRCRecordDump.h"
#include <algorithm>
#include <sstream>

#include "KaloPresence/kalobox_control.pb.h"
#include "Parser/KRCParser.h"
#include "Util/KRCBreakoutRecords.h"
#include "Util/KRCCloudWhiteboardRecords.h"
#include "Util/KRCCompanionRecords.h"
#include "Util/KRCHomeScreenRecords.h"
#include "Util/KRCMeetingInfo.h"
#include "Util/KRCMeetingShareSetting.h"
#include "Util/KRCMeetingStateRecords.h"
#include "Util/KRCRoomStateRecords.h"
#include "Util/KRCWebinarRecords.h"

namespace KRC {

KRCMeetingShareSetting KRCParser::ParseMeetingShareSetting(const wire::MeetingShareSetting &in) const {
    KRCMeetingShareSetting setting;
    std::ostringstream line;
    setting.isMultiShare = in.has_is_multi_share() ? in.is_multi_share() : 0;
    line << "parsing MeetingShareSetting, isMultiShare = " << DumpBoolWord(setting.isMultiShare);
    if (in.has_share_privilege_setting_type()) {
        const int type = in.share_privilege_setting_type();
        setting.sharePrivilegeSettingType = (type >= 1 && type <= 8) ? type : 0;
        line << ", sharePrivilegeSettingType = " << StringFromSharePrivilegeSettingType(type).c_str();
    }
    if (in.has_is_share_privilege_setting_locked()) {
        setting.isSharePrivilegeSettingLocked = in.is_share_privilege_setting_locked();
        line << ", isSharePrivilegeSettingLocked = " << DumpBoolWord(setting.isSharePrivilegeSettingLocked);
    }
    if (in.has_meeting_share_setting_type()) {
        const int type = in.meeting_share_setting_type();
        setting.meetingShareSettingType =
            static_cast<KRCMeetingSharePrivilegeType>((type >= 0 && type <= 3) ? type : -1);
        line << ", meetingShareSettingType = " << StringFromMeetingShareSettingType(type).c_str();
    }
    if (in.has_is_multi_share_disabled()) {
        setting.isMultiShareDisabled = in.is_multi_share_disabled();
        line << ", isMultiShareDisabled = " << DumpBoolWord(setting.isMultiShareDisabled);
    }
    if (in.has_meeting_share_focus_mode()) {
        const int mode = in.meeting_share_focus_mode();
        setting.meetingShareFocusMode = static_cast<KRCMeetingShareViewPrivilege>((mode == 1 || mode == 2) ? mode : 0);
        line << ", meetingShareFocusMode = " << StringFroMeetingShareFocusMode(mode).c_str();
    }
    if (in.has_is_desktop_share_disabled()) {
        setting.isDesktopShareDisabled = in.is_desktop_share_disabled();
        line << ", isDesktopShareDisabled = " << DumpBoolWord(setting.isDesktopShareDisabled);
    }
    KRC_LOG(2) << line.str() << " ";
    return setting;
}

bool KRCParser::ParseAttendeesAnnotationInfo(const wire::AttendeesAnnotationInfo &in,
                                             KRCSharingAnnotationInfo &info) const {
    if (!in.has_is_supported()) {
        KRC_LOG(3) << "is_supported is absent ";
        return false;
    }
    if (!in.has_is_enabled()) {
        KRC_LOG(3) << "is_enabled is absent ";
        return false;
    }
    KRC_LOG(2) << "parsing attendees annotation info, supported = " << DumpBoolWord(in.is_supported())
               << ", enabled = " << DumpBoolWord(in.is_enabled()) << " ";
    info.isSupported = in.is_supported();
    info.isEnabled = in.is_enabled();
    return true;
}

KRCCompanionDeviceInfo KRCParser::ParseCompanionDeviceInfo(const wire::CompanionDeviceInfo &in) const {
    KRCCompanionDeviceInfo info;
    if (in.has_companion_item_type()) info.companionItemType = in.companion_item_type();
    if (in.has_device_name()) info.deviceName = in.device_name();
    if (in.has_platform_type()) info.platformType = in.platform_type();
    return info;
}

KRCKMCFeatureListInfo KRCParser::ParseKMCFeatureListInfo(const wire::KMCFeatureListInfo &in) const {
    KRCKMCFeatureListInfo info;
    info.supportsUnpairAfterMeeting = in.supports_unpair_after_meeting();
    info.supportsInputPassword = in.supports_input_password();
    info.supportsClaimAndSaveAssets = in.supports_claim_and_save_assets();
    info.supportsVRTRecord = in.supports_vrt_record();
    return info;
}

KRCKMCFeatureCapability KRCParser::ParseKMCCapability(const wire::KMCFeatureCapability &in) const {
    KRCKMCFeatureCapability capability;
    capability.isMeetingSummaryEnabled = in.is_meeting_summary_enabled();
    capability.isCloudRecordingEnabled = in.is_cloud_recording_enabled();
    return capability;
}

std::vector<KRCCompanionModeItem>
KRCParser::ParseCompanionModeItems(const google::protobuf::RepeatedPtrField<wire::PTIMContactItem> &contacts,
                                   const google::protobuf::RepeatedPtrField<wire::CompanionModeItem> &items) const {
    std::vector<KRCCompanionModeItem> records;
    if (!items.empty()) {
        for (const auto &item : items) {
            KRCCompanionModeItem record;
            if (item.has_id()) record.ID = item.id();
            if (item.has_name()) record.name = item.name();
            if (item.has_avatar_url()) record.avatarUrl = item.avatar_url();
            if (item.has_socket_id()) record.socketID = item.socket_id();
            if (item.has_device_info()) record.deviceInfo = ParseCompanionDeviceInfo(item.device_info());
            if (item.has_kmc_feature_list())
                record.kmcFeatureListInfo = ParseKMCFeatureListInfo(item.kmc_feature_list());
            if (item.has_kmc_feature_capability())
                record.kmcFeatureCapability = ParseKMCCapability(item.kmc_feature_capability());
            records.push_back(record);
        }
    } else {
        for (const auto &contact : contacts) {
            KRCCompanionModeItem record;
            if (contact.has_jid()) record.ID = contact.jid();
            if (contact.has_screen_name()) record.name = contact.screen_name();
            if (contact.has_pictur_url()) record.avatarUrl = contact.pictur_url();
            record.deviceInfo.companionItemType = 1;
            records.push_back(record);
        }
    }
    for (const auto &record : records)
        KRC_LOG(2) << "CompanionModeItem: " << record << " ";
    std::stable_partition(records.begin(), records.end(),
                          [](const KRCCompanionModeItem &r) { return r.deviceInfo.companionItemType == 3; });
    return records;
}

KRCCompanionKRInitInfo KRCParser::ParseCompanionKRInitInfo(const wire::CompanionKRInitInfo &in) const {
    KRCCompanionKRInitInfo info;
    if (in.has_companion_kr_id()) info.companionKRID = in.companion_kr_id();
    if (in.has_companion_kr_name()) info.companionKRName = in.companion_kr_name();
    return info;
}

bool KRCParser::ParseClaimAndSaveAssetsNot(const wire::ClaimAndSaveAssetsNOT &in,
                                           KRCClaimAndSaveAssetsNot &notice) const {
    if (!in.has_event()) {
        KRC_LOG(3) << "event is absent ";
        return false;
    }
    static const KRCClaimAndSaveAssetsEvent events[] = {
        KRCClaimAndSaveAssetsEventBaseInfo,       KRCClaimAndSaveAssetsEventShowQRCode,
        KRCClaimAndSaveAssetsEventWaitingConfirm, KRCClaimAndSaveAssetsEventClaimConfirmed,
        KRCClaimAndSaveAssetsEventCancelClaim,    KRCClaimAndSaveAssetsEventClaimTimeOut,
        KRCClaimAndSaveAssetsEventKMCUnsupported, KRCClaimAndSaveAssetsEventAssetsFeatureOn,
        KRCClaimAndSaveAssetsEventLegacyClaimWB,  KRCClaimAndSaveAssetsEventRefreshQRCode};
    const int event = in.event();
    if (event >= 0 && event <= 9)
        notice.event = events[event];
    else
        KRC_LOG(2) << "receive a unkown notification event, event = " << event << " ";
    if (in.has_is_show()) notice.isShow = static_cast<int32_t>(in.is_show());
    if (in.has_has_claimed_and_saved()) notice.hasClaimedAndSaved = static_cast<int32_t>(in.has_claimed_and_saved());
    if (in.has_unsaved_assets()) notice.unsavedAssets = in.unsaved_assets();
    if (in.has_user_jid()) notice.userJID = Pmx::CStringT<char>(in.user_jid());
    if (in.has_is_paired_user()) notice.isPairedUser = static_cast<int32_t>(in.is_paired_user());
    if (in.has_user_name()) notice.userName = Pmx::CStringT<char>(in.user_name());
    if (in.has_feature_options()) notice.featureOptions = in.feature_options();
    if (in.has_qr_code_url()) notice.qrCodeUrl = Pmx::CStringT<char>(in.qr_code_url());
    if (in.has_sharing_key()) notice.shareKey = Pmx::CStringT<char>(in.sharing_key());
    return true;
}

KRCPairQRCodeNot KRCParser::ParsePairQRCodeNOT(const wire::PairQRCodeNOT &in) const {
    KRCPairQRCodeNot notice;
    if (in.has_is_show_qr_code_on_kr_in_meeting())
        notice.isShowQRCodeOnKRInMeeting = static_cast<int32_t>(in.is_show_qr_code_on_kr_in_meeting());
    if (in.has_qr_code_url()) notice.pairQRCodeUrl = Pmx::CStringT<char>(in.qr_code_url());
    return notice;
}

bool KRCParser::ParseNewJoinFlowInfo(const wire::NewJoinFlowInfo &in, KRCNewJoinFlowInfo &info) const {
    if (!in.has_info()) {
        KRC_LOG(3) << "MediaPresetInfo does not present ";
        return false;
    }
    const auto &preset = in.info();
    if (preset.has_show_video()) {
        info.showVideo = preset.show_video();
        KRC_LOG(2) << "parse NewJoinFlowInfo showVideo, " << info.showVideo << " ";
    }
    if (preset.has_video_on()) {
        info.videoOn = preset.video_on();
        KRC_LOG(2) << "parse NewJoinFlowInfo videoOn, " << info.videoOn << " ";
    }
    if (preset.has_can_turn_on_video()) {
        info.canTurnOnVideo = preset.can_turn_on_video();
        KRC_LOG(2) << "parse NewJoinFlowInfo canTurnOnVideo, " << info.canTurnOnVideo << " ";
    }
    if (preset.has_show_audio()) {
        info.showAudio = preset.show_audio();
        KRC_LOG(2) << "parse NewJoinFlowInfo showAudio, " << info.showAudio << " ";
    }
    if (preset.has_audio_on()) {
        info.audioOn = preset.audio_on();
        KRC_LOG(2) << "parse NewJoinFlowInfo audioOn, " << info.audioOn << " ";
    }
    if (preset.has_can_turn_on_audio()) {
        info.canTurnOnAudio = preset.can_turn_on_audio();
        KRC_LOG(2) << "parse NewJoinFlowInfo canTurnOnAudio, " << info.canTurnOnAudio << " ";
    }
    return true;
}

KRCDisclaimerPrivacy KRCParser::ParseDisclaimerPrivacy(const wire::DisclaimerPrivacy &in) const {
    KRCDisclaimerPrivacy disclaimer;
    if (in.has_language()) disclaimer.language = in.language();
    if (in.has_title()) disclaimer.title = in.title();
    if (in.has_description()) disclaimer.description = in.description();
    if (in.has_link_url()) disclaimer.linkUrl = in.link_url();
    if (in.has_link_text()) disclaimer.linkText = in.link_text();
    if (in.has_option_flags()) disclaimer.options = static_cast<int64_t>(in.option_flags());
    if (in.has_positive_button_text()) disclaimer.positiveButtonText = in.positive_button_text();
    if (in.has_negative_button_text()) disclaimer.negativeButtonText = in.negative_button_text();
    if (in.has_section()) disclaimer.section = in.section();
    if (in.has_prompt()) disclaimer.prompt = in.prompt();
    return disclaimer;
}

KRCRoDoruEventSetting KRCParser::ParseRoDoruEventSetting(const wire::RoDoruEventSetting &in) const {
    KRCRoDoruEventSetting setting;
    if (in.has_rodoru_event_detail_link()) {
        setting.detailLink = in.rodoru_event_detail_link();
        KRC_LOG(2) << setting << " ";
    }
    return setting;
}

bool KRCParser::ParsePAAPCollectionOption(const wire::PAAPCollectionOption &in, KRCPAAPCollectionOption &option) const {
    if (in.has_collection_url()) option.collectionUrl = in.collection_url();
    if (in.has_toggle()) option.toggle = in.toggle();
    if (in.has_disable_legacy_event_tracker()) option.disableLegacyEventTracker = in.disable_legacy_event_tracker();
    std::ostringstream line;
    line << "ParsePAAPCollectionOption: collectionUrl = ";
    if (option.collectionUrl.GetLength() != 0) line << " length:" << option.collectionUrl.GetLength();
    line << ", toggle = " << DumpBoolWord(option.toggle)
         << ", disableLegacyEventTracker = " << DumpBoolWord(option.disableLegacyEventTracker);
    KRC_LOG(2) << line.str() << " ";
    return true;
}

} // namespace KRC
