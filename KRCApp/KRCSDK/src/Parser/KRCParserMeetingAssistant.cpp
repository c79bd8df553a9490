// The meeting assistant's notices: the smart summary, the meeting query and who may ask, the result
// of setting the summary's e-mail address, and the assistant's own notices (state, entrances, what
// hosts and co-hosts can do, switch requests). Participants' names never reach the log.

#include "Util/KRCRecordDump.h"
#include <sstream>

#include "KaloPresence/kalobox_control.pb.h"
#include "Parser/KRCParserMeetingControl.h"
#include "Parser/KRCParserRequire.h"
#include "Util/KRCMeetingEvent.h"
#include "Util/KRCMeetingQueryRecords.h"
#include "Util/KRCVeritorRecords.h"

namespace KRC {

// Maps the wire strategy to the SDK enum for both the summary and the query information. Values 0
// to 3 carry over by number, so the two enums have to keep the same numbering; anything else is
// logged and becomes None.
KRCVeritorEnableAIStrategy
KRCParserMeetingControl::ParseVeritorEnableAIStrategy(wire::EnableVRTStrategy strategy) const {
    // The unsigned cast lets one comparison reject both ends of the range: 2 passes, 4 fails, and
    // -1 turns into 4294967295 and fails too.
    if (static_cast<uint32_t>(strategy) <= 3u) return static_cast<KRCVeritorEnableAIStrategy>(strategy);
    KRC_LOG(2) << "unknown strategy = " << static_cast<int>(strategy) << " ";
    return KRCVeritorEnableAIStrategyNone;
}

// Converts the summary state nested in the smart summary notice. The three flags are read without
// a presence check, so an unsent flag takes the protobuf default and cannot be told from one sent
// with that value. Only the strategy keeps the record's own default when it is absent.
KRCMeetingSummaryInfo KRCParserMeetingControl::ParseMeetingSummaryInfo(const wire::MeetingSummaryInfo &in) const {
    KRCMeetingSummaryInfo out;
    out.isMeetingSummaryEntranceEnabled = in.is_meeting_summary_entrance_enabled() ? 1 : 0;
    out.isMeetingSummaryFeatureOn = in.is_meeting_summary_feature_on() ? 1 : 0;
    out.isMeetingSummaryOn = in.is_meeting_summary_on() ? 1 : 0;
    if (in.has_enable_strategy()) out.enableStrategy = ParseVeritorEnableAIStrategy(in.enable_strategy());
    return out;
}

// Only the meeting_summary part itself is required. Its fields are optional and are copied when
// sent, so a notice with none of them is still posted, with the record's defaults.
int KRCParserMeetingControl::ParseSmartSummaryNotification(const wire::MeetingNotificationProto &notification) const {
    if (!notification.has_meeting_summary()) {
        KRC_LOG(3) << "meeting_summary is absent ";
        return 0;
    }
    const wire::MeetingSummaryNOT &in = notification.meeting_summary();
    KRCSmartSummaryNot noti;
    if (in.has_is_meeting_summary_on()) noti.isMeetingSummaryOn = in.is_meeting_summary_on() ? 1 : 0;
    if (in.has_alert_action())
        noti.alertAction = ParsePrivacyAlertAction(static_cast<wire::PrivacyAlertAction>(in.alert_action()));
    // Records whether set_email was present in the message, not what it holds.
    noti.hasSetEmail = in.has_set_email() ? 1 : 0;
    if (in.has_meeting_summary_info()) noti.meetingSummaryInfo = ParseMeetingSummaryInfo(in.meeting_summary_info());
    // The dump has to come before ParseDone, because the record is moved into that call and its
    // contents can't be relied on afterwards.
    KRC_LOG(2) << "parse MeetingSummaryNOT Done, noti : " << DumpToString(noti) << " ";
    ParseDone(KRCMeetingEventSmartSummary, "KRCMeetingEventSmartSummary", KRCRoomMessageTypeNotification,
              std::move(noti));
    return 1;
}

// Fills out from the base information of the meeting query. The three feature flags are required,
// and the first one missing ends the parse with 0. By then out may already hold earlier flags, so
// a caller must discard it on 0, as ParseMeetingQueryNotification does by returning without
// posting.
int KRCParserMeetingControl::ParseMeetingQueryInfo(const wire::MeetingQueryInfo &in, KRCMeetingQueryInfo &out) const {
    if (!KRC_REQUIRE(in, is_meeting_query_feature_on, out.isMeetingQueryFeatureOn,
                     "is_meeting_query_feature_on is absent"))
        return 0;
    if (!KRC_REQUIRE(in, is_query_entrance_enabled, out.isQueryEntranceEnabled, "is_query_entrance_enabled is absent"))
        return 0;
    if (!KRC_REQUIRE(in, is_meeting_query_on, out.isMeetingQueryOn, "is_meeting_query_on is absent")) return 0;
    // From here on nothing is required: an unsent privilege flag or setting id simply reads as its
    // protobuf default and does not fail the parse.
    out.canDisplayPrivilegeSetting = in.can_display_privilege_setting() ? 1 : 0;
    out.canChangePrivilegeSetting = in.can_change_privilege_setting() ? 1 : 0;
    out.currentPrivilegeSettingID = in.current_privilege_setting_id();
    // Items are appended in wire order and out is not cleared first, so the caller has to pass a
    // fresh record or old items would remain in front of the new ones.
    for (const auto &itemIn : in.privilege_setting_items()) {
        KRCPrivilegeSettingItem item;
        item.settingID = itemIn.id();
        item.description = itemIn.description();
        out.privilegeSettingItems.push_back(std::move(item));
    }
    if (in.has_enable_strategy()) out.enableStrategy = ParseVeritorEnableAIStrategy(in.enable_strategy());
    return 1;
}

// The type decides which payload must be present: a changed privilege setting needs its id, and
// base information needs the whole info block. A notice without its payload is dropped rather than
// posted half filled.
int KRCParserMeetingControl::ParseMeetingQueryNotification(const wire::MeetingNotificationProto &notification) const {
    if (!notification.has_meeting_query()) {
        KRC_LOG(3) << "meeting_query is absent ";
        return 0;
    }
    const wire::MeetingQueryNOT &in = notification.meeting_query();
    KRCMeetingQueryNOT noti;
    noti.type = KRCMeetingQueryTypeUnknown;
    if (!in.has_type()) {
        KRC_LOG(3) << "type is absent ";
        return 0;
    }
    switch (in.type()) {
    case wire::MeetingQueryNOT::PRIVILEGE_SETTING_ID_CHANGED:
        if (!in.has_privilege_setting_id()) {
            KRC_LOG(3) << "privilege_setting_id is absent ";
            return 0;
        }
        noti.type = KRCMeetingQueryTypeChangePrivilegeSettingID;
        noti.privilegeSettingID = in.privilege_setting_id();
        break;
    case wire::MeetingQueryNOT::BASE_INFO: {
        if (!in.has_info()) {
            KRC_LOG(3) << "info is absent ";
            return 0;
        }
        KRCMeetingQueryInfo info;
        // Parsing into a local keeps a partly filled info out of noti. A missing required flag
        // drops the whole notice, and the helper has already logged which one it was.
        if (!ParseMeetingQueryInfo(in.info(), info)) return 0;
        noti.type = KRCMeetingQueryTypeBaseInfo;
        noti.queryInfo = std::move(info);
        break;
    }
    // An unknown type is not posted at all, since there is no telling which payload belongs to it.
    // The e-mail and assistant notices below treat unknown values differently and still post them.
    default:
        KRC_LOG(2) << "unknown type = " << static_cast<int>(in.type()) << " ";
        return 0;
    }
    KRC_LOG(2) << "parse MeetingQueryNOT Done, noti : " << DumpToString(noti) << " ";
    ParseDone(KRCMeetingEventMeetingQuery, "KRCMeetingEventMeetingQuery", KRCRoomMessageTypeNotification,
              std::move(noti));
    return 1;
}

// Reports the outcome of setting a notification e-mail address. Both the result and the type must
// be present, but the type need not be a known one.
int KRCParserMeetingControl::ParseSetNotificationEmailNotification(
    const wire::MeetingNotificationProto &notification) const {
    if (!notification.has_set_notification_email()) {
        KRC_LOG(3) << "set_notification_email is absent ";
        return 0;
    }
    const wire::SetNotificationEmailNOT &in = notification.set_notification_email();
    KRCSetNotificationEmailNot noti;
    noti.emailType = KRCNotificationEmailTypeUnknown;
    if (!KRC_REQUIRE(in, result, noti.result, "result is absent")) return 0;
    if (!in.has_type()) {
        KRC_LOG(3) << "type is absent ";
        return 0;
    }
    // Only type 1 is recognised. With type 2, for example, emailType stays Unknown, the value is
    // logged, and the notice is still posted so that listeners get the result.
    if (in.type() == 1)
        noti.emailType = KRCNotificationEmailTypeMeetingSummary;
    else
        KRC_LOG(2) << "receive an email for unkown notification type, type = " << in.type() << " ";
    KRC_LOG(2) << "parse SetNotificationEmailNOT, noti : " << DumpToString(noti) << " ";
    ParseDone(KRCMeetingEventSetNotificationEmail, "KRCMeetingEventSetNotificationEmail",
              KRCRoomMessageTypeNotification, noti);
    return 1;
}

// The id is the one required field. Without it the function returns 0 and the caller leaves the
// item out; title, links and services may all be missing.
int KRCParserMeetingControl::ParseVeritorFeatureItem(const wire::VeritorFeatureItem &in,
                                                     KRCVeritorFeatureItem &out) const {
    if (!KRC_REQUIRE(in, id, out.ID, "id is absent")) return 0;
    if (in.has_title()) out.title = in.title();
    if (in.has_icon_url()) out.iconUrl = in.icon_url();
    if (in.has_learn_more_url()) out.learnMoreUrl = in.learn_more_url();
    for (const std::string &service : in.services())
        out.services.emplace_back(service);
    return 1;
}

KRCVeritorNoticeInfo KRCParserMeetingControl::ParseVeritorNoticeInfo(const wire::VeritorNoticeInfo &in) const {
    KRCVeritorNoticeInfo out;
    out.description = in.description();
    out.linkUrl = in.link_url();
    out.linkText = in.link_text();
    for (const wire::VeritorFeatureItem &itemIn : in.feature_items()) {
        KRCVeritorFeatureItem item;
        // An item without an id is skipped on its own, so the list can be shorter than the one on
        // the wire while the items around it survive. A fresh item per round keeps services from
        // piling up across items.
        if (ParseVeritorFeatureItem(itemIn, item)) out.VeritorFeatureItems.push_back(std::move(item));
    }
    return out;
}

KRCVeritorInfo KRCParserMeetingControl::ParseVeritorInfo(const wire::VeritorInfo &in) const {
    KRCVeritorInfo out;
    // The notice block is converted only when sent, whereas the three entrance flags below are
    // always written, with an unsent one reading as its protobuf default.
    if (in.has_notice_info()) out.noticeInfo = ParseVeritorNoticeInfo(in.notice_info());
    out.isVeritorTurnOnEntranceEnabled = in.is_veritor_turn_on_entrance_enabled() ? 1 : 0;
    out.isVeritorTurnOffEntranceEnabled = in.is_veritor_turn_off_entrance_enabled() ? 1 : 0;
    out.isSmartRecordingEntranceEnabled = in.is_smart_recording_entrance_enabled() ? 1 : 0;
    return out;
}

// Each flag is written whether or not it was sent, so an unsent capability looks the same as one
// reported with the default. Whether the block came at all is decided by the caller, which
// converts it only when present.
KRCVeritorHostCohostInfo
KRCParserMeetingControl::ParseVeritorHostCohostInfo(const wire::VeritorHostCohostInfo &in) const {
    KRCVeritorHostCohostInfo out;
    out.hostOrCohostHasInMeeting = in.host_or_cohost_has_in_meeting() ? 1 : 0;
    out.hostOrCohostSupportStartSummary = in.host_or_cohost_support_start_summary() ? 1 : 0;
    out.hostOrCohostSupportStartQuestion = in.host_or_cohost_support_start_question() ? 1 : 0;
    out.hostOrCohostSupportControlVeritor = in.host_or_cohost_support_control_veritor() ? 1 : 0;
    return out;
}

// Only the action is required. The other fields belong to some notices and not to others, so each
// is copied only when sent and otherwise keeps the default of KRCVeritorNot.
int KRCParserMeetingControl::ParseVeritorNotification(const wire::MeetingNotificationProto &notification) const {
    if (!notification.has_veritor()) {
        KRC_LOG(3) << "veritor is absent ";
        return 0;
    }
    const wire::VeritorNOT &in = notification.veritor();
    KRCVeritorNot noti;
    noti.action = KRCVeritorActionUnknown;
    if (!in.has_action()) {
        KRC_LOG(3) << "action is absent ";
        return 0;
    }
    const int action = in.action();
    // Actions 0 to 7 carry over by number. An action of 9 leaves Unknown in place, and the notice
    // is still posted with whatever other fields arrived.
    if (action >= 0 && action <= 7) noti.action = static_cast<KRCVeritorAction>(action);
    if (in.has_is_show()) noti.isShow = in.is_show() ? 1 : 0;
    for (const std::string &name : in.sender_name())
        noti.senderNames.emplace_back(name);
    if (in.has_veritor_option()) noti.VRTOption = static_cast<int64_t>(in.veritor_option());
    if (in.has_switch_action()) noti.switchAction = in.switch_action();
    if (in.has_agree()) noti.agree = in.agree() ? 1 : 0;
    if (in.has_assets_option()) noti.assetsOption = static_cast<int64_t>(in.assets_option());
    if (in.has_veritor_info()) noti.VRTInfo = ParseVeritorInfo(in.veritor_info());
    if (in.has_host_cohost_info()) noti.hostOrCohostInfo = ParseVeritorHostCohostInfo(in.host_cohost_info());
    if (in.has_is_remind_locked()) noti.isRemindLocked = in.is_remind_locked() ? 1 : 0;
    KRC_LOG(2) << "VeritorNot: " << DumpToString(noti) << " ";
    // Writes one masked line per sender, so the log shows how many there were without saying who.
    // It has to run before the move below, after which senderNames may be empty.
    for (size_t i = 0; i < noti.senderNames.size(); ++i)
        KRC_LOG(1) << "sender = ***** ";
    ParseDone(KRCMeetingEventVeritor, "KRCMeetingEventVeritor", KRCRoomMessageTypeNotification, std::move(noti));
    return 1;
}

} // namespace KRC
