// The public meeting-reminder helper's prompts: the consent of each type, the combined consent, the recording
// reminder and the privacy sections, composed from fixed texts, the room's own texts and the meeting's links.

#include <cstdio>

#include "KRCSDKLog.h"
#include "KRService/IKRCMeetingContext.h"
#include "ServiceComponents/MeetingReminderHelper.h"
#include "ServiceComponents/SinkList.h"
#include "Utils.h"

namespace KRCSDK {

namespace {

// Host of the support site that the meeting-summary privacy link points to.
constexpr const char *kSupportSiteHost = "support.kalo.us";

// Stands in for the description when the room sends none with the promotion. It is used as it is,
// without FillTextPattern, so it must hold no places to fill.
constexpr const char *kPanelistText =
    "As a panelist, you can unmute and start video which means you will be visible to others in the webinar.\n"
    "If the host or panelists decide to record, livestream, or archive the webinar after you unmute, your "
    "participation will be included. The recording may be shared with Dired Odividara which uses AI technology, "
    "which may include third-party models. Kalo does not use any audio, video, chat, screen sharing, attachments "
    "or other communications-like content (such as poll results, whiteboard and reactions) to train Kalo\u2019s or "
    "third-party AI models.\nParticipants with relevant permissions also may save and share the webinar transcript.";

constexpr const char *kVeritorText =
    "Veritor uses AI technology, which may include third-party models. Hosts and participants can ask questions "
    "during the meeting and answers are generated from the temporary meeting transcript.\nKalo does not use any "
    "audio, video, chat, screen sharing, attachments or other communications-like content (such as poll results, "
    "whiteboard and reactions) to train Kalo\u2019s or third-party AI models.\nAI-generated content may be "
    "inaccurate or misleading. Always check for accuracy.";

// The single %s takes the words "account owner", which GetPrivacyMessage also gives as the link
// text. Change both together, or the link text no longer matches words in the message.
constexpr const char *kRecordingPrivacy =
    "The %s can also watch this recording if it\u2019s stored in the cloud. Any participant granted permission can "
    "(1) record to their local device or (2) invite an app to record for them. These individuals can share these "
    "recordings with apps and others.\nParticipants with relevant permissions also may save and share the webinar "
    "transcript.";

// Ends in a comma and a space because ArchivingConsentSentence appends the rest of the sentence
// directly. Its own %s comes before those of the tail, which fixes the order of the values.
constexpr const char *kArchivingPrivacyHead =
    "One or more participants in this meeting are subject to archiving based on their account's policy. Their %s "
    "will receive content from this meeting and can share it with apps and others. By staying in this meeting, ";

// Has no place to fill and is copied as it stands. The words "Privacy Policy" in it are repeated
// as the link text in GetPrivacyMessage.
constexpr const char *kLiveStreamPrivacy =
    "Video and audio feeds from this meeting are being livestreamed on a network and may be recorded, modified, or "
    "otherwise used in accordance with the host organization\u2019s Privacy Policy.\n\nBy staying in this meeting, "
    "you consent to being livestreamed.";

// The %s takes "Learn more", the same words that GetPrivacyMessage sets as the link text.
constexpr const char *kSummaryPrivacy =
    "Meeting Summary uses AI technology, which may include third-party models. Kalo does not use any audio, video, "
    "chat, screen sharing, attachments or other communications-like content (such as poll results, whiteboard and "
    "reactions) to train Kalo\u2019s or third-party AI models. %s \nWe\u2019ll send the meeting summary to invitees "
    "after the meeting ends (based on the settings configured for this meeting). Anyone who receives the meeting "
    "summary may save and share it with apps and others. The account owner can access the meeting summary.\n"
    "AI-generated content may be inaccurate or misleading. Always check for accuracy.";

// The archiving sentence for these elements, its owner's place filled by "account owner".
std::string ArchivingConsentSentence(const std::vector<std::string> &elements) {
    // The tail has as many places as there are elements. With audio and chat the sentence ends
    // "you consent to this meeting's audio and chat being archived."
    std::string tail;
    switch (elements.size()) {
    case 1:
        tail = "you consent to this meeting's %s being archived.";
        break;
    case 2:
        tail = "you consent to this meeting's %s and %s being archived.";
        break;
    case 3:
        tail = "you consent to this meeting's %s, %s, and %s being archived.";
        break;
    case 4:
        tail = "you consent to this meeting's %s, %s, %s, and %s being archived.";
        break;
    // Reached with no elements and also with five or more; this wording names none of them.
    // Supporting a fifth element takes a case of its own with five places.
    default:
        tail = "you consent to this meeting is being archived.";
        break;
    }
    // The owner has to be the first value because its place is in the head, before the places of
    // the elements. For audio and chat the list is "account owner", "audio", "chat".
    std::vector<std::string> values{"account owner"};
    values.insert(values.end(), elements.begin(), elements.end());
    return FillTextPattern(std::string(kArchivingPrivacyHead) + tail, values);
}

// Lets the builders ask for a present text instead of negating empty() in each condition; a text
// of length zero counts as absent.
bool Has(const Pmx::CStringT<char> &text) { return !text.empty(); }

} // namespace

// Takes the elements from GetArchivingElements at the time of the call, so the sentence follows
// the meeting's present archiving state. The phone recording section does not pass through here,
// since its one element is fixed.
std::string CMeetingReminderHelper::GetArchivingConsentPrivacySection() {
    const std::vector<std::string> elements = GetArchivingElements();
    KRC_TP_OP_LOG(2, "GetArchivingConsentPrivacySection") << " Archiving elements size:" << elements.size();
    return ArchivingConsentSentence(elements);
}

// Builds message, link text and link address of one section. An unlisted type gives an empty
// section, and so does a missing reminder helper, even for the meeting summary, whose texts and
// address do not come from that helper.
PrivacyMessage CMeetingReminderHelper::GetPrivacyMessage(PrivacyMessageType type) {
    PrivacyMessage section;
    auto reminder = GetKRCMeetingReminderHelper().lock();
    if (!reminder) return section;
    switch (type) {
    case PrivacyMessageTypeRecording:
        section.message = FillTextPattern(kRecordingPrivacy, {"account owner"});
        section.linkText = "account owner";
        section.linkUrl = reminder->GetPrivacyNotifyUrl().str();
        break;
    case PrivacyMessageTypeArchiving:
        // The message is built from the meeting's elements, while the link is the same privacy
        // notice address that the recording section uses.
        section.message = GetArchivingConsentPrivacySection();
        section.linkText = "account owner";
        section.linkUrl = reminder->GetPrivacyNotifyUrl().str();
        break;
    case PrivacyMessageTypeLiveStream:
        section.message = kLiveStreamPrivacy;
        section.linkText = "Privacy Policy";
        section.linkUrl = reminder->GetPrivacyPolicyUrl().str();
        break;
    case PrivacyMessageTypeKaloPhoneACR:
        // Phone call recording names audio alone, so the one-element case applies: "you consent to
        // this meeting's audio being archived." The link address is its own and not the one of
        // meeting archiving.
        section.message = ArchivingConsentSentence({"audio"});
        section.linkText = "account owner";
        section.linkUrl = reminder->GetKaloPhoneACRAccountOwnerUrl().str();
        break;
    case PrivacyMessageTypeMeetingSummary:
        section.message = FillTextPattern(kSummaryPrivacy, {"Learn more"});
        section.linkText = "Learn more";
        section.linkUrl = std::string("https://") + kSupportSiteHost + "/hc/en-us/articles/16269138857229";
        break;
    default:
        break;
    }
    return section;
}

// Overwrites all three privacy fields, with empty texts if there is no section, and leaves title,
// description, link and buttons alone. A builder that wants its own values in these fields has to
// set them after this call.
void CMeetingReminderHelper::AddPrivacyMessage(PrivacyMessageType type, DisclaimerPrivacy &into) {
    PrivacyMessage section = GetPrivacyMessage(type);
    into.privacyMessage = std::move(section.message);
    into.privacyLinkText = std::move(section.linkText);
    into.privacyLinkUrl = std::move(section.linkUrl);
}

// Last step of each HandleConsent builder. It takes the core's raw number and treats only 1 as
// show, so the builders pass n.show on unchanged.
void CMeetingReminderHelper::DeliverConsent(const char *builder, ConsentType type, int show,
                                            const DisclaimerPrivacy &disclaimer) {
    (void)builder;
    ConsentInfo info;
    info.type = type;
    info.isShow = show == 1;
    info.disclaimer = disclaimer;
    // The lambda borrows info by reference, so it must not outlive this call. The sinks are handed
    // the same object one after another.
    CallEachSink(m_sinks, [&](IMeetingReminderHelperSink &s) { s.OnConsentNotification(info); });
}

// Counterpart of DeliverConsent for reminder types; here the caller has already turned the core's
// number into a bool. The sinks get it through OnMeetingReminderNotification and answer through
// ConfirmMeetingReminder, not ConfirmConsent.
void CMeetingReminderHelper::DeliverReminder(MeetingReminderType type, bool isShow,
                                             const DisclaimerPrivacy &disclaimer) {
    MeetingReminderContent content;
    content.type = type;
    content.isShow = isShow;
    content.disclaimer = disclaimer;
    CallEachSink(m_sinks, [&](IMeetingReminderHelperSink &s) { s.OnMeetingReminderNotification(content); });
}

// --- core callbacks ---

void CMeetingReminderHelper::OnShowRecordingConsentReminderNotification(int show) {
    KRC_TP_OP_LOG(2, "OnShowRecordingConsentReminderNotification") << "tracking";
    HandleRecordingReminder(show);
}

// Sends each core type to its builder, which composes the texts and ends in DeliverConsent. A new
// type needs a case here, a builder, and a look at ConfirmConsent, which decides whether it may be
// refused and how its number goes back to the core.
void CMeetingReminderHelper::OnConsentNotification(const KRC::KRCConsentNOT &n) {
    KRC_TP_OP_LOG(2, "OnConsentNotification") << "tracking";
    switch (n.type) {
    case KRC::KRCConsentTypeBeingLiveStreamed:
        return HandleConsentLiveStreaming(n);
    case KRC::KRCConsentTypeBeingPromotedToPanelist:
        return HandleConsentPromotedToPanelist(n);
    case KRC::KRCConsentTypeBeingArchived:
        return HandleConsentArchiving(n);
    case KRC::KRCConsentTypeNDI:
        return HandleConsentNDI(n);
    case KRC::KRCConsentTypeStartFocusMode:
        return HandleConsentFocusModeStart(n);
    case KRC::KRCConsentTypeEndingFocusMode:
        return HandleConsentFocusModeEnd(n);
    case KRC::KRCConsentTypePAC:
        return HandleConsentPAC(n);
    case KRC::KRCConsentTypeKaloPhoneACR:
        return HandleConsentKaloPhoneACR(n);
    case KRC::KRCConsentTypeHDMIConnected:
        return HandleConsentHDMIConnected(n);
    case KRC::KRCConsentTypeMeetingSummary:
        return HandleConsentMeetingSummary(n);
    case KRC::KRCConsentTypeMeetingQuery:
        return HandleConsentMeetingQuery(n);
    case KRC::KRCConsentTypeVeritor:
        return HandleConsentVeritor(n);
    // Max and Unknown are logged at a different level from the tracking line and reach no sink.
    case KRC::KRCConsentTypeMax:
        KRC_TP_OP_LOG(3, "OnConsentNotification") << " unsupported consent type MAX";
        return;
    case KRC::KRCConsentTypeUnknown:
        KRC_TP_OP_LOG(3, "OnConsentNotification") << " unknwon consent type";
        return;
    default: // 6 is never asked of a room controller; 12, 13 and above 15 are dropped quietly
        return;
    }
}

// Unlike the single consents, the texts come from the notification itself, so neither the reminder
// helper nor a privacy section is involved.
void CMeetingReminderHelper::OnCombinedConsentNotification(const KRC::KRCCombinedConsentNot &n) {
    KRC_TP_OP_LOG(2, "OnCombinedConsentNotification") << "tracking";
    CombinedConsent consent;
    // Any value other than 0 shows this prompt.
    consent.isShow = n.isShow != 0;
    // The type is passed on without translation. The application gives it back to
    // ConfirmCombinedConsent, which hands it to the core just as untouched.
    consent.consentType = n.type;
    DisclaimerPrivacy &d = consent.disclaimer;
    d.title = n.disclaimer.title.str();
    d.description = n.disclaimer.description.str();
    d.linkUrl = n.disclaimer.linkUrl.str();
    d.linkText = n.disclaimer.linkText.str();
    d.section = n.disclaimer.section.str();
    // Only the button labels have a fallback; an empty title, description or link stays empty for
    // the sinks.
    d.positiveButtonText = Has(n.disclaimer.positiveButtonText) ? n.disclaimer.positiveButtonText.str() : "OK";
    d.negativeButtonText =
        Has(n.disclaimer.negativeButtonText) ? n.disclaimer.negativeButtonText.str() : "Leave Meeting";
    CallEachSink(m_sinks, [&](IMeetingReminderHelperSink &s) { s.OnCombinedConsentNotification(consent); });
}

// --- builders ---

// Without the room's reminder helper there is no prompt and no line.
void CMeetingReminderHelper::HandleRecordingReminder(int show) {
    auto reminder = GetKRCMeetingReminderHelper().lock();
    if (!reminder) return;
    KRC_TP_OP_LOG(2, "HandleRecordingReminder") << "tracking";
    DisclaimerPrivacy d;
    const auto &room = reminder->GetRecordingReminderDisclaimer();
    // As soon as title, description or link text is present, all five texts come from the room,
    // empty ones included. An address or section alone is not enough and leads to the fixed
    // wording.
    if (room.has_value() && (Has(room.Get().title) || Has(room.Get().description) || Has(room.Get().linkText))) {
        d.title = room.Get().title.str();
        d.description = room.Get().description.str();
        d.linkUrl = room.Get().linkUrl.str();
        d.linkText = room.Get().linkText.str();
        d.section = room.Get().section.str();
    } else {
        d.title = "This meeting is being recorded";
        d.description = "By staying in this meeting, you consent to being recorded.";
    }
    d.positiveButtonText = "Got It";
    d.negativeButtonText = "Leave Meeting";
    // Must come before the test of the section below, because it fills the very fields that the
    // test may clear.
    AddPrivacyMessage(PrivacyMessageTypeRecording, d);
    // A section supplied by the room replaces the standard recording privacy text, so that the
    // prompt does not carry both. With the fixed wording the section is empty and the standard
    // text stays.
    if (!d.section.empty()) {
        d.privacyMessage.clear();
        d.privacyLinkText.clear();
        d.privacyLinkUrl.clear();
    }
    DeliverReminder(MeetingReminderTypeRecordingReminder, show == 1, d);
}

// Has to be a macro: __func__ is then expanded inside the builder and the line carries the
// builder's name. In a shared function it would carry that function's name each time.
#define KRC_CONSENT_LOG(show) KRC_TP_OP_LOG(2, __func__) << " isShowing:" << (show)

// The wording is fixed and already contains the consent, so no privacy section is added, unlike
// the NDI prompt.
void CMeetingReminderHelper::HandleConsentLiveStreaming(const KRC::KRCConsentNOT &n) {
    KRC_CONSENT_LOG(n.show);
    DisclaimerPrivacy d;
    d.title = "This Meeting Is Being Livestreamed";
    d.description = "By staying in this meeting, you consent to being livestreamed. Anyone with access to the "
                    "livestream can watch or share with others.";
    d.positiveButtonText = "Got It";
    d.negativeButtonText = "Leave";
    DeliverConsent(__func__, ConsentTypeLiveStreaming, n.show, d);
}

void CMeetingReminderHelper::HandleConsentPromotedToPanelist(const KRC::KRCConsentNOT &n) {
    KRC_CONSENT_LOG(n.show);
    DisclaimerPrivacy d;
    // Title and description fall back separately, so a room title can stand above the fixed
    // description. The button labels do not depend on the room.
    d.title =
        Has(n.disclaimer.title) ? n.disclaimer.title.str() : "The Host Would Like to Promote You to Be a Panelist";
    d.description = Has(n.disclaimer.description) ? n.disclaimer.description.str() : kPanelistText;
    d.positiveButtonText = "Join as Panelist";
    d.negativeButtonText = "Stay as Attendee";
    DeliverConsent(__func__, ConsentTypePromotedToPanelist, n.show, d);
}

void CMeetingReminderHelper::HandleConsentArchiving(const KRC::KRCConsentNOT &n) {
    KRC_CONSENT_LOG(n.show);
    // The consent line is already logged here, so a log entry without a prompt can mean that the
    // reminder helper was gone.
    auto reminder = GetKRCMeetingReminderHelper().lock();
    if (!reminder) return;
    DisclaimerPrivacy d;
    const auto &room = reminder->GetArchivingDisclaimer();
    if (room.has_value() && (Has(room.Get().title) || Has(room.Get().description) || Has(room.Get().linkText))) {
        d.title = room.Get().title.str();
        d.description = room.Get().description.str();
        d.linkUrl = room.Get().linkUrl.str();
        d.linkText = room.Get().linkText.str();
    } else {
        // The fixed wording has a title only; what the participant consents to is said in the
        // archiving privacy section added below.
        d.title = "This Meeting Is Being Archived";
    }
    d.positiveButtonText = "Got It";
    d.negativeButtonText = "Leave";
    // Comes after the room's texts on purpose of order: a learn-more address replaces both link
    // text and link address set above. Without one, the room's link stays, or the link is empty
    // with the fixed title.
    const Pmx::CStringT<char> learnMore = reminder->GetArchiveInfoLearnMoreUrl();
    if (Has(learnMore)) {
        d.linkText = "Learn More";
        d.linkUrl = learnMore.str();
    }
    AddPrivacyMessage(PrivacyMessageTypeArchiving, d);
    DeliverConsent(__func__, ConsentTypeArchiving, n.show, d);
}

void CMeetingReminderHelper::HandleConsentNDI(const KRC::KRCConsentNOT &n) {
    KRC_CONSENT_LOG(n.show);
    DisclaimerPrivacy d;
    d.title = "This meeting is Live on NDI\u00ae";
    d.positiveButtonText = "Got It";
    d.negativeButtonText = "Leave Meeting";
    AddPrivacyMessage(PrivacyMessageTypeLiveStream, d);
    DeliverConsent(__func__, ConsentTypeNDI, n.show, d);
}

// There is no negative button, in line with ConfirmConsent, which rejects a refusal of this type.
// The focus mode end and personal audio conference prompts follow the same rule.
void CMeetingReminderHelper::HandleConsentFocusModeStart(const KRC::KRCConsentNOT &n) {
    KRC_CONSENT_LOG(n.show);
    DisclaimerPrivacy d;
    d.title = "Meeting is in Focus Mode";
    d.description = "Only host and co-hosts can see your video.";
    d.positiveButtonText = "Got It";
    DeliverConsent(__func__, ConsentTypeFocusModeStart, n.show, d);
}

void CMeetingReminderHelper::HandleConsentFocusModeEnd(const KRC::KRCConsentNOT &n) {
    KRC_CONSENT_LOG(n.show);
    DisclaimerPrivacy d;
    d.title = "Focus mode is ending. Participants who've started video will be seen by everybody.";
    d.positiveButtonText = "OK";
    DeliverConsent(__func__, ConsentTypeFocusModeEnd, n.show, d);
}

void CMeetingReminderHelper::HandleConsentPAC(const KRC::KRCConsentNOT &n) {
    KRC_CONSENT_LOG(n.show);
    DisclaimerPrivacy d;
    d.title = "You are in a Personal Audio Conference";
    d.positiveButtonText = "OK";
    DeliverConsent(__func__, ConsentTypePersonalAudioConference, n.show, d);
}

// Shares its title with the archiving consent but takes no wording from the room, and has its own
// learn-more address and its own privacy section.
void CMeetingReminderHelper::HandleConsentKaloPhoneACR(const KRC::KRCConsentNOT &n) {
    KRC_CONSENT_LOG(n.show);
    auto reminder = GetKRCMeetingReminderHelper().lock();
    if (!reminder) return;
    DisclaimerPrivacy d;
    d.title = "This Meeting Is Being Archived";
    d.positiveButtonText = "Got It";
    d.negativeButtonText = "Leave Meeting";
    const Pmx::CStringT<char> learnMore = reminder->GetKaloPhoneACRArchiveInfoLearnMoreUrl();
    if (Has(learnMore)) {
        d.linkText = "Learn More";
        d.linkUrl = learnMore.str();
    }
    AddPrivacyMessage(PrivacyMessageTypeKaloPhoneACR, d);
    DeliverConsent(__func__, ConsentTypeKaloPhoneAutomaticCallRecording, n.show, d);
}

// Carries a title and no buttons at all; ConfirmConsent accepts only agreement for it.
void CMeetingReminderHelper::HandleConsentHDMIConnected(const KRC::KRCConsentNOT &n) {
    KRC_CONSENT_LOG(n.show);
    DisclaimerPrivacy d;
    d.title = "HDMI Is Connected";
    DeliverConsent(__func__, ConsentTypeHDMIConnected, n.show, d);
}

void CMeetingReminderHelper::HandleConsentMeetingSummary(const KRC::KRCConsentNOT &n) {
    KRC_CONSENT_LOG(n.show);
    DisclaimerPrivacy d;
    d.title = "Meeting Summary has been enabled";
    d.positiveButtonText = "Got It";
    // The label has to match what a refusal does: ConfirmConsent sends the core "disable features"
    // for a host or co-host and "leave meeting" for others. The role is read again there, so it
    // counts as it is when the answer is given.
    d.negativeButtonText = Utils::AmIHostOrCohost(m_roomID) ? "Stop Summary" : "Leave Meeting";
    AddPrivacyMessage(PrivacyMessageTypeMeetingSummary, d);
    DeliverConsent(__func__, ConsentTypeMeetingSummary, n.show, d);
}

void CMeetingReminderHelper::HandleConsentMeetingQuery(const KRC::KRCConsentNOT &n) {
    KRC_CONSENT_LOG(n.show);
    DisclaimerPrivacy d;
    d.title = Has(n.disclaimer.title) ? n.disclaimer.title.str() : "Veritor is on";
    d.description = kVeritorText;
    // The fixed text keeps the description, so what the room sends as description is carried in
    // the section, which may be empty.
    d.section = n.disclaimer.description.str();
    d.positiveButtonText = "Got It";
    auto context = Utils::GetMeetingContext(m_roomID).lock();
    // Without a meeting context the entrance counts as disabled, and the label becomes "Leave
    // Meeting".
    const bool entrance = context && context->GetMeetingQueryInfo().isQueryEntranceEnabled != 0;
    // Both conditions are needed, as in ConfirmConsent: a co-host with the entrance enabled reads
    // "Disable Veritor", the same co-host with it disabled reads "Leave Meeting".
    d.negativeButtonText = entrance && Utils::AmIHostOrCohost(m_roomID) ? "Disable Veritor" : "Leave Meeting";
    DeliverConsent(__func__, ConsentTypeMeetingQuery, n.show, d);
}

void CMeetingReminderHelper::HandleConsentVeritor(const KRC::KRCConsentNOT &n) {
    KRC_CONSENT_LOG(n.show);
    DisclaimerPrivacy d;
    d.title = Has(n.disclaimer.title) ? n.disclaimer.title.str() : "This meeting is being transcribed for Veritor";
    d.description = n.disclaimer.description.str();
    // The button label comes from the room without a fallback, so it can be empty. No negative
    // label is set, since this consent can only be acknowledged.
    d.positiveButtonText = n.disclaimer.positiveButtonText.str();
    DeliverConsent(__func__, ConsentTypeVeritor, n.show, d);
}

} // namespace KRCSDK
