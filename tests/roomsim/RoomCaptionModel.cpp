/*
 * Plays the room's side of closed captions, live transcription, the newer caption controls and the
 * paged caption history. HandleMeeting picks the handler by request type and runs it only inside a
 * meeting. A handler finishes its checks before it writes, so a refused request leaves the state
 * as it was, and it builds its notice after the write because notices are made from the current
 * state. LoadLines serves pages of the lines AddLine has stored. AddLine and PrivacyAlert return
 * their notification instead of pushing it, so delivering it is up to the caller.
 */
#include "RoomCaptionModel.h"

namespace roomsim {

namespace {

using M = pb::MeetingRequestProto;
using LTT = pb::NewLTTCaptionREQ;

// The fields 2 to 11 of a live-translation caption request that are set, by number.
std::vector<int> SetCaptionFields(const LTT &r) {
    // Goes by presence, not value, so a show_caption of false still counts as field 2. NewCaption
    // relies on this to tell a request with one field from one with several.
    std::vector<int> set;
    if (r.has_show_caption()) set.push_back(2);
    if (r.has_font_size()) set.push_back(3);
    if (r.has_enable_manual_captioner()) set.push_back(4);
    if (r.has_speaking_language()) set.push_back(5);
    if (r.has_translation_language()) set.push_back(6);
    if (r.has_show_original_and_translated()) set.push_back(7);
    if (r.has_privacy_alert_action()) set.push_back(8);
    if (r.has_disable_caption()) set.push_back(9);
    if (r.has_approve()) set.push_back(10);
    if (r.has_show_transcript_panel()) set.push_back(11);
    return set;
}

// The one field each control type carries (0: none).
int FieldOfControl(int control) {
    switch (control) {
    case LTT::SHOW_CAPTION:
        return 2;
    case LTT::SET_FONT_SIZE:
        return 3;
    case LTT::ENABLE_MANUAL_CAPTIONER:
        return 4;
    case LTT::SET_SPEAKING_LANGUAGE:
        return 5;
    case LTT::SET_TRANSLATION_LANGUAGE:
        return 6;
    case LTT::SHOW_ORIGINAL_AND_TRANSLATED:
        return 7;
    case LTT::PRIVACY_ALERT_CONTROL:
        return 8;
    case LTT::DISABLE_CAPTION:
        return 9;
    case LTT::APPROVE_ENABLE_CAPTION_REQUEST:
        return 10;
    case LTT::SHOW_TRANSCRIPT_PANEL_ON_KR:
    case LTT::SHOW_TRANSCRIPT_PANEL_ON_KRC:
        return 11;
    // SEND_ENABLE_CAPTION_REQUEST also ends up here, as it carries no field. NewCaption therefore
    // has to deal with it before it treats 0 as an unknown control.
    default:
        return 0;
    }
}

// Both ends are included. The handlers record a missing action as -1, which lies outside this
// range and so cannot be mistaken for a real answer.
bool AlertActionValid(int action) { return action >= 0 && action <= 4; }

} // namespace

// The type is settled before the meeting check: a foreign type returns false even outside a
// meeting, while a caption request outside one is refused and still returns true, as it was
// handled here.
bool RoomCaptionModel::HandleMeeting(const pb::MeetingRequestProto &request, DeviceOutcome &out) {
    // Never null when called below, because each case that leaves the switch by break has set it
    // and the default returns.
    void (RoomCaptionModel::*handler)(const pb::MeetingRequestProto &, DeviceOutcome &) = nullptr;
    switch (request.type()) {
    case M::MT_CLOSED_CAPTION:
        handler = &RoomCaptionModel::ClosedCaption;
        break;
    case M::MT_LIVE_TRANSCRIPTION:
        handler = &RoomCaptionModel::LiveTranscription;
        break;
    case M::MT_NEW_LTT_CAPTION:
        handler = &RoomCaptionModel::NewCaption;
        break;
    case M::MT_LTT_CAPTION_MESSAGE:
        handler = &RoomCaptionModel::LoadLines;
        break;
    default:
        return false;
    }
    if (!m_model.inMeeting)
        out.Refuse("caption request outside a meeting");
    else
        (this->*handler)(request, out);
    return true;
}

// Visibility and font size must both come with every request and are replaced together: hiding the
// captions with size 2 also stores the 2.
void RoomCaptionModel::ClosedCaption(const pb::MeetingRequestProto &request, DeviceOutcome &out) {
    if (!request.has_closed_caption_ctrl()) return out.Refuse("closed caption without its request");
    const pb::ClosedCaptionControlREQ &r = request.closed_caption_ctrl();
    if (!r.has_show()) return out.Refuse("closed caption without show");
    // Presence is tested first, so that a missing size is refused as missing instead of being
    // judged by its default value.
    if (!r.has_font_size() || r.font_size() < 1 || r.font_size() > 3)
        return out.Refuse("closed caption without a font size the room knows");
    captionVisible = r.show();
    captionFontSize = r.font_size();
    out.pushes.push_back(Wrap(CaptionNotice()));
}

void RoomCaptionModel::LiveTranscription(const pb::MeetingRequestProto &request, DeviceOutcome &out) {
    if (!request.has_live_transcription() || !request.live_transcription().has_control_type())
        return out.Refuse("live transcription without its control type");
    const pb::LiveTranscriptionREQ &r = request.live_transcription();
    switch (r.control_type()) {
    case pb::LiveTranscriptionREQ::ENABLE_LIVE_TRANSCRIPTION:
        // A request must carry the flag of its own control type and neither of the other two
        // fields. Enabling and showing are kept apart, so turning one off leaves the other as it
        // was.
        if (!r.has_enable() || r.has_show() || r.has_privacy_alert_action())
            return out.Refuse("live transcription enable without exactly its flag");
        transcriptionEnabled = r.enable();
        break;
    case pb::LiveTranscriptionREQ::SHOW_LIVE_TRANSCRIPTION:
        if (!r.has_show() || r.has_enable() || r.has_privacy_alert_action())
            return out.Refuse("live transcription show without exactly its flag");
        transcriptionVisible = r.show();
        break;
    case pb::LiveTranscriptionREQ::PRIVACY_ALERT_CONTROL:
        if (r.has_enable() || r.has_show()) return out.Refuse("live transcription alert answer with other fields");
        if (r.has_privacy_alert_action() && !AlertActionValid(r.privacy_alert_action()))
            return out.Refuse("live transcription alert answer with an unknown action");
        // The action is optional, and -1 records an answer without one. The leading 0 marks live
        // transcription, the same kind number PrivacyAlert takes. The answer is only noted, so no
        // notice follows.
        alertAnswers.push_back({0, r.has_privacy_alert_action() ? r.privacy_alert_action() : -1});
        return;
    default:
        return out.Refuse("live transcription with an unknown control type");
    }
    out.pushes.push_back(Wrap(LiveTranscriptionNotice()));
}

void RoomCaptionModel::NewCaption(const pb::MeetingRequestProto &request, DeviceOutcome &out) {
    if (!request.has_new_ltt_caption() || !request.new_ltt_caption().has_control_type())
        return out.Refuse("caption request without its control type");
    const LTT &r = request.new_ltt_caption();
    const int control = r.control_type();
    const int field = FieldOfControl(control);
    const std::vector<int> set = SetCaptionFields(r);
    // Has to come before the test for field 0, which would otherwise refuse this control as
    // unknown. It is accepted without changing anything or pushing a notice.
    if (control == LTT::SEND_ENABLE_CAPTION_REQUEST) {
        if (!set.empty()) return out.Refuse("enable-caption request with fields");
        return;
    }
    if (field == 0) return out.Refuse("caption request with an unknown control type");
    // The one control whose field may be left out, so it is handled ahead of the exact-field check
    // below. It is recorded with kind 1 where live transcription uses 0.
    if (control == LTT::PRIVACY_ALERT_CONTROL) {
        if (!(set.empty() || (set.size() == 1 && set[0] == 8)))
            return out.Refuse("caption alert answer with other fields");
        if (r.has_privacy_alert_action() && !AlertActionValid(r.privacy_alert_action()))
            return out.Refuse("caption alert answer with an unknown action");
        alertAnswers.push_back({1, r.has_privacy_alert_action() ? r.privacy_alert_action() : -1});
        return;
    }
    // The size test also guards set[0] against an empty list. For SET_FONT_SIZE, whose field is 3,
    // a request with fields 2 and 3 fails on the size and one with only field 2 fails on the
    // number.
    if (set.size() != 1 || set[0] != field) return out.Refuse("caption request without exactly its field");
    switch (control) {
    case LTT::SHOW_CAPTION:
        newCaptionShown = r.show_caption();
        break;
    case LTT::SET_FONT_SIZE:
        if (r.font_size() < 1 || r.font_size() > 3) return out.Refuse("caption font size the room does not know");
        newCaptionFontSize = r.font_size();
        break;
    case LTT::SET_SPEAKING_LANGUAGE:
        speakingLanguage = r.speaking_language();
        break;
    case LTT::SET_TRANSLATION_LANGUAGE:
        translationLanguage = r.translation_language();
        break;
    default:
        return; // taken, nothing the room shows changes
    }
    out.pushes.push_back(Wrap(NewCaptionNotice()));
}

// A page of lines before the one named (the newest lines for the first page), oldest first.
void RoomCaptionModel::LoadLines(const pb::MeetingRequestProto &request, DeviceOutcome &out) {
    if (!request.has_ltt_caption_message() ||
        request.ltt_caption_message().action() != pb::LTTCaptionMessageREQ::LOAD_MESSAGE ||
        !request.ltt_caption_message().has_filter())
        return out.Refuse("caption history without a load filter");
    const pb::LTTMessageSyncFilter &f = request.ltt_caption_message().filter();
    if (!f.has_count() || f.count() == 0) return out.Refuse("caption history page without a count");
    // end is exclusive, and lines run from oldest to newest because AddLine appends. The first
    // page therefore reaches back from the newest line.
    size_t end = lines.size();
    if (f.sync_type() == pb::LTTMessageSyncFilter::INIT) {
        if (f.has_message_id()) return out.Refuse("first caption page naming a line");
        pagesAsked.push_back("init");
    } else if (f.sync_type() == pb::LTTMessageSyncFilter::LOAD_MORE_HISTORY) {
        if (!f.has_message_id()) return out.Refuse("older caption page without the line it goes back from");
        // One past the size serves as the mark for not found, since a match can set end to size -
        // 1 at most. With 5 lines the mark is 6, and a found line gives 0 to 4.
        end = lines.size() + 1;
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i].message_id() == f.message_id()) end = i;
        if (end > lines.size()) return out.Refuse("older caption page from a line the room does not have");
        pagesAsked.push_back(f.message_id());
    } else {
        return out.Refuse("caption history with an unknown sync type");
    }
    // A larger request is cut to kMaxPage rather than refused.
    const size_t count = std::min<size_t>(f.count(), kMaxPage);
    const size_t begin = end > count ? end - count : 0;
    pb::MeetingNotificationProto n = MeetingNotice(M::MT_LTT_CAPTION_MESSAGE);
    pb::LTTCaptionMessageNOT *page = n.mutable_ltt_caption_message();
    page->set_action(pb::LTTCaptionMessageNOT::MESSAGE_LOADED);
    for (size_t i = begin; i < end; ++i)
        *page->add_messages() = lines[i];
    // True while older lines remain before this page. An empty history, or a page asked from the
    // oldest line, still gets an answer: an empty page with this flag false.
    page->set_has_more_history(begin > 0);
    out.pushes.push_back(Wrap(n));
}

