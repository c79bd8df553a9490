// The pre-meeting parser's conversion of the room information a paired phone or third-party
// controller receives: names, dial-in data, policy switches, home-screen menu order, the room's
// chat identity and, per other vendor's meeting service, how the room can join its meetings.

#include "KaloPresence/kalobox_control.pb.h"
#include "Parser/KRCParserPreMeeting.h"
#include "Util/KRCHomeScreenRecords.h"
#include "Util/KRCPairedRoomInfoRecords.h"

namespace KRC {

namespace {

// The key is matched by exact text against the key of each key_val_options entry in
// ParseRoomInfoForPairedKRC. Entries with other keys are skipped there.
constexpr const char *kHomeScreenKey = "kr_customize_home_screen";

// Moves the wanted bit to the lowest place and masks off the rest, so the result is 0 or 1: for
// value 2, bit 0 gives 0 and bit 1 gives 1. The bit number must stay below 64, since a wider shift
// of a uint64_t is undefined.
int32_t Bit(uint64_t value, unsigned bit) { return static_cast<int32_t>((value >> bit) & 1u); }

// Builds the entry for a service the room did not list. One switch sets all three ways of joining;
// the web client, home-screen, join-method and Pexip fields keep what the constructor gives them.
TX_webservice::KRInterOperabilityInfo_s DefaultEntry(int32_t type, bool enabled) {
    TX_webservice::KRInterOperabilityInfo_s entry;
    entry.meetingType = static_cast<TX_webservice::RemoteControlMeetingType>(type);
    entry.supportJoinMeeting = enabled;
    entry.supportSipJoin = enabled;
    entry.supportPhoneJoin = enabled;
    return entry;
}

} // namespace

// Copies only what the room sent, so an unsent field keeps its state in out.
// UpdateInterOperabilityInfo depends on this: it tests whether supportJoinMeeting has a value to
// decide if defaults are needed. Join methods are appended, so out should be a fresh entry.
void KRCParserPreMeeting::ParserKRInterOperabilityInfo(const wire::KRInterOperabilityInfo &in,
                                                       TX_webservice::KRInterOperabilityInfo_s &out) const {
    if (in.has_meeting_type()) {
        const int type = in.meeting_type();
        // Numbers 0 to 7 pass through and anything else is stored as 100: 7 stays 7, while 8 and
        // -1 both become 100.
        out.meetingType = static_cast<TX_webservice::RemoteControlMeetingType>(type >= 0 && type <= 7 ? type : 100);
    }
    if (in.has_support_join_meeting()) out.supportJoinMeeting = in.support_join_meeting();
    if (in.has_support_sip_join()) out.supportSipJoin = in.support_sip_join();
    if (in.has_support_phone_join()) out.supportPhoneJoin = in.support_phone_join();
    if (in.has_support_join_web_client()) out.supportJoinWebClient = in.support_join_web_client();
    if (in.has_show_on_home_screen()) out.showOnHomeScreen = in.show_on_home_screen();
    for (const int method : in.join_method())
        out.joinMethod.push_back(method);
    if (in.has_enable_pexip()) out.enablePexip = in.enable_pexip();
}

// Reads the older layout, where each service has its own fields in the room information instead of
// an entry in a list. It adds Teams, Google Meet and Webex entries in that order, even when none
// of their fields were sent. It does not touch the join, SIP and phone switches;
// UpdateInterOperabilityInfo deals with those afterwards.
void KRCParserPreMeeting::ParseOldKRInterOperabilityInfo(const wire::RoomInfoForPairedKRC &in,
                                                         KRCRoomInfoForPairedController &out) const {
    TX_webservice::KRInterOperabilityInfo_s teams;
    teams.meetingType = TX_webservice::RemoteControlMeetingTypeTeams;
    if (in.has_teams_support_join_web_client()) teams.supportJoinWebClient = in.teams_support_join_web_client();
    if (in.has_teams_show_on_home_screen()) teams.showOnHomeScreen = in.teams_show_on_home_screen();
    for (const int method : in.teams_join_method())
        teams.joinMethod.push_back(method);
    out.krInterOperabilityInfos.push_back(teams);

    TX_webservice::KRInterOperabilityInfo_s meet;
    meet.meetingType = TX_webservice::RemoteControlMeetingTypeGoogleMeet;
    if (in.has_google_meet_support_join_web_client())
        meet.supportJoinWebClient = in.google_meet_support_join_web_client();
    if (in.has_google_meet_show_on_home_screen()) meet.showOnHomeScreen = in.google_meet_show_on_home_screen();
    for (const int method : in.google_meet_join_method())
        meet.joinMethod.push_back(method);
    out.krInterOperabilityInfos.push_back(meet);

    // For Webex only the home-screen flag is read here; no web client flag or join methods are
    // taken over as for the other two.
    TX_webservice::KRInterOperabilityInfo_s webex;
    webex.meetingType = TX_webservice::RemoteControlMeetingTypeWebex;
    if (in.has_webex_show_on_home_screen()) webex.showOnHomeScreen = in.webex_show_on_home_screen();
    out.krInterOperabilityInfos.push_back(webex);
}

// Works in two passes: the first completes the entries already in the list, the second appends
// entries for missing services. Appended entries do not go through the first pass, so they hold
// just what DefaultEntry sets.
void KRCParserPreMeeting::UpdateInterOperabilityInfo(bool thirdPartyMeetingEnabled,
                                                     std::vector<TX_webservice::KRInterOperabilityInfo_s> &list) {
    for (auto &entry : list) {
        // supportJoinMeeting alone decides for all three switches. If the room sent only
        // support_sip_join = true and third-party meetings are off, the SIP value is replaced too
        // and all three end up false.
        if (!entry.supportJoinMeeting.has_value()) {
            entry.supportJoinMeeting = thirdPartyMeetingEnabled;
            entry.supportSipJoin = thirdPartyMeetingEnabled;
            entry.supportPhoneJoin = thirdPartyMeetingEnabled;
        }
        // The type is compared by value, whether or not the room marked it.
        if (entry.meetingType.Get() == TX_webservice::RemoteControlMeetingTypeTeams && !entry.enablePexip.has_value())
            entry.enablePexip = false;
    }
    // Makes sure each of these five types occurs at least once. A list holding 3 and 5 gains 7, 2
    // and 8, in that order; existing entries keep their place and duplicates are not merged. The
    // append waits until the search loop has ended, because push_back may invalidate the iterators
    // that loop uses.
    for (const int32_t type : {3, 7, 2, 5, 8}) {
        bool found = false;
        for (const auto &entry : list)
            found = found || static_cast<int32_t>(entry.meetingType.Get()) == type;
        if (!found) list.push_back(DefaultEntry(type, thirdPartyMeetingEnabled));
    }
}

// Merges the message into out: an unsent field leaves the target as it was, and no field is
// required, so there is no failure result. The service entries are appended, so the callers hand
// in a newly made record.
void KRCParserPreMeeting::ParseRoomInfoForPairedKRC(const wire::RoomInfoForPairedKRC &in,
                                                    KRCRoomInfoForPairedController &out) const {
    if (in.has_room_name()) out.roomName = in.room_name();
    if (in.has_first_name()) out.firstName = in.first_name();
    if (in.has_last_name()) out.lastName = in.last_name();
    if (in.has_room_short_name()) out.shortName = in.room_short_name();
    if (in.has_pmi()) out.PMI = in.pmi();
    if (in.has_customized_hdmi_text()) out.customizedHDMIText = in.customized_hdmi_text();
    if (in.has_default_callin_country()) out.defaultCallinCountry = in.default_callin_country();
    if (in.has_callout_country_code_list())
        ParseCalloutCountryCodeList(in.callout_country_code_list(), out.calloutCountryCodeList);
    // Writes 1 or 0 only when the room sent the switch. A field that was not sent keeps its
    // initial value, so a sent false must go through here as present to be stored as 0.
    auto flag = [](bool present, bool value, auto &field) {
        if (present) field = value ? 1 : 0;
    };
    flag(in.has_ios_sharing_disabled(), in.ios_sharing_disabled(), out.iOSSharingDisabled);
    flag(in.has_public_room_enabled(), in.public_room_enabled(), out.publicRoomEnabled);
    flag(in.has_speaker_volume_control_locked(), in.speaker_volume_control_locked(), out.speakerVolumeControlLocked);
    flag(in.has_force_private_meeting(), in.force_private_meeting(), out.forcePrivateMeeting);
    flag(in.has_room_flag_53(), in.room_flag_53(), out.roomOptionField53);
    flag(in.has_hide_host_info_for_private_meeting(), in.hide_host_info_for_private_meeting(),
         out.hideHostInfoForPrivateMeeting);
    flag(in.has_room_flag_54(), in.room_flag_54(), out.roomOptionField54);
    flag(in.has_screen_share_disabled_in_meeting(), in.screen_share_disabled_in_meeting(),
         out.screenShareDisabledInMeeting);
    flag(in.has_is_digital_signage(), in.is_digital_signage(), out.isDigitalSignage);
    flag(in.has_third_party_meeting_enabled(), in.third_party_meeting_enabled(), out.thirdPartyMeetingEnabled);
    flag(in.has_h323_enabled(), in.h323_enabled(), out.h323Enabled);
    flag(in.has_crc_callout_only_enabled(), in.crc_callout_only_enabled(), out.crcCalloutOnlyEnabled);
    flag(in.has_hide_contact_list(), in.hide_contact_list(), out.hideContactList);
    flag(in.has_is_pmi_disabled(), in.is_pmi_disabled(), out.isPMIDisabled);
    flag(in.has_is_instant_meeting_must_use_pmi(), in.is_instant_meeting_must_use_pmi(),
         out.isInstantMeetingMustUsePMI);
    flag(in.has_e2e_encryption_meeting_op_enabled(), in.e2e_encryption_meeting_op_enabled(),
         out.e2eEncryptionMeetingOPEnabled);
    flag(in.has_e2e_encryption_meeting_enabled(), in.e2e_encryption_meeting_enabled(), out.e2eEncryptionMeetingEnabled);
    flag(in.has_e2e_encryption_meeting_locked(), in.e2e_encryption_meeting_locked(), out.e2eEncryptionMeetingLocked);
    flag(in.has_is_pin_code_must_use(), in.is_pin_code_must_use(), out.isPINCodeMustUse);
    flag(in.has_digital_signage_enabled(), in.digital_signage_enabled(), out.digitalSignageEnabled);
    flag(in.has_reply_to_meeting_chat_disabled(), in.reply_to_meeting_chat_disabled(), out.replyToMeetingChatDisabled);
    // Two switches packed in one number: a value of 2 gives shortNameForKRPDisabled 0 and
    // shortNameForKRCEnabled 1. Both are written whenever the number is sent.
    if (in.has_short_name_options()) {
        out.shortNameForKRPDisabled = Bit(in.short_name_options(), 0);
        out.shortNameForKRCEnabled = Bit(in.short_name_options(), 1);
    }
    flag(in.has_show_meeting_chat_disabled(), in.show_meeting_chat_disabled(), out.showMeetingChatDisabled);
    flag(in.has_hide_personal_info_disabled(), in.hide_personal_info_disabled(), out.hidePersonalInfoDisabled);
    flag(in.has_hide_controller_meeting_list(), in.hide_controller_meeting_list(), out.hideControllerMeetingList);
    flag(in.has_is_op_enable_join_pmi_via_contact(), in.is_op_enable_join_pmi_via_contact(),
         out.isOpEnableJoinPMIViaContact);
    // These bits lie above the low 32, so the value has to stay 64 bits wide all the way into Bit.
    // When the number is sent, all three fields are written, and a clear bit gives an explicit 0.
    if (in.has_op_client_options()) {
        out.opClientOptionEnableConsolidatePresence = Bit(in.op_client_options(), 40);
        out.opClientOptionEnableBusyPresenceStateState = Bit(in.op_client_options(), 56);
        out.opClientOptionEnableOOOPresenceState = Bit(in.op_client_options(), 49);
    }
    if (in.has_user_type()) out.userType = in.user_type();
    flag(in.has_is_byod_connection_prompt_disabled(), in.is_byod_connection_prompt_disabled(),
         out.isBYODConnectionPromptDisabled);
    flag(in.has_show_numeric_keypad_by_default(), in.show_numeric_keypad_by_default(), out.showNumericKeypadByDefault);
    for (const auto &option : in.key_val_options()) {
        if (option.key() != kHomeScreenKey) continue;
        // Converted into the record's order as it stands: an empty setting leaves it as it was.
        ParseHomeMenusOrderFromString(Pmx::CStringT<char>(option.val()), out.homeMenusOrder);
        break; // the first entry counts
    }
    flag(in.has_room_flag_50(), in.room_flag_50(), out.danteOutputAllowed);
    if (in.has_kalo_jid()) out.kaloJid = in.kalo_jid();
    flag(in.has_is_support_min_one_char_vanity_name(), in.is_support_min_one_char_vanity_name(),
         out.isSupportMinOneCharVanityName);
    // Only bit 26 of this number is used here: 67108864 gives 1, and 67108863, with all lower bits
    // set, gives 0.
    if (in.has_room_options_52()) out.hidePresenceInternalContacts = Bit(in.room_options_52(), 26);

    // The list form wins as a whole. As soon as it has one entry, the older per-service fields are
    // not read, and the two forms are never merged.
    if (in.kr_inter_operability_infos_size() > 0) {
        for (const auto &item : in.kr_inter_operability_infos()) {
            // A new entry for each item keeps join methods and unsent fields of one service from
            // carrying over into the next.
            TX_webservice::KRInterOperabilityInfo_s entry;
            ParserKRInterOperabilityInfo(item, entry);
            out.krInterOperabilityInfos.push_back(entry);
        }
    } else {
        ParseOldKRInterOperabilityInfo(in, out);
    }
    // Has to come after both the third_party_meeting_enabled switch and the entries have been
    // read, since it uses the one to complete the other. Any value other than 1 counts as
    // disabled.
    UpdateInterOperabilityInfo(out.thirdPartyMeetingEnabled == 1, out.krInterOperabilityInfos);
    KRC_LOG(2) << "parse room info for paired controller done, " << out << " ";
}

} // namespace KRC
