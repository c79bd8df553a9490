// The meeting parser's converters of the meeting information a room sends (inside the meeting
// snapshot and the update notice), the room's call status of the room snapshot and the numbers
// being called out. None of them posts anything; the caller stores or posts the result.

#include <algorithm>
#include <cstring>
#include <sstream>
#include <string>

#include "Common/KRCCommonService.h"
#include "Common/KRCServiceManager.h"
#include "Common/KRCServiceNames.h"
#include "KaloPresence/kalobox_control.pb.h"
#include "Parser/KRCParserMeeting.h"
#include "Parser/KRCParserRequire.h"
#include "Util/KRCMeetingInfo.h"
#include "Util/KRCRecordDump.h"

namespace KRC {

namespace {

// Call-in countries are listed by name ignoring case: the names lower-cased as the string class does it, then
// compared as C strings.
bool NameBefore(const KRCCountryCode &a, const KRCCountryCode &b) {
    // Copies are lowered because both arguments are const, and the listed names must keep their
    // own case. With "france" and "Germany" the comparison is "france" against "germany" and gives
    // true, where a plain strcmp would put the capital G first.
    Pmx::CStringT<char> left = a.name;
    Pmx::CStringT<char> right = b.name;
    left.MakeLower();
    right.MakeLower();
    return std::strcmp(left.c_str(), right.c_str()) < 0;
}

// "..." and the back half of a text; an empty text stays empty.
std::string FrontHalfMasked(const Pmx::CStringT<char> &text) {
    // The cut is at half the size rounded down, so an odd length shows the larger half:
    // "123456789" has 9 characters, the copy starts at index 4 and the result is "...56789". The
    // empty check keeps an absent number from being logged as three bare dots.
    if (text.empty()) return std::string();
    return "..." + text.str().substr(text.str().size() / 2);
}

// The text serves only the summary log line of ParseMeetingInfo; the type itself is not stored in
// the record. An absent or unknown type gives an empty text rather than a null pointer, so the
// result can be streamed without a check.
const char *CallOutTypeText(const wire::MeetingInfo &in) {
    if (!in.has_callout_type()) return "";
    switch (static_cast<unsigned>(in.callout_type())) {
    case wire::MeetingInfo::CalloutType_NONE:
        return "None";
    case wire::MeetingInfo::CalloutType_US_ONLY:
        return "US Only";
    case wire::MeetingInfo::CalloutType_INTERNATIONAL:
        return "International";
    default:
        return "";
    }
}

// Sharing from a laptop and from iOS fold into one type, so the record no longer tells them apart.
// A value without a case of its own counts as a normal meeting.
KRCMeetingType MeetingTypeFromWire(int value) {
    switch (value) {
    case wire::MeetingInfo::MEETING_SHARING_LAPTOP:
    case wire::MeetingInfo::MEETING_SHARING_IOS:
        return KRCMeetingTypeSharingMeeting;
    case wire::MeetingInfo::MEETING_PSTN_CALLOUT:
        return KRCMeetingTypePSTNCalloutMeeting;
    default:
        return KRCMeetingTypeNormalMeeting;
    }
}

// The workspace manager decides whether a branding domain may be shown; without one it may not. A manager that is
// gone (the SDK shutting down) is not made again for it.
bool IsAcceptedBrandingDomain(const Pmx::CStringT<char> &domain) {
    // Each link of the chain is checked before it is used: the manager, the common service and the
    // workspace API. Where one is missing the answer is false, and the branding step of
    // ParseMeetingInfo then stores an empty domain instead of the one sent.
    IKRCServiceManager *manager = IKRCServiceManager::GetInstance();
    if (!manager) return false;
    // The cast gives an empty pointer both when no service came back and when it is of another
    // type, so the one check below covers both.
    auto common = std::dynamic_pointer_cast<KRCCommonService>(manager->GetService(kCommonServiceName));
    if (!common) return false;
    IKRCWorkspaceAPI *workspace = common->GetWorkspaceAPI();
    return workspace && workspace->IsValidBrandingDomain(domain);
}

} // namespace

// Has no failure result: each field is copied only when sent, and the others keep the record's
// defaults. An entry without a name is therefore still listed.
KRCCountryCode KRCParserMeeting::ParseCallinItem(const wire::CountryCode &in) const {
    KRCCountryCode out;
    if (in.has_id()) out.id = in.id();
    if (in.has_name()) out.name = in.name();
    // The code is kept as decimal text, so 44 becomes "44". The cast makes the argument fit %lld
    // whatever the width of the protobuf integer; a mismatch there would be undefined behaviour.
    if (in.has_code()) out.code.Format("%lld", static_cast<long long>(in.code()));
    if (in.has_number()) out.number = in.number();
    if (in.has_display_number()) out.displayNumber = in.display_number();
    return out;
}

// All four parts are required and are read in this order. At the first absent one it returns 0
// with the earlier ones already in out, so a caller must drop the record unless the result is 1,
// as ParseMeetingInfo does.
int KRCParserMeeting::ParseCompanionKRBOInfo(const wire::CompanionKRBOInfo &in, KRCCompanionKRBOInfo &out) const {
    if (!KRC_REQUIRE(in, bid, out.boID, "bid is absent")) return 0;
    if (!KRC_REQUIRE(in, reason, out.reason, "reason is absent")) return 0;
    if (!KRC_REQUIRE(in, title, out.title, "title is absent")) return 0;
    if (!KRC_REQUIRE(in, token, out.token, "token is absent")) return 0;
    return 1;
}

// The result tells whether a status was sent, not whether it was known. An absent field gives 0
// and leaves status untouched; an unknown number gives 1 and counts as not in a meeting.
int KRCParserMeeting::ParsePTMeetingStatus(const wire::PTMeetingStatus &in, KRCMeetingStatus &status) const {
    if (!in.has_meeting_status()) {
        KRC_LOG(3) << "meetingStatus is absent ";
        return 0;
    }
    const int value = in.meeting_status();
    KRC_LINE(2) << "meeting status = " << wire::PTMeetingStatus_PTCallStatus_Name(value);
    status = KRCMeetingStatusNotInMeeting;
    // One unsigned comparison checks both ends of the range 0 to 3: 2 passes, 4 is refused, and -1
    // becomes 4294967295 and is refused too. The cast relies on KRCMeetingStatus using the wire's
    // numbers, so renumbering that enum would break it.
    if (static_cast<unsigned>(value) <= 3u) {
        status = static_cast<KRCMeetingStatus>(value);
    } else {
        KRC_LINE(3) << "unknown meeting status = " << value;
    }
    return 1;
}

// Keeps the room's order and any duplicates; an empty list gives an empty vector. The log shows
// how many numbers there are and one masked line for each, not the numbers themselves.
std::vector<Pmx::CStringT<char>>
KRCParserMeeting::ParseCallOutNumbersInCalling(const wire::CallOutNumbersInCalling &in) const {
    KRC_LINE(2) << "parsing CallOutNumbersInCalling, count = " << in.callout_number_size();
    std::vector<Pmx::CStringT<char>> numbers;
    numbers.reserve(static_cast<size_t>(in.callout_number_size()));
    for (const auto &number : in.callout_number()) {
        numbers.emplace_back(number);
        KRC_LINE(2) << "parsing CallOutNumbersInCalling, calling number = " << kDumpMask;
    }
    return numbers;
}

// Appends to out without clearing it, so a caller that wants just this list must pass an empty
// vector. The entries stay in the order the room sent them.
void KRCParserMeeting::ReadCallinList(const wire::CountryCodeList &list, std::vector<KRCCountryCode> &out) const {
    for (const auto &code : list.country_codes())
        out.push_back(ParseCallinItem(code));
    // The level is asked first so that the text, which walks the whole list, is not built when it
    // would not be logged. It covers all of out, including entries that were there before the
    // call.
    if (::logging::IsLevelOn(1)) {
        std::ostringstream line;
        line << "Context List: ";
        for (const auto &code : out)
            line << code.id.c_str() << " " << code.name.c_str() << "; ";
        KRC_LINE_OBJ(1, this, "ParseMeetingInfo") << line.str(); // a line of the meeting information's reading
    }
}

// Works in three stages: the basic fields are read directly, a summary line logs them, and the
// table of steps below reads the rest into the same record. There is no failure result: an
// optional field the room left out mostly keeps the record's default, while the first four are
// read without a check and then take the protobuf default.
KRCMeetingInfo KRCParserMeeting::ParseMeetingInfo(const wire::MeetingInfo &in) const {
    KRCMeetingInfo info;
    info.meetingNumber = in.meeting_id();
    info.meetingPassword = in.meeting_password();
    // This may not be the final value: the step for enhanced_participant_id writes the same member
    // later and wins when the room sends that field.
    info.participantId = static_cast<int64_t>(in.participant_id());
    info.myUserId = in.my_user_id();
    // The presence test and the value are joined before the choice of 1 or 0, so an absent flag is
    // stored as 0. The optional fields further down are left untouched instead when they are
    // absent.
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
    if (in.has_is_webinar()) info.isWebinar = in.is_webinar();
    if (in.has_is_view_only()) info.isViewOnly = in.is_view_only() ? 1 : 0;
    // The flag sits one level deeper, so both the webinar part and the flag in it must be present;
    // otherwise the member is left as it was.
    if (in.has_webinar_info() && in.webinar_info().has_viewonly_can_talk())
        info.isViewOnlyCanTalk = in.webinar_info().viewonly_can_talk();

    // Logged before the table of steps runs, so it shows what was read so far and none of the
    // later values. The password appears by its length and the meeting number by its back half;
    // keep that form when changing the line, since either in full would let a reader of the log
    // identify or join the meeting.
    KRC_LINE(2) << "parsing MeetingInfo, meetingNumber = " << FrontHalfMasked(info.meetingNumber)
                << ", meetingPassword length = " << info.meetingPassword.GetLength() << ", dialInNumber = " << kDumpMask
                << ", tollFreeNumber = " << kDumpMask
                << ", internationalNumberUrl = " << info.internationalNumberUrl.c_str()
                << ", participantId = " << kDumpMask << ", myUserId = " << info.myUserId
                << ", amIOriginalHost = " << info.amIOriginalHost << ", meetingId = " << kDumpMask
                << ", calloutType = " << calloutType << ", isWebinar = " << info.isWebinar
                << ", isViewOnly = " << info.isViewOnly
                << ", isViewOnlyCanTalk = " << DumpBoolWord(info.isViewOnlyCanTalk)
                << ", isReportIssueEnabled = " << DumpBoolWord(info.isReportIssueEnabled)
                << ", isPromptUnencryptedData = " << DumpBoolWord(info.isPromptUnencryptedData);
    // Notes that a name arrived without writing the name itself; an empty one gives no line.
    if (!info.meetingName.empty()) KRC_LINE(2) << "meeting name = " << kDumpMask;

    // The rest of the fields, in the order they are read and logged: most are copied when present and logged in
    // one of a few ways; the others have a step of their own.
    using Step = void (*)(const KRCParserMeeting &self, const wire::MeetingInfo &in, KRCMeetingInfo &info);
// clang-format off
#define KRC_STEP [](const KRCParserMeeting &self [[maybe_unused]], const wire::MeetingInfo &in, KRCMeetingInfo &info)
// The steps are lambdas without a this of their own, so the log is tied to the parser through self
// and carries the name of the enclosing method.
#define KRC_STEP_LOG KRC_LINE_OBJ(2, &self, "ParseMeetingInfo")
    // a switch: copied as 1 or 0, logged as head, the word for its value, tail
#define KRC_FLAG(field, member, head, yes, no, tail) KRC_STEP { \
        if (!in.has_##field()) return; \
        info.member = in.field() ? 1 : 0; \
        KRC_STEP_LOG << head << (in.field() ? yes : no) << tail; }
// The flag helpers join head, word and tail without adding spaces, so the texts must bring their
// own: "reaction is " and "enabled" give "reaction is enabled", and a head without its last space
// would run into the word.
#define KRC_ENABLED(field, member, head) KRC_FLAG(field, member, head, "enabled", "disabled", "")
#define KRC_TRUE(field, member, head) KRC_FLAG(field, member, head, "true", "false", "")
    // an option word, logged as it came
#define KRC_OPTION(field, member, head) KRC_STEP { \
        if (!in.has_##field()) return; \
        info.member = static_cast<int64_t>(in.field()); \
        KRC_STEP_LOG << head << in.field(); }
    // a text logged as it is, by its length, or masked
#define KRC_TEXT(field, member, head) KRC_STEP { \
        if (!in.has_##field()) return; \
        info.member = in.field(); \
        KRC_STEP_LOG << head << info.member.c_str(); }
// The whole text still goes into the record; only the log is cut down to the length. The masked
// form below works the same way.
#define KRC_LENGTH(field, member, head) KRC_STEP { \
        if (!in.has_##field()) return; \
        info.member = in.field(); \
        KRC_STEP_LOG << head << info.member.GetLength(); }
#define KRC_MASKED(field, member, head) KRC_STEP { \
        if (!in.has_##field()) return; \
        info.member = in.field(); \
        KRC_STEP_LOG << head << kDumpMask; }
    // a disclaimer's texts
#define KRC_DISCLAIMER(field, member, head) KRC_STEP { \
        if (!in.has_##field()) return; \
        info.member = self.ParseDisclaimerPrivacy(in.field()); \
        KRC_STEP_LOG << head << info.member.value(); }
    // A lambda without captures converts to a plain function pointer, which lets the table be
    // constexpr and shared by all calls. A step must therefore keep no state and reach everything
    // through its three parameters. The return in a helper ends that one step only, so an absent
    // field does not stop the fields after it.
    static constexpr Step kSteps[] = {
        KRC_STEP {
            if (in.has_is_encrypted() && in.is_encrypted()) {
                // The plain flag gives a first value, and the algorithm, when sent, then decides.
                // With is_encrypted true and algorithm 2 the member goes to 1 and then 2; with
                // algorithm 0 it ends at 0. Swapping the two reads would turn that 2 back into 1.
                info.encryptionAlgorithm = 1;
                KRC_STEP_LOG << "is encrypted";
            }
            if (!in.has_encryption_algorithm()) return;
            switch (in.encryption_algorithm()) {
            case 2:
                info.encryptionAlgorithm = 2;
                KRC_STEP_LOG << "encrypted by AES256_GCM";
                break;
            case 1:
                info.encryptionAlgorithm = 1;
                KRC_STEP_LOG << "encrypted by AES256";
                break;
            case 0:
                info.encryptionAlgorithm = 0;
                KRC_STEP_LOG << "not encrypted";
                break;
            default:
                // An unknown number is logged but not stored, so the value set from is_encrypted,
                // or the record's default, stands.
                KRC_STEP_LOG << "encrypted by unknown algorithm: " << in.encryption_algorithm();
                break;
            }
        },
        KRC_TEXT(language_id, languageId, "kr is using language: "),
        KRC_DISCLAIMER(recordingreminder, recordingReminder, "custom recording reminder: "),
        KRC_DISCLAIMER(start_recording_disclaimer, startRecordingDisclaimer, "start recording disclaimer: "),
        KRC_LENGTH(numeric_password, numericPassword, "numeric password length = "),
        KRC_TEXT(privacy_notify_url, privacyNotifyUrl, "'account owner' url in consent alert: "),
        KRC_DISCLAIMER(archiving_disclaimer, archivingDisclaimer, "customized archiving disclaimer: "),
        KRC_OPTION(archiving_options, archivingOptions, "archiving options: "),
        KRC_MASKED(enhanced_participant_id, participantId, "enhanced participant id: "),
        KRC_ENABLED(calling_room_system_enabled, isCallingRoomSystemEnabled, "calling room system is "),
        KRC_STEP {
            info.meetingType = MeetingTypeFromWire(in.meeting_type());
            KRC_STEP_LOG << "meeting type is " << StringFromMeetingType(info.meetingType).c_str();
        },
        KRC_STEP {
            if (in.has_invite_email_subject()) {
                // Subject and body are independent: a missing one is logged and its member left
                // alone, while the other is still taken. The log gives their lengths, not their
                // text.
                info.inviteEmailSubject = in.invite_email_subject();
                KRC_STEP_LOG << "got " << info.inviteEmailSubject.GetLength() << " B for subject of invitation email";
            } else {
                KRC_LOG_OBJ(3, &self, "ParseMeetingInfo") << "subject of invitation email is absent ";
            }
            if (in.has_invite_email_content()) {
                info.inviteEmailContent = in.invite_email_content();
                KRC_STEP_LOG << "got " << info.inviteEmailContent.GetLength() << " B for body of invitation email";
            } else {
                KRC_LOG_OBJ(3, &self, "ParseMeetingInfo") << "body of invitation email is absent ";
            }
        },
        KRC_STEP {
            if (in.has_toll_free_callin_number_list()) {
                const int count = in.toll_free_callin_number_list().country_codes_size();
                KRC_STEP_LOG << "Toll-free Country Code List (" << count << "):";
                // This list keeps the room's order, unlike the call-in countries below, which are
                // sorted by name.
                self.ReadCallinList(in.toll_free_callin_number_list(), info.tollFreeCallinList);
            } else {
                KRC_LOG_OBJ(3, &self, "ParseMeetingInfo") << "toll_free_callin_number_list is absent  ";
            }
            if (in.has_callin_country_list()) {
                KRC_STEP_LOG << "Callin Country List Count (" << in.callin_country_list().country_codes_size() << "):";
                // Built and sorted aside, then moved in, so the member is replaced as a whole and
                // is not seen half sorted.
                std::vector<KRCCountryCode> list;
                for (const auto &code : in.callin_country_list().country_codes())
                    list.push_back(self.ParseCallinItem(code));
                // Entries whose names differ only in case compare as equal, and std::sort gives no
                // promise about their order among themselves.
                std::sort(list.begin(), list.end(), NameBefore);
                info.callinCountryList = std::move(list);
                if (::logging::IsLevelOn(1)) {
                    std::ostringstream line;
                    line << "Context List: ";
                    for (const auto &code : info.callinCountryList)
                        line << code.id.c_str() << " " << code.name.c_str() << "; ";
                    KRC_LINE_OBJ(1, &self, "ParseMeetingInfo") << line.str();
                }
            } else {
                KRC_LOG_OBJ(3, &self, "ParseMeetingInfo") << "callin_country_list is absent ";
            }
            if (in.has_callin_tsp_info_list()) {
                const auto &items = in.callin_tsp_info_list().tsp_info_items();
                KRC_STEP_LOG << "Callin TSP Info List Count (" << items.size() << "):";
                std::ostringstream line;
                line << "Context List: ";
                for (const auto &item : items) {
                    // A pair needs both its key and its value; one that lacks either is skipped,
                    // though the count logged above still includes it.
                    if (!item.has_tsp_key() || !item.has_tsp_value()) continue;
                    // A key sent twice ends with the last value, because the second assignment
                    // overwrites the first. The log line lists both pairs, so it can show more
                    // entries than the record holds.
                    info.callinTSPInfo[Pmx::CStringT<char>(item.tsp_key())] = item.tsp_value();
                    line << item.tsp_key() << " " << item.tsp_value() << "; ";
                }
                KRC_LINE_OBJ(1, &self, "ParseMeetingInfo") << line.str();
            }
        },
        KRC_TEXT(default_callin_country, defaultCallinCountry, "meeting default callin country is "),
        KRC_OPTION(schedule_option, scheduleOption, "schedule option = "),
        KRC_OPTION(schedule_option2, scheduleOption2, "schedule option2 = "),
        KRC_OPTION(schedule_option3, scheduleOption3, "schedule option3 = "),
        KRC_OPTION(schedule_option4, scheduleOption4, "schedule option4 = "),
        KRC_MASKED(third_party_audio_info, thirdPartyAudioInfo, "3rd party audio info: "),
        KRC_STEP {
            if (!in.has_host_user_type()) return;
            const int value = in.host_user_type();
            if (static_cast<unsigned>(value) - 1u <= 2u) info.hostUserType = static_cast<KRCHostUserType>(value);
            KRC_STEP_LOG << "host user type: " << StringFromHostUserType(info.hostUserType).c_str();
        },
        KRC_STEP {
            if (in.has_meeting_list_item()) {
                // The item is stored whenever the room sent one, with no test of how much its
                // parser could read. The spotlight status below is treated more strictly.
                KRCMeetingItem item;
                self.ParsePTMeetingItem(in.meeting_list_item(), item);
                info.meetingListItem = item;
            }
            if (in.has_spotlight_status()) {
                // Read into a local and stored only when its parser reports success, so a failed
                // reading leaves the member as it was.
                KRCSpotlightStatus spotlight;
                if (self.ParseSpotlightStatus(in.spotlight_status(), spotlight)) info.spotlightStatus = spotlight;
            }
            if (in.has_meeting_share_setting())
                info.meetingShareSetting = self.ParseMeetingShareSetting(in.meeting_share_setting());
        },
        KRC_FLAG(can_identify_guest_participants, canIdentifyGuestParticipants, "", "can", "can not",
                 " identify guest participants"),
        KRC_FLAG(is_waiting_room, isWaitingRoom, "", "is", "is not", " waiting room"),
        KRC_FLAG(can_put_on_hold, canPutOnHold, "", "can", "can not", " put on hold"),
        KRC_FLAG(disable_meeting_invite, isMeetingInviteDisabled, "", "disable", "enable", " meeting invite"),
        KRC_FLAG(hide_meeting_number, hideMeetingNumber, "", "hide", "show", " meeting number"),
        KRC_FLAG(hide_meeting_passcode, hideMeetingPasscode, "", "hide", "show", " meeting passcode"),
        KRC_STEP {
            if (in.has_rodoru_event_setting())
                info.roDoruEventSetting = self.ParseRoDoruEventSetting(in.rodoru_event_setting()).detailLink;
        },
        KRC_TEXT(meeting_privacy_policy_url, meetingPrivacyPolicyUrl, "meeting privacy policy url: "),
        KRC_TEXT(archive_learn_more_url, archiveLearnMoreUrl, "learn more url about archive: "),
        KRC_MASKED(my_pronouns, myPronouns, "my pronouns: "),
        KRC_OPTION(meeting_option_ex, meetingOptionEx, "meeting option ex = "),
        KRC_OPTION(server_option, serverOption, "server option = "),
        KRC_FLAG(allow_host_assign_cc_editor, allowHostAssignCCEditor, "", "allow", "disallow",
                 " host assign cc editor"),
        KRC_FLAG(is_pac, isPAC, "", "is", "is not", " PAC"),
        KRC_STEP {
            if (!in.has_pac_info()) return;
            const wire::PACInfo &pac = in.pac_info();
            if (pac.has_is_video_forbidden()) {
                // The video and share flags are taken one by one, each only when sent, so a
                // message with just one of them leaves the other member unchanged.
                info.isPACVideoForbidden = pac.is_video_forbidden() ? 1 : 0;
                KRC_STEP_LOG << "PAC video is " << (info.isPACVideoForbidden ? "forbidden" : "not forbidden");
            }
            if (pac.has_is_share_forbidden()) {
                info.isPACShareForbidden = pac.is_share_forbidden() ? 1 : 0;
                KRC_STEP_LOG << "PAC share is " << (info.isPACShareForbidden ? "forbidden" : "not forbidden");
            }
        },
        KRC_OPTION(schedule_option5, scheduleOption5, "schedule option5 = "),
        KRC_ENABLED(reaction_enabled, isReactionEnabled, "reaction is "),
        KRC_ENABLED(feedback_enabled, isFeedbackEnabled, "feedback is "),
        KRC_FLAG(is_in_government_environment, governmentEnvironment, "is ", "in ", "not in ",
                 "government environment"),
        KRC_LENGTH(kmk, kmk, "KMK length = "),
        KRC_STEP {
            if (!in.has_auth_info()) return;
            const wire::MeetingAuthorizerInfo &auth = in.auth_info();
            KRCMeetingAuthorizerInfo record;
            record.authorizeTokenForJoin = auth.authorize_token_for_join();
            record.authorizerID = auth.authorizer_id();
            record.authorizerDisplayName = auth.authorizer_display_name();
            record.isKMCRequestJoinMeetingWithPassword = auth.is_kmc_request_join_meeting_with_password() ? 1 : 0;
            KRC_STEP_LOG << "AuthorizerInfo: " << record;
            info.authorizerInfo = record;
        },
        KRC_MASKED(conf_bind_key, confBindKey, "confBindKey = "),
        KRC_STEP {
            if (!in.has_companion_kr_info()) return;
            const wire::CompanionKRInfo &companion = in.companion_kr_info();
            KRCCompanionKRInfo record;
            if (companion.has_bo_info()) {
                // The parser can fail with some parts already filled in, so it works on a local.
                // boInfo is set only when all four required parts were there; otherwise it stays
                // unset and the rest of the companion record is still kept.
                KRCCompanionKRBOInfo bo;
                if (self.ParseCompanionKRBOInfo(companion.bo_info(), bo) == 1) record.boInfo = bo;
            }
            if (companion.has_disclaimer_info()) {
                const wire::CompanionKRDisclaimerInfo &d = companion.disclaimer_info();
                // These flags are read without presence checks: inside a disclaimer part that was
                // sent, an absent flag takes its protobuf default and looks the same as a sent
                // one.
                KRCCompanionKRDisclaimerInfo agreed;
                agreed.agreedRecording = d.agreed_recording() ? 1 : 0;
                agreed.agreedArchiving = d.agreed_archiving() ? 1 : 0;
                agreed.agreedLiveStream = d.agreed_live_stream() ? 1 : 0;
                agreed.agreedMeetingSummary = d.agreed_meeting_summary() ? 1 : 0;
                agreed.agreedMeetingQuery = d.agreed_meeting_query() ? 1 : 0;
                agreed.agreedVRTPlus = d.agreed_vrt_plus() ? 1 : 0;
                // Set only when the room sent the disclaimer part, which keeps "not sent" apart
                // from "sent with nothing agreed". The companion record itself is stored even if
                // neither inner part was usable.
                record.disclaimerInfo = agreed;
            }
            KRC_STEP_LOG << "companionKRInfo = " << record;
            info.companionKRInfo = record;
        },
        KRC_OPTION(schedule_option6, scheduleOption6, "schedule option6 = "),
        KRC_STEP {
            if (!in.has_kalo_phone_acr_info()) return;
            const wire::KaloPhoneACRInfo &acr = in.kalo_phone_acr_info();
            if (acr.has_acr_account_owner_url()) {
                // The two addresses are independent: each is copied and logged only when sent, and
                // one may be present without the other.
                info.kaloPhoneACRAccountOwnerUrl = acr.acr_account_owner_url();
                KRC_STEP_LOG << "kalo phone acr account owner url = " << info.kaloPhoneACRAccountOwnerUrl.c_str();
            }
            if (acr.has_acr_learn_more_url()) {
                info.kaloPhoneACRLearnMoreUrl = acr.acr_learn_more_url();
                KRC_STEP_LOG << "kalo phone acr learn more url = " << info.kaloPhoneACRLearnMoreUrl.c_str();
            }
        },
        KRC_LENGTH(invite_link, inviteLink, "invite link length = "),
        KRC_TEXT(emoji_version, emojiVersion, "emojiVersion = "),
        KRC_STEP {
            if (!in.has_branding_domain()) return;
            const Pmx::CStringT<char> domain(in.branding_domain());
            info.brandingDomain = IsAcceptedBrandingDomain(domain) ? domain : Pmx::CStringT<char>();
            KRC_STEP_LOG << "brandingDomain = " << info.brandingDomain.c_str();
        },
        KRC_TRUE(is_meeting_summary_feature_on, isMeetingSummaryFeatureOn, "isMeetingSummaryFeatureOn = "),
        KRC_ENABLED(green_room_enabled, isGreenRoomEnabled, "greenRoom is "),
        KRC_ENABLED(debrief_session_enabled, isDebriefSessionEnabled, "debriefSession is "),
        KRC_STEP {
            if (!in.has_huddles_info()) return;
            const int spots = in.huddles_info().is_spots_meeting() ? 1 : 0;
            info.huddlesInfo = spots;
            KRC_STEP_LOG << "huddles, " << (spots ? "is " : "not ") << "spots meeting";
        },
        KRC_FLAG(is_simulive_webinar, isSimuliveWebinar, "", "is", "is not", " a simulive webinar"),
        KRC_TRUE(is_meeting_qa_feature_available, isMeetingQAFeatureAvailable, "meeting QA feature avaiable  = "),
        KRC_FLAG(can_show_raise_hand_queue, canShowRaiseHandQueue, "", "can", "can not", " show raise hand queue"),
        KRC_ENABLED(webinar_bo_enabled, isWebinarBOEnabled, "WebinarBO is "),
        KRC_FLAG(is_in_government_dod_environment, isGovDoDEnvironment, "is ", "in ", "not in ",
                 "government dod environment"),
        KRC_STEP {
            if (!in.has_feedback_customized_msg()) return;
            info.customizedFeedbackMsgHint = in.feedback_customized_msg();
            KRC_STEP_LOG << "customizedFeedbackMsgHint = " << TextLengthNote(info.customizedFeedbackMsgHint).c_str();
        },
        KRC_ENABLED(moderated_unmute_enabled, isModeratedUnmuteEnabled, "moderated unmute is "),
    };
#undef KRC_STEP
#undef KRC_STEP_LOG
#undef KRC_FLAG
#undef KRC_ENABLED
#undef KRC_TRUE
#undef KRC_OPTION
#undef KRC_TEXT
#undef KRC_LENGTH
#undef KRC_MASKED
#undef KRC_DISCLAIMER
    // Runs the steps in table order. That order sets the sequence of the log lines, and it matters
    // wherever a member is written twice, as participantId is: its step has to come after the
    // direct read above for the enhanced id to win. A new field needs only a new entry in the
    // table, placed with that in mind.
    for (const Step step : kSteps)
        step(*this, in, info);
    return info;
}
// clang-format on

} // namespace KRC
