/*
 * Builds the meeting requests for captions, interpretation languages, live transcription and the
 * newer live-translation captions, and passes them to the base class for sending. The older
 * commands each fill their own message. The newer ones set a single field in a
 * KRCNewLTTCaptionReq, pick a control type and leave the rest to SetNewLTTCaption, which copies
 * only the fields that hold a value. Several commands share one request type, so the control type
 * inside the submessage tells the receiver which field to read.
 */
#include "Request/KRCRequestClosedCaption.h"

#include "Util/KRCBreakoutRecords.h"
#include "Util/KRCDumpText.h"
#include "Util/KRCLog.h"

namespace KRC {

namespace pb = us::kalo::kalopresence;
using MR = pb::MeetingRequestProto;
using LTT = pb::NewLTTCaptionREQ;

namespace {
// Shared by the older and the newer privacy alert commands, so both accept the same actions, 0 to
// 4.
bool CaptionActionInRange(int action) { return action >= 0 && action <= 4; }
} // namespace

// Visibility and font size always travel together, so a caller that wants to change one has to
// pass the current value of the other as well.
bool KRCRequestClosedCaption::ControlClosedCaptionVisible(int show, KRCClosedCaptionFontSize size) {
    KRC_LOG(2) << "making request - control closed caption visible" << (show ? "show" : "hidden")
               << "font size: " << StringFromClosedCaptionFontSize(size).c_str() << " ";
    pb::KaloPresenceMessage message;
    MR *meeting = MakeMeetingRequestFromMessage(message);
    if (!meeting) return false;
    meeting->set_type(MR::MT_CLOSED_CAPTION);
    pb::ClosedCaptionControlREQ *req = meeting->mutable_closed_caption_ctrl();
    req->set_show(show != 0);
    // Mapped by name and not by number. Any size other than small or large, unknown values
    // included, goes out as medium, so the field is never missing.
    req->set_font_size(
        size == KRCClosedCaptionFontSizeSmall   ? pb::ClosedCaptionControlREQ::CLOSED_CAPTION_FONT_SIZE_SMALL
        : size == KRCClosedCaptionFontSizeLarge ? pb::ClosedCaptionControlREQ::CLOSED_CAPTION_FONT_SIZE_LARGE
                                                : pb::ClosedCaptionControlREQ::CLOSED_CAPTION_FONT_SIZE_MID);
    return EncodeAndPassMessage(message) != 0;
}

bool KRCRequestClosedCaption::AssignClosedCaption(int userID, int assign) {
    KRC_LOG(2) << "making request - " << (assign ? "assign" : "unassign") << " closed caption to " << userID << " ";
    pb::KaloPresenceMessage message;
    MR *meeting = MakeMeetingRequestFromMessage(message);
    if (!meeting) return false;
    meeting->set_type(MR::MT_ASSIGN_CLOSED_CAPTION);
    // Repeated calls of the mutable accessor return the same submessage, so both values land in
    // one record.
    meeting->mutable_assign_closed_caption()->set_user_id(userID);
    meeting->mutable_assign_closed_caption()->set_assign(assign != 0);
    return EncodeAndPassMessage(message) != 0;
}

// Shares its request type with MuteOriginalAudio; the control type separates choosing a language
// from muting the original sound.
bool KRCRequestClosedCaption::SelectInterpretLanguage(const KRCInterpretLanguageInfo &language) {
    DumpText text;
    text << language;
    KRC_LOG(2) << "making request - select interpret language: " << text << " ";
    pb::KaloPresenceMessage message;
    MR *meeting = MakeMeetingRequestFromMessage(message);
    if (!meeting) return false;
    meeting->set_type(MR::MT_INTERPRET_LANGUAGE);
    pb::InterpretLanguageControlREQ *req = meeting->mutable_interpret_language_ctrl();
    req->set_control_type(pb::InterpretLanguageControlREQ::SET_PARTICIPANT_ACTIVE_LANGUAGE);
    pb::InterpretLanguage *wire = req->mutable_language();
    // The language number is set unconditionally, 0 included, while the texts below are sent only
    // when they are not empty.
    wire->set_language(language.language);
    if (!language.languageID.empty()) wire->set_language_id(language.languageID.str());
    if (!language.displayName.empty()) wire->set_display_name(language.displayName.str());
    if (!language.iconContent.empty()) wire->set_icon_content(language.iconContent.str());
    return EncodeAndPassMessage(message) != 0;
}

// Only the control type and the mute flag are set; the language submessage stays absent, so this
// request names no language.
bool KRCRequestClosedCaption::MuteOriginalAudio(int mute) {
    KRC_LOG(2) << "making request - " << (mute ? "mute" : "unmute") << " original audio ";
    pb::KaloPresenceMessage message;
    MR *meeting = MakeMeetingRequestFromMessage(message);
    if (!meeting) return false;
    meeting->set_type(MR::MT_INTERPRET_LANGUAGE);
    meeting->mutable_interpret_language_ctrl()->set_control_type(
        pb::InterpretLanguageControlREQ::MUTE_PARTICIPANT_ORIGINAL_AUDIO);
    meeting->mutable_interpret_language_ctrl()->set_mute(mute != 0);
    return EncodeAndPassMessage(message) != 0;
}

// Enabling is separate from showing: this command and ShowLiveTranscription use the same request
// type but different control types and different fields.
bool KRCRequestClosedCaption::EnableLiveTranscription(int enable) {
    KRC_LOG(2) << "making request - " << (enable ? "enable" : "disable") << " live transcription ";
    pb::KaloPresenceMessage message;
    MR *meeting = MakeMeetingRequestFromMessage(message);
    if (!meeting) return false;
    meeting->set_type(MR::MT_LIVE_TRANSCRIPTION);
    meeting->mutable_live_transcription()->set_control_type(pb::LiveTranscriptionREQ::ENABLE_LIVE_TRANSCRIPTION);
    meeting->mutable_live_transcription()->set_enable(enable != 0);
    return EncodeAndPassMessage(message) != 0;
}

// Sets the show field and leaves enable unset, so the request says nothing about whether
// transcription is running.
bool KRCRequestClosedCaption::ShowLiveTranscription(int show) {
    KRC_LOG(2) << "making request - " << (show ? "show" : "hidden") << " live transcription ";
    pb::KaloPresenceMessage message;
    MR *meeting = MakeMeetingRequestFromMessage(message);
    if (!meeting) return false;
    meeting->set_type(MR::MT_LIVE_TRANSCRIPTION);
    meeting->mutable_live_transcription()->set_control_type(pb::LiveTranscriptionREQ::SHOW_LIVE_TRANSCRIPTION);
    meeting->mutable_live_transcription()->set_show(show != 0);
    return EncodeAndPassMessage(message) != 0;
}

bool KRCRequestClosedCaption::HandleLiveTranscriptionPrivacyAlert(KRCPrivacyAlertAction action) {
    KRC_LOG(2) << "making request - handle live transcription alert: " << StringFromPrivacyAlertAction(action).c_str()
               << " ";
    pb::KaloPresenceMessage message;
    MR *meeting = MakeMeetingRequestFromMessage(message);
    if (!meeting) return false;
    meeting->set_type(MR::MT_LIVE_TRANSCRIPTION);
    meeting->mutable_live_transcription()->set_control_type(pb::LiveTranscriptionREQ::PRIVACY_ALERT_CONTROL);
    // An action outside 0 to 4 is left out, but the request still goes out with its control type,
    // so the receiver sees an alert answer without an action.
    if (CaptionActionInRange(action)) meeting->mutable_live_transcription()->set_privacy_alert_action(action);
    return EncodeAndPassMessage(message) != 0;
}

// Asks for stored caption messages that match the filter. The sync type is sent only within 0 to 2
// and the message id only when not empty; the count is always sent. This command writes no log
// line.
bool KRCRequestClosedCaption::LoadLTTCaptionMessage(const KRCLTTCaptionMessageSyncFilter &filter) {
    pb::KaloPresenceMessage message;
    MR *meeting = MakeMeetingRequestFromMessage(message);
    if (!meeting) return false;
    meeting->set_type(MR::MT_LTT_CAPTION_MESSAGE);
    pb::LTTCaptionMessageREQ *req = meeting->mutable_ltt_caption_message();
    req->set_action(pb::LTTCaptionMessageREQ::LOAD_MESSAGE);
    pb::LTTMessageSyncFilter *wire = req->mutable_filter();
    if (filter.type >= 0 && filter.type <= 2)
        wire->set_sync_type(static_cast<pb::LTTMessageSyncFilter_SyncType>(filter.type));
    wire->set_count(static_cast<uint32_t>(filter.count));
    if (!filter.messageID.empty()) wire->set_message_id(filter.messageID.str());
    return EncodeAndPassMessage(message) != 0;
}

// ---- live-translation captions ------------------------------------------------------------------

bool KRCRequestClosedCaption::SetNewLTTCaption(LTT::ControlType type, const KRCNewLTTCaptionReq &req) {
    // Common end of all the newer caption commands, which log before they call it. The conditions
    // below test whether a field holds a value and not what the value is: showCaption set to 0
    // still sends an explicit false, whereas an unset showCaption sends nothing.
    pb::KaloPresenceMessage message;
    MR *meeting = MakeMeetingRequestFromMessage(message);
    if (!meeting) return false;
    meeting->set_type(MR::MT_NEW_LTT_CAPTION);
    LTT *wire = meeting->mutable_new_ltt_caption();
    wire->set_control_type(type);
    if (req.showCaption) wire->set_show_caption(*req.showCaption != 0);
    // The wire numbers sizes one higher than the core: 0 goes out as 1, 1 as 2 and 2 as 3. The
    // range is tested before the shift, so a size of 3 or -1 leaves the field out, unlike
    // ControlClosedCaptionVisible, which falls back to medium.
    if (req.fontSize && *req.fontSize >= 0 && *req.fontSize <= 2)
        wire->set_font_size(static_cast<LTT::CaptionFontSize>(*req.fontSize + 1));
    if (req.enableManualCaptioner) wire->set_enable_manual_captioner(*req.enableManualCaptioner != 0);
    if (req.speakerLanguage) wire->set_speaking_language(*req.speakerLanguage);
    if (req.translationLanguage) wire->set_translation_language(*req.translationLanguage);
    if (req.showOriginalAndTranslated) wire->set_show_original_and_translated(*req.showOriginalAndTranslated != 0);
    if (req.privacyAlertAction && CaptionActionInRange(*req.privacyAlertAction))
        wire->set_privacy_alert_action(*req.privacyAlertAction);
    // The wire field has the opposite sense, so the value is inverted: enableCaption 1 sends
    // disable_caption false, and 0 sends true.
    if (req.enableCaption) wire->set_disable_caption(*req.enableCaption == 0);
    if (req.approveEnableCaptionRequest) wire->set_approve(*req.approveEnableCaptionRequest != 0);
    // Used for both transcript panels; which of them is meant follows from the control type alone.
    if (req.showTranscriptPanel) wire->set_show_transcript_panel(*req.showTranscriptPanel != 0);
    return EncodeAndPassMessage(message) != 0;
}

// Pattern of the commands below: a fresh record with one field set, so nothing else is sent beside
// the control type. The field and the control type must match, since SetNewLTTCaption does not
// compare them.
bool KRCRequestClosedCaption::ShowCaption(int show) {
    KRC_LOG(2) << "making request - " << (show ? "show" : "hidden") << " caption ";
    KRCNewLTTCaptionReq req;
    req.showCaption = show;
    return SetNewLTTCaption(LTT::SHOW_CAPTION, req);
}

// The size is stored as its core number; the range check and the shift to the wire number happen
// in SetNewLTTCaption.
bool KRCRequestClosedCaption::SetNewLTTCaptionFontSize(KRCClosedCaptionFontSize size) {
    KRC_LOG(2) << "making request - set new ltt font size" << StringFromClosedCaptionFontSize(size).c_str() << " ";
    KRCNewLTTCaptionReq req;
    req.fontSize = static_cast<int>(size);
    return SetNewLTTCaption(LTT::SET_FONT_SIZE, req);
}

bool KRCRequestClosedCaption::EnableNewLTTManualCaptioner(int enable) {
    KRC_LOG(2) << "making request - " << (enable ? "enable" : "disable") << " new ltt manual captioner ";
    KRCNewLTTCaptionReq req;
    req.enableManualCaptioner = enable;
    return SetNewLTTCaption(LTT::ENABLE_MANUAL_CAPTIONER, req);
}

// The language number is passed on unchanged and unchecked, and the same holds for the translation
// language.
bool KRCRequestClosedCaption::SetNewLTTSpeakerLanguage(int language) {
    KRC_LOG(2) << "making request - set new ltt speaker language " << language << " ";
    KRCNewLTTCaptionReq req;
    req.speakerLanguage = language;
    return SetNewLTTCaption(LTT::SET_SPEAKING_LANGUAGE, req);
}

bool KRCRequestClosedCaption::SetNewLTTTranslationLanguage(int language) {
    KRC_LOG(2) << "making request - set new ltt translation language " << language << " ";
    KRCNewLTTCaptionReq req;
    req.translationLanguage = language;
    return SetNewLTTCaption(LTT::SET_TRANSLATION_LANGUAGE, req);
}

bool KRCRequestClosedCaption::ShowNewLTTOriginalAndTranslated(int show) {
    KRC_LOG(2) << "making request - " << (show ? "show" : "hidden") << " original and translated ";
    KRCNewLTTCaptionReq req;
    req.showOriginalAndTranslated = show;
    return SetNewLTTCaption(LTT::SHOW_ORIGINAL_AND_TRANSLATED, req);
}

// Counterpart of HandleLiveTranscriptionPrivacyAlert for the newer captions. An action out of
// range is dropped later, in SetNewLTTCaption, and the request is then sent without it.
bool KRCRequestClosedCaption::HandleNewLTTPrivacyAlert(KRCPrivacyAlertAction action) {
    KRC_LOG(2) << "making request - handle new ltt privacy alert " << StringFromPrivacyAlertAction(action).c_str()
               << " ";
    KRCNewLTTCaptionReq req;
    req.privacyAlertAction = static_cast<int>(action);
    return SetNewLTTCaption(LTT::PRIVACY_ALERT_CONTROL, req);
}

// The control type is DISABLE_CAPTION in both directions. Enabling is the same request with a
// false disable flag, which SetNewLTTCaption derives from enableCaption.
bool KRCRequestClosedCaption::EnableCaption(int enable) {
    KRC_LOG(2) << "making request - " << (enable ? "enable" : "disable") << " caption ";
    KRCNewLTTCaptionReq req;
    req.enableCaption = enable;
    return SetNewLTTCaption(LTT::DISABLE_CAPTION, req);
}

// The record stays empty because the control type is the whole message.
bool KRCRequestClosedCaption::SendEnableCaptionRequest() {
    KRC_LOG(2) << "making request - send enabel caption request ";
    return SetNewLTTCaption(LTT::SEND_ENABLE_CAPTION_REQUEST, KRCNewLTTCaptionReq());
}

// Answers a request of the kind SendEnableCaptionRequest makes. Zero is sent as an explicit
// refusal and not as a missing answer.
bool KRCRequestClosedCaption::ApproveEnableCaptionRequest(int approve) {
    KRC_LOG(2) << "making request - " << (approve ? "approve" : "decline") << " caption request ";
    KRCNewLTTCaptionReq req;
    req.approveEnableCaptionRequest = approve;
    return SetNewLTTCaption(LTT::APPROVE_ENABLE_CAPTION_REQUEST, req);
}

// Fills the same field as ShowTranscriptPanelOnKRC, so swapping the two control types would
// compile and move the wrong panel.
bool KRCRequestClosedCaption::ShowTranscriptPanelOnKR(int show) {
    KRC_LOG(2) << "making request - " << (show ? "show" : "hide") << " transcript penal on KR ";
    KRCNewLTTCaptionReq req;
    req.showTranscriptPanel = show;
    return SetNewLTTCaption(LTT::SHOW_TRANSCRIPT_PANEL_ON_KR, req);
}

bool KRCRequestClosedCaption::ShowTranscriptPanelOnKRC(int show) {
    KRC_LOG(2) << "making request - " << (show ? "show" : "hide") << " transcript penal on KRC ";
    KRCNewLTTCaptionReq req;
    req.showTranscriptPanel = show;
    return SetNewLTTCaption(LTT::SHOW_TRANSCRIPT_PANEL_ON_KRC, req);
}

} // namespace KRC
