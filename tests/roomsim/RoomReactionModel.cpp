/*
 * Checks which fields a reaction request carries before it touches a counter or setting, so a
 * refused request leaves the model as it was. Sending a reaction or clearing feedback pushes
 * StatisticsNotice and returns at once; the on/off, skin tone and intensity actions leave the
 * switch and share one push of StatusNotice. Both notices are rebuilt in full from the public
 * fields, so a value set there directly shows up in the next push.
 */
#include "RoomReactionModel.h"

namespace roomsim {

bool RoomReactionModel::HandleMeeting(const pb::MeetingRequestProto &request, DeviceOutcome &out) {
    using R = pb::ReactionREQ;
    if (request.type() != pb::MeetingRequestProto::MT_REACTION) return false;
    if (!m_model.inMeeting) {
        out.Refuse("reaction outside a meeting");
        return true;
    }
    if (!request.has_reaction() || !request.reaction().has_action()) {
        out.Refuse("reaction without its action");
        return true;
    }
    const R &r = request.reaction();
    // True when the request carries nothing but its action. Presence counts, not value: an
    // intensity sent as 0 still makes this false.
    const bool onlyAction = !r.has_info() && !r.has_skin_tone() && !r.has_intensity();
    switch (r.action()) {
    case R::SEND_REACTION: {
        if (!r.has_info() || r.has_skin_tone() || r.has_intensity()) {
            out.Refuse("reaction sent without exactly its reaction");
            return true;
        }
        const pb::ReactionInfo &info = r.info();
        // The type and the filled field must agree. An emoji must be non-empty and come without
        // feedback, and feedback must be 1 to 6 and come without an emoji; feedback 7, or both
        // fields together, ends in the refusal below.
        if (info.reaction_info_type() == pb::ReactionInfo::REACTION_INFO_TYPE_EMOJI && !info.emoji().empty() &&
            !info.has_feedback()) {
            // Only emoji depend on this switch; feedback is still counted while reactions are off.
            if (!enabled) {
                out.Refuse("emoji while reactions are off");
                return true;
            }
            ++emojiCounts[info.emoji()];
        } else if (info.reaction_info_type() == pb::ReactionInfo::REACTION_INFO_TYPE_FEEDBACK && !info.has_emoji() &&
                   info.feedback() >= 1 && info.feedback() <= 6) {
            ++feedbackCounts[info.feedback()];
        } else {
            out.Refuse("a reaction that is neither an emoji nor a known feedback");
            return true;
        }
        out.pushes.push_back(Wrap(StatisticsNotice()));
        return true;
    }
    case R::ENABLE_REACTION:
    case R::DISABLE_REACTION:
        if (!onlyAction) {
            out.Refuse("reactions on or off with other fields");
            return true;
        }
        enabled = r.action() == R::ENABLE_REACTION;
        break;
    case R::CHANGE_SKINTONE:
        // Accepted tones are 1 to 6, so the initial 0 cannot be restored by a request once a tone
        // has been chosen.
        if (r.has_info() || r.has_intensity() || !r.has_skin_tone() || r.skin_tone() < 1 || r.skin_tone() > 6) {
            out.Refuse("skin tone without exactly a known tone");
            return true;
        }
        skinTone = r.skin_tone();
        break;
    case R::CHANGE_INTENSITY:
        if (r.has_info() || r.has_skin_tone() || !r.has_intensity() || r.intensity() < 0 || r.intensity() > 2) {
            out.Refuse("intensity without exactly a known intensity");
            return true;
        }
        intensity = r.intensity();
        break;
    case R::CLEAR_ALL_FEEDBACKS:
        if (!onlyAction) {
            out.Refuse("clearing feedback with other fields");
            return true;
        }
        ++clears;
        // Emoji counts survive a clear. The clear is counted even if there was no feedback to
        // remove.
        feedbackCounts.clear();
        out.pushes.push_back(Wrap(StatisticsNotice()));
        return true;
    default:
        out.Refuse("reaction with an unknown action");
        return true;
    }
    // Reached only by the actions that changed the room's own status.
    out.pushes.push_back(Wrap(StatusNotice()));
    return true;
}

pb::MeetingNotificationProto RoomReactionModel::StatusNotice() const {
    pb::MeetingNotificationProto n = MeetingNotice(pb::MeetingRequestProto::MT_REACTION_STATUS);
    pb::ReactionStatus *s = n.mutable_reaction_status()->mutable_status();
    s->set_reaction_enabled(enabled);
    s->set_skin_tone(skinTone);
    s->set_intensity(static_cast<pb::ReactionStatus::INTENSITY>(intensity));
    return n;
}

pb::MeetingNotificationProto RoomReactionModel::StatisticsNotice() const {
    pb::MeetingNotificationProto n = MeetingNotice(pb::MeetingRequestProto::MT_REACTION);
    pb::ReactionStatisticsInfo *info = n.mutable_reaction_statistics()->mutable_reaction_statistics_info();
    // Entries come out in key order, not in the order sent. One emoji sent twice and feedback 3
    // sent once give two entries, with counts 2 and 1.
    for (const auto &[emoji, count] : emojiCounts) {
        auto *each = info->add_each_reaction_statistics_info();
        each->mutable_reaction_info()->set_reaction_info_type(pb::ReactionInfo::REACTION_INFO_TYPE_EMOJI);
        each->mutable_reaction_info()->set_emoji(emoji);
        each->set_count(count);
    }
    for (const auto &[feedback, count] : feedbackCounts) {
        auto *each = info->add_each_reaction_statistics_info();
        each->mutable_reaction_info()->set_reaction_info_type(pb::ReactionInfo::REACTION_INFO_TYPE_FEEDBACK);
        each->mutable_reaction_info()->set_feedback(feedback);
        each->set_count(count);
    }
    return n;
}

} // namespace roomsim
