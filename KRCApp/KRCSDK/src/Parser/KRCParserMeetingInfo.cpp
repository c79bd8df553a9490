// The meeting parser's converters of the meeting information a room sends (inside the meeting
// snapshot and the update notice), the room's call status of the room snapshot and the numbers
// being called out. None of them posts anything; the caller stores or posts the result.

#include <algorithm>
#include <cctype>
#include <sstream>
#include <string>

#include "Common/IKRCCommonService.h"
#include "Common/KRCServiceManager.h"
#include "Common/KRCServiceNames.h"
#include "KaloPresence/kalobox_control.pb.h"
#include "Parser/KRCParserMeeting.h"
#include "Util/KRCMeetingInfo.h"
#include "Util/KRCRecordDump.h"

namespace KRC {

namespace {

const char *EnabledWord(bool v) { return v ? "enabled" : "disabled"; }

std::string LowerText(const Pmx::CStringT<char> &s) {
    std::string out = s.str();
    for (auto &c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// "..." and the back half of a text; an empty text stays empty.
std::string FrontHalfMasked(const Pmx::CStringT<char> &text) {
    if (text.empty()) return std::string();
    return "..." + text.str().substr(text.str().size() / 2);
}

const char *CallOutTypeText(const wire::MeetingInfo &in) {
    if (!in.has_callout_type()) return "";
    switch (static_cast<unsigned>(in.callout_type())) {
    case 0:
        return "None";
    case 1:
        return "US Only";
    case 2:
        return "International";
    default:
        return "";
    }
}

KRCMeetingType MeetingTypeFromWire(int value) {
    switch (value) {
    case 1:
    case 2:
        return KRCMeetingTypeSharingMeeting;
    case 3:
        return KRCMeetingTypePSTNCalloutMeeting;
    default:
        return KRCMeetingTypeNormalMeeting;
    }
}

// The workspace manager decides whether a branding domain may be shown; without one it may not.
bool IsAcceptedBrandingDomain(const Pmx::CStringT<char> &domain) {
    KRCServiceManager *manager = KRCServiceManager::Instance();
    if (!manager) return false;
    auto common = std::dynamic_pointer_cast<IKRCCommonService>(manager->GetService(kCommonServiceName));
    if (!common) return false;
    IKRCWorkspaceAPI *workspace = common->GetWorkspaceAPI();
    return workspace && workspace->IsValidBrandingDomain(domain);
}

} // namespace

KRCCountryCode KRCParserMeeting::ParseCallinItem(const wire::CountryCode &in) const {
    KRCCountryCode out;
    if (in.has_id()) out.id = in.id();
    if (in.has_name()) out.name = in.name();
    if (in.has_code()) out.code.Format("%lld", static_cast<long long>(in.code()));
    if (in.has_number()) out.number = in.number();
    if (in.has_display_number()) out.displayNumber = in.display_number();
    return out;
}

int KRCParserMeeting::ParseCompanionKRBOInfo(const wire::CompanionKRBOInfo &in, KRCCompanionKRBOInfo &out) const {
    if (!in.has_bid()) {
        KRC_LOG(3) << "bid is absent";
        return 0;
    }
    out.boID = in.bid();
    if (!in.has_reason()) {
        KRC_LOG(3) << "reason is absent";
        return 0;
    }
    out.reason = in.reason();
    if (!in.has_title()) {
        KRC_LOG(3) << "title is absent";
        return 0;
    }
    out.title = in.title();
    if (!in.has_token()) {
        KRC_LOG(3) << "token is absent";
        return 0;
    }
    out.token = in.token();
    return 1;
}

int KRCParserMeeting::ParsePTMeetingStatus(const wire::PTMeetingStatus &in, KRCMeetingStatus &status) const {
    if (!in.has_meeting_status()) {
        KRC_LOG(3) << "meetingStatus is absent";
        return 0;
    }
    const int value = in.meeting_status();
    KRC_LOG(2) << "meeting status = " << StringFromPTCallStatus(value).c_str();
    status = KRCMeetingStatusNotInMeeting;
    if (static_cast<unsigned>(value) <= 3u) {
        status = static_cast<KRCMeetingStatus>(value);
    } else {
        KRC_LOG(3) << "unknown meeting status = " << value;
    }
    return 1;
}

std::vector<Pmx::CStringT<char>>
KRCParserMeeting::ParseCallOutNumbersInCalling(const wire::CallOutNumbersInCalling &in) const {
    KRC_LOG(2) << "parsing CallOutNumbersInCalling, count = " << in.callout_number_size();
    std::vector<Pmx::CStringT<char>> numbers;
    numbers.reserve(static_cast<size_t>(in.callout_number_size()));
    for (const auto &number : in.callout_number()) {
        numbers.emplace_back(number);
        KRC_LOG(2) << "parsing CallOutNumbersInCalling, calling number = " << kDumpMask;
    }
    return numbers;
}

void KRCParserMeeting::ReadCallinList(const wire::CountryCodeList &list, std::vector<KRCCountryCode> &out) const {
    for (const auto &code : list.country_codes())
        out.push_back(ParseCallinItem(code));
    if (::logging::IsLevelOn(1)) {
        std::ostringstream line;
        line << "Context List: ";
        for (const auto &code : out)
            line << code.id.c_str() << " " << code.name.c_str() << "; ";
        KRC_LOG(1) << line.str();
    }
}

KRCMeetingInfo KRCParserMeeting::ParseMeetingInfo(const wire::MeetingInfo &in) const {
    KRCMeetingInfo info;
    info.meetingNumber = in.meeting_id();
    info.meetingPassword = in.meeting_password();
    info.participantId = static_cast<int64_t>(in.participant_id());
    info.myUserId = in.my_user_id();
    info.isReportIssueEnabled = in.has_is_report_issue_enabled() && in.is_report_issue_enabled() ? 1 : 0;
    info.isPromptUnencryptedData = in.has_is_prompt_unencrypted_data() && in.is_prompt_unencrypted_data() ? 1 : 0;
    if (in.has_real_meeting_id()) info.realMeetingId = in.real_meeting_id();
    if (in.has_am_i_original_host()) info.amIOriginalHost = in.am_i_original_host() ? 1 : 0;
    if (in.has_original_host_name()) info.originalHostName = in.original_host_name();
    if (in.has_original_host_id()) info.originalHostId = in.original_host_id();
    if (in.has_dial_in_number()) info.dialInNumber = in.dial_in_number();
    if (in.has_toll_free_number()) info.tollFreeNumber = in.toll_free_number();
    if (in.has_international_url()) info.internationalNumberUrl = in.international_url();
    if (in.has_meeting_name()) info.meetingName = in.meeting_name();
    const char *calloutType = CallOutTypeText(in);
    if (in.has_callout_contry_code_list())
        ParseCalloutCountryCodeList(in.callout_contry_code_list(), info.calloutCountryCodes);
    if (in.has_is_webinar()) info.isWebinar = in.is_webinar() ? 1 : 0;
    if (in.has_is_view_only()) info.isViewOnly = in.is_view_only() ? 1 : 0;
    if (in.has_webinar_info() && in.webinar_info().has_viewonly_can_talk())
        info.isViewOnlyCanTalk = in.webinar_info().viewonly_can_talk() ? 1 : 0;

    KRC_LOG(2) << "parsing MeetingInfo, meetingNumber = " << FrontHalfMasked(info.meetingNumber)
               << ", meetingPassword length = " << info.meetingPassword.GetLength() << ", dialInNumber = " << kDumpMask
               << ", tollFreeNumber = " << kDumpMask
               << ", internationalNumberUrl = " << info.internationalNumberUrl.c_str()
               << ", participantId = " << kDumpMask << ", myUserId = " << info.myUserId
               << ", amIOriginalHost = " << info.amIOriginalHost << ", meetingId = " << kDumpMask
               << ", calloutType = " << calloutType << ", isWebinar = " << info.isWebinar
               << ", isViewOnly = " << info.isViewOnly << ", isViewOnlyCanTalk = " << DumpBoolWord(info.isViewOnlyCanTalk)
               << ", isReportIssueEnabled = " << DumpBoolWord(info.isReportIssueEnabled)
               << ", isPromptUnencryptedData = " << DumpBoolWord(info.isPromptUnencryptedData);
    if (!info.meetingName.empty()) KRC_LOG(2) << "meeting name = " << kDumpMask;

    if (in.has_is_encrypted() && in.is_encrypted()) {
        info.encryptionAlgorithm = 1;
        KRC_LOG(2) << "is encrypted";
    }
    if (in.has_encryption_algorithm()) {
        switch (in.encryption_algorithm()) {
        case 2:
            info.encryptionAlgorithm = 2;
            KRC_LOG(2) << "encrypted by AES256_GCM";
            break;
        case 1:
            info.encryptionAlgorithm = 1;
            KRC_LOG(2) << "encrypted by AES256";
            break;
        case 0:
            info.encryptionAlgorithm = 0;
            KRC_LOG(2) << "not encrypted";
            break;
        default:
            KRC_LOG(2) << "encrypted by unknown algorithm: " << in.encryption_algorithm();
            break;
        }
    }
    if (in.has_language_id()) {
        info.languageId = in.language_id();
        KRC_LOG(2) << "kr is using language: " << info.languageId.c_str();
    }
    if (in.has_recordingreminder()) {
        info.recordingReminder = ParseDisclaimerPrivacy(in.recordingreminder());
        KRC_LOG(2) << "custom recording reminder: " << info.recordingReminder.value();
    }
    if (in.has_start_recording_disclaimer()) {
        info.startRecordingDisclaimer = ParseDisclaimerPrivacy(in.start_recording_disclaimer());
        KRC_LOG(2) << "start recording disclaimer: " << info.startRecordingDisclaimer.value();
    }
    if (in.has_numeric_password()) {
        info.numericPassword = in.numeric_password();
        KRC_LOG(2) << "numeric password length = " << info.numericPassword.GetLength();
    }
    if (in.has_privacy_notify_url()) {
        info.privacyNotifyUrl = in.privacy_notify_url();
        KRC_LOG(2) << "'account owner' url in consent alert: " << info.privacyNotifyUrl.c_str();
    }
    if (in.has_archiving_disclaimer()) {
        info.archivingDisclaimer = ParseDisclaimerPrivacy(in.archiving_disclaimer());
        KRC_LOG(2) << "customized archiving disclaimer: " << info.archivingDisclaimer.value();
    }
    if (in.has_archiving_options()) {
        info.archivingOptions = static_cast<int64_t>(in.archiving_options());
        KRC_LOG(2) << "archiving options: " << in.archiving_options();
    }
    if (in.has_enhanced_participant_id()) {
        info.participantId = in.enhanced_participant_id();
        KRC_LOG(2) << "enhanced participant id: " << kDumpMask;
    }
    if (in.has_calling_room_system_enabled()) {
        info.isCallingRoomSystemEnabled = in.calling_room_system_enabled() ? 1 : 0;
        KRC_LOG(2) << "calling room system is " << EnabledWord(info.isCallingRoomSystemEnabled);
    }
    info.meetingType = MeetingTypeFromWire(in.meeting_type());
    KRC_LOG(2) << "meeting type is " << StringFromMeetingType(info.meetingType).c_str();
    if (in.has_invite_email_subject()) {
        info.inviteEmailSubject = in.invite_email_subject();
        KRC_LOG(2) << "got " << info.inviteEmailSubject.GetLength() << " B for subject of invitation email";
    } else {
        KRC_LOG(3) << "subject of invitation email is absent";
    }
    if (in.has_invite_email_content()) {
        info.inviteEmailContent = in.invite_email_content();
        KRC_LOG(2) << "got " << info.inviteEmailContent.GetLength() << " B for body of invitation email";
    } else {
        KRC_LOG(3) << "body of invitation email is absent";
    }
    if (in.has_toll_free_callin_number_list()) {
        KRC_LOG(2) << "Toll-free Country Code List (" << in.toll_free_callin_number_list().country_codes_size() << "):";
        ReadCallinList(in.toll_free_callin_number_list(), info.tollFreeCallinList);
    } else {
        KRC_LOG(3) << "toll_free_callin_number_list is absent ";
    }
    if (in.has_callin_country_list()) {
        KRC_LOG(2) << "Callin Country List Count (" << in.callin_country_list().country_codes_size() << "):";
        std::vector<KRCCountryCode> list;
        for (const auto &code : in.callin_country_list().country_codes())
            list.push_back(ParseCallinItem(code));
        std::sort(list.begin(), list.end(), [](const KRCCountryCode &a, const KRCCountryCode &b) {
            return LowerText(a.name) < LowerText(b.name);
        });
        info.callinCountryList = std::move(list);
        if (::logging::IsLevelOn(1)) {
            std::ostringstream line;
            line << "Context List: ";
            for (const auto &code : info.callinCountryList)
                line << code.id.c_str() << " " << code.name.c_str() << "; ";
            KRC_LOG(1) << line.str();
        }
    } else {
        KRC_LOG(3) << "callin_country_list is absent";
    }
    if (in.has_callin_tsp_info_list()) {
        const auto &items = in.callin_tsp_info_list().tsp_info_items();
        KRC_LOG(2) << "Callin TSP Info List Count (" << items.size() << "):";
        std::ostringstream line;
        line << "Context List: ";
        for (const auto &item : items) {
            if (!item.has_tsp_key() || !item.has_tsp_value()) continue;
            info.callinTSPInfo[Pmx::CStringT<char>(item.tsp_key())] = item.tsp_value();
            line << item.tsp_key() << " " << item.tsp_value() << "; ";
        }
        KRC_LOG(1) << line.str();
    }
    if (in.has_default_callin_country()) {
        info.defaultCallinCountry = in.default_callin_country();
        KRC_LOG(2) << "meeting default callin country is " << info.defaultCallinCountry.c_str();
    }
    if (in.has_schedule_option()) {
        info.scheduleOption = static_cast<int64_t>(in.schedule_option());
        KRC_LOG(2) << "schedule option = " << in.schedule_option();
    }
    if (in.has_schedule_option2()) {
        info.scheduleOption2 = static_cast<int64_t>(in.schedule_option2());
        KRC_LOG(2) << "schedule option2 = " << in.schedule_option2();
    }
    if (in.has_schedule_option3()) {
        info.scheduleOption3 = static_cast<int64_t>(in.schedule_option3());
        KRC_LOG(2) << "schedule option3 = " << in.schedule_option3();
    }
    if (in.has_schedule_option4()) {
        info.scheduleOption4 = static_cast<int64_t>(in.schedule_option4());
        KRC_LOG(2) << "schedule option4 = " << in.schedule_option4();
    }
    if (in.has_third_party_audio_info()) {
        info.thirdPartyAudioInfo = in.third_party_audio_info();
        KRC_LOG(2) << "3rd party audio info: " << kDumpMask;
    }
    if (in.has_host_user_type()) {
        const int value = in.host_user_type();
        if (static_cast<unsigned>(value) - 1u <= 2u) info.hostUserType = static_cast<KRCHostUserType>(value);
        KRC_LOG(2) << "host user type: " << StringFromHostUserType(info.hostUserType).c_str();
    }
    if (in.has_meeting_list_item()) {
        KRCMeetingItem item;
        ParsePTMeetingItem(in.meeting_list_item(), item);
        info.meetingListItem = item;
    }
    if (in.has_spotlight_status()) {
        KRCSpotlightStatus spotlight;
        if (ParseSpotlightStatus(in.spotlight_status(), spotlight)) info.spotlightStatus = spotlight;
    }
    if (in.has_meeting_share_setting()) info.meetingShareSetting = ParseMeetingShareSetting(in.meeting_share_setting());
    if (in.has_can_identify_guest_participants()) {
        info.canIdentifyGuestParticipants = in.can_identify_guest_participants() ? 1 : 0;
        KRC_LOG(2) << (info.canIdentifyGuestParticipants ? "can" : "can not") << " identify guest participants";
    }
    if (in.has_is_waiting_room()) {
        info.isWaitingRoom = in.is_waiting_room() ? 1 : 0;
        KRC_LOG(2) << (info.isWaitingRoom ? "is" : "is not") << " waiting room";
    }
    if (in.has_can_put_on_hold()) {
        info.canPutOnHold = in.can_put_on_hold() ? 1 : 0;
        KRC_LOG(2) << (info.canPutOnHold ? "can" : "can not") << " put on hold";
    }
    if (in.has_disable_meeting_invite()) {
        info.isMeetingInviteDisabled = in.disable_meeting_invite() ? 1 : 0;
        KRC_LOG(2) << (info.isMeetingInviteDisabled ? "disable" : "enable") << " meeting invite";
    }
    if (in.has_hide_meeting_number()) {
        info.hideMeetingNumber = in.hide_meeting_number() ? 1 : 0;
        KRC_LOG(2) << (info.hideMeetingNumber ? "hide" : "show") << " meeting number";
    }
    if (in.has_hide_meeting_passcode()) {
        info.hideMeetingPasscode = in.hide_meeting_passcode() ? 1 : 0;
        KRC_LOG(2) << (info.hideMeetingPasscode ? "hide" : "show") << " meeting passcode";
    }
    if (in.has_rodoru_event_setting()) info.roDoruEventSetting = ParseRoDoruEventSetting(in.rodoru_event_setting());
    if (in.has_meeting_privacy_policy_url()) {
        info.meetingPrivacyPolicyUrl = in.meeting_privacy_policy_url();
        KRC_LOG(2) << "meeting privacy policy url: " << info.meetingPrivacyPolicyUrl.c_str();
    }
    if (in.has_archive_learn_more_url()) {
        info.archiveLearnMoreUrl = in.archive_learn_more_url();
        KRC_LOG(2) << "learn more url about archive: " << info.archiveLearnMoreUrl.c_str();
    }
    if (in.has_my_pronouns()) {
        info.myPronouns = in.my_pronouns();
        KRC_LOG(2) << "my pronouns: " << kDumpMask;
    }
    if (in.has_meeting_option_ex()) {
        info.meetingOptionEx = static_cast<int64_t>(in.meeting_option_ex());
        KRC_LOG(2) << "meeting option ex = " << in.meeting_option_ex();
    }
    if (in.has_server_option()) {
        info.serverOption = static_cast<int64_t>(in.server_option());
        KRC_LOG(2) << "server option = " << in.server_option();
    }
    if (in.has_allow_host_assign_cc_editor()) {
        info.allowHostAssignCCEditor = in.allow_host_assign_cc_editor() ? 1 : 0;
        KRC_LOG(2) << (info.allowHostAssignCCEditor ? "allow" : "disallow") << " host assign cc editor";
    }
    if (in.has_is_pac()) {
        info.isPAC = in.is_pac() ? 1 : 0;
        KRC_LOG(2) << (info.isPAC ? "is" : "is not") << " PAC";
    }
    if (in.has_pac_info()) {
        const wire::PACInfo &pac = in.pac_info();
        if (pac.has_is_video_forbidden()) {
            info.isPACVideoForbidden = pac.is_video_forbidden() ? 1 : 0;
            KRC_LOG(2) << "PAC video is " << (info.isPACVideoForbidden ? "forbidden" : "not forbidden");
        }
        if (pac.has_is_share_forbidden()) {
            info.isPACShareForbidden = pac.is_share_forbidden() ? 1 : 0;
            KRC_LOG(2) << "PAC share is " << (info.isPACShareForbidden ? "forbidden" : "not forbidden");
        }
    }
    if (in.has_schedule_option5()) {
        info.scheduleOption5 = static_cast<int64_t>(in.schedule_option5());
        KRC_LOG(2) << "schedule option5 = " << in.schedule_option5();
    }
    if (in.has_reaction_enabled()) {
        info.isReactionEnabled = in.reaction_enabled() ? 1 : 0;
        KRC_LOG(2) << "reaction is " << EnabledWord(info.isReactionEnabled);
    }
    if (in.has_feedback_enabled()) {
        info.isFeedbackEnabled = in.feedback_enabled() ? 1 : 0;
        KRC_LOG(2) << "feedback is " << EnabledWord(info.isFeedbackEnabled);
    }
    if (in.has_is_in_government_environment()) {
        info.governmentEnvironment = in.is_in_government_environment() ? 1 : 0;
        KRC_LOG(2) << "is " << (in.is_in_government_environment() ? "in " : "not in ") << "government environment";
    }
    if (in.has_kmk()) {
        info.kmk = in.kmk();
        KRC_LOG(2) << "KMK length = " << info.kmk.GetLength();
    }
    if (in.has_auth_info()) {
        const wire::MeetingAuthorizerInfo &auth = in.auth_info();
        KRCMeetingAuthorizerInfo record;
        record.authorizeTokenForJoin = auth.authorize_token_for_join();
        record.authorizerID = auth.authorizer_id();
        record.authorizerDisplayName = auth.authorizer_display_name();
        record.isKMCRequestJoinMeetingWithPassword = auth.is_kmc_request_join_meeting_with_password() ? 1 : 0;
        KRC_LOG(2) << "AuthorizerInfo: " << record;
        info.authorizerInfo = record;
    }
    if (in.has_conf_bind_key()) {
        info.confBindKey = in.conf_bind_key();
        KRC_LOG(2) << "confBindKey = " << kDumpMask;
    }
    if (in.has_companion_kr_info()) {
        const wire::CompanionKRInfo &companion = in.companion_kr_info();
        KRCCompanionKRInfo record;
        if (companion.has_bo_info()) {
            KRCCompanionKRBOInfo bo;
            if (ParseCompanionKRBOInfo(companion.bo_info(), bo) == 1) record.boInfo = bo;
        }
        if (companion.has_disclaimer_info()) {
            const wire::CompanionKRDisclaimerInfo &d = companion.disclaimer_info();
            KRCCompanionKRDisclaimerInfo agreed;
            agreed.agreedRecording = d.agreed_recording() ? 1 : 0;
            agreed.agreedArchiving = d.agreed_archiving() ? 1 : 0;
            agreed.agreedLiveStream = d.agreed_live_stream() ? 1 : 0;
            agreed.agreedMeetingSummary = d.agreed_meeting_summary() ? 1 : 0;
            agreed.agreedMeetingQuery = d.agreed_meeting_query() ? 1 : 0;
            agreed.agreedVRTPlus = d.agreed_vrt_plus() ? 1 : 0;
            record.disclaimerInfo = agreed;
        }
        KRC_LOG(2) << "companionKRInfo = " << record;
        info.companionKRInfo = record;
    }
    if (in.has_schedule_option6()) {
        info.scheduleOption6 = static_cast<int64_t>(in.schedule_option6());
        KRC_LOG(2) << "schedule option6 = " << in.schedule_option6();
    }
    if (in.has_kalo_phone_acr_info()) {
        const wire::KaloPhoneACRInfo &acr = in.kalo_phone_acr_info();
        if (acr.has_acr_account_owner_url()) {
            info.kaloPhoneACRAccountOwnerUrl = acr.acr_account_owner_url();
            KRC_LOG(2) << "kalo phone acr account owner url = " << info.kaloPhoneACRAccountOwnerUrl.c_str();
        }
        if (acr.has_acr_learn_more_url()) {
            info.kaloPhoneACRLearnMoreUrl = acr.acr_learn_more_url();
            KRC_LOG(2) << "kalo phone acr learn more url = " << info.kaloPhoneACRLearnMoreUrl.c_str();
        }
    }
    if (in.has_invite_link()) {
        info.inviteLink = in.invite_link();
        KRC_LOG(2) << "invite link length = " << info.inviteLink.GetLength();
    }
    if (in.has_emoji_version()) {
        info.emojiVersion = in.emoji_version();
        KRC_LOG(2) << "emojiVersion = " << info.emojiVersion.c_str();
    }
    if (in.has_branding_domain()) {
        const Pmx::CStringT<char> domain(in.branding_domain());
        info.brandingDomain = IsAcceptedBrandingDomain(domain) ? domain : Pmx::CStringT<char>();
        KRC_LOG(2) << "brandingDomain = " << info.brandingDomain.c_str();
    }
    if (in.has_is_meeting_summary_feature_on()) {
        info.isMeetingSummaryFeatureOn = in.is_meeting_summary_feature_on() ? 1 : 0;
        KRC_LOG(2) << "isMeetingSummaryFeatureOn = " << DumpBoolWord(info.isMeetingSummaryFeatureOn);
    }
    if (in.has_green_room_enabled()) {
        info.isGreenRoomEnabled = in.green_room_enabled() ? 1 : 0;
        KRC_LOG(2) << "greenRoom is " << EnabledWord(info.isGreenRoomEnabled);
    }
    if (in.has_debrief_session_enabled()) {
        info.isDebriefSessionEnabled = in.debrief_session_enabled() ? 1 : 0;
        KRC_LOG(2) << "debriefSession is " << EnabledWord(info.isDebriefSessionEnabled);
    }
    if (in.has_huddles_info()) {
        const int spots = in.huddles_info().is_spots_meeting() ? 1 : 0;
        info.huddlesInfo = spots;
        KRC_LOG(2) << "huddles, " << (spots ? "is " : "not ") << "spots meeting";
    }
    if (in.has_is_simulive_webinar()) {
        info.isSimuliveWebinar = in.is_simulive_webinar() ? 1 : 0;
        KRC_LOG(2) << (info.isSimuliveWebinar ? "is" : "is not") << " a simulive webinar";
    }
    if (in.has_is_meeting_qa_feature_available()) {
        info.isMeetingQAFeatureAvailable = in.is_meeting_qa_feature_available() ? 1 : 0;
        KRC_LOG(2) << "meeting QA feature avaiable  = " << DumpBoolWord(info.isMeetingQAFeatureAvailable);
    }
    if (in.has_can_show_raise_hand_queue()) {
        info.canShowRaiseHandQueue = in.can_show_raise_hand_queue() ? 1 : 0;
        KRC_LOG(2) << (info.canShowRaiseHandQueue ? "can" : "can not") << " show raise hand queue";
    }
    if (in.has_webinar_bo_enabled()) {
        info.isWebinarBOEnabled = in.webinar_bo_enabled() ? 1 : 0;
        KRC_LOG(2) << "WebinarBO is " << EnabledWord(info.isWebinarBOEnabled);
    }
    if (in.has_is_in_government_dod_environment()) {
        info.isGovDoDEnvironment = in.is_in_government_dod_environment() ? 1 : 0;
        KRC_LOG(2) << "is " << (info.isGovDoDEnvironment ? "in " : "not in ") << "government dod environment";
    }
    if (in.has_feedback_customized_msg()) {
        info.customizedFeedbackMsgHint = in.feedback_customized_msg();
        KRC_LOG(2) << "customizedFeedbackMsgHint = " << TextLengthNote(info.customizedFeedbackMsgHint).c_str();
    }
    if (in.has_moderated_unmute_enabled()) {
        info.isModeratedUnmuteEnabled = in.moderated_unmute_enabled() ? 1 : 0;
        KRC_LOG(2) << "moderated unmute is " << EnabledWord(info.isModeratedUnmuteEnabled);
    }
    return info;
}

} // namespace KRC
