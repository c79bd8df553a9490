/*
 * Turns the room's wire messages about meeting chat into SDK records and posts them through
 * ParseDone: the initial chat state and its later changes, answers to chat commands, the messages
 * themselves, display settings and privileges. The posting methods check their required parts
 * first and return 0 without posting when one is missing; optional fields are then copied only if
 * sent, so the record's defaults mean "not reported". Nothing is kept between calls. The chat info
 * and chat message events each serve two kinds of message, which listeners tell apart by the
 * message type, response or notification. The answers to the two chat commands share one template
 * that differs only in the sub-message it reads.
 */
#include "Parser/KRCParserMeetingChat.h"

#include "KaloPresence/kalobox_control.pb.h"
#include "Util/KRCMeetingEvent.h"

namespace KRC {

namespace {
const char *ChatEnabledWord(bool on) { return on ? "enabled" : "disabled"; }

// Keeps user types 1 to 3 and turns everything else into 0, so 2 stays 2 and 7 becomes 0. The
// initial state and the later notice both go through it, which keeps their values comparable.
int ChatPMCUserType(int wire) { return wire >= 1 && wire <= 3 ? wire : 0; }
} // namespace

// Takes the chat state block directly rather than a whole response or notification. The four
// required fields are all checked before the record is created, so a block missing any of them
// posts nothing.
int KRCParserMeetingChat::ParseMeetingChatInitInfo(const wire::MeetingChatInitInfo &in) const {
    if (!in.has_is_pmc_for_backend_enabled()) {
        KRC_LOG(3) << "is_pmc_for_backend_enabled is absent ";
        return 0;
    }
    if (!in.has_pmc_user_type()) {
        KRC_LOG(3) << "pmc_user_type is absent ";
        return 0;
    }
    if (!in.has_pmc_tip_need_show()) {
        KRC_LOG(3) << "pmc_tip_need_show is absent ";
        return 0;
    }
    if (!in.has_is_team_chat_enabled()) {
        KRC_LOG(3) << "is_team_chat_enabled is absent ";
        return 0;
    }
    KRCMeetingChatInitInfo info;
    info.isPMCForBackendEnabled = in.is_pmc_for_backend_enabled() ? 1 : 0;
    info.pmcUserType = ChatPMCUserType(in.pmc_user_type());
    info.pmcTipNeedShow = in.pmc_tip_need_show() ? 1 : 0;
    info.isTeamChatEnabled = in.is_team_chat_enabled() ? 1 : 0;
    // The log names the user type as it came over the wire, not the mapped value, so a type that
    // ChatPMCUserType reduced to 0 can still be traced here.
    KRC_LOG(2) << "parsing MeetingChatInitInfo, " << (in.is_pmc_for_backend_enabled() ? "is" : "not")
               << " persistent chat enabled, PMC Usertype = "
               << wire::MeetingChatInitInfo_PMCUserType_Name(in.pmc_user_type()) << ", persistent meeting chat tip "
               << (in.pmc_tip_need_show() ? "need show" : "not need show") << ", team chat is "
               << ChatEnabledWord(in.is_team_chat_enabled()) << " ";
    // Everything from here to ParseDone is optional. A field the room did not send is neither
    // logged nor written, so the record's default stands for it.
    if (in.has_is_new_chat_experience()) {
        info.isNewChatExperience = in.is_new_chat_experience();
        KRC_LOG(2) << (in.is_new_chat_experience() ? "is" : "not") << " new chat experience ";
    }
    if (in.has_is_send_chat_comments_disabled()) {
        // Both names have the negative sense, so the value is copied without inversion. Only the
        // wording of the log is turned round, which is why it does not use ChatEnabledWord.
        info.isReplyChatDisabled = in.is_send_chat_comments_disabled() ? 1 : 0;
        KRC_LOG(2) << "send chat comments is " << (in.is_send_chat_comments_disabled() ? "disabled" : "enabled")
                   << " ";
    }
    if (in.has_session_id()) {
        info.sessionID = in.session_id();
        KRC_LOG(2) << "meeting chat session ID: " << in.session_id() << " ";
    }
    if (in.has_my_jid()) {
        info.myJID = in.my_jid();
        // The account identifier is logged with its back half masked, while the record receives it
        // whole.
        KRC_LOG(2) << "my meeting chat JID: " << MaskBackHalfForLog(in.my_jid()) << " ";
    }
    if (in.has_is_ready_for_load_message()) {
        info.isReadyForLoadMessage = in.is_ready_for_load_message() ? 1 : 0;
        KRC_LOG(2) << (in.is_ready_for_load_message() ? "ready" : "not ready") << " for load message ";
    }
    if (in.has_is_edit_message_enabled()) {
        info.isEditMessageEnabled = in.is_edit_message_enabled() ? 1 : 0;
        KRC_LOG(2) << "edit message is " << ChatEnabledWord(in.is_edit_message_enabled()) << " ";
    }
    if (in.has_is_react_emoji_enabled()) {
        info.isReactEmojiEnabled = in.is_react_emoji_enabled() ? 1 : 0;
        KRC_LOG(2) << "react emoji is " << ChatEnabledWord(in.is_react_emoji_enabled()) << " ";
    }
    if (in.has_is_hyperlinks_enabled()) {
        info.isAllowHyperlinks = in.is_hyperlinks_enabled() ? 1 : 0;
        KRC_LOG(2) << "hyperlinks is " << ChatEnabledWord(in.is_hyperlinks_enabled()) << " ";
    }
    if (in.has_is_only_selected_emojis_available()) {
        info.isOnlySelectedEmojisEnabled = in.is_only_selected_emojis_available();
        KRC_LOG(2) << (in.is_only_selected_emojis_available() ? "only selected " : "all ") << "emojis are available ";
    }
    // Posted as a response, while ParseMeetingChatInfoNotification uses the same event with the
    // notification type and a different, smaller record. A listener has to look at the type before
    // it reads the payload.
    ParseDone(KRCMeetingEventChatInfo, "KRCMeetingEventChatInfo", KRCRoomMessageTypeResponse, std::move(info));
    return 1;
}

// Carries a change to part of the chat state: the user type and the tip flag, both required, and
// optionally the readiness to load messages. The other settings of the initial state are not part
// of this record, so a listener should keep the values it already has for them.
int KRCParserMeetingChat::ParseMeetingChatInfoNotification(const wire::MeetingNotificationProto &notification) const {
    if (!notification.has_meeting_chat_info()) {
        KRC_LOG(3) << "meeting_chat_info is absent ";
        return 0;
    }
    const wire::MeetingChatInfoNOT &in = notification.meeting_chat_info();
    if (!in.has_pmc_user_type()) {
        KRC_LOG(3) << "pmc_user_type is absent ";
        return 0;
    }
    if (!in.has_pmc_tip_need_show()) {
        KRC_LOG(3) << "pmc_tip_need_show is absent ";
        return 0;
    }
    KRCMeetingChatInfoNot info;
    info.pmcUserType = ChatPMCUserType(in.pmc_user_type());
    info.pmcTipNeedShow = in.pmc_tip_need_show() ? 1 : 0;
    KRC_LOG(2) << "parsing MeetingChatInfoNOT, PMC Usertype = "
               << wire::MeetingChatInitInfo_PMCUserType_Name(in.pmc_user_type()) << ", persistent meeting chat tip "
               << (in.pmc_tip_need_show() ? "need show" : "not need show") << " ";
    if (in.has_is_ready_for_load_message()) {
        info.isReadyForLoadMessage = in.is_ready_for_load_message() ? 1 : 0;
        KRC_LOG(2) << (in.is_ready_for_load_message() ? "ready" : "not ready") << " for load message ";
    }
    ParseDone(KRCMeetingEventChatInfo, "KRCMeetingEventChatInfo", KRCRoomMessageTypeNotification, std::move(info));
    return 1;
}

// Common path for the answers to chat commands. Record must have result, requestID and action; sub
// finds the command's own part in the echoed request. It returns -1 when that part is absent, 0
// when the part has no action, and 1 after storing the action. The caller's method name is passed
// in so that log lines appear under that name instead of this template's.
template <typename Record, typename Sub>
int KRCParserMeetingChat::ParseChatAnswer(const char *method, const wire::MeetingResponseProto &response,
                                          const char *subName, Sub &&sub, KRCEventKey event) const {
    if (!response.has_common_res()) {
        KRC_LOG_OBJ(3, this, method) << "commonResponse is absent ";
        return 0;
    }
    if (!response.common_res().has_result()) {
        KRC_LOG_OBJ(3, this, method) << "result is absent ";
        return 0;
    }
    // The echoed request is mandatory here. It is the only source of the request id and the
    // action, and without them a listener could not match the answer to its command.
    if (!response.has_meeting_request_data()) {
        KRC_LOG_OBJ(3, this, method) << "request_data is absent ";
        return 0;
    }
    const wire::MeetingRequestProto &request = response.meeting_request_data();
    if (!request.has_request_id()) {
        KRC_LOG_OBJ(3, this, method) << "request_id is absent ";
        return 0;
    }
    // The 0 is only a starting value and is never posted as such: the two checks below return
    // before the record is built unless sub reported that it stored an action.
    int action = 0;
    const int found = sub(request, action);
    if (found < 0) {
        KRC_LOG_OBJ(3, this, method) << subName << " is absent ";
        return 0;
    }
    if (found == 0) {
        KRC_LOG_OBJ(3, this, method) << "action is absent ";
        return 0;
    }
    // The result comes from the response, while the id and action come from the echoed request.
    // The action therefore tells what was asked for, and the result tells how it went.
    Record record;
    record.result = response.common_res().result();
    record.requestID = request.request_id();
    record.action = action;
    ParseDone(event.number, event.name, KRCRoomMessageTypeResponse, std::move(record));
    return 1;
}

int KRCParserMeetingChat::ParseChatMessageResponse(const wire::MeetingResponseProto &response) const {
    // Only the record type is spelled out; the type of the lambda is deduced.
    return ParseChatAnswer<KRCChatMessageRes>(
        "ParseChatMessageResponse", response, "chat_message",
        [](const wire::MeetingRequestProto &request, int &action) {
            if (!request.has_chat_message()) return -1;
            // Presence is tested separately from the value, so an action that was sent as 0 is
            // still reported, while a missing one gives 0 as the return code and drops the answer.
            if (!request.chat_message().has_action()) return 0;
            action = request.chat_message().action();
            return 1;
        },
        KRCMeetingEventMeetingChatMessage);
}

// Same path as ParseChatMessageResponse, reading the new_meeting_chat part and posting under its
// own event. A further chat command can be added in the same way, provided its lambda keeps to the
// -1, 0 and 1 return codes.
int KRCParserMeetingChat::ParseNewMeetingChatRES(const wire::MeetingResponseProto &response) const {
    return ParseChatAnswer<KRCNewMeetingChatRes>(
        "ParseNewMeetingChatRES", response, "new_meeting_chat",
        [](const wire::MeetingRequestProto &request, int &action) {
            if (!request.has_new_meeting_chat()) return -1;
            if (!request.new_meeting_chat().has_action()) return 0;
            action = request.new_meeting_chat().action();
            return 1;
        },
        KRCMeetingEventNewChat);
}

// Converts one message and never fails: apart from the index, which is read without a presence
// check, each field is copied only when sent. Nothing is logged here, so message text, names and
// JIDs stay out of the log.
KRCMeetingChatMessage KRCParserMeetingChat::ParseMeetingChatMessage(const wire::MeetingChatMessage &in) const {
    KRCMeetingChatMessage m;
    m.index = in.message_index();
    if (in.has_message_id()) m.messageID = in.message_id();
    if (in.has_message_content()) m.messageContent = in.message_content();
    // Several record fields have numbered names, and the assignment is the place to see what they
    // hold: messageFlag4 is the wire's is_self_message.
    if (in.has_is_self_message()) m.messageFlag4 = in.is_self_message() ? 1 : 0;
    if (in.has_chat_msg_type()) {
        const int type = in.chat_msg_type();
        // Types 0 to 3 and 7 are accepted, so 7 carries over while 5 becomes Invalid. The message
        // is kept either way, and if no type was sent the record's default remains instead of
        // Invalid.
        m.msgType = (type >= 0 && type <= 3) || type == 7 ? static_cast<KRCMeetingChatMSGType>(type)
                                                         : KRCMeetingChatMSGTypeInvalid;
    }
    if (in.has_message_flag_a()) m.messageFlag6 = in.message_flag_a() ? 1 : 0;
    if (in.has_file_url()) m.fileUrl = in.file_url();
    if (in.has_file_name()) m.fileName = in.file_name();
    if (in.has_message_value_a()) m.messageNumber9 = in.message_value_a();
    if (in.has_message_value_b()) m.messageNumber11 = in.message_value_b();
    if (in.has_sender_user_id()) m.senderUserID = in.sender_user_id();
    if (in.has_receiver_user_id()) m.receiverUserID = in.receiver_user_id();
    if (in.has_sender_jid()) m.senderJid = in.sender_jid();
    if (in.has_receiver_jid()) m.receiverJid = in.receiver_jid();
    if (in.has_sender_display_name()) m.senderDisplayName = in.sender_display_name();
    if (in.has_receiver_display_name()) m.receiverDisplayName = in.receiver_display_name();
    if (in.has_message_time_stamp()) m.messageTimeStamp = in.message_time_stamp();
    if (in.has_message_flag_c()) m.messageFlag19 = in.message_flag_c() ? 1 : 0;
    // Details of a shared file come as a block of their own, separate from the message's file_url
    // and file_name above. The parameter is assigned only when the block was sent, and fields
    // missing inside it keep the defaults of KRCShareFileInMeetingChatParam.
    if (in.has_share_file_info()) {
        const auto &f = in.share_file_info();
        KRCShareFileInMeetingChatParam file;
        if (f.has_preview_url()) file.previewURL = f.preview_url();
        if (f.has_download_url()) file.downloadURL = f.download_url();
        if (f.has_file_name()) file.fileName = f.file_name();
        if (f.has_thumbnail_url()) file.thumbnailURL = f.thumbnail_url();
        if (f.has_file_size()) file.fileSize = f.file_size();
        if (f.has_file_id()) file.fileID = f.file_id();
        // Copied as it comes, without the range check that the message type gets, so a reader of
        // this field must be ready for values it does not know.
        if (f.has_type()) file.type = f.type();
        m.shareFileParam = file;
    }
    // messageFlag21 holds is_deleted and messageFlag22 holds can_be_deleted. A message marked as
    // deleted is still converted and passed on, leaving it to the listener to act on the flag.
    if (in.has_is_deleted()) m.messageFlag21 = in.is_deleted() ? 1 : 0;
    if (in.has_can_be_deleted()) m.messageFlag22 = in.can_be_deleted() ? 1 : 0;
    if (in.has_message_flag_d()) m.messageFlag23 = in.message_flag_d() ? 1 : 0;
    return m;
}

int KRCParserMeetingChat::ParseMeetingChatMessageNotification(
    const wire::MeetingNotificationProto &notification) const {
    if (!notification.has_chat_message()) {
        KRC_LOG(3) << "meeting chat message notification is absent. ";
        return 0;
    }
    KRCMTMeetingChatMessageNot note;
    // Messages keep the order in which the room sent them. An empty list is not an error: the
    // notice is posted with no messages and the method returns 1.
    for (const wire::MeetingChatMessage &m : notification.chat_message().chat_messages())
        note.messages.push_back(ParseMeetingChatMessage(m));
    // Only the number of messages is logged, and it has to be read before note is moved into
    // ParseDone.
    KRC_LOG(2) << "parsing MeetingChatMessageNOT, messsage count: " << note.messages.size() << " ";
    ParseDone(KRCMeetingEventMeetingChatMessage, "KRCMeetingEventMeetingChatMessage", KRCRoomMessageTypeNotification,
              std::move(note));
    return 1;
}

int KRCParserMeetingChat::ParseMeetingChatDisplaySettingsNotification(
    const wire::MeetingNotificationProto &notification) const {
    if (!notification.has_chat_display_settings()) {
        KRC_LOG(3) << "meeting chat display settings notification is absent ";
        return 0;
    }
    const wire::MeetingChatDisplaySettingsNOT &in = notification.chat_display_settings();
    // Neither setting is required. A notice with only one of them leaves the other at the record's
    // default, and one with neither is still posted.
    KRCMTChatDisplaySettingsNot note;
    if (in.has_is_show_chat_notification_on_kr()) {
        note.isShowChatNotificationOnKR = in.is_show_chat_notification_on_kr() ? 1 : 0;
        KRC_LOG(2) << "parsing MeetingChatDisplaySettingsNOT, meeting chat notification on KR is "
                   << ChatEnabledWord(in.is_show_chat_notification_on_kr()) << " ";
    }
    if (in.has_is_show_chat_list_on_kr()) {
        note.isShowChatListOnKR = in.is_show_chat_list_on_kr() ? 1 : 0;
        KRC_LOG(2) << "parsing MeetingChatDisplaySettingsNOT, meeting chat list on KR is "
                   << (in.is_show_chat_list_on_kr() ? "showed" : "hidden") << " ";
    }
    ParseDone(KRCMeetingEventChatDisplaySettings, "KRCMeetingEventChatDisplaySettings", KRCRoomMessageTypeNotification,
              std::move(note));
    return 1;
}

// Chat is on and attendees may chat only when the room says so: a report that leaves either flag out reads as chat
// off or attendees barred.
int KRCParserMeetingChat::ParseMeetingChatPrivilegeNotification(
    const wire::MeetingNotificationProto &notification) const {
    if (!notification.has_meeting_chat_privilege()) {
        KRC_LOG(3) << "meeting_chat_privilege is absent ";
        return 0;
    }
    const wire::MeetingChatPrivilegeNOT &in = notification.meeting_chat_privilege();
    // The type is the only required field, and only its presence is checked here; an unknown value
    // is dealt with below and does not drop the notice.
    if (!in.has_type()) {
        KRC_LOG(3) << "type is absent ";
        return 0;
    }
    KRCMeetingChatPrivilege privilege;
    privilege.isChatOn = 0;
    privilege.isAttendeeChatAllowed = 0;
    // Types 1 to 5 carry over by number and anything else becomes None, so 3 is kept and 6 is not.
    // The log line after it names the wire value, not the mapped one.
    privilege.privilegeType = in.type() >= 1 && in.type() <= 5 ? static_cast<KRCMeetingChatPrivilegeType>(in.type())
                                                               : KRCMeetingChatPrivilegeTypeNone;
    KRC_LOG(2) << "parsing MeetingChatPrivilegeNOT, type = "
               << wire::MeetingChatPrivilegeREQ_ChatPrivilegeType_Name(in.type()) << " ";
    if (in.has_is_chat_off()) {
        privilege.isChatOn = in.is_chat_off() ? 1 : 0;
        KRC_LOG(2) << "chat is " << (in.is_chat_off() ? "not off" : "off") << " ";
    }
    if (in.has_is_attendee_chat_allowed()) {
        privilege.isAttendeeChatAllowed = in.is_attendee_chat_allowed() ? 1 : 0;
        KRC_LOG(2) << "attendee chat is " << (in.is_attendee_chat_allowed() ? "allowed" : "disallowed") << " ";
    }
    if (in.has_panelist_privilege_type()) {
        const int type = in.panelist_privilege_type();
        // Panelist types 1 and 2 are kept and any other value sent, such as 0 or 3, becomes -1. If
        // the field was not sent, this block is skipped and the record's default stays.
        privilege.panelistPrivilegeType = type == 1 || type == 2 ? type : -1;
        KRC_LOG(2) << "panelist priviledge type = "
                   << wire::MeetingChatPrivilegeREQ_PanelistChatPrivilegeType_Name(
                          static_cast<wire::MeetingChatPrivilegeREQ_PanelistChatPrivilegeType>(type))
                   << " ";
    }
    ParseDone(KRCMeetingEventMeetingChatPrivilege, "KRCMeetingEventMeetingChatPrivilege",
              KRCRoomMessageTypeNotification, std::move(privilege));
    return 1;
}

} // namespace KRC
