// Converters of directory contacts, media and serial devices, room-system devices, meeting-list
// items with their third-party meeting data, and the call-out country list.

#include <algorithm>
#include <cctype>
#include <set>
#include <sstream>
#include <string>

#include "KaloPresence/kalobox_control.pb.h"
#include "Parser/KRCParser.h"
#include "Util/KRCContactRecords.h"
#include "Util/KRCMediaDeviceRecords.h"
#include "Util/KRCMeetingItem.h"
#include "Util/KRCPairedRoomInfoRecords.h"

namespace KRC {

namespace {
std::string LowerAscii(const Pmx::CStringT<char> &s) {
    std::string out(s.c_str(), s.GetLength());
    for (auto &c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}
} // namespace

void KRCParser::ParseIMContactItem(const wire::PTIMContactItem &item, KRCContact &contact) const {
    if (item.has_jid()) contact.jid = item.jid();
    if (item.has_phone_number()) contact.phoneNumber = item.phone_number();
    if (item.has_screen_name()) contact.screenName = item.screen_name();
    if (item.has_first_name()) contact.firstName = item.first_name();
    if (item.has_last_name()) contact.lastName = item.last_name();
    if (item.has_email()) contact.email = item.email();
    if (item.has_pictur_url()) contact.avatarURL = item.pictur_url();
    if (item.has_custom_msg()) contact.customMessage = item.custom_msg();
    if (item.has_sip_phone_number()) contact.sipPhoneNumber = item.sip_phone_number();
    if (item.has_location()) contact.location = item.location();
    if (item.has_pronouns()) contact.pronouns = item.pronouns();
    if (item.has_signature()) contact.signature = item.signature();
    if (item.has_company()) contact.company = item.company();
    if (item.has_department()) contact.department = item.department();
    if (item.has_job_title()) contact.jobTitle = item.job_title();
    if (item.has_manager_name()) contact.managerName = item.manager_name();
    contact.presence = item.presence();
    contact.onMobile = item.on_mobile();
    contact.onDesktop = item.on_desktop();
    if (item.has_is_kalo_presence()) contact.isKaloPresence = item.is_kalo_presence();
    if (item.has_presence_status()) contact.presenceStatus = item.presence_status();
    if (item.has_account_status()) contact.accountStatus = item.account_status();
    if (item.has_is_same_account()) contact.isSameAccount = static_cast<int32_t>(item.is_same_account());
    if (item.has_resource_type()) contact.resourceType = static_cast<int32_t>(item.resource_type());
    if (item.has_cloud_pbx_info()) {
        const auto &pbx = item.cloud_pbx_info();
        KRCCloudPBXInfo info;
        if (pbx.has_extension()) info.extension = Pmx::CStringT<char>(pbx.extension());
        if (pbx.has_company_number()) info.companyNumber = Pmx::CStringT<char>(pbx.company_number());
        for (const auto &number : pbx.direct_number())
            info.directNumbers.emplace_back(number);
        contact.cloudPBXInfo = info;
    }
    for (const auto &phone : item.phone_infos()) {
        KRCPhoneInfo info;
        info.label = phone.label();
        info.countryCode = phone.country_code();
        info.phoneNumber = phone.phone_number();
        contact.phoneInfos.push_back(info);
        KRC_LOG(2) << "ParseIMContactItem : KRCPhoneInfo = " << info << " ";
    }
    int buddy = 0;
    if (item.has_buddy_type()) {
        const int v = item.buddy_type();
        if (v == 1 || v == 2 || v == 4 || v == 8 || v == 16 || v == 32) buddy = v;
    }
    contact.buddyType = static_cast<KRCIMBuddyType>(buddy);
}

bool KRCParser::ParseVirtualAudioDevice(const wire::VirtualAudioDeviceDesc &desc, KRCVirtualAudioDevice &device) const {
    if (!desc.has_device_type()) {
        KRC_LOG(3) << "device_type is absent ";
        return false;
    }
    const int type = desc.device_type();
    if (type == 0 || type == 1) device.type = static_cast<KRCVirtualAudioDeviceType>(type);
    if (desc.has_device_vendor()) device.vendor = desc.device_vendor();
    if (desc.has_max_selected_count()) device.maxSelectedCount = desc.max_selected_count();
    return true;
}

void KRCParser::ParseMediaDeviceInfo(const wire::MediaDeviceInfo &info, KRCDevice &device) const {
    if (info.has_device_id()) device.id = info.device_id();
    if (info.has_device_name()) device.name = info.device_name();
    if (info.has_selected()) device.selected = info.selected();
    if (info.has_device_alias_name()) device.alias = Pmx::CStringT<char>(info.device_alias_name());
    if (info.has_manually_selected()) device.manuallySelected = static_cast<int32_t>(info.manually_selected());
    if (info.has_is_combined_device()) device.isCombinedDevice = info.is_combined_device();
    if (info.has_number_of_combined_devices()) device.numberOfCombinedDevices = info.number_of_combined_devices();
    if (info.has_com_id()) device.comID = info.com_id();
    if (info.has_device_display_name()) device.displayName = Pmx::CStringT<char>(info.device_display_name());
    if (info.has_virtual_device_desc()) {
        KRCVirtualAudioDevice virtualDevice; // type unknown (-1), vendor 0, maximum 0
        if (ParseVirtualAudioDevice(info.virtual_device_desc(), virtualDevice))
            device.virtualAudioDevice = virtualDevice;
    }
    if (info.has_supports_speaker_switching()) device.supportsSpeakerSwitching = info.supports_speaker_switching();
    if (info.has_is_whiteboard_camera()) device.isWhiteboardCamera = info.is_whiteboard_camera();
    if (info.has_has_whiteboard_camera_control_button())
        device.hasWhiteboardCameraControlButton = info.has_whiteboard_camera_control_button();
    if (info.has_selected_multi_device()) device.selectedMultiDevice = info.selected_multi_device();
    if (info.has_manually_selected_multi_device())
        device.manuallySelectedMultiDevice = info.manually_selected_multi_device();
    if (info.has_device_pid()) device.devicePid = Pmx::CStringT<char>(info.device_pid());
    if (info.has_device_vid()) device.deviceVid = Pmx::CStringT<char>(info.device_vid());
    // Fields 18 and 19 are the camera's intelligent-director flags: it can serve the director, and it is chosen to.
    if (info.has_device_flag_18()) device.supportsIntelligentDirector = info.device_flag_18();
    if (info.has_device_flag_19()) device.isSelectedForIntelligentDirector = info.device_flag_19();
    if (info.has_paap_device_type()) device.paapDeviceType = Pmx::CStringT<char>(info.paap_device_type());
    if (info.has_is_document_camera()) device.isDocumentCamera = info.is_document_camera();
    KRC_LOG(2) << "MediaDeviceInfo: " << device << " ";
}

bool KRCParser::ParseComDevice(const wire::ComDeviceItem &item, KRCDevice &device) const {
    if (!item.has_com_id()) return false;
    device.id = std::to_string(item.com_id());
    device.name = item.friendly_name();
    return true;
}

bool KRCParser::ParseH323RoomDeviceItem(const wire::H323RoomDeviceItem &item, KRCH323RoomDeviceItem &device) const {
    if (!item.has_name()) {
        KRC_LOG(3) << "H323RoomDeviceItem: name is absent ";
        return false;
    }
    if (!item.has_type()) {
        KRC_LOG(3) << "H323RoomDeviceItem: type is absent ";
        return false;
    }
    if (!item.has_encrypt_type()) {
        KRC_LOG(3) << "H323RoomDeviceItem: encrypt type is absent ";
        return false;
    }
    device.name = item.name();
    const int type = item.type();
    if (type >= 0 && type <= 3)
        device.deviceType = static_cast<KRCH323RoomDeviceType>(type);
    else
        KRC_LOG(3) << "unknown H323RoomDeviceType ";
    const int encrypt = item.encrypt_type();
    if (encrypt >= 0 && encrypt <= 2)
        device.encryptType = static_cast<KRCH323RoomDeviceEncryptType>(encrypt);
    else
        KRC_LOG(3) << "unknown H323RoomDeviceEncryptType ";
    if (item.has_ip()) device.ip = Pmx::CStringT<char>(item.ip());
    if (item.has_e164num()) device.e164num = Pmx::CStringT<char>(item.e164num());
    if (item.has_is_pexip_cvi()) device.isPexipCVI = item.is_pexip_cvi();
    if (item.has_show_on_home_screen()) device.showOnHomeScreen = item.show_on_home_screen();
    KRC_LOG(2) << "H323RoomDeviceInfo: " << device << " ";
    return true;
}

void KRCParser::ParseThirdPartyMeeting(const wire::ThirdPartyMeeting &in, KRCThirdPartyMeeting &meeting) const {
    meeting.serviceProvider = KRCThirdPartyMeetingServiceProviderUnknown;
    if (in.has_service_provider()) {
        const int provider = in.service_provider();
        if (provider >= 1 && provider <= 8)
            meeting.serviceProvider = static_cast<KRCThirdPartyMeetingServiceProvider>(provider);
        else
            KRC_LOG(2) << "unknown serviceProvider  = " << provider << " ";
    }
    if (in.has_meeting_number()) meeting.meetingNumber = in.meeting_number();
    for (const auto &dial : in.dial_numbers()) {
        KRCDialNumber number;
        if (dial.has_country_code()) number.countryCode = dial.country_code();
        if (dial.has_phone_number()) number.phoneNumber = dial.phone_number();
        meeting.dialNumbers.push_back(number);
    }
    if (in.has_sip_address()) meeting.sipAddress = in.sip_address();
    if (in.has_h323_address()) meeting.h323Address = in.h323_address();
    if (in.has_join_meeting_url()) meeting.joinMeetingURL = in.join_meeting_url();
}

void KRCParser::ParsePTMeetingItem(const wire::PTMeetingListItem &in, KRCMeetingItem &item) const {
    item.meetingNumber = in.meeting_number();
    item.meetingName = in.meeting_name();
    item.hostName = in.host_name();
    if (in.has_start_time()) item.startTime = in.start_time();
    if (in.has_end_time()) item.endTime = in.end_time();
    if (in.has_creator_name()) item.creatorName = in.creator_name();
    if (in.has_creator_email()) item.creatorEmail = in.creator_email();
    if (in.has_is_private()) item.isPrivate = in.is_private();
    item.scheduledFrom = -1;
    if (in.has_scheduled_from()) item.scheduledFrom = in.scheduled_from();
    if (in.has_event_id()) item.eventID = in.event_id();
    if (in.has_event_change_key()) item.eventChangeKey = in.event_change_key();
    if (in.has_check_in_status()) item.checkInStatus = in.check_in_status();
    if (in.has_access_role()) item.accessRole = in.access_role();
    for (const auto &right : in.effective_rights())
        item.effectiveRights.emplace_back(right);
    if (in.has_third_party_meeting()) {
        KRCThirdPartyMeeting meeting;
        ParseThirdPartyMeeting(in.third_party_meeting(), meeting);
        item.thirdPartyMeeting = meeting;
    }
    if (in.has_location()) item.location = in.location();
    if (in.has_item_type()) item.itemType = in.item_type();
    if (in.has_recurring_event_id()) item.recurringEventID = in.recurring_event_id();
    if (in.has_absent_times_for_recurring_meeting())
        item.absentTimesForRecurringMeeting = in.absent_times_for_recurring_meeting();
    if (in.has_meeting_password()) item.meetingPassword = in.meeting_password();
    if (in.has_is_all_day_event()) item.isAllDayEvent = in.is_all_day_event();
    if (in.has_is_host()) item.isHost = static_cast<int32_t>(in.is_host());
    if (in.has_rodoru_event_join_url()) item.roDoruEventJoinURL = in.rodoru_event_join_url();
    if (in.has_rodoru_event_view_url()) item.roDoruEventViewURL = in.rodoru_event_view_url();
    if (in.has_meeting_domain()) item.meetingDomain = in.meeting_domain();
    if (in.has_kalo_meeting_item_type()) {
        const int type = in.kalo_meeting_item_type();
        if (type >= 0 && type <= 3) item.meetingItemType = static_cast<KRCKaloMeetingItemType>(type);
    }
    if (in.has_video_unsupported()) item.eventVideoUnsupported = in.video_unsupported();
    if (in.has_lobby()) {
        KRCMeetingLobbyInfo lobby;
        if (in.lobby().has_lobby_name()) lobby.lobbyName = in.lobby().lobby_name();
        for (const auto &speaker : in.lobby().speakers())
            lobby.speakers.emplace_back(speaker);
        item.lobbyInfo = lobby;
    }
    if (in.has_scheduled_by()) item.scheduledBy = in.scheduled_by();
    if (in.has_original_meeting_number()) item.originalMeetingNumber = in.original_meeting_number();
    if (in.has_scheduled_by_user_info()) {
        const auto &user = in.scheduled_by_user_info();
        TX_webservice::KaloCalendarEventUserInfo_s info;
        if (user.has_id()) info.userID = user.id();
        if (user.has_name()) info.userName = user.name();
        if (user.has_avatar_url()) info.userAvatarUrl = user.avatar_url();
        item.scheduledByUserInfo = info;
    }
    item.isInstantMeeting = item.meetingName == Pmx::CStringT<char>("Instant Meeting");
    KRC_LOG(2) << item << " ";
}

void KRCParser::ParseCalloutCountryCodeList(const wire::CountryCodeList &list,
                                            std::vector<KRCCountryCode> &countryCodes) const {
    std::set<std::string> taken;
    for (const auto &code : list.country_codes()) {
        if (!code.has_id() || !code.has_name() || !code.has_code()) continue;
        if (!taken.insert(code.id()).second) {
            KRC_LOG(1) << "remove duplicate callout country code: " << code.name() << " ";
            continue;
        }
        KRCCountryCode record;
        record.id = code.id();
        record.name = code.name();
        record.code.Format("%lld", static_cast<long long>(code.code()));
        record.displayNumber = "+" + record.code;
        countryCodes.push_back(record);
    }
    std::stable_sort(countryCodes.begin(), countryCodes.end(), [](const KRCCountryCode &a, const KRCCountryCode &b) {
        return LowerAscii(a.name) < LowerAscii(b.name);
    });
    KRC_LOG(2) << "parsing calloutCountryCodeList, number = " << countryCodes.size() << " ";
}

} // namespace KRC
