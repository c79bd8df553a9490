/*
 * Turns the room's initial snapshot message into one record, walking its parts in a fixed order
 * and handing the nested ones to the specialised parsers. The meeting list, settings, meeting
 * status and AirPlay status are required in turn: the first one missing ends the walk, and what
 * was read so far stays in the record. The parts after them are independent of each other and
 * optional. So a false return does not mean an untouched record, and a true one does not mean a
 * complete snapshot.
 */
#include "Util/KRCPTInitInfos.h"

#include <climits>
#include <sstream>
#include <utility>

#include "KaloPresence/kalobox_control.pb.h"
#include "Parser/KRCParserManager.h"
#include "Util/KRCContactEnums.h"
#include "Util/KRCProAVOutputSettingsNoti.h"

namespace KRC {

namespace {

// Gives the log the size of a text in place of the text. The leading blank is part of the result:
// "AB12" gives " length:4", and an empty text gives nothing at all.
std::string Masked(const std::string &text) {
    return text.empty() ? std::string() : " length:" + std::to_string(text.size());
}

} // namespace

// Every part of the snapshot is read by the converter of the room's parser whose notices carry that part later, so a
// snapshot and a notice give the same record.
bool KRCParserManager::ParsePTInitInfos(const wire::PTInitInfos &infos, KRCPTInitInfos &out) const {
    // Set before anything is read, so it stays true through each early return below. It says that
    // a snapshot was handled, not how far the reading got.
    out.valid = true;

    // A reference into the record, so the room's data is stored even when a later part is missing
    // and the call returns false.
    KRRoomInfo &room = out.roomInfo;
    // The e-mail, meeting number and room name are read with no presence test. Protobuf returns
    // the field's default for an absent field, so these three are overwritten by each snapshot,
    // while a field behind a has_ test keeps what the record held.
    room.email = Pmx::CStringT<char>(infos.email());
    if (infos.has_room_version()) room.roomVersion = Pmx::CStringT<char>(infos.room_version());
    if (infos.has_login_type()) {
        const int login = infos.login_type();
        KRC_LOG(2) << "login type = " << login;
        // The record numbers the kinds of login in its own way, so each wire value is mapped by
        // name and not cast. An unknown kind leaves loginType as it was; it does not become 2,
        // which is kept for a snapshot without any login type.
        switch (login) {
        case wire::InitConnectREQ::LOGIN_TYPE_GOOGLE:
            room.loginType = 0;
            break; // Google
        case wire::InitConnectREQ::LOGIN_TYPE_WORK_EMAIL:
            room.loginType = 1;
            break; // work e-mail
        case wire::InitConnectREQ::LOGIN_TYPE_SSO:
            room.loginType = 8;
            break; // single sign-on
        case wire::InitConnectREQ::LOGIN_TYPE_FACEBOOK:
            room.loginType = 3;
            break; // Facebook
        case wire::InitConnectREQ::LOGIN_TYPE_APPLE:
            room.loginType = 7;
            break; // Apple
        default:
            KRC_LOG(3) << "unknown login type = " << login;
            break;
        }
    } else {
        KRC_LOG(3) << "room not login";
        room.loginType = 2;
    }
    // Read without asking whether the part is there: protobuf then returns a default instance, in
    // which each has_ test below is false.
    const wire::PTRoomInfo &roomInfo = infos.room_info();
    room.meetingNumber = Pmx::CStringT<char>(roomInfo.meeting_number());
    room.roomName = Pmx::CStringT<char>(roomInfo.room_name());
    if (roomInfo.has_auto_answer_enabled())
        room.autoAnswerEnabled = static_cast<int32_t>(roomInfo.auto_answer_enabled());
    if (roomInfo.has_auto_answer_on()) room.autoAnswerOn = static_cast<int32_t>(roomInfo.auto_answer_on());
    if (roomInfo.has_account_email()) room.accountEmail = Pmx::CStringT<char>(roomInfo.account_email());
    if (roomInfo.has_room_display_version())
        room.roomDisplayVersion = Pmx::CStringT<char>(roomInfo.room_display_version());
    // Cleared when absent, unlike its neighbours, so a version from an earlier snapshot cannot
    // linger in a record that is used again.
    room.chromiumVersion =
        roomInfo.has_chromium_version() ? Pmx::CStringT<char>(roomInfo.chromium_version()) : Pmx::CStringT<char>();
    if (infos.has_platform()) room.platform = Pmx::CStringT<char>(infos.platform());
    if (infos.has_os_account_name()) room.osAccountName = Pmx::CStringT<char>(infos.os_account_name());
    if (infos.has_firmware_version()) room.firmwareVersion = Pmx::CStringT<char>(infos.firmware_version());
    if (infos.has_kr_device_id()) room.deviceID = Pmx::CStringT<char>(infos.kr_device_id());
    if (infos.has_kr_device_name()) room.deviceName = Pmx::CStringT<char>(infos.kr_device_name());
    if (infos.has_kr_device_type()) room.deviceType = Pmx::CStringT<char>(infos.kr_device_type());
    if (infos.has_support_room_types()) room.supportRoomTypes = static_cast<int64_t>(infos.support_room_types());
    if (infos.has_support_login_types()) room.supportLoginTypes = static_cast<int64_t>(infos.support_login_types());
    KRC_LOG(2) << room;

    // What the early exits below return. With a feature list but no meeting list the call ends
    // early and still returns true; with neither it returns false. A walk that reaches the end
    // returns true whatever this holds.
    const bool result = infos.has_feature_list();
    if (result) {
        // The empty record is assigned first so that the optional field has a value, which the
        // converter then fills in place through Get(). The same two steps recur below wherever the
        // converter's own answer is not consulted.
        out.featureListInfo = KRCFeatureListInfo();
        m_parserRoomSetting.ParseFeatureListInfo(infos.feature_list(), out.featureListInfo.Get());
    }

    // From here to the AirPlay status each test guards everything after it, so the order of the
    // four decides what a partial snapshot yields. A snapshot with settings but no meeting list
    // loses its settings and all later parts too. An optional part moved above this line would
    // therefore be read in more cases than one below the chain.
    if (!infos.has_meeting_list()) {
        KRC_LOG(3) << "meetingList is absent";
        return result;
    }
    out.meetingList = KRCMeetingList();
    m_parserMeetingList.ParsePTMeetingList(infos.meeting_list(), out.meetingList.Get());

    if (!infos.has_settings_info()) {
        KRC_LOG(3) << "settingsInfo is absent";
        return result;
    }
    out.deviceInfos = KRCDeviceInfos();
    m_parserDeviceSetting.ParsePTSettingsDeviceInfos(infos.settings_info(), out.deviceInfos.Get());

    if (!infos.has_status()) {
        KRC_LOG(3) << "status is absent";
        return result;
    }
    // A call status this controller does not know (a newer room's) reads as not in a meeting; the snapshot goes on.
    KRCMeetingStatus status = KRCMeetingStatus(0);
    // A false answer ends the walk just as a missing part does, before the record's meeting status
    // is assigned.
    if (!m_parserMeeting.ParsePTMeetingStatus(infos.status(), status)) return result;
    out.meetingStatus = status;

    if (!infos.has_airplayblackmagistatus()) {
        KRC_LOG(3) << "airPlayBlackMagicStatus is absent";
        return result;
    }
    out.airplayBlackMagicStatus = KRCAirplayBlackMagicStatus();
    m_parserShare.ParseAirPlayBlackMagicStatus(infos.airplayblackmagistatus(), out.airplayBlackMagicStatus.Get());

    // Past this point nothing ends the walk: each remaining part is tried whether or not the one
    // before it was there or could be converted.
    if (infos.has_generic_settings()) {
        out.genericSettings = KRCGenericSettings();
        m_parserRoomSetting.ParseGenericSettings(infos.generic_settings(), out.genericSettings.Get());
    }
    if (infos.has_peripheral_info()) {
        // Only the peripheral part is tested for presence. If it comes without the flag, the
        // flag's protobuf default is stored as the microphone's state.
        out.microphoneMuted = static_cast<int32_t>(infos.peripheral_info().is_microphone_muted());
        KRC_LOG(2) << "microphone is " << (out.microphoneMuted.Get() ? "muted" : "unmuted");
    }
    if (infos.has_sip_service_info()) {
        // The phone-call parser posts the room's SIP service state on its own channel, before anything the meeting
        // snapshot posts and before the init answer itself.
        m_parserSIPCall.ParseSIPServiceInfoRES(infos.sip_service_info());
    }
    if (infos.has_room_profiles()) {
        out.roomProfileList = KRCRoomProfileList();
        m_parserRoomSetting.ParseRoomProfileList(infos.room_profiles(), out.roomProfileList.Get());
    }
    if (infos.has_virtual_background_list()) {
        out.virtualBackgroundList = KRCVirtualBackgroundList();
        m_parserVirtualBackground.ParseVirtualBackgroundList(infos.virtual_background_list(),
                                                             out.virtualBackgroundList.Get());
    }
    if (infos.has_kr_capability()) {
        out.roomCapability = KRCRoomCapability();
        m_parserRoomSetting.ParseKaloRoomCapability(infos.kr_capability(), out.roomCapability.Get());
    }
    // Assigned in any case: a missing status and a status without the flag both give false instead
    // of keeping the old value.
    out.localView = infos.has_local_view_status() && infos.local_view_status().has_is_local_view() &&
                    infos.local_view_status().is_local_view();
    if (infos.has_wbcamera_info()) {
        // The camera is optional inside its own part. A wbcamera_info without a kmd_item assigns
        // an empty camera, which is not the same as no wbcamera_info, where networkCameraInfo is
        // left alone.
        Pmx::OptionalField<KRCWhiteboardCamera> camera;
        if (infos.wbcamera_info().has_kmd_item()) {
            KRCWhiteboardCamera converted;
            m_parserNetworkWBC.ParseKMDeviceItem(infos.wbcamera_info().kmd_item(), converted);
            camera = converted;
        }
        out.networkCameraInfo = camera;
    }
    if (infos.has_always_show_video_preview()) {
        out.videoPreviewShown = static_cast<int32_t>(infos.always_show_video_preview());
        KRC_LOG(2) << "video preview is " << (infos.always_show_video_preview() ? "shown" : "hidden");
    }
    if (infos.has_silence_ringer()) {
        out.silenceRinger = static_cast<int32_t>(infos.silence_ringer());
        KRC_LOG(2) << "silence ringer is " << (infos.silence_ringer() ? "enabled" : "disabled");
    }
    if (infos.has_my_presence()) {
        // A converter that can refuse its input works on a local record, and the snapshot takes it
        // only on success, so a half-converted one never shows. The BYOD, cloud whiteboard, NDI,
        // network audio and pro AV parts below keep the same rule.
        KRCPresenceInfo presence;
        if (m_parserContact.ParseIMMyPresenceInfo(infos.my_presence(), presence)) out.myPresence = presence;
    }
    if (infos.has_byod_mode()) {
        KRCBYODInfo byod;
        if (m_parserBYOD.ParseBYODModeInfo(infos.byod_mode(), byod)) out.byodInfo = byod;
    }
    // The method's name is passed by hand because inside a lambda __func__ names the lambda's call
    // operator. The texts given as `what` begin with a blank, since they follow "support"
    // directly.
    auto supportLine = [&](bool value, const char *what) {
        KRC_LOG_OBJ(2, this, "ParsePTInitInfos") << (value ? "support" : "not support") << what;
    };
    if (infos.has_support_integration_teams_meeting()) {
        out.supportIntegrationTeamsMeeting = infos.support_integration_teams_meeting();
        supportLine(infos.support_integration_teams_meeting(), " integration teams meeting");
    }
    if (infos.has_support_integration_teams_meeting_for_adhoc()) {
        out.supportIntegrationTeamsMeetingForAdhoc = infos.support_integration_teams_meeting_for_adhoc();
        supportLine(infos.support_integration_teams_meeting_for_adhoc(), " integration teams meeting adhoc");
    }
    if (infos.has_support_integration_google_meet()) {
        out.supportIntegrationGoogleMeet = infos.support_integration_google_meet();
        supportLine(infos.support_integration_google_meet(), " integration google meet");
    }
    if (infos.has_screen_lock_status()) {
        KRCScreenLockStatus lock;
        m_parserScreenOperation.ParseScreenLockStatus(infos.screen_lock_status(), lock);
        out.screenLockStatus = lock;
    }
    if (infos.has_room_info_for_phone_krc()) {
        // This part and the third-party one below share a converter and a record type, and differ
        // only in the field they fill. A change to that converter reaches both.
        out.roomInfoForPhone = KRCRoomInfoForPairedController();
        KRC_LOG(2) << "parse room info for phone krc";
        m_parserPreMeeting.ParseRoomInfoForPairedKRC(infos.room_info_for_phone_krc(), out.roomInfoForPhone.Get());
    }
    if (infos.has_room_info_for_third_party_krc()) {
        out.roomInfoForThirdPartyKRC = KRCRoomInfoForPairedController();
        KRC_LOG(2) << "parse room info for third party krc";
        m_parserPreMeeting.ParseRoomInfoForPairedKRC(infos.room_info_for_third_party_krc(),
                                                     out.roomInfoForThirdPartyKRC.Get());
    }
    if (infos.has_voice_command_settings()) {
        // The converter works on a copy of the settings the record already holds, not on a fresh
        // object as its neighbours do. A setting it does not write therefore keeps its earlier
        // value when the copy is stored back.
        KRCVoiceCommandSettings settings = out.voiceCommandSettings.Get();
        m_parserVoiceCommand.ParseVoiceCommandSettings(infos.voice_command_settings(), settings);
        out.voiceCommandSettings = settings;
    }
    if (infos.has_screen_alert()) {
        out.alexaScreenAlertShown = infos.screen_alert().is_shown();
        KRC_LOG(2) << "alexa screen alert is " << (out.alexaScreenAlertShown ? "shown" : "not shown");
    }
    if (infos.has_cloud_whiteboard_status()) {
        KRCCloudWhiteboardStatus whiteboard;
        if (m_parserWhiteboard.ParseCloudWhiteboardStatus(infos.cloud_whiteboard_status(), whiteboard))
            out.cloudWhiteboardStatus = whiteboard;
    }
    if (infos.has_in_cn_mo_hk_region()) {
        out.inRegionCnMoHk = infos.in_cn_mo_hk_region();
        KRC_LOG(2) << "region " << (out.inRegionCnMoHk ? "" : "not ") << "in cn or mo or hk";
    }
    if (infos.has_transfer_meeting_info_list())
        m_parserMeetingList.ParseTransferMeetingList(infos.transfer_meeting_info_list(), out.transferMeetingInfos);
    if (infos.has_ndi_usage_settings()) {
        KRCNDIUsageSettings settings;
        if (m_parserNDI.ParseNDIUsageSettings(infos.ndi_usage_settings(), settings)) {
            out.ndiUsageSettings = settings;
            KRC_LOG(2) << "received NDI usage settings :" << settings;
        }
    }
    if (infos.has_kr_paap_info()) {
        // The seed, the device info and the collection option are tested one by one, so the part
        // may carry any subset of them.
        const auto &paap = infos.kr_paap_info();
        if (paap.has_kr_paap_hash_seed()) out.paapHashSeed = paap.kr_paap_hash_seed();
        if (paap.has_kr_device_info()) {
            const auto &device = paap.kr_device_info();
            // Starts from the type's defaults and replaces the stored device info as a whole. A
            // device field absent from the message does not keep its value from an earlier
            // snapshot.
            KRCPAAPDeviceInfo info;
            if (device.has_device_id()) info.deviceId = device.device_id();
            if (device.has_device_model()) info.deviceModel = device.device_model();
            if (device.has_device_vendor()) info.deviceVendor = device.device_vendor();
            if (device.has_device_os_version()) info.deviceOsVersion = device.device_os_version();
            if (device.has_device_os_type()) info.deviceOsType = device.device_os_type();
            if (device.has_device_mac_addr()) info.deviceMacAddr = device.device_mac_addr();
            out.paapDeviceInfo = info;
            // The device id and the MAC address go into the log by length only, while model,
            // vendor and system version are written in full. A field added here needs the same
            // choice.
            KRC_LOG(2) << "received kr_device_info: deviceId = " << Masked(device.device_id())
                       << ", deviceModel = " << device.device_model() << ", deviceVendor = " << device.device_vendor()
                       << ", deviceOsVersion = " << device.device_os_version()
                       << ", deviceOsType = " << info.deviceOsType
                       << ", deviceMacAddr = " << Masked(device.device_mac_addr());
        }
        if (paap.has_login_collection_option()) {
            out.loginPAAPCollectionOption = KRCPAAPCollectionOption();
            KRC_LOG(2) << "PTInitInfo: login_collection_option";
            ParsePAAPCollectionOption(paap.login_collection_option(), out.loginPAAPCollectionOption.Get());
        }
    }
    if (infos.has_hwio_info()) {
        KRCHWIOInfo hwio;
        m_parserHWIO.ParseHWIOInfo(infos.hwio_info(), hwio);
        out.hwioInfo = std::move(hwio);
    }
    if (infos.companion_kr_device_info_size() > 0) {
        // A refused item is skipped and does not fail the snapshot: of three items with one
        // refused, two are added. The items are appended to what the list holds, so a record
        // passed in twice would hold them twice; callers should start from an empty one. The count
        // logged afterwards is that of the record, not of the message.
        for (const auto &item : infos.companion_kr_device_info()) {
            KRCCompanionKRDeviceInfo info;
            if (!m_parserDeviceSetting.ParseCompanionKRDeviceInfo(item, info)) continue;
            out.companionKRDeviceInfos.push_back(info);
            KRC_LOG(2) << "parse companionKRDeviceInfo: " << info;
        }
        KRC_LOG(2) << "init companion_kr_device_info's count = " << out.companionKRDeviceInfos.size();
    }
    if (infos.has_sharing_key()) out.sharingKey = Pmx::CStringT<char>(infos.sharing_key());
    if (infos.has_network_audio_device_info()) {
        KRCLocalNetworkAudioDeviceInfo device;
        if (m_parserDeviceSetting.ParseLocalNetworkAudioDeviceInfo(infos.network_audio_device_info(), device))
            out.localNetworkAudioDeviceInfo = device;
    }
    // Has no presence test and replaces the list as a whole, in contrast to the companion device
    // and adapter lists, which grow by push_back.
    out.companionModeItems = ParseCompanionModeItems(infos.companion_mode_contacts(), infos.companion_mode_items());
    KRC_LOG(2) << "PTInitInfo: companionModeItems's count = " << out.companionModeItems.size();
    if (infos.has_whiteboard_synchronization_info()) {
        KRCWhiteboardSynchronizationInfo sync =
            ParseWhiteboardSynchronizationInfo(infos.whiteboard_synchronization_info());
        KRC_LOG(2) << "PTInitInfo: whiteboard_synchronization_info " << sync;
        out.whiteboardSynchronizationInfo = sync;
    }
    if (infos.has_companion_kr_init_info()) {
        KRCCompanionKRInitInfo info = ParseCompanionKRInitInfo(infos.companion_kr_init_info());
        KRC_LOG(2) << "PTInitInfo: CompanionKRInitInfo " << info;
        out.companionKRInitInfo = info;
    }
    if (infos.has_proav_video_overlay_settings()) {
        KRCProAVVideoOverlaySettings overlay;
        if (m_parserVideo.ParseProAVVideoOverlaySettings(infos.proav_video_overlay_settings(), overlay)) {
            KRC_LOG(2) << "PTInitInfo: pro AV video overlay settings " << overlay;
            out.proAVVideoOverlaySettings = overlay;
        }
    }
    // A repeated field needs no presence test, as an empty one just runs the loop zero times.
    // Adapters the converter refuses are dropped one at a time.
    for (const auto &item : infos.network_adapter_infos()) {
        KRCNetworkAdapterInfo adapter;
        if (m_parserDeviceSetting.ParseNetworkAdapterInfo(item, adapter)) out.networkAdapterInfos.push_back(adapter);
    }
    KRC_LOG(2) << "PTInitInfo: network adapter infos count = " << out.networkAdapterInfos.size();
    if (infos.has_proav_unassigned_behavior()) {
        KRCProAVUnassignedBehavior behavior;
        if (m_parserVideo.ParseProAVUnassignedBehavior(infos.proav_unassigned_behavior(), behavior)) {
            KRC_LOG(2) << "PTInitInfo: pro AV unassigned behavior: " << behavior;
            out.proAVUnassignedBehavior = behavior;
        }
    }
    // Reached when the four required parts were there and the meeting status was readable, even if
    // the feature list was absent.
    return true;
}

} // namespace KRC
