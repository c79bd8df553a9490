#include "Request/KRCRequestMeetingChat.h"

#include "Util/KRCLog.h"

namespace KRC {

namespace pb = us::kalo::kalopresence;
using MR = pb::MeetingRequestProto;

namespace {
bool IsLegacyChatType(int type) { return (type >= 0 && type <= 3) || type == 7; }
} // namespace

bool KRCRequestMeetingChat::FetchChatMessages(int index, int count) {
    KRC_LOG(2) << "making request - fetch chat messages from index: " << index << ", count: " << count << " ";
    pb::KaloPresenceMessage message;
    MR *meeting = MakeMeetingRequestFromMessage(message);
    if (!meeting) return false;
    meeting->set_type(MR::MT_CHAT_MESSAGE);
    pb::MeetingChatMessageREQ *req = meeting->mutable_chat_message();
    req->set_fetch_index(index);
    req->set_fetch_count(count);
    req->set_action(pb::MeetingChatMessageREQ::Fetch);
    return EncodeAndPassMessage(message) != 0;
}

bool KRCRequestMeetingChat::DeleteChatMessage(Pmx::CStringT<char> messageID) {
    KRC_LOG(2) << "making request - delete chat message with id: " << messageID << " ";
    pb::KaloPresenceMessage message;
    MR *meeting = MakeMeetingRequestFromMessage(message);
    if (!meeting) return false;
    meeting->set_type(MR::MT_CHAT_MESSAGE);
    pb::MeetingChatMessageREQ *req = meeting->mutable_chat_message();
    req->set_action(pb::MeetingChatMessageREQ::Delete);
    req->set_message_id(messageID.str());
    return EncodeAndPassMessage(message) != 0;
}

bool KRCRequestMeetingChat::SendChatMessage(Pmx::OptionalField<int> receiver, KRCMeetingChatMSGType type,
                                            const Pmx::CStringT<char> &text) {
    Pmx::CStringT<char> receiverText;
    if (receiver) receiverText.Format("receiver ID: %lu", static_cast<unsigned long>(receiver.Get()));
    KRC_LOG(2) << "making request - send chat message, to " << static_cast<int>(type) << receiverText
               << " message length: " << text.GetLength() << " ";
    pb::KaloPresenceMessage message;
    MR *meeting = MakeMeetingRequestFromMessage(message);
    if (!meeting) return false;
    meeting->set_type(MR::MT_CHAT_MESSAGE);
    pb::MeetingChatMessageREQ *req = meeting->mutable_chat_message();
    req->set_action(pb::MeetingChatMessageREQ::Send);
    if (receiver) req->set_receiver_id(receiver.Get());
    if (IsLegacyChatType(type)) req->set_chat_msg_type(type);
    req->set_message_content(text.str());
    return EncodeAndPassMessage(message) != 0;
}

bool KRCRequestMeetingChat::PMCTipShowed() {
    KRC_LOG(2) << "making request - persistent meeting chat tip is showed ";
    pb::KaloPresenceMessage message;
    MR *meeting = MakeMeetingRequestFromMessage(message);
    if (!meeting) return false;
    meeting->set_type(MR::MT_CHAT_DISPLAY_SETTINGS);
    meeting->mutable_chat_display_settings()->set_persistent_chat_tip_showed(true);
    return EncodeAndPassMessage(message) != 0;
}

bool KRCRequestMeetingChat::OpenChatPageOnKRC(int open) {
    KRC_LOG(2) << "making request - " << (open ? "open" : "close") << " meeting chat page on KRC ";
    pb::KaloPresenceMessage message;
    MR *meeting = MakeMeetingRequestFromMessage(message);
    if (!meeting) return false;
    meeting->set_type(MR::MT_CHAT_DISPLAY_SETTINGS);
    meeting->mutable_chat_display_settings()->set_open_chat_page(open != 0);
    return EncodeAndPassMessage(message) != 0;
}

bool KRCRequestMeetingChat::ShowChatNotificationOnKR(int show) {
    KRC_LOG(2) << "making request - " << (show ? "show" : "hide") << " chat notification on KR ";
    return SetChatSettings(&show, nullptr);
}

bool KRCRequestMeetingChat::ShowChatListOnKR(int show) {
    KRC_LOG(2) << "making request - " << (show ? "show" : "hide") << " chat list on KR ";
    return SetChatSettings(nullptr, &show);
}

bool KRCRequestMeetingChat::SetChatSettings(const int *showNotification, const int *showList) {
    pb::KaloPresenceMessage message;
    MR *meeting = MakeMeetingRequestFromMessage(message);
    if (!meeting) return false;
    meeting->set_type(MR::MT_CHAT_DISPLAY_SETTINGS);
    pb::MeetingChatDisplaySettingsREQ *req = meeting->mutable_chat_display_settings();
    if (showNotification) req->set_show_chat_notification(*showNotification != 0);
    if (showList) req->set_show_chat_list(*showList != 0);
    return EncodeAndPassMessage(message) != 0;
}

bool KRCRequestMeetingChat::SetChatPrivilege(KRCMeetingChatPrivilegeType privilege) {
    KRC_LOG(2) << "making request - set chat privilege = " << static_cast<int>(privilege) << " ";
    pb::KaloPresenceMessage message;
    MR *meeting = MakeMeetingRequestFromMessage(message);
    if (!meeting) return false;
    meeting->set_type(MR::MT_MEETING_CHAT_PRIVILEGE);
    pb::MeetingChatPrivilegeREQ *req = meeting->mutable_meeting_chat_privilege();
    if (privilege >= 1 && privilege <= 5)
        req->set_chat_privilege(static_cast<pb::MeetingChatPrivilegeREQ::ChatPrivilegeType>(privilege));
    return EncodeAndPassMessage(message) != 0;
}

bool KRCRequestMeetingChat::SetChatPanelistPrivilege(KRCMeetingChatPanelistPrivilegeType privilege) {
    KRC_LOG(2) << "making request - set chat panelist privilege = " << static_cast<int>(privilege) << " ";
    pb::KaloPresenceMessage message;
    MR *meeting = MakeMeetingRequestFromMessage(message);
    if (!meeting) return false;
    meeting->set_type(MR::MT_MEETING_CHAT_PRIVILEGE);
    pb::MeetingChatPrivilegeREQ *req = meeting->mutable_meeting_chat_privilege();
    if (privilege == 1 || privilege == 2)
        req->set_panelist_chat_privilege(
            static_cast<pb::MeetingChatPrivilegeREQ::PanelistChatPrivilegeType>(privilege));
    else if (privilege == -1)
        req->set_panelist_chat_privilege(pb::MeetingChatPrivilegeREQ::PANELIST_CHAT_PRIVILEGE_TYPE_UNSPECIFIED);
    return EncodeAndPassMessage(message) != 0;
}

bool KRCRequestMeetingChat::LoadNewChatMessages(const KRCChatMessageSyncFilter &filter) {
    KRC_LOG(2) << "making request - load new chat messages, " << filter << " ";
    pb::KaloPresenceMessage message;
    MR *meeting = MakeMeetingRequestFromMessage(message);
    if (!meeting) return false;
    meeting->set_type(MR::MT_NEW_CHAT);
    pb::NewMeetingChatREQ *req = meeting->mutable_new_meeting_chat();
    req->set_action(pb::NewMeetingChatREQ::LOAD_MESSAGE);
    pb::ChatMessageSyncFilter *wire = req->mutable_filter();
    if (filter.syncType == 1 || filter.syncType == 2)
        wire->set_sync_type(static_cast<pb::ChatMessageSyncFilter::SyncType>(filter.syncType));
    if (filter.sync == 1 || filter.sync == 2)
        wire->set_sync_message_type(static_cast<pb::NewChatMessage::MessageSubType>(filter.sync));
    wire->set_session_id(filter.sessionID.str());
    wire->set_load_size(filter.loadSize);
    wire->set_thread_id(filter.threadID.str());
    wire->set_start_visible_time(filter.startVisibleTime);
    for (const Pmx::CStringT<char> &id : filter.myMessageIDs)
        wire->add_my_message_ids(id.str());
    return EncodeAndPassMessage(message) != 0;
}

bool KRCRequestMeetingChat::SendNewChatMessage(const Pmx::CStringT<char> &sessionID,
                                               const Pmx::CStringT<char> &threadID, Pmx::OptionalField<int> receiver,
                                               KRCMeetingChatMSGType type, const Pmx::CStringT<char> &text) {
    Pmx::CStringT<char> line("making request - send new chat message, sessionID: ");
    line += sessionID;
    if (!threadID.IsEmpty())
        line += ", comment of thread: " + threadID;
    else
        line += ", thread";
    line += ", send to: ";
    if (type == KRCMeetingChatMSGTypeToAll) line += "Everyone";
    if (type == KRCMeetingChatMSGTypeToIndividual) line += "Individual ";
    if (receiver) line.AppendFormat("%d", receiver.Get());
    line.AppendFormat(", text length: %zu", text.GetLength());
    KRC_LOG(2) << line << " ";
    pb::KaloPresenceMessage message;
    MR *meeting = MakeMeetingRequestFromMessage(message);
    if (!meeting) return false;
    meeting->set_type(MR::MT_NEW_CHAT);
    pb::NewMeetingChatREQ *req = meeting->mutable_new_meeting_chat();
    req->set_action(pb::NewMeetingChatREQ::SEND_MESSAGE);
    req->set_session_id(sessionID.str());
    req->set_thread_id(threadID.str());
    if (receiver) req->set_receiver_id(receiver.Get());
    if (type == KRCMeetingChatMSGTypeToAll) req->set_chat_msg_type(pb::NewChatMessage::CHAT_MSG_TYPE_TO_ALL);
    if (type == KRCMeetingChatMSGTypeToIndividual)
        req->set_chat_msg_type(pb::NewChatMessage::CHAT_MSG_TYPE_TO_INDIVIDUAL);
    req->set_message_type(1);
    req->set_text(text.str());
    return EncodeAndPassMessage(message) != 0;
}

bool KRCRequestMeetingChat::DeleteNewChatMessage(const Pmx::CStringT<char> &sessionID,
                                                 const Pmx::CStringT<char> &messageID) {
    KRC_LOG(2) << "making request - delete new chat message, sessionID " << sessionID << ", messageID: " << messageID
               << " ";
    pb::KaloPresenceMessage message;
    MR *meeting = MakeMeetingRequestFromMessage(message);
    if (!meeting) return false;
    meeting->set_type(MR::MT_NEW_CHAT);
    pb::NewMeetingChatREQ *req = meeting->mutable_new_meeting_chat();
    req->set_action(pb::NewMeetingChatREQ::DELETE_MESSAGE);
    req->set_session_id(sessionID.str());
    req->set_msg_id(messageID.str());
    return EncodeAndPassMessage(message) != 0;
}

bool KRCRequestMeetingChat::EditNewChatMessage(const Pmx::CStringT<char> &sessionID,
                                               const Pmx::CStringT<char> &messageID, const Pmx::CStringT<char> &text) {
    KRC_LOG(2) << "making request - edit new chat message, sessionID " << sessionID << ", messageID: " << messageID
               << ", text length: " << text.GetLength() << " ";
    pb::KaloPresenceMessage message;
    MR *meeting = MakeMeetingRequestFromMessage(message);
    if (!meeting) return false;
    meeting->set_type(MR::MT_NEW_CHAT);
    pb::NewMeetingChatREQ *req = meeting->mutable_new_meeting_chat();
    req->set_action(pb::NewMeetingChatREQ::EDIT_MESSAGE);
    req->set_session_id(sessionID.str());
    req->set_msg_id(messageID.str());
    req->set_text(text.str());
    return EncodeAndPassMessage(message) != 0;
}

bool KRCRequestMeetingChat::FetchNewChatEmojiDetail(const Pmx::CStringT<char> &sessionID,
                                                    const Pmx::CStringT<char> &messageID,
                                                    const Pmx::CStringT<char> &emoji) {
    KRC_LOG(2) << "making request - fetch new chat emoji detail, sessionID " << sessionID
               << ", messageID: " << messageID << ", emoji: " << emoji << " ";
    pb::KaloPresenceMessage message;
    MR *meeting = MakeMeetingRequestFromMessage(message);
    if (!meeting) return false;
    meeting->set_type(MR::MT_NEW_CHAT);
    pb::NewMeetingChatREQ *req = meeting->mutable_new_meeting_chat();
    req->set_action(pb::NewMeetingChatREQ::FETCH_EMOJI_DETAIL);
    req->set_session_id(sessionID.str());
    req->set_msg_id(messageID.str());
    req->set_emoji_code(emoji.str());
    return EncodeAndPassMessage(message) != 0;
}

bool KRCRequestMeetingChat::ReactNewChatEmoji(const Pmx::CStringT<char> &sessionID,
                                              const Pmx::CStringT<char> &messageID, int add,
                                              const Pmx::CStringT<char> &emoji) {
    KRC_LOG(2) << "making request - react new chat emoji, sessionID " << sessionID << ", messageID: " << messageID
               << (add ? ", add emoji " : "revoke emoji") << emoji << " ";
    pb::KaloPresenceMessage message;
    MR *meeting = MakeMeetingRequestFromMessage(message);
    if (!meeting) return false;
    meeting->set_type(MR::MT_NEW_CHAT);
    pb::NewMeetingChatREQ *req = meeting->mutable_new_meeting_chat();
    req->set_action(add ? pb::NewMeetingChatREQ::ADD_EMOJI : pb::NewMeetingChatREQ::REVOKE_EMOJI);
    req->set_session_id(sessionID.str());
    req->set_msg_id(messageID.str());
    req->set_emoji_code(emoji.str());
    return EncodeAndPassMessage(message) != 0;
}

} // namespace KRC