// Kind 0 builds the live transcription alert, and any other kind the newer caption one. Each is
// the usual state notice with the action added. The action is cast as it is, so pass a value of
// PrivacyAlertAction.
pb::MeetingNotificationProto RoomCaptionModel::PrivacyAlert(int kind, int action) const {
    if (kind == 0) {
        pb::MeetingNotificationProto n = LiveTranscriptionNotice();
        n.mutable_live_transcription()->set_privacy_alert_action(static_cast<pb::PrivacyAlertAction>(action));
        return n;
    }
    pb::MeetingNotificationProto n = NewCaptionNotice();
    n.mutable_new_ltt_caption()->set_privacy_alert_action(static_cast<pb::PrivacyAlertAction>(action));
    return n;
}

pb::MeetingNotificationProto RoomCaptionModel::AddLine(const std::string &text) {
    pb::LTTCaptionMessageItem line;
    // The counter moves on with each line, giving every added line its own id for LoadLines to
    // find when an older page is asked for.
    line.set_message_id("line-" + std::to_string(m_nextLine++));
    line.set_node_id(16778241);
    line.set_user_name("Speaker");
    line.set_message_content(text);
    // Uses the number of lines before this one is stored, so the first line gets the base value
    // and the second one more. Moving this after push_back would shift them all.
    line.set_timestamp(1700000000000 + static_cast<int64_t>(lines.size()));
    line.set_writing_direction(pb::LTTCaptionMessageItem::LEFT_TO_RIGHT);
    line.set_result_type(pb::LTTCaptionMessageItem::NONE);
    lines.push_back(line);
    pb::MeetingNotificationProto n = MeetingNotice(M::MT_LTT_CAPTION_MESSAGE);
    // MESSAGE_ADD announces a single new line, whereas the pages of LoadLines go out as
    // MESSAGE_LOADED.
    n.mutable_ltt_caption_message()->set_action(pb::LTTCaptionMessageNOT::MESSAGE_ADD);
    *n.mutable_ltt_caption_message()->add_messages() = line;
    return n;
}

