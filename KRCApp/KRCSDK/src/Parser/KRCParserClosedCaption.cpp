/*
 * Converts the room's caption, interpretation and transcription messages into KRC records and
 * posts them through ParseDone. The notification and response methods check the wire message, call
 * converters that fill a record, and post it; the converters themselves post nothing and return
 * false when the input cannot be used. What a false means is up to the caller: it may end the
 * notice, leave one optional part empty, or drop one list entry. Font sizes from classic and
 * live-translation captions go through one shared mapping, so both features report the same
 * values.
 */
#include "Parser/KRCParserClosedCaption.h"

#include <climits>

#include "KaloPresence/kalobox_control.pb.h"
#include "Util/KRCBreakoutRecords.h"
#include "Util/KRCCaptionNoticeRecords.h"
#include "Util/KRCDumpText.h"
#include "Util/KRCLog.h"
#include "Util/KRCMeetingEvent.h"
#include "Util/KRCRecordDump.h"

namespace KRC {

namespace {
// The room's font size (3 large, 2 middle, anything else small) as a KRCClosedCaptionFontSize.
int CaptionFontSizeFromWire(int value) {
    // Sizes other than 2 and 3 fall through to small without a log line, so 1, 0 and 9 give the
    // same answer.
    if (value == 3) return KRCClosedCaptionFontSizeLarge;
    if (value == 2) return KRCClosedCaptionFontSizeMedium;
    return KRCClosedCaptionFontSizeSmall;
}
} // namespace

// ---- classic captions ---------------------------------------------------------------------------

bool KRCParserClosedCaption::ParseClosedCaptionResponse(const wire::MeetingResponseProto &response) const {
    // Presence is tested from the outside in, and the reads that follow count on KRC_ABSENT ending
    // the call.
    if (!response.has_common_res()) KRC_ABSENT("commonResponse");
    if (!response.common_res().has_result()) KRC_ABSENT("result");
    KRCClosedCaptionRes res;
    res.result = response.common_res().result();
    // Without the echoed request the answer is posted with its result alone. With it, the request
    // id, the caption control, show and font size are all mandatory, and one gap discards the
    // answer, result included.
    if (response.has_meeting_request_data()) {
        const wire::MeetingRequestProto &request = response.meeting_request_data();
        if (!request.has_request_id()) KRC_ABSENT("request_id");
        res.requestID = Pmx::CStringT<char>(request.request_id());
        if (!request.has_closed_caption_ctrl()) KRC_ABSENT("closed_caption_ctrl");
        const wire::ClosedCaptionControlREQ &control = request.closed_caption_ctrl();
        if (!control.has_show()) KRC_ABSENT("closed caption show");
        res.visible = control.show() ? 1 : 0;
        if (!control.has_font_size()) KRC_ABSENT("closed caption font size");
        res.fontSize = static_cast<KRCClosedCaptionFontSize>(CaptionFontSizeFromWire(control.font_size()));
    }
    ParseDone(KRCMeetingEventClosedCaption, "KRCMeetingEventClosedCaption", KRCRoomMessageTypeResponse, res);
    return true;
}

// The info block is the one thing insisted on. Gaps inside it are filled with defaults by
// ParseClosedCaptionInfo, so the notice is posted from there on.
bool KRCParserClosedCaption::ParseClosedCaptionNotification(const wire::MeetingNotificationProto &notification) const {
    if (!notification.has_closed_caption()) KRC_ABSENT("closed caption notification");
    if (!notification.closed_caption().has_info()) KRC_ABSENT("closed caption info");
    ParseDone(KRCMeetingEventClosedCaption, "KRCMeetingEventClosedCaption", KRCRoomMessageTypeNotification,
              ParseClosedCaptionInfo(notification.closed_caption().info()));
    return true;
}

// Cannot fail: absent fields get fixed defaults, namely available, not visible and medium size. An
// empty info block therefore gives available = 1, visible = 0 and, through wire size 2,
// KRCClosedCaptionFontSizeMedium.
KRCClosedCaptionInfo KRCParserClosedCaption::ParseClosedCaptionInfo(const wire::ClosedCaptionInfo &in) const {
    KRCClosedCaptionInfo info;
    // Absence means available here, whereas absence means hidden on the next line. The nested test
    // keeps an explicit false apart from a missing field.
    info.available = in.has_is_available() ? (in.is_available() ? 1 : 0) : 1;
    info.visible = in.has_is_visible() && in.is_visible() ? 1 : 0;
    const int wireSize = in.has_font_size() ? static_cast<int>(in.font_size()) : 2;
    info.fontSize = static_cast<KRCClosedCaptionFontSize>(CaptionFontSizeFromWire(wireSize));
    KRC_LINE(2) << "closed caption info: available = " << DumpBoolWord(info.available)
                << ", visible = " << DumpBoolWord(info.visible)
                << ", fontSize = " << StringFromClosedCaptionFontSize(wireSize).c_str();
    return info;
}

// ---- interpretation -----------------------------------------------------------------------------

bool KRCParserClosedCaption::ParseInterpretLanguageUpdateNotification(
    const wire::MeetingNotificationProto &notification) const {
    if (!notification.has_interpret_language()) KRC_ABSENT("interpret language update notification");
    if (!notification.interpret_language().has_info()) KRC_ABSENT("selected interpret language info");
    KRCInterpretLanguageInfoList list;
    // A refusal by the converter ends the notice, since the list is its whole content. The live
    // transcription notice treats its info differently and is posted without it.
    if (!ParseInterpretLanguage(notification.interpret_language().info(), list)) return false;
    ParseDone(KRCMeetingEventInterpretLanguageUpdate, "KRCMeetingEventInterpretLanguageUpdate",
              KRCRoomMessageTypeNotification, std::move(list));
    return true;
}

// The two flags and the active language must be present on the wire, but the active language need
// not be a known one. The flags are checked before out is touched, so a false return leaves out
// unchanged.
bool KRCParserClosedCaption::ParseInterpretLanguage(const wire::InterpretLanguageInfo &in,
                                                    KRCInterpretLanguageInfoList &out) const {
    if (!in.has_is_interpretation_available()) KRC_ABSENT("is_interpretation_available");
    if (!in.has_is_original_audio_muted()) KRC_ABSENT("is_original_audio_muted");
    if (!in.has_participant_active_language()) KRC_ABSENT("participant_active_language");
    KRCInterpretLanguageInfo active;
    // An unknown active language is logged and activeLanguage is left as the caller passed it; the
    // conversion goes on. A fresh list, as the notice passes in, then simply has no active
    // language set here.
    if (ParseInterpretLanguageFromValue(in.participant_active_language(), active))
        out.activeLanguage = active;
    else
        KRC_LINE(3) << "active interpret language is unknown: " << in.participant_active_language().language();
    std::vector<KRCInterpretLanguageInfo> languages;
    for (const wire::InterpretLanguage &item : in.available_languages()) {
        KRCInterpretLanguageInfo language;
        // Unknown languages are dropped from the list, so out.availableLanguages may be shorter
        // than the wire's list, or empty, and the call still returns true.
        if (ParseInterpretLanguageFromValue(item, language)) {
            KRC_LINE(2) << "available language: " << item.language();
            languages.push_back(std::move(language));
        } else {
            KRC_LINE(3) << "unknown interpret language: " << item.language();
        }
    }
    DumpText activeText;
    // Streams out.activeLanguage, not the wire field, so this must come after the assignment above
    // for the log to show what was really kept.
    activeText << out.activeLanguage;
    KRC_LINE(2) << "parse interpretLanguageInfo, isAvailable = " << DumpBoolWord(in.is_interpretation_available())
                << ", isOriginalAudioMuted = " << DumpBoolWord(in.is_original_audio_muted())
                << ", activeLanguage = " << activeText;
    out.isAvailable = in.is_interpretation_available();
    out.availableLanguages = std::move(languages);
    out.isOriginalAudioMuted = in.is_original_audio_muted() ? 1 : 0;
    return true;
}

// ---- live transcription -------------------------------------------------------------------------

bool KRCParserClosedCaption::ParseLiveTranscriptionNotification(
    const wire::MeetingNotificationProto &notification) const {
    if (!notification.has_live_transcription()) KRC_ABSENT("live_transcription");
    const wire::LiveTranscriptionNOT &in = notification.live_transcription();
    KRCLiveTranscriptionNOT note;
    if (in.has_info()) {
        KRCLiveTranscriptionInfo info;
        // A false also comes back when the feature is off, in which case the notice goes out
        // without info. Receivers have to read a missing info as "feature off or incomplete", not
        // as an error.
        if (ParseLiveTranscriptionInfo(in.info(), info)) note.info = info;
    }
    if (in.has_privacy_alert_action())
        note.privacyAlertAction =
            ParsePrivacyAlertAction(static_cast<wire::PrivacyAlertAction>(in.privacy_alert_action()));
    ParseDone(KRCMeetingEventLiveTranscription, "KRCMeetingEventLiveTranscription", KRCRoomMessageTypeNotification,
              note);
    return true;
}

bool KRCParserClosedCaption::ParseLiveTranscriptionInfo(const wire::LiveTranscriptionInfo &in,
                                                        KRCLiveTranscriptionInfo &out) const {
    if (!in.has_is_live_transcription_feature_on()) KRC_ABSENT("is_live_transcription_feature_on");
    // Returns false although nothing is missing: with the feature off, the other two flags are not
    // even looked at. The return value therefore means "out was filled", not "the message was well
    // formed".
    if (!in.is_live_transcription_feature_on()) {
        KRC_LINE(2) << "parsing live transcription info, isFeatureOn = false";
        return false;
    }
    if (!in.has_is_live_transcription_enabled()) KRC_ABSENT("is_live_transcription_enabled");
    if (!in.has_is_live_transcription_visible()) KRC_ABSENT("is_live_transcription_visible");
    KRC_LINE(2) << "parsing live transcription info, isFeatureOn = true, liveTranscriptionEnabled = "
                << DumpBoolWord(in.is_live_transcription_enabled())
                << ", isVisible = " << DumpBoolWord(in.is_live_transcription_visible());
    out.liveTranscriptionEnabled = in.is_live_transcription_enabled();
    out.isVisible = in.is_live_transcription_visible();
    return true;
}

// ---- live-translation captions ------------------------------------------------------------------

namespace {
const char *NewLTTCaptionTypeText(int type) {
    // Indexed directly by type, so the order of the texts and the bounds test below belong
    // together: 2 gives "Enable Caption Request Received", while -1 and 5 give the empty text. A
    // new type needs an entry here, a wider bound, and the same change in
    // ParseNewLTTCaptionNotification.
    static const char *const texts[] = {"Base", "Caption Start", "Enable Caption Request Received",
                                        "Enable Caption Request Declined", "Speaker Language Mismatch"};
    return type >= 0 && type <= 4 ? texts[type] : "";
}
} // namespace

// Info, privacy action and type are handled separately, so trouble with one does not hold back the
// others; the notice is posted once new_ltt_caption is present.
bool KRCParserClosedCaption::ParseNewLTTCaptionNotification(const wire::MeetingNotificationProto &notification) const {
    if (!notification.has_new_ltt_caption()) KRC_ABSENT("new_ltt_caption");
    const wire::NewLTTCaptionNOT &in = notification.new_ltt_caption();
    KRCNewLTTCaptionNOT note;
    if (in.has_info()) {
        KRCNewLTTCaptionInfo info;
        // The info is moved over after a complete conversion. If ParseNewLTTCaptionInfo refuses
        // it, note.info stays unset and no partial record is posted.
        if (ParseNewLTTCaptionInfo(in.info(), info)) note.info = std::move(info);
    }
    Pmx::CStringT<char> actionText;
    if (in.has_privacy_alert_action()) {
        note.privacyAlertAction =
            ParsePrivacyAlertAction(static_cast<wire::PrivacyAlertAction>(in.privacy_alert_action()));
        actionText = StringFromPrivacyAlertAction(note.privacyAlertAction.Get());
    }
    if (in.has_type()) {
        const int type = in.type();
        // Types 0 to 4 are kept and others become -1, so 7 is logged and posted as -1. The two
        // extreme int values also become -1 but without a log line. A type that was not sent
        // leaves the record's default.
        if (type >= 0 && type <= 4) {
            note.type = type;
        } else {
            note.type = -1;
            if (type != INT_MIN && type != INT_MAX) KRC_LINE(3) << "unknown type = " << type;
        }
    }
    // Logged before ParseDone because the note is moved into that call and must not be read
    // afterwards.
    KRC_LINE(2) << "parse NewLTTCaptionNOT, type = " << NewLTTCaptionTypeText(note.type)
                << ", privacy alert action = " << actionText.c_str();
    ParseDone(KRCMeetingEventNewLTTCaption, "KRCMeetingEventNewLTTCaption", KRCRoomMessageTypeNotification,
              std::move(note));
    return true;
}

// Seven fields are mandatory and are checked before anything is written. The two language blocks
// are built in local optionals, and out is filled in one stretch at the end, so a false return
// leaves it untouched.
bool KRCParserClosedCaption::ParseNewLTTCaptionInfo(const wire::NewLTTCaptionInfo &in,
                                                    KRCNewLTTCaptionInfo &out) const {
    if (!in.has_is_new_ltt_caption_feature_on()) KRC_ABSENT("is_new_ltt_caption_feature_on");
    if (!in.has_is_automated_caption_feature_on()) KRC_ABSENT("is_automated_caption_feature_on");
    if (!in.has_is_translated_caption_feature_on()) KRC_ABSENT("is_translated_caption_feature_on");
    if (!in.has_is_show_caption_on()) KRC_ABSENT("is_show_caption_on");
    if (!in.has_font_size()) KRC_ABSENT("font_size");
    if (!in.has_is_manual_captioner_enabled()) KRC_ABSENT("is_manual_captioner_enabled");
    if (!in.has_is_show_original_and_translated()) KRC_ABSENT("is_show_original_and_translated");
    Pmx::OptionalField<KRCNewLTTCaptionSpeakingLanguageInfo> speaking;
    if (in.has_speaking_language_info()) {
        KRCNewLTTCaptionSpeakingLanguageInfo info;
        // A language block that is present but fails its own checks has the same effect as an
        // absent one: the optional stays empty and the caption info still converts.
        if (ParseNewLTTCaptionSpeakingLanguageInfo(in.speaking_language_info(), info)) speaking = std::move(info);
    } else {
        KRC_LOG(3) << "speaking_language_info is absent ";
    }
    Pmx::OptionalField<KRCNewLTTCaptionTranslationInfo> translation;
    if (in.has_translation_info()) {
        KRCNewLTTCaptionTranslationInfo info;
        if (ParseNewLTTCaptionTranslationInfo(in.translation_info(), info)) translation = std::move(info);
    } else {
        KRC_LOG(3) << "translation_info is absent ";
    }
    out.isNewLTTCaptionFeatureOn = in.is_new_ltt_caption_feature_on() ? 1 : 0;
    out.isAutomatedCaptionFeatureOn = in.is_automated_caption_feature_on() ? 1 : 0;
    out.isTranslatedCaptionFeatureOn = in.is_translated_caption_feature_on();
    out.isShowCaptionOn = in.is_show_caption_on();
    // Uses the mapping of the classic captions, then stores the enumeration value as an unsigned
    // number.
    out.fontSize = static_cast<uint32_t>(CaptionFontSizeFromWire(in.font_size()));
    out.manualCaption = in.is_manual_captioner_enabled() ? 1 : 0;
    out.isShowOriginalAndTranslated = in.is_show_original_and_translated() ? 1 : 0;
    out.speakingLanguageInfo = std::move(speaking);
    out.translationInfo = std::move(translation);
    // From here to the transcript flags there is no presence test, so a room that does not send
    // one of these six gets the protobuf default instead of a refusal.
    out.isMmrSupportDisableLttCaption = in.is_mmr_support_disable_ltt_caption() ? 1 : 0;
    out.isCaptionDisabled = in.is_caption_disabled() ? 1 : 0;
    out.isAllowShowCaption = in.is_allow_show_caption() ? 1 : 0;
    out.isAllowRequestCaption = in.is_allow_request_caption() ? 1 : 0;
    out.isTranscriptPanelShownOnKR = in.is_transcript_panel_shown_on_kr() ? 1 : 0;
    out.isAllowViewFullTranscript = in.is_allow_view_full_transcript() ? 1 : 0;
    KRC_LINE(2) << "parsing ltt caption info, " << out;
    return true;
}

// The current language must be present on the wire, but a failure to convert it merely leaves
// currentLanguage as it was. The list of available languages is still filled.
bool KRCParserClosedCaption::ParseNewLTTCaptionSpeakingLanguageInfo(const wire::NewLTTCaptionSpeakingLanguageInfo &in,
                                                                    KRCNewLTTCaptionSpeakingLanguageInfo &out) const {
    if (!in.has_current_speaking_language()) KRC_ABSENT("current_speaking_language");
    KRCNewLTTCaptionLanguage current;
    // The -1 marks a language not yet read. ParseNewLTTCaptionLanguage overwrites it on success,
    // and on failure the record is discarded, so the marker does not reach out.
    current.language = -1;
    if (ParseNewLTTCaptionLanguage(in.current_speaking_language(), current)) out.currentLanguage = current;
    std::vector<KRCNewLTTCaptionLanguage> kept;
    for (const wire::NewLTTCaptionLanguage &item : in.available_speaking_languages()) {
        KRCNewLTTCaptionLanguage language;
        language.language = -1;
        // Entries without a number or display name are left out and the others keep their order.
        if (ParseNewLTTCaptionLanguage(item, language)) kept.push_back(std::move(language));
    }
    out.availableLanguages = std::move(kept);
    return true;
}

// Same rules as for the speaking languages, with a second list for the recently used ones. A
// present but unusable current language does not make the call fail.
bool KRCParserClosedCaption::ParseNewLTTCaptionTranslationInfo(const wire::NewLTTCaptionTranslationInfo &in,
                                                               KRCNewLTTCaptionTranslationInfo &out) const {
    if (!in.has_current_translation_language()) KRC_ABSENT("current_translation_language");
    KRCNewLTTCaptionLanguage current;
    current.language = -1;
    if (ParseNewLTTCaptionLanguage(in.current_translation_language(), current)) out.currentLanguage = current;
    // Shared by both lists so that they filter entries in the same way. It captures this because
    // the conversion of one language is a member function.
    const auto convert = [this](const auto &items) {
        std::vector<KRCNewLTTCaptionLanguage> kept;
        for (const wire::NewLTTCaptionLanguage &item : items) {
            KRCNewLTTCaptionLanguage language;
            language.language = -1;
            if (ParseNewLTTCaptionLanguage(item, language)) kept.push_back(std::move(language));
        }
        return kept;
    };
    out.availableLanguages = convert(in.available_translation_languages());
    out.recentlyUsedLanguages = convert(in.recently_used_translation_languages());
    return true;
}

// The number and the display name are both needed for a usable entry, and they are checked before
// out is written. The abbreviated name is optional and its absence is not logged.
bool KRCParserClosedCaption::ParseNewLTTCaptionLanguage(const wire::NewLTTCaptionLanguage &in,
                                                        KRCNewLTTCaptionLanguage &out) const {
    if (!in.has_language()) KRC_ABSENT("language");
    if (!in.has_display_name()) KRC_ABSENT("display_name");
    out.language = in.language();
    out.displayName = Pmx::CStringT<char>(in.display_name());
    if (in.has_abbreviated_name()) out.abbreviatedName = Pmx::CStringT<char>(in.abbreviated_name());
    return true;
}

// ---- caption lines ------------------------------------------------------------------------------

bool KRCParserClosedCaption::ParseLTTCaptionMessageNotification(
    const wire::MeetingNotificationProto &notification) const {
    if (!notification.has_ltt_caption_message()) {
        KRC_LOG(3) << "LTT caption message notification is absent. ";
        return false;
    }
    const wire::LTTCaptionMessageNOT &in = notification.ltt_caption_message();
    if (!in.has_action()) KRC_ABSENT("LTT caption message action");
    KRCLTTCaptionMessageNot note;
    const int action = in.action();
    // Actions 1 to 6 are kept and the rest become 0, so 6 stays 6 and 8 turns into 0. The log line
    // below prints the name of the unconverted value.
    note.action = action >= 1 && action <= 6 ? action : 0;
    // An absent has_more_history counts as "no more history".
    note.hasMoreHistory = in.has_has_more_history() && in.has_more_history() ? 1 : 0;
    // The wire name is empty for a value the enumeration does not declare.
    KRC_LINE(2) << "parsing LTTCaptionMessageNot, action: " << wire::LTTCaptionMessageNOT_Action_Name(in.action())
                << (note.hasMoreHistory ? ", has " : ", no ") << "more history";
    note.messages.reserve(static_cast<size_t>(in.messages_size()));
    for (const wire::LTTCaptionMessageItem &item : in.messages()) {
        KRCLTTCaptionMessage message;
        // The return value is not used: one record is pushed per wire message, in wire order, so
        // the list has as many entries as the notice. A message that lacks a mandatory field is
        // represented by a record with its defaults, unlike the language lists, which skip such
        // entries.
        ParseLTTCaptionMessage(item, message);
        note.messages.push_back(std::move(message));
    }
    ParseDone(KRCMeetingEventLTTCaptionMessage, "KRCMeetingEventLTTCaptionMessage", KRCRoomMessageTypeNotification,
              std::move(note));
    return true;
}

// All seven mandatory fields are checked before the first write, so out is either untouched or
// filled with the whole core of the message. The speaker and attendee fields are extras and may be
// missing.
bool KRCParserClosedCaption::ParseLTTCaptionMessage(const wire::LTTCaptionMessageItem &in,
                                                    KRCLTTCaptionMessage &out) const {
    if (!in.has_result_type()) KRC_ABSENT("result type");
    if (!in.has_message_id()) KRC_ABSENT("message ID ");
    if (!in.has_node_id()) KRC_ABSENT("node ID ");
    if (!in.has_user_name()) KRC_ABSENT("user name ");
    if (!in.has_timestamp()) KRC_ABSENT("time stamp");
    if (!in.has_message_content()) KRC_ABSENT("message content");
    if (!in.has_writing_direction()) KRC_ABSENT("writing direction");
    // A result type other than 0 or 1 does not reject the message; the record's default stays and
    // the text is still delivered. The writing direction below follows the same rule.
    if (in.result_type() == 0 || in.result_type() == 1) out.result = in.result_type();
    out.messageID = Pmx::CStringT<char>(in.message_id());
    // The node id is narrowed to a signed 32-bit number to match the record's field.
    out.userNodeID = static_cast<int32_t>(in.node_id());
    out.userName = Pmx::CStringT<char>(in.user_name());
    out.messageTime = in.timestamp();
    out.messageContent = Pmx::CStringT<char>(in.message_content());
    if (in.writing_direction() == 0 || in.writing_direction() == 1) out.writingDirection = in.writing_direction();
    if (in.has_speaker_id()) out.speakerID = in.speaker_id();
    if (in.has_speaker_name()) out.speakerName = Pmx::CStringT<char>(in.speaker_name());
    if (in.has_speaker_tag()) out.instanceOnlySpeakerTag = ParseSmartTagUser(in.speaker_tag());
    if (in.has_attendee_jid()) out.attendeeJid = Pmx::CStringT<char>(in.attendee_jid());
    KRC_LINE(2) << "parsing LTTcaptionMessage: " << out;
    return true;
}

} // namespace KRC
