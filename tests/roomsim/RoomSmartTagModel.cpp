/*
 * Answers smart tag requests of a simulated meeting room and keeps the tag state they change.
 * HandleMeeting screens each request, then either answers it directly or hands it to CheckRename,
 * CheckBind or CheckUnbind, which validate first and change the lists afterwards. A refusal leaves
 * the tags and switches as they were, while an accepted request appends one notification to the
 * outcome. Notices are built from the current state, so the state has to be updated before the
 * notice is made. Name tags (FACE) move between an unnamed and a named list, while speaker tags
 * (VOICE) stay in one list and are edited in place.
 */
#include "RoomSmartTagModel.h"

#include <algorithm>

namespace roomsim {

namespace {
using Tag = pb::SmartTagControlREQ;

// The id and name are written even when the name is empty. A zero node id or an empty email or JID
// leaves its field unset, so a reader testing presence sees an unbound tag as having no binding at
// all.
void FillSmartTagUser(pb::SmartTagUser *to, const SimSmartTag &from) {
    to->set_tag_id(from.id);
    to->set_name(from.name);
    if (from.bindNodeId) to->set_bind_node_id(from.bindNodeId);
    if (!from.bindEmail.empty()) to->set_bind_email(from.bindEmail);
    if (!from.bindJid.empty()) to->set_bind_jid(from.bindJid);
}

pb::MeetingNotificationProto SmartTagNotice(int tagType, Tag::ControlType control) {
    pb::MeetingNotificationProto n = MeetingNotice(pb::MeetingRequestProto::MT_SMART_TAG);
    n.mutable_smart_tag_control()->set_tag_type(static_cast<Tag::TagType>(tagType));
    n.mutable_smart_tag_control()->set_control_type(control);
    return n;
}
} // namespace

// The result says whether the request was a smart tag request, not whether it succeeded: false
// leaves it for another handler, and a refused request still returns true with the refusal
// recorded in out.
bool RoomSmartTagModel::HandleMeeting(const pb::MeetingRequestProto &request, DeviceOutcome &out) {
    if (request.type() != pb::MeetingRequestProto::MT_SMART_TAG) return false;
    if (!m_model.inMeeting) {
        out.Refuse("smart tag outside a meeting");
        return true;
    }
    // An unset enum field reads as its default value, so without these presence checks an
    // incomplete request would be taken for some real tag type or control type.
    if (!request.has_smart_tag_control() || !request.smart_tag_control().has_tag_type() ||
        !request.smart_tag_control().has_control_type()) {
        out.Refuse("smart tag without its tag type or control type");
        return true;
    }
    const Tag &r = request.smart_tag_control();
    const bool face = r.tag_type() == Tag::FACE;
    const bool supported = face ? nameTagsSupported : speakerTagsSupported;
    // True when the request carries nothing beyond its tag type and control type.
    const bool onlyKinds = !r.has_enable() && !r.has_tag_id() && !r.has_display_name() && !r.has_bind_email() &&
                           !r.has_bind_user_id() && !r.has_ltt_message_id() && !r.has_bind_jid() &&
                           !r.has_current_tag();
    switch (r.control_type()) {
    case Tag::TOGGLE: {
        Tag rest = r;
        rest.clear_enable();
        if (!r.has_enable() || rest.has_tag_id() || rest.has_display_name() || rest.has_bind_email() ||
            rest.has_bind_user_id() || rest.has_ltt_message_id() || rest.has_bind_jid() || rest.has_current_tag()) {
            out.Refuse("smart tag switch without exactly its enable flag");
            return true;
        }
        // An unsupported kind is refused whichever way the switch goes, so turning it off fails
        // too.
        if (!supported) {
            out.Refuse("smart tag switch for a kind the room does not support");
            return true;
        }
        (face ? nameTagsEnabled : speakerTagsEnabled) = r.enable();
        // ToggleNotice reads the stored flag, so this has to follow the assignment above to report
        // the new value.
        out.pushes.push_back(Wrap(ToggleNotice(r.tag_type())));
        break;
    }
    case Tag::REQUEST_SUGGESTED_CONTACTS:
        if (!onlyKinds) {
            out.Refuse("suggested contacts asked with other fields");
            return true;
        }
        out.pushes.push_back(Wrap(SuggestedContactsNotice(r.tag_type())));
        break;
    case Tag::TAG_AVATAR: {
        Tag rest = r;
        rest.clear_tag_id();
        const bool others = rest.has_enable() || rest.has_display_name() || rest.has_bind_email() ||
                            rest.has_bind_user_id() || rest.has_ltt_message_id() || rest.has_bind_jid() ||
                            rest.has_current_tag();
        if (!face || !r.has_tag_id() || others) {
            out.Refuse("tag avatar asked without exactly a name tag's id");
            return true;
        }
        // Both name tag lists are searched because a tag keeps its avatar whether or not it has
        // been named. The loops do not stop at a match, so if an id occurred twice the last one
        // found, with named tags after unnamed ones, would win.
        const SimSmartTag *found = nullptr;
        for (const auto *list : {&unnamedNameTags, &namedNameTags})
            for (const SimSmartTag &t : *list)
                if (t.id == r.tag_id()) found = &t;
        if (!found) {
            out.Refuse("tag avatar of an unknown name tag");
            return true;
        }
        out.pushes.push_back(Wrap(AvatarNotice(*found)));
        break;
    }
    case Tag::RENAME:
        if (!CheckRename(r, out)) return true;
        break;
    case Tag::BIND_TAG:
        if (!CheckBind(r, out)) return true;
        break;
    case Tag::UNBIND_TAG:
        if (!CheckUnbind(r, out)) return true;
        break;
    // List and JID avatar control types occur only in notices sent by the room, so receiving one
    // as a request ends here.
    default:
        out.Refuse("smart tag with a control type the room only reports");
        return true;
    }
    // Refusals return earlier, so this counts accepted requests only.
    ++requests;
    return true;
}

// Returns a pointer into speakerTags, so callers edit the stored tag itself; it must not be kept
// across a change to that list. Null means the request names the tag in both ways, in neither way,
// or matches nothing.
SimSmartTag *RoomSmartTagModel::SpeakerTagOf(const Tag &r) {
    if (r.has_tag_id() == r.has_current_tag()) return nullptr; // exactly one way of naming the tag
    for (SimSmartTag &t : speakerTags) {
        if (r.has_tag_id() && t.id == r.tag_id()) return &t;
        // A current record must come without a tag id and match on node id and name. Its email and
        // JID only have to be present; their values are not compared. The node id must be set
        // explicitly, so an unbound tag matches only a record that carries a node id of 0.
        if (r.has_current_tag() && !r.current_tag().has_tag_id() && r.current_tag().has_bind_node_id() &&
            r.current_tag().bind_node_id() == t.bindNodeId && r.current_tag().name() == t.name &&
            r.current_tag().has_bind_email() && r.current_tag().has_bind_jid())
            return &t;
    }
    return nullptr;
}

// Gives a tag a new name and leaves its binding alone. The empty test on the name covers both a
// missing and a blank one.
bool RoomSmartTagModel::CheckRename(const Tag &r, DeviceOutcome &out) {
    if (r.has_enable() || r.has_bind_email() || r.has_bind_user_id() || r.has_ltt_message_id() ||
        r.display_name().empty()) {
        out.Refuse("rename without exactly a new name");
        return false;
    }
    if (r.tag_type() == Tag::VOICE) {
        // The JID must be present for a speaker tag, but a rename does not store it.
        SimSmartTag *tag = r.has_bind_jid() ? SpeakerTagOf(r) : nullptr;
        if (!tag) {
            out.Refuse("rename of a speaker tag that is not named by its id or its current record, or without a JID");
            return false;
        }
        tag->name = r.display_name();
        out.pushes.push_back(Wrap(SpeakerTagsNotice()));
        return true;
    }
    if (r.has_bind_jid() || r.has_current_tag() || !r.has_tag_id()) {
        out.Refuse("rename of a name tag without exactly its id");
        return false;
    }
    // The tag goes to the end of the named list, even if it was already there. With tag 7 unnamed,
    // renaming it to "Ann" empties the unnamed list, and the pushed notice then carries no tags.
    for (auto *list : {&unnamedNameTags, &namedNameTags}) {
        const auto it =
            std::find_if(list->begin(), list->end(), [&](const SimSmartTag &t) { return t.id == r.tag_id(); });
        if (it == list->end()) continue;
        // The copy is taken before the erase, which invalidates the iterator. Returning right
        // after the move also keeps the tag from being found again in the named list.
        SimSmartTag renamed = *it;
        renamed.name = r.display_name();
        list->erase(it);
        namedNameTags.push_back(renamed);
        out.pushes.push_back(Wrap(UnnamedTagsNotice()));
        return true;
    }
    out.Refuse("rename of an unknown name tag");
    return false;
}

// Names a tag and binds it either to an email address or to a user id, replacing any earlier
// binding of the other kind.
bool RoomSmartTagModel::CheckBind(const Tag &r, DeviceOutcome &out) {
    const bool byEmail = r.has_bind_email() && !r.bind_email().empty();
    // Equal flags mean both or neither were given. An email with user id 5 compares true with true
    // and is refused; an empty email with user id 5 compares false with true and passes. The user
    // id must be positive, and a message id may accompany only an email.
    if (r.has_enable() || r.display_name().empty() || byEmail == r.has_bind_user_id() ||
        (r.has_bind_user_id() && (r.bind_user_id() <= 0 || r.has_ltt_message_id()))) {
        out.Refuse("binding without a name and exactly one of an address or a user id");
        return false;
    }
    if (r.tag_type() == Tag::VOICE) {
        SimSmartTag *tag = r.has_bind_jid() ? SpeakerTagOf(r) : nullptr;
        if (!tag) {
            out.Refuse("binding of a speaker tag that is not named by its id or its current record, or without a JID");
            return false;
        }
        tag->name = r.display_name();
        // Email and user id are both copied although only one was given: the other reads as its
        // field default and so overwrites what an earlier binding left.
        tag->bindEmail = r.bind_email();
        tag->bindNodeId = r.bind_user_id();
        tag->bindJid = r.bind_jid();
        out.pushes.push_back(Wrap(SpeakerTagsNotice()));
        return true;
    }
    if (r.has_bind_jid() || r.has_current_tag() || !r.has_tag_id()) {
        out.Refuse("binding of a name tag without exactly its id");
        return false;
    }
    for (auto *list : {&unnamedNameTags, &namedNameTags}) {
        const auto it =
            std::find_if(list->begin(), list->end(), [&](const SimSmartTag &t) { return t.id == r.tag_id(); });
        if (it == list->end()) continue;
        SimSmartTag bound = *it;
        bound.name = r.display_name();
        bound.bindEmail = r.bind_email();
        bound.bindNodeId = r.bind_user_id();
        list->erase(it);
        namedNameTags.push_back(bound);
        out.pushes.push_back(Wrap(UnnamedTagsNotice()));
        return true;
    }
    out.Refuse("binding of an unknown name tag");
    return false;
}

// Any name or email field present is refused, even an empty one, unlike in CheckBind, where an
// empty email is ignored.
bool RoomSmartTagModel::CheckUnbind(const Tag &r, DeviceOutcome &out) {
    if (r.has_enable() || r.has_display_name() || r.has_bind_email() || r.has_bind_user_id() ||
        r.has_ltt_message_id()) {
        out.Refuse("unbinding with a name, an address or a user id");
        return false;
    }
    if (r.tag_type() == Tag::VOICE) {
        SimSmartTag *tag = r.has_bind_jid() ? SpeakerTagOf(r) : nullptr;
        if (!tag) {
            out.Refuse(
                "unbinding of a speaker tag that is not named by its id or its current record, or without a JID");
            return false;
        }
        // A speaker tag keeps its name when unbound and stays in the list, so unbinding one that
        // has no binding succeeds as well.
        tag->bindEmail.clear();
        tag->bindJid.clear();
        tag->bindNodeId = 0;
        out.pushes.push_back(Wrap(SpeakerTagsNotice()));
        return true;
    }
    if (r.has_bind_jid() || r.has_current_tag() || !r.has_tag_id()) {
        out.Refuse("unbinding of a name tag without exactly its id");
        return false;
    }
    // Only the named list is searched, so a tag that is already unnamed is refused.
    const auto it = std::find_if(namedNameTags.begin(), namedNameTags.end(),
                                 [&](const SimSmartTag &t) { return t.id == r.tag_id(); });
    if (it == namedNameTags.end()) {
        out.Refuse("unbinding of a name tag that is not named");
        return false;
    }
    // A name tag loses its name along with its binding, since the unnamed list holds tags without
    // one. The copy keeps its id and avatar, so it can be named again later.
    SimSmartTag unnamed = *it;
    unnamed.name.clear();
    unnamed.bindEmail.clear();
    unnamed.bindNodeId = 0;
    namedNameTags.erase(it);
    unnamedNameTags.push_back(unnamed);
    out.pushes.push_back(Wrap(UnnamedTagsNotice()));
    return true;
}

// Reports the enabled and supported flags together for one kind of tag. A reason for missing
// support is added only for name tags.
pb::MeetingNotificationProto RoomSmartTagModel::ToggleNotice(int tagType) const {
    pb::MeetingNotificationProto n = SmartTagNotice(tagType, Tag::TOGGLE);
    pb::SmartTagControlNOT *s = n.mutable_smart_tag_control();
    const bool face = tagType == Tag::FACE;
    s->set_is_enable(face ? nameTagsEnabled : speakerTagsEnabled);
    s->set_is_support(face ? nameTagsSupported : speakerTagsSupported);
    if (face && !nameTagsSupported)
        s->set_unsupport_reason(static_cast<pb::SmartTagControlNOT::UnsupportReason>(nameTagUnsupportedReason));
    return n;
}

// Carries the unnamed tags only, so a tag that has just been named is reported by its absence.
pb::MeetingNotificationProto RoomSmartTagModel::UnnamedTagsNotice() const {
    pb::MeetingNotificationProto n = SmartTagNotice(Tag::FACE, Tag::UNNAMED_TAG_LIST);
    for (const SimSmartTag &t : unnamedNameTags)
        FillSmartTagUser(n.mutable_smart_tag_control()->add_unnamed_smart_tag_users(), t);
    return n;
}

// Sends the whole speaker tag list after each change, not just the tag that changed.
pb::MeetingNotificationProto RoomSmartTagModel::SpeakerTagsNotice() const {
    pb::MeetingNotificationProto n = SmartTagNotice(Tag::VOICE, Tag::TAG_LIST);
    for (const SimSmartTag &t : speakerTags)
        FillSmartTagUser(n.mutable_smart_tag_control()->add_smart_speaker_tag_users(), t);
    return n;
}

// The contacts are the same for both kinds of tag; only the tag type in the notice differs.
pb::MeetingNotificationProto RoomSmartTagModel::SuggestedContactsNotice(int tagType) const {
    pb::MeetingNotificationProto n = SmartTagNotice(tagType, Tag::REQUEST_SUGGESTED_CONTACTS);
    for (const SimSuggestedContact &c : suggestedContacts) {
        pb::MeetingInvitationAttendee *a = n.mutable_smart_tag_control()->add_attendees();
        a->set_display_name(c.name);
        a->set_email(c.email);
        a->set_jid(c.jid);
    }
    return n;
}

// Sends the id and the image data alone, without name or binding.
pb::MeetingNotificationProto RoomSmartTagModel::AvatarNotice(const SimSmartTag &tag) const {
    pb::MeetingNotificationProto n = SmartTagNotice(Tag::FACE, Tag::TAG_AVATAR);
    pb::SmartTagUser *user = n.mutable_smart_tag_control()->mutable_avatar_user();
    user->set_tag_id(tag.id);
    user->set_avatar_data(tag.avatar);
    return n;
}

// Takes the JID and URL from the caller and reads no tag state, so it does not check that a
// speaker tag is bound to that JID.
pb::MeetingNotificationProto RoomSmartTagModel::JidAvatarNotice(const std::string &jid, const std::string &url) const {
    pb::MeetingNotificationProto n = SmartTagNotice(Tag::VOICE, Tag::JID_AVATAR_UPDATE);
    n.mutable_smart_tag_control()->set_jid(jid);
    n.mutable_smart_tag_control()->set_avatar_url(url);
    return n;
}

} // namespace roomsim