pb::MeetingNotificationProto RoomCaptionModel::CaptionNotice() const {
    pb::MeetingNotificationProto n = MeetingNotice(M::MT_CLOSED_CAPTION);
    pb::ClosedCaptionInfo *info = n.mutable_closed_caption()->mutable_info();
    info->set_is_available(true);
    info->set_is_visible(captionVisible);
    // The size is held as an int and turned back into the enum here; ClosedCaption stores only 1
    // to 3.
    info->set_font_size(static_cast<pb::ClosedCaptionControlREQ::ClosedCaptionFontSize>(captionFontSize));
    return n;
}

pb::MeetingNotificationProto RoomCaptionModel::LiveTranscriptionNotice() const {
    pb::MeetingNotificationProto n = MeetingNotice(M::MT_LIVE_TRANSCRIPTION);
    pb::LiveTranscriptionInfo *info = n.mutable_live_transcription()->mutable_info();
    // The feature itself is fixed as on; only the enabled and visible flags follow the requests.
    info->set_is_live_transcription_feature_on(true);
    info->set_is_live_transcription_enabled(transcriptionEnabled);
    info->set_is_live_transcription_visible(transcriptionVisible);
    return n;
}

pb::MeetingNotificationProto RoomCaptionModel::NewCaptionNotice() const {
    pb::MeetingNotificationProto n = MeetingNotice(M::MT_NEW_LTT_CAPTION);
    pb::NewLTTCaptionNOT *note = n.mutable_new_ltt_caption();
    note->set_type(pb::NewLTTCaptionNOT::BASE);
    pb::NewLTTCaptionInfo *info = note->mutable_info();
    info->set_is_new_ltt_caption_feature_on(true);
    info->set_is_automated_caption_feature_on(true);
    info->set_is_translated_caption_feature_on(true);
    info->set_is_show_caption_on(newCaptionShown);
    info->set_font_size(static_cast<LTT::CaptionFontSize>(newCaptionFontSize));
    // This flag and the next are constant because NewCaption accepts their controls without
    // keeping any state for them.
    info->set_is_manual_captioner_enabled(false);
    info->set_is_show_original_and_translated(false);
    pb::NewLTTCaptionLanguage *speaking = info->mutable_speaking_language_info()->mutable_current_speaking_language();
    speaking->set_language(speakingLanguage);
    // Language 0 is shown as English, and others get a name made from their number, such as
    // Language 7.
    speaking->set_display_name(speakingLanguage == 0 ? "English" : "Language " + std::to_string(speakingLanguage));
    // A negative value means no translation, and translation_info is then left unset. Language 0
    // is a real choice and is sent.
    if (translationLanguage >= 0) {
        pb::NewLTTCaptionLanguage *to = info->mutable_translation_info()->mutable_current_translation_language();
        to->set_language(translationLanguage);
        to->set_display_name("Language " + std::to_string(translationLanguage));
    }
    info->set_is_allow_show_caption(true);
    return n;
}

} // namespace roomsim
