// The threaded chat's report: threads, comments, loaded pages, reactions, rich-text ranges and files.

#include "KaloPresence/kalobox_control.pb.h"
#include "Parser/KRCParserMeetingChat.h"
#include "Util/KRCMeetingEvent.h"

namespace KRC {

namespace {

int ChatCoreMessageType(int wire) {
    if (wire == 0 || wire == 1) return wire;
    if (wire == 2 || wire == 3) return KRCMeetingChatMessageTypeImage;
    if (wire >= 4 && wire <= 7) return KRCMeetingChatMessageTypeFile;
    if (wire >= 8 && wire <= 12) return wire;
    return 0;
}

// The wire's receiver kinds count from 1; the core's from 0, as the legacy chat does.
int ChatCoreReceiverType(int wire) { return wire >= 1 && wire <= 4 ? wire - 1 : -1; }

void ChatFileTail(const wire::ChatFileInfo &in, Pmx::CStringT<char> &fileID, int32_t &plain, int32_t &algorithm,
                  Pmx::CStringT<char> &key, Pmx::CStringT<char> &iv, Pmx::CStringT<char> &log) {
    if (in.has_file_id()) {
        fileID = in.file_id();
        log.AppendFormat(", file ID length: %ld", static_cast<long>(in.file_id().size()));
    }
    if (in.has_is_download_plain_attach()) {
        plain = in.is_download_plain_attach();
        log += in.is_download_plain_attach() ? ", is download plain attach" : ", not download plain attach";
    }
    if (in.has_encryption_algorithm()) {
        if (in.encryption_algorithm() >= 0 && in.encryption_algorithm() <= 3) algorithm = in.encryption_algorithm();
        log.AppendFormat(", file encryption algorithm: %d", in.encryption_algorithm());
    }
    if (in.has_e2e_key()) {
        key = in.e2e_key();
        log.AppendFormat(", file encryption key length: %zu", in.e2e_key().size());
    }
    if (in.has_e2e_iv()) {
        iv = in.e2e_iv();
        log.AppendFormat(", file encryption iv length: %zu", in.e2e_iv().size());
    }
}

const std::string &ChatFileTypeName(int type) {
    return wire::ChatFileInfo_FileType_Name(static_cast<wire::ChatFileInfo_FileType>(type));
}

} // namespace

int KRCParserMeetingChat::ParseNewMeetingChatNotification(const wire::MeetingNotificationProto &notification) const {
    if (!notification.has_new_meeting_chat()) {
        KRC_LOG(3) << "new meeting chat notification is absent. ";
        return 0;
    }
    const wire::NewMeetingChatNOT &in = notification.new_meeting_chat();
    if (!in.has_type()) {
        KRC_LOG(3) << "type is absent ";
        return 0;
    }
    KRCNewMeetingChatNot note;
    note.type = in.type() >= 0 && in.type() <= 7 ? in.type() : 0;
    KRC_LOG(2) << "parsing NewMeetingChatNOT, type: " << wire::NewMeetingChatNOT_Type_Name(in.type()) << " ";
    if (in.has_thread()) {
        KRC_LINE(2) << "parsing NewMeetingChatNOT, thread: ";
        KRCNewMeetingChatMessage thread;
        ParseNewMeetingChatMessage(in.thread(), thread);
        note.thread = std::move(thread);
    }
    if (in.has_comment()) {
        KRC_LINE(2) << "parsing NewMeetingChatNOT, comment: ";
        KRCNewMeetingChatMessage comment;
        ParseNewMeetingChatMessage(in.comment(), comment);
        note.comment = std::move(comment);
    }
    if (in.messages_size() > 0) {
        KRC_LOG(2) << "parsing NewMeetingChatNOT, messages count: " << in.messages_size() << " ";
        for (const wire::NewChatMessage &m : in.messages()) {
            KRCNewMeetingChatMessage message;
            ParseNewMeetingChatMessage(m, message);
            note.messages.push_back(std::move(message));
        }
    }
    if (in.has_filter()) {
        const wire::ChatMessageSyncFilter &f = in.filter();
        KRCChatMessageSyncFilter &filter = note.filter;
        if (f.sync_type() == 1 || f.sync_type() == 2)
            filter.syncType = static_cast<KRCMeetingChatSyncType>(f.sync_type());
        if (f.sync_message_type() >= 0 && f.sync_message_type() <= 2) filter.sync = f.sync_message_type();
        if (f.has_session_id()) filter.sessionID = f.session_id();
        if (f.has_load_size()) filter.loadSize = f.load_size();
        if (f.has_thread_id()) filter.threadID = f.thread_id();
        if (f.has_start_visible_time()) filter.startVisibleTime = f.start_visible_time();
        for (const std::string &id : f.my_message_ids())
            filter.myMessageIDs.emplace_back(id);
        KRC_LOG(2) << "parsing NewMeetingChatNOT, filter: " << filter << " ";
    }
    if (in.has_result()) {
        note.result = in.result() ? 1 : 0;
        KRC_LOG(2) << "parsing NewMeetingChatNOT, result: " << note.result << " ";
    }
    if (in.has_has_more_history()) {
        note.hasMoreHistory = in.has_more_history() ? 1 : 0;
        KRC_LOG(2) << "parsing NewMeetingChatNOT, has_more_history: " << note.hasMoreHistory << " ";
    }
    if (in.has_has_more_recent()) {
        note.hasMoreRecent = in.has_more_recent() ? 1 : 0;
        KRC_LOG(2) << "parsing NewMeetingChatNOT, has_more_recent: " << note.hasMoreRecent << " ";
    }
    if (in.has_emoji_detail()) {
        const wire::ChatEmojiDetail &d = in.emoji_detail();
        KRCChatEmojiDetail &detail = note.emojiDetail;
        if (d.has_session_id()) detail.sessionID = d.session_id();
        if (d.has_message_id()) detail.messageID = d.message_id();
        if (d.has_emoji_code()) detail.emoji = d.emoji_code();
        if (d.has_is_first_page()) detail.isFirstPage = d.is_first_page() ? 1 : 0;
        if (d.has_is_last_page()) detail.isLastPage = d.is_last_page() ? 1 : 0;
        for (const wire::ChatEmojiComment &c : d.emoji_senders()) {
            KRCChatEmojiComment sender;
            if (c.has_jid()) sender.jid = c.jid();
            if (c.has_guid()) sender.guid = c.guid();
            if (c.has_sender_value_a()) sender.senderNumber3 = c.sender_value_a();
            if (c.has_display_name()) sender.displayName = c.display_name();
            if (c.has_sender_value_b()) sender.senderNumber5 = c.sender_value_b();
            detail.emojiSenders.push_back(std::move(sender));
        }
        KRC_LOG(2) << "parsing NewMeetingChatNOT, emojidetail: " << detail << " ";
    }
    ParseDone(KRCMeetingEventMeetingNewChatMessage, "KRCMeetingEventMeetingNewChatMessage",
              KRCRoomMessageTypeNotification, std::move(note));
    return 1;
}

void KRCParserMeetingChat::ParseNewMeetingChatMessage(const wire::NewChatMessage &in,
                                                      KRCNewMeetingChatMessage &out) const {
    Pmx::CStringT<char> log("parsing NewChatMessage");
    auto idPiece = [&](bool has, const std::string &value, Pmx::CStringT<char> &member, const char *label) {
        if (!has) return;
        member = value;
        log += label;
        log += value.c_str();
    };
    auto maskedPiece = [&](bool has, const std::string &value, Pmx::CStringT<char> &member, const char *label) {
        if (!has) return;
        member = value;
        log += label;
        log += MaskBackHalfForLog(value).c_str();
    };
    auto namePiece = [&](bool has, const std::string &value, Pmx::CStringT<char> &member, const char *label) {
        if (!has) return;
        member = value;
        log += label;
        log += "*****";
    };
    auto numberPiece = [&](bool has, auto value, auto &member, const char *label) {
        if (!has) return;
        member = value;
        log += label;
        log += std::to_string(value).c_str();
    };
    auto flagPiece = [&](bool has, bool value, auto &member, const char *yes, const char *no) {
        if (!has) return;
        member = value;
        log += value ? yes : no;
    };
    idPiece(in.has_session_id(), in.session_id(), out.sessionID, ", sessionID: ");
    idPiece(in.has_msg_id(), in.msg_id(), out.messageID, ", messageID: ");
    idPiece(in.has_thread_id(), in.thread_id(), out.threadID, ", threadID: ");
    if (in.has_message_type()) {
        out.messageType = static_cast<KRCMeetingChatMessageType>(ChatCoreMessageType(in.message_type()));
        log += ", message type: ";
        log += wire::NewChatMessage_MessageType_Name(in.message_type()).c_str();
    }
    if (in.has_message_sub_type()) {
        if (in.message_sub_type() >= 0 && in.message_sub_type() <= 2)
            out.messageSubType = static_cast<KRCMeetingChatMessageSubType>(in.message_sub_type());
        log += ", message sub type: ";
        log += wire::NewChatMessage_MessageSubType_Name(in.message_sub_type()).c_str();
    }
    if (in.has_receiver_type()) {
        out.receiverType = ChatCoreReceiverType(in.receiver_type());
        log += ", receiver type: ";
        log += wire::NewChatMessage_ChatMsgType_Name(in.receiver_type()).c_str();
    }
    if (in.has_body()) {
        out.body = in.body();
        log.AppendFormat(", message body length: %zu", in.body().size());
    }
    flagPiece(in.has_is_deleted(), in.is_deleted(), out.isDeleted, ", is deleted", ", not deleted");
    flagPiece(in.has_is_not_exist(), in.is_not_exist(), out.isNotExist, ", not exist", ", is exist");
    if (in.has_unsupport_type()) {
        out.unsupportType = in.unsupport_type() == wire::NewChatMessage::UNSUPPORT_TYPE_NONE ? 1 : 0;
        log += ", unsupport type: ";
        log += wire::NewChatMessage_UnsupportType_Name(in.unsupport_type()).c_str();
    }
    if (in.has_state()) {
        if (in.state() >= 0 && in.state() <= 3) out.state = static_cast<KRCMeetingChatMessageState>(in.state());
        log += ", state: ";
        log += wire::NewChatMessage_MessageState_Name(in.state()).c_str();
    }
    numberPiece(in.has_thread_server_time(), in.thread_server_time(), out.threadServerTime, ", thread server time: ");
    numberPiece(in.has_message_server_time(), in.message_server_time(), out.messageServerTime,
                ", message server time: ");
    numberPiece(in.has_message_edit_time(), in.message_edit_time(), out.messageEditTime, ", message edit time: ");
    maskedPiece(in.has_sender_jid(), in.sender_jid(), out.senderJID, ", senderJID: ");
    numberPiece(in.has_sender_meeting_user_id(), in.sender_meeting_user_id(), out.senderMeetingUserID,
                ", sender meeting user ID: ");
    maskedPiece(in.has_sender_conf_user_id(), in.sender_conf_user_id(), out.senderConfUserID,
                ", sender conf user ID: ");
    idPiece(in.has_sender_user_guid(), in.sender_user_guid(), out.senderUserGUID, ", sender user GUID: ");
    namePiece(in.has_sender_name(), in.sender_name(), out.senderName, ", sender name: ");
    maskedPiece(in.has_receiver_jid(), in.receiver_jid(), out.receiverJID, ", receiverJID: ");
    numberPiece(in.has_receiver_meeting_user_id(), in.receiver_meeting_user_id(), out.receiverMeetingUserID,
                ", receiver meeting user ID: ");
    maskedPiece(in.has_receiver_conf_user_id(), in.receiver_conf_user_id(), out.receiverConfUserID,
                ", receiver conf user ID: ");
    idPiece(in.has_receiver_user_guid(), in.receiver_user_guid(), out.receiverUserGUID, ", receiver user GUID: ");
    namePiece(in.has_receiver_name(), in.receiver_name(), out.receiverName, ", receiver name: ");
    for (const wire::ChatEmojiCountInfo &e : in.emoji_counts()) {
        KRCChatEmojiCountInfo count;
        if (e.has_emoji()) count.emoji = e.emoji();
        if (e.has_count_value()) count.count = e.count_value();
        if (e.has_order_value()) count.emojiNumber3 = e.order_value();
        if (e.has_count_flag()) count.emojiFlag4 = e.count_flag() ? 1 : 0;
        out.emojiCounts.push_back(std::move(count));
    }
    log.AppendFormat(", emoji count: %d", in.emoji_counts_size());
    numberPiece(in.has_comment_count(), in.comment_count(), out.commentCount, ", comment count: ");
    if (in.has_chat_meeting_info()) {
        const wire::ChatMeetingInfo &meeting = in.chat_meeting_info();
        if (meeting.status_type() == wire::ChatMeetingInfo::STATUS_TYPE_STARTED && meeting.has_real_time()) {
            out.meetingStartedRealTime = meeting.real_time();
            log += ", meeting started real time: ";
            log += std::to_string(meeting.real_time()).c_str();
        } else if (meeting.status_type() == wire::ChatMeetingInfo::STATUS_TYPE_FINISHED) {
            if (meeting.has_real_time()) {
                out.meetingEndedRealTime = meeting.real_time();
                log += ", meeting ended real time: ";
                log += std::to_string(meeting.real_time()).c_str();
            }
            if (meeting.has_real_duration()) {
                out.meetingRealDuration = meeting.real_duration();
                log.AppendFormat(", meeting real duration: %ld", static_cast<long>(meeting.real_duration()));
            }
        }
    }
    if (in.has_file_info()) {
        const wire::ChatFileInfo &file = in.file_info();
        const int type = file.file_type();
        if ((type >= 1 && type <= 6) || type == 8) {
            if (file.has_name()) out.fileName = file.name();
        } else if (type == wire::ChatFileInfo::FILE_TYPE_INTEGRATION && file.has_integration_file_info()) {
            const auto &integration = file.integration_file_info();
            if (integration.integration_type() >= 1 && integration.integration_type() <= 5 &&
                integration.has_file_name())
                out.fileName = integration.file_name();
        }
        log += ", file type: ";
        log += ChatFileTypeName(type).c_str();
        log.AppendFormat(", file name length: %zu", out.fileName.GetLength());
        ChatFileTail(file, out.fileID, out.isDownloadPlainAttach, out.encryptionAlgorithm, out.encryptionKey,
                     out.encryptionIV, log);
    }
    numberPiece(in.has_message_visible_time(), in.message_visible_time(), out.messageVisibleTime,
                ", message visible time: ");
    flagPiece(in.has_can_be_deleted(), in.can_be_deleted(), out.canBeDeleted, ", can be deleted",
              ", can not be deleted");
    flagPiece(in.has_can_be_replied(), in.can_be_replied(), out.canBeReplied, ", can be replied",
              ", can not be replied");
    flagPiece(in.has_is_current_meeting_message(), in.is_current_meeting_message(), out.isCurrentMeetingMessage,
              ", is current meeting message", ", not current meeting message");
    if (in.style_offsets_size() > 0) {
        log.AppendFormat(", style offset list count:%d, [", in.style_offsets_size());
        for (int i = 0; i < in.style_offsets_size(); ++i) {
            const wire::ChatStyleOffsetItem &item = in.style_offsets(i);
            KRCNewMeetingChatStyleOffsets styled;
            styled.style = item.style();
            log.AppendFormat("<%d, style:%lld", i, static_cast<long long>(styled.style));
            for (const wire::ChatStyleOffset &range : item.offsets()) {
                KRCNewMeetingChatStyleOffset offset;
                log += "(";
                ParseNewMeetingChatStyleOffset(range, offset, log);
                log += ")";
                styled.offsets.push_back(std::move(offset));
            }
            out.styleOffsets.push_back(std::move(styled));
            log += ">";
        }
        log += "]";
    }
    if (in.file_infos_size() > 0) {
        log.AppendFormat(", file info list count:%d, [", in.file_infos_size());
        for (int i = 0; i < in.file_infos_size(); ++i) {
            const wire::ChatFileInfoItem &item = in.file_infos(i);
            KRCNewMeetingChatPositionedFile file;
            file.positionStart = item.position_start();
            log.AppendFormat("<%d, positon_start:%d", i, file.positionStart);
            ParseNewMeetingChatFileInfo(item.file_info(), file.info, log);
            log += ">";
            out.fileInfos.push_back(std::move(file));
        }
        log += "]";
    }
    KRC_LOG(2) << log << " ";
}

void KRCParserMeetingChat::ParseNewMeetingChatStyleOffset(const wire::ChatStyleOffset &in,
                                                          KRCNewMeetingChatStyleOffset &out,
                                                          Pmx::CStringT<char> &logText) const {
    if (in.has_position_start()) {
        out.positionStart = in.position_start();
        logText.AppendFormat("positon_start:%d", in.position_start());
    }
    if (in.has_position_end()) {
        out.positionEnd = in.position_end();
        logText.AppendFormat(", position_end:%d", in.position_end());
    }
    if (in.has_file_id()) {
        out.fileID = in.file_id();
        logText.AppendFormat(", file id length:%ld", static_cast<long>(in.file_id().size()));
    }
    if (in.has_file_path()) {
        out.filePath = in.file_path();
        logText.AppendFormat(", file path length:%ld", static_cast<long>(in.file_path().size()));
    }
    if (in.has_offset_value_a()) out.style = in.offset_value_a();
    if (in.has_offset_value_b()) out.styleNumber6 = static_cast<int32_t>(in.offset_value_b());
    if (in.has_image_size()) {
        if (in.image_size().has_x()) {
            out.imageSizeX = static_cast<int32_t>(in.image_size().x());
            logText.AppendFormat(", image size x:%d", out.imageSizeX);
        }
        if (in.image_size().has_y()) {
            out.imageSizeY = static_cast<int32_t>(in.image_size().y());
            logText.AppendFormat(", image size y:%d", out.imageSizeY);
        }
    }
    if (in.has_offset_value_c()) out.styleNumber8 = in.offset_value_c();
    if (in.has_reserve1()) out.reserve1 = in.reserve1();
    if (in.has_reserve2()) out.reserve2 = in.reserve2();
}

void KRCParserMeetingChat::ParseNewMeetingChatFileInfo(const wire::ChatFileInfo &in, KRCNewMeetingChatFileInfo &out,
                                                       Pmx::CStringT<char> &logText) const {
    out.fileType = 0;
    out.encryptionAlgorithm = -1;
    const int type = in.file_type();
    if ((type >= 1 && type <= 6) || type == 8) {
        out.fileType = type;
        if (in.has_name()) out.fileName = in.name();
    } else if (type == wire::ChatFileInfo::FILE_TYPE_INTEGRATION) {
        out.fileType = type;
        if (in.has_integration_file_info() && in.integration_file_info().has_file_name())
            out.fileName = in.integration_file_info().file_name();
    } else if (in.has_name()) {
        out.fileName = in.name();
    }
    logText += ", file type: ";
    logText += ChatFileTypeName(type).c_str();
    logText.AppendFormat(", file name length: %zu", out.fileName.GetLength());
    ChatFileTail(in, out.fileID, out.isDownloadPlainAttach, out.encryptionAlgorithm, out.encryptionKey,
                 out.encryptionIV, logText);
}

} // namespace KRC
