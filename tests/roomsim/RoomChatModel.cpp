/*
 * Answers the controller's chat requests from in-memory lists and pushes the notification that
 * reports each change. HandleMeeting routes a request by its type and, for the threaded chat, by
 * its action; the handlers check first and touch the lists after that, so a refused request leaves
 * them as they were. Threads and comments live in two separate lists and are built by Thread,
 * which Received and Send then adjust. Message numbers and visible times come from counters on the
 * object, and Load relies on the lists being in ascending time order to cut its pages. Pointers
 * into these lists last until the list is next changed, so handlers use them within one call.
 */
#include "RoomChatModel.h"

#include <algorithm>

namespace roomsim {

namespace {
// Both the load size a request has to name and the largest number of messages one answer carries.
constexpr int kChatPage = 20;
using NC = pb::NewChatMessage;

// Base of the threaded chat's notifications: the caller fills in the part that fits the type, such
// as the thread, the messages or the emoji detail.
pb::MeetingNotificationProto ChatNotice(pb::NewMeetingChatNOT::Type type) {
    pb::MeetingNotificationProto n = MeetingNotice(pb::MeetingRequestProto::MT_NEW_CHAT);
    n.mutable_new_meeting_chat()->set_type(type);
    return n;
}
} // namespace

RoomChatModel::RoomChatModel(RoomModel &model) : m_model(model) {}

// Builds a message without storing it or advancing the counters. Its thread id is its own id,
// which makes it the root of a thread; Send overwrites that for a comment. The defaults describe a
// text from another participant to everyone, so Send also replaces the sender jid and the state.
pb::NewChatMessage RoomChatModel::Thread(const std::string &id, int64_t visibleTime) const {
    NC m;
    m.set_session_id(sessionID);
    m.set_msg_id(id);
    m.set_thread_id(id);
    m.set_message_type(NC::MESSAGE_TYPE_TEXT);
    m.set_message_sub_type(NC::MESSAGE_SUB_TYPE_THREAD);
    m.set_receiver_type(NC::CHAT_MSG_TYPE_TO_ALL);
    m.set_body("Message " + id);
    m.set_state(NC::MESSAGE_STATE_RECEIVED);
    m.set_unsupport_type(NC::UNSUPPORT_TYPE_NONE);
    m.set_sender_jid("someone@chat");
    m.set_sender_name("Someone");
    m.set_message_visible_time(visibleTime);
    m.set_can_be_deleted(true);
    m.set_can_be_replied(true);
    m.set_is_current_meeting_message(true);
    return m;
}

// Stores the message as a new thread and returns the notice for the caller to send, since there is
// no outcome to push to here. On a fresh model the first message gets id R1 and visible time
// 1000000, the next R2 and 1000001; the rising time keeps the threads in the order Load needs.
pb::MeetingNotificationProto RoomChatModel::Received(const std::string &senderName, const std::string &text) {
    NC m = Thread("R" + std::to_string(nextMessage++), nextVisibleTime++);
    m.set_body(text);
    m.set_sender_name(senderName);
    threads.push_back(m);
    pb::MeetingNotificationProto n = ChatNotice(pb::NewMeetingChatNOT::MESSAGE_RECEIVED);
    *n.mutable_new_meeting_chat()->mutable_thread() = m;
    return n;
}

pb::MeetingNotificationProto RoomChatModel::PrivilegeNotice() const {
    pb::MeetingNotificationProto n = MeetingNotice(pb::MeetingRequestProto::MT_MEETING_CHAT_PRIVILEGE);
    pb::MeetingChatPrivilegeNOT *p = n.mutable_meeting_chat_privilege();
    p->set_type(static_cast<pb::MeetingChatPrivilegeREQ::ChatPrivilegeType>(privilege));
    p->set_is_chat_off(false);
    p->set_is_attendee_chat_allowed(true);
    // Zero means the room has no panelist privilege to report, so the field stays absent instead
    // of carrying a zero.
    if (panelistPrivilege)
        p->set_panelist_privilege_type(
            static_cast<pb::MeetingChatPrivilegeREQ::PanelistChatPrivilegeType>(panelistPrivilege));
    return n;
}

// Looks through threads and not comments, so a comment's id counts as unknown to the callers. The
// pointer goes into the vector: adding or erasing a thread can leave it dangling. It is null when
// nothing matches.
pb::NewChatMessage *RoomChatModel::FindThread(const std::string &id) {
    for (NC &t : threads)
        if (t.msg_id() == id) return &t;
    return nullptr;
}

// Extends the model's own ready notification, so the meeting's other data stays in it. The session
// id sent here is the one the load, send, reaction, edit and delete requests must repeat.
pb::MeetingNotificationProto RoomChatModel::ChatReadyNotice() const {
    pb::MeetingNotificationProto n = m_model.ConfReadyNotification();
    pb::MeetingInitInfos *infos = n.mutable_on_conf_ready()->mutable_meeting_infos();
    infos->mutable_meeting_info()->set_schedule_option(0);        // chat on, private chat on
    infos->mutable_meeting_info()->set_schedule_option4(0x40000); // messages may be deleted
    pb::MeetingChatInitInfo *chat = infos->mutable_chat_init_info();
    chat->set_is_pmc_for_backend_enabled(false);
    chat->set_pmc_user_type(pb::MeetingChatInitInfo::MEMBER);
    chat->set_pmc_tip_need_show(false);
    chat->set_is_team_chat_enabled(false);
    chat->set_is_new_chat_experience(true);
    chat->set_session_id(sessionID);
    chat->set_my_jid("room@chat");
    chat->set_is_ready_for_load_message(true);
    chat->set_is_edit_message_enabled(true);
    chat->set_is_react_emoji_enabled(true);
    chat->set_is_only_selected_emojis_available(true);
    return n;
}

// True means the request belongs to the chat, even when it was refused or had no effect; false
// leaves it to the caller. Legacy messages, privileges and display settings are dealt with first,
// and what remains must be a threaded chat request.
bool RoomChatModel::HandleMeeting(const pb::MeetingRequestProto &request, DeviceOutcome &out) {
    if (request.type() == pb::MeetingRequestProto::MT_CHAT_MESSAGE) {
        const pb::MeetingChatMessageREQ &req = request.chat_message();
        // Other legacy actions are accepted silently, with no push and no change.
        if (req.action() != pb::MeetingChatMessageREQ::Send) return true;
        if (req.message_content().empty()) {
            out.Refuse("chat: legacy message without content");
            return true;
        }
        pb::MeetingChatMessage m;
        // The index is the one-based position in the flat list: with two messages stored, the new
        // one gets 3.
        m.set_message_index(static_cast<int32_t>(legacy.size()) + 1);
        // The counter is shared with the threaded chat, so numbers do not repeat between the two:
        // after R1 the next legacy message is L2.
        m.set_message_id("L" + std::to_string(nextMessage++));
        m.set_message_content(req.message_content());
        m.set_is_self_message(true);
        // The kind is copied when the request names one, so an unset kind stays unset in the
        // report.
        if (req.has_chat_msg_type())
            m.set_chat_msg_type(static_cast<pb::MeetingChatMessage::CHAT_MSG_TYPE>(req.chat_msg_type()));
        legacy.push_back(m);
        pb::MeetingNotificationProto n = MeetingNotice(pb::MeetingRequestProto::MT_CHAT_MESSAGE);
        *n.mutable_chat_message()->add_chat_messages() = m;
        out.pushes.push_back(Wrap(n));
        return true;
    }
    if (request.type() == pb::MeetingRequestProto::MT_MEETING_CHAT_PRIVILEGE) {
        if (!request.has_meeting_chat_privilege()) {
            out.Refuse("chat: privilege request without its privilege");
            return true;
        }
        Privilege(request.meeting_chat_privilege(), out);
        return true;
    }
    if (request.type() == pb::MeetingRequestProto::MT_CHAT_DISPLAY_SETTINGS) {
        if (!request.has_chat_display_settings()) {
            out.Refuse("chat: display request without its settings");
            return true;
        }
        DisplaySettings(request.chat_display_settings(), out);
        return true;
    }
    if (request.type() != pb::MeetingRequestProto::MT_NEW_CHAT) return false;
    const pb::NewMeetingChatREQ &req = request.new_meeting_chat();
    switch (req.action()) {
    case pb::NewMeetingChatREQ::LOAD_MESSAGE:
        Load(req, out);
        break;
    case pb::NewMeetingChatREQ::SEND_MESSAGE:
        Send(req, out);
        break;
    case pb::NewMeetingChatREQ::ADD_EMOJI:
    case pb::NewMeetingChatREQ::REVOKE_EMOJI:
        React(req, out);
        break;
    case pb::NewMeetingChatREQ::FETCH_EMOJI_DETAIL:
        EmojiDetail(req, out);
        break;
    // Edit and delete share the session check and the search through the threads; they differ in
    // who may do it and in which field of the notice carries the message.
    case pb::NewMeetingChatREQ::DELETE_MESSAGE:
    case pb::NewMeetingChatREQ::EDIT_MESSAGE: {
        if (req.session_id() != sessionID) {
            out.Refuse("chat: change in another session");
            return true;
        }
        const bool edit = req.action() == pb::NewMeetingChatREQ::EDIT_MESSAGE;
        if (edit && req.text().empty()) {
            out.Refuse("chat: edit without its text");
            return true;
        }
        for (auto it = threads.begin(); it != threads.end(); ++it) {
            if (it->msg_id() != req.msg_id()) continue;
            // An edit is limited to messages the room sent itself, which Send marks with this jid.
            // A delete has no such condition and also removes another participant's message.
            if (edit && it->sender_jid() != "room@chat") {
                out.Refuse("chat: edit of another's message");
                return true;
            }
            pb::MeetingNotificationProto n =
                ChatNotice(edit ? pb::NewMeetingChatNOT::MESSAGE_UPDATED : pb::NewMeetingChatNOT::MESSAGE_DELETED);
            // An edited message is reported in the message list with its new text, a deleted one
            // in the thread field. The deleted message is copied into the notice before the erase,
            // because the iterator is invalid afterwards; the return below also ends the loop
            // before it could be advanced.
            if (edit) {
                it->set_body(req.text());
                *n.mutable_new_meeting_chat()->add_messages() = *it;
            } else {
                *n.mutable_new_meeting_chat()->mutable_thread() = *it;
                threads.erase(it);
            }
            out.pushes.push_back(Wrap(n));
            return true;
        }
        out.Refuse("chat: change of an unknown message " + req.msg_id());
        break;
    }
    // An action without a handler still belongs to the chat, so it is answered as handled without
    // a push.
    default:
        break;
    }
    return true;
}

void RoomChatModel::Load(const pb::NewMeetingChatREQ &req, DeviceOutcome &out) {
    // All checks come before the page is recorded or built, so the lists of asked pages hold
    // accepted loads and no refused ones.
    if (!req.has_filter()) return out.Refuse("chat: load without its filter");
    const pb::ChatMessageSyncFilter &f = req.filter();
    if (f.session_id() != sessionID) return out.Refuse("chat: load of another session");
    if (f.load_size() != kChatPage) return out.Refuse("chat: load of a page that is not 20");
    const bool commentLoad = f.sync_message_type() == NC::MESSAGE_SUB_TYPE_COMMENT;
    if (!commentLoad && f.sync_message_type() != NC::MESSAGE_SUB_TYPE_THREAD)
        return out.Refuse("chat: load of an unknown sub type");
    // Refuses both mismatches: a comment load without a thread id and a thread load with one. For
    // a comment load of R1 both sides are true, so it passes.
    if (commentLoad != !f.thread_id().empty()) return out.Refuse("chat: a thread id only for a comment load");
    if (commentLoad && !FindThread(f.thread_id())) return out.Refuse("chat: comments of an unknown thread");
    const bool initial = f.sync_type() == pb::ChatMessageSyncFilter::INIT;
    if (!initial && f.sync_type() != pb::ChatMessageSyncFilter::LOAD_MORE_HISTORY)
        return out.Refuse("chat: load without its sync type");
    // A start time of -1 marks the initial load and nothing else: an initial load with 500 is
    // refused, and so is a continued load with -1.
    if (initial != (f.start_visible_time() == -1)) return out.Refuse("chat: the start time does not fit the load");
    // The page ends at the start time; the messages the controller holds at that time are named and left out. A
    // thread without comments continues from 0 and names none.
    if (!initial && !commentLoad && f.my_message_ids_size() == 0)
        return out.Refuse("chat: a continued load names no thread");
    // Pointers avoid copying messages that will not be sent. They stay valid because neither list
    // changes during a load.
    std::vector<const NC *> candidates;
    for (const NC &t : commentLoad ? comments : threads)
        if (!commentLoad || t.thread_id() == f.thread_id()) candidates.push_back(&t);
    // Comments are stored in the order they were made up; a page goes out in that order too.
    std::vector<const NC *> older;
    for (const NC *p : candidates) {
        const NC &t = *p;
        // Messages later than the start time were part of earlier pages. The initial load skips
        // both time tests, as comparing with -1 would drop everything.
        if (!initial && t.message_visible_time() > f.start_visible_time()) continue;
        // Several messages may share the start time, so time alone cannot tell which ones the
        // controller holds. With A and B both at 500 and a request naming A at 500, B is still
        // sent and A is left out.
        if (!initial && t.message_visible_time() == f.start_visible_time()) {
            const auto &ids = f.my_message_ids();
            if (std::find(ids.begin(), ids.end(), t.msg_id()) != ids.end()) continue;
        }
        older.push_back(&t);
    }
    // Records what was asked for, not what is served, so a page that turns out empty is recorded
    // too.
    if (commentLoad)
        commentPages.push_back(
            {f.thread_id(), f.start_visible_time(), {f.my_message_ids().begin(), f.my_message_ids().end()}});
    else
        threadPageStarts.push_back(f.start_visible_time());
    pb::MeetingNotificationProto n = ChatNotice(pb::NewMeetingChatNOT::MESSAGE_LOADED);
    pb::NewMeetingChatNOT *c = n.mutable_new_meeting_chat();
    *c->mutable_filter() = f;
    // Takes the newest page from the end of the ascending list. With 45 messages left, first is
    // 25, entries 25 to 44 go out and more history is announced; with exactly 20, first is 0 and
    // the history is complete. An empty list gives a successful answer without messages.
    const size_t first = older.size() > kChatPage ? older.size() - kChatPage : 0;
    for (size_t i = first; i < older.size(); ++i)
        *c->add_messages() = *older[i];
    c->set_result(true);
    c->set_has_more_history(first > 0);
    c->set_has_more_recent(false);
    out.pushes.push_back(Wrap(n));
}

void RoomChatModel::Send(const pb::NewMeetingChatREQ &req, DeviceOutcome &out) {
    // The checks run before an id and a visible time are taken, so a refused message uses up
    // neither counter.
    if (req.session_id() != sessionID) return out.Refuse("chat: message of another session");
    if (req.text().empty() || req.message_type() != 1) return out.Refuse("chat: message without its text");
    if (req.chat_msg_type() != NC::CHAT_MSG_TYPE_TO_ALL && req.chat_msg_type() != NC::CHAT_MSG_TYPE_TO_INDIVIDUAL)
        return out.Refuse("chat: message of an unknown kind");
    // The two conditions must agree: a private message needs a receiver, and a message to everyone
    // must not name one.
    if ((req.chat_msg_type() == NC::CHAT_MSG_TYPE_TO_INDIVIDUAL) != req.has_receiver_id())
        return out.Refuse("chat: a receiver only for a private message");
    // Stays null for a message that opens a thread of its own. For a comment it points into
    // threads, which is why that branch may add to comments but must not add to threads before the
    // thread is copied into the notice.
    const NC *thread = nullptr;
    if (!req.thread_id().empty()) {
        for (const NC &t : threads)
            if (t.msg_id() == req.thread_id()) thread = &t;
        if (!thread) return out.Refuse("chat: comment of an unknown thread " + req.thread_id());
    }
    NC m = Thread("R" + std::to_string(nextMessage++), nextVisibleTime++);
    m.set_body(req.text());
    m.set_receiver_type(static_cast<NC::ChatMsgType>(req.chat_msg_type()));
    m.set_sender_jid("room@chat");
    m.set_state(NC::MESSAGE_STATE_SENT);
    pb::MeetingNotificationProto n = ChatNotice(pb::NewMeetingChatNOT::MESSAGE_SENT);
    if (thread) {
        // Thread made the message its own root, so the sub type and the thread id are replaced
        // before it is stored; Load finds comments by that thread id. The notice then carries the
        // parent thread along with the comment.
        m.set_message_sub_type(NC::MESSAGE_SUB_TYPE_COMMENT);
        m.set_thread_id(thread->msg_id());
        comments.push_back(m);
        *n.mutable_new_meeting_chat()->mutable_thread() = *thread;
        *n.mutable_new_meeting_chat()->mutable_comment() = m;
    } else {
        threads.push_back(m);
        *n.mutable_new_meeting_chat()->mutable_thread() = m;
    }
    out.pushes.push_back(Wrap(n));
}

// The room's reaction is counted once per emoji: adding one it holds, or taking back one it does not, is refused.
void RoomChatModel::React(const pb::NewMeetingChatREQ &req, DeviceOutcome &out) {
    if (req.session_id() != sessionID) return out.Refuse("chat: reaction in another session");
    if (req.emoji_code().empty()) return out.Refuse("chat: reaction without its emoji");
    // A reaction names a message and an emoji; text, a thread id or a filter would belong to other
    // actions.
    if (req.has_text() || req.has_thread_id() || req.has_filter())
        return out.Refuse("chat: reaction with a message's fields");
    NC *thread = FindThread(req.msg_id());
    if (!thread) return out.Refuse("chat: reaction to an unknown message " + req.msg_id());
    const bool add = req.action() == pb::NewMeetingChatREQ::ADD_EMOJI;
    auto *counts = thread->mutable_emoji_counts();
    // One entry exists per emoji. Its count covers everyone who reacted, while its flag tells
    // whether the room is among them.
    auto entry = std::find_if(counts->begin(), counts->end(),
                              [&](const pb::ChatEmojiCountInfo &c) { return c.emoji() == req.emoji_code(); });
    if (add) {
        // An entry without the flag holds reactions of others, so the room may still join it.
        if (entry != counts->end() && entry->count_flag()) return out.Refuse("chat: the room reacted so already");
        const bool first = entry == counts->end();
        // Adding to the repeated field can move its storage, so from here on the entry is reached
        // through this pointer and not through the iterator.
        pb::ChatEmojiCountInfo *count = first ? counts->Add() : &*entry;
        if (first) {
            count->set_emoji(req.emoji_code());
            // The size already includes the new entry, so the first emoji on a message gets order
            // 1 and the second 2.
            count->set_order_value(counts->size());
        }
        // With two others counted, adding gives 3 and sets the flag; taking it back gives 2 and
        // clears it.
        count->set_count_value(count->count_value() + 1);
        count->set_count_flag(true);
    } else {
        if (entry == counts->end() || !entry->count_flag()) return out.Refuse("chat: taking back a reaction not made");
        entry->set_count_value(entry->count_value() - 1);
        entry->set_count_flag(false);
        // An emoji without reactions must not stay listed: with the entry gone, EmojiDetail
        // refuses it and a later reaction starts a new one.
        if (entry->count_value() == 0) counts->erase(entry);
    }
    pb::MeetingNotificationProto n = ChatNotice(pb::NewMeetingChatNOT::EMOJI_UPDATED);
    *n.mutable_new_meeting_chat()->add_messages() = *thread;
    out.pushes.push_back(Wrap(n));
}

// One page: the room itself when it reacted so, then the others who did.
void RoomChatModel::EmojiDetail(const pb::NewMeetingChatREQ &req, DeviceOutcome &out) {
    if (req.session_id() != sessionID) return out.Refuse("chat: emoji detail in another session");
    if (req.emoji_code().empty()) return out.Refuse("chat: emoji detail without its emoji");
    const NC *thread = FindThread(req.msg_id());
    if (!thread) return out.Refuse("chat: emoji detail of an unknown message " + req.msg_id());
    const auto &counts = thread->emoji_counts();
    const auto entry = std::find_if(counts.begin(), counts.end(),
                                    [&](const pb::ChatEmojiCountInfo &c) { return c.emoji() == req.emoji_code(); });
    // An emoji is known once the message has a count entry for it; a name in othersReactions alone
    // is not enough.
    if (entry == counts.end()) return out.Refuse("chat: emoji detail of an emoji nobody gave");
    pb::MeetingNotificationProto n = ChatNotice(pb::NewMeetingChatNOT::EMOJI_DETAIL);
    pb::ChatEmojiDetail *detail = n.mutable_new_meeting_chat()->mutable_emoji_detail();
    detail->set_session_id(sessionID);
    detail->set_message_id(req.msg_id());
    detail->set_emoji_code(req.emoji_code());
    detail->set_is_first_page(true);
    detail->set_is_last_page(true);
    // The flag kept by React decides whether the room lists itself, and it comes first.
    if (entry->count_flag()) {
        pb::ChatEmojiComment *me = detail->add_emoji_senders();
        me->set_jid("room@chat");
        me->set_display_name("This room");
    }
    // The others are matched by emoji alone, so the same names appear for that emoji on whichever
    // message is asked about. They share one jid and differ by display name.
    for (const auto &[emoji, name] : othersReactions) {
        if (emoji != req.emoji_code()) continue;
        pb::ChatEmojiComment *other = detail->add_emoji_senders();
        other->set_jid("someone@chat");
        other->set_display_name(name);
    }
    out.pushes.push_back(Wrap(n));
}

// A request sets one of the two privileges, to a value of its kind.
void RoomChatModel::Privilege(const pb::MeetingChatPrivilegeREQ &req, DeviceOutcome &out) {
    // Equal presence means both or neither was sent, and either case is refused.
    if (req.has_chat_privilege() == req.has_panelist_chat_privilege())
        return out.Refuse("chat: privilege request without exactly one privilege");
    if (req.has_chat_privilege()) {
        if (req.chat_privilege() < 1 || req.chat_privilege() > 5) return out.Refuse("chat: unknown chat privilege");
        privilege = req.chat_privilege();
    } else {
        // Zero is out of range here because the model uses it for a panelist privilege that is not
        // reported.
        if (req.panelist_chat_privilege() < 1 || req.panelist_chat_privilege() > 2)
            return out.Refuse("chat: unknown panelist chat privilege");
        panelistPrivilege = req.panelist_chat_privilege();
    }
    // The notice is built from the stored state after the change, so it also repeats the privilege
    // this request did not touch.
    out.pushes.push_back(Wrap(PrivilegeNotice()));
}

void RoomChatModel::DisplaySettings(const pb::MeetingChatDisplaySettingsREQ &req, DeviceOutcome &out) {
    if (!req.has_show_chat_notification() && !req.has_show_chat_list()) return; // the tip or the chat page
    // An absent field keeps its former value, and the notice reports both: if notifications are on
    // and a request turns on just the list, both go out as true.
    if (req.has_show_chat_notification()) showNotification = req.show_chat_notification();
    if (req.has_show_chat_list()) showList = req.show_chat_list();
    pb::MeetingNotificationProto n = MeetingNotice(pb::MeetingRequestProto::MT_CHAT_DISPLAY_SETTINGS);
    n.mutable_chat_display_settings()->set_is_show_chat_notification_on_kr(showNotification);
    n.mutable_chat_display_settings()->set_is_show_chat_list_on_kr(showList);
    out.pushes.push_back(Wrap(n));
}

} // namespace roomsim
