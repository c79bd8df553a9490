// The public meeting-reminder helper's join reminders, its customized reminder, and the archiving texts: what the
// meeting archives, and the notice that archiving failed.

#include "KRCSDKLog.h"
#include "KRService/IKRCMeetingHelper.h"
#include "ServiceComponents/MeetingReminderHelper.h"
#include "ServiceComponents/SinkList.h"
#include "Utils.h"
#include "UtilsHelperLookup.h"

namespace KRCSDK {

namespace {

constexpr const char *kWebinarPanelistText =
    "The webinar may be recorded, livestreamed, or archived by the host, who can share this content with apps and "
    "others. The recording may be shared with Dired Odividara which uses AI technology, which may include "
    "third-party models. Kalo does not use any audio, video, chat, screen sharing, attachments or other "
    "communications-like content (such as poll results, whiteboard and reactions) to train Kalo\u2019s or "
    "third-party AI models.\nBy joining this webinar as a panelist, you consent to your participation being "
    "included.";

// Bits of the meeting's archiving options.
constexpr int64_t kArchiveEnabled = 1LL << 0;
// Three of the flags below are inverted: setting kNoDirectChat, kNoAudio or kNoChat takes
// something out of the archive, while kVideo and kTranscription add something. An options value of
// 1, with nothing set but kArchiveEnabled, therefore means audio plus public and direct chat,
// without video or transcription.
constexpr int64_t kNoDirectChat = 1LL << 1;
constexpr int64_t kVideo = 1LL << 3;
constexpr int64_t kNoAudio = 1LL << 4;
constexpr int64_t kNoChat = 1LL << 5;
constexpr int64_t kTranscription = 1LL << 24;

// The options with the inverted bits already resolved, so callers test plain positives. Everything
// stays false while archiving is off.
struct Archived {
    bool enabled = false, video = false, audio = false, publicChat = false, privateChat = false, transcription = false;
};

// Each kind is tied to the enabled bit, because the inverted flags would otherwise read as
// archived when the options are 0. For 41 (1 + 8 + 32) the result is enabled, video and audio; bit
// 5 removes public chat, and direct chat goes with it.
Archived ReadArchived(int64_t options) {
    Archived a;
    a.enabled = (options & kArchiveEnabled) != 0;
    a.video = a.enabled && (options & kVideo) != 0;
    a.audio = a.enabled && (options & kNoAudio) == 0;
    a.publicChat = a.enabled && (options & kNoChat) == 0;
    // Direct chat hangs on public chat rather than on the enabled bit, so kNoChat rules out both
    // whatever kNoDirectChat says.
    a.privateChat = a.publicChat && (options & kNoDirectChat) == 0;
    a.transcription = a.enabled && (options & kTranscription) != 0;
    return a;
}

// The room's disclaimer texts that the join reminders take over.
void TakeTitleAndDescription(const KRC::KRCMTMeetingNeedConfirmNot &n, DisclaimerPrivacy &d) {
    // Read only after hasDisclaimer has been tested; the callers do that and then set the button
    // texts themselves.
    d.title = n.disclaimer.title.str();
    d.description = n.disclaimer.description.str();
}

} // namespace

// Scans the pattern, not the growing result, so a "%s" inside an inserted value stays as it is.
// With "%s and %s" and the values video and audio, the markers are found at 0 and 7 and the result
// is "video and audio". Values left over after the last marker are ignored.
std::string FillTextPattern(const std::string &pattern, const std::vector<std::string> &values) {
    std::string out;
    size_t from = 0;
    size_t next = 0;
    for (size_t at = pattern.find("%s"); at != std::string::npos; at = pattern.find("%s", from)) {
        out += pattern.substr(from, at - from);
        out += next < values.size() ? values[next++] : std::string();
        from = at + 2;
    }
    // Adds what follows the last marker, or the whole pattern if it has none. from is at most the
    // pattern's length, where substr gives an empty text instead of throwing.
    return out + pattern.substr(from);
}

// --- join reminders and the customized reminder ---

void CMeetingReminderHelper::OnMeetingNeedConfirmNotification(const KRC::KRCMTMeetingNeedConfirmNot &n) {
    KRC_TP_OP_LOG(2, "OnMeetingNeedConfirmNotification") << "tracking";
    switch (n.type) {
    case KRC::KRCMeetingConfirmTypeMeetingDisclaimer:
        return HandleStartOrJoinMeetingDisclaimer(n);
    case KRC::KRCMeetingConfirmTypeJoinWebinarAsPanelist:
        return HandleJoinWebinarAsPanelistReminder(n);
    case KRC::KRCMeetingConfirmTypeJoinExternalMeeting:
        return HandleJoinExternalMeetingReminder(n);
    case KRC::KRCMeetingConfirmTypeCustomized:
        return HandleCustomizedReminder(n);
    // The privacy notice and the video preview are not asked of a controller.
    case KRC::KRCMeetingConfirmTypeCNMeetingPrivacy:
        KRC_TP_OP_LOG(3, "OnMeetingNeedConfirmNotification") << " unspported confirm type cn meeting privacy.";
        return;
    case KRC::KRCMeetingConfirmTypeJoinMeetingVideoPreview:
        KRC_TP_OP_LOG(3, "OnMeetingNeedConfirmNotification") << " unspoorted confirm type meeting video preview";
        return;
    case KRC::KRCMeetingConfirmTypeNone:
        KRC_TP_OP_LOG(3, "OnMeetingNeedConfirmNotification") << " unspported confirm type unknown.";
        return;
    default: // the temporary display name belongs to the meeting service
        return;
    }
}

void CMeetingReminderHelper::OnMessageEventNotification(KRC::KRCMessageEvent messageEvent) {
    const int value = static_cast<int>(messageEvent);
    KRC_TP_OP_LOG(2, "OnMessageEventNotification") << "messageEvent:" << value;
    // Sinks receive the event as a plain int, and just 0 to 4 are let through. A new core event
    // beyond 4 reaches no sink until this bound is raised.
    if (value < 0 || value > 4) {
        KRC_TP_OP_LOG(2, "OnMessageEventNotification") << " not support message event:" << value;
        return;
    }
    CallEachSink(m_sinks, [&](IMeetingReminderHelperSink &s) { s.OnMessageEventNotification(value); });
}

void CMeetingReminderHelper::HandleStartOrJoinMeetingDisclaimer(const KRC::KRCMTMeetingNeedConfirmNot &n) {
    KRC_TP_OP_LOG(2, "HandleStartOrJoinMeetingDisclaimer") << "tracking";
    DisclaimerPrivacy d;
    if (n.hasDisclaimer) {
        TakeTitleAndDescription(n, d);
        d.positiveButtonText = "Accept";
        d.negativeButtonText = "Decline";
    }
    // Delivery sits outside the hasDisclaimer test: a notification without texts, such as one that
    // takes the prompt down, is still passed on with empty strings. A show value other than 1
    // counts as hide.
    DeliverReminder(MeetingReminderTypeStartOrJoinMeetingDisclaimer, n.show == 1, d);
}

void CMeetingReminderHelper::HandleJoinExternalMeetingReminder(const KRC::KRCMTMeetingNeedConfirmNot &n) {
    KRC_TP_OP_LOG(2, "HandleJoinExternalMeetingReminder") << "tracking";
    DisclaimerPrivacy d;
    if (n.hasDisclaimer) {
        TakeTitleAndDescription(n, d);
        d.positiveButtonText = "Join";
        d.negativeButtonText = "Don't Join";
    }
    DeliverReminder(MeetingReminderTypeJoinExternalMeeting, n.show == 1, d);
}

void CMeetingReminderHelper::HandleJoinWebinarAsPanelistReminder(const KRC::KRCMTMeetingNeedConfirmNot &n) {
    KRC_TP_OP_LOG(2, "HandleJoinWebinarAsPanelistReminder") << "tracking";
    DisclaimerPrivacy d;
    // The flag serves just as a gate here: the title and description are the fixed texts of this
    // file, and those in the notification are not used.
    if (n.hasDisclaimer) {
        d.title = "You Are Joining as a Panelist";
        d.description = kWebinarPanelistText;
        d.positiveButtonText = "OK";
        d.negativeButtonText = "Leave";
    }
    DeliverReminder(MeetingReminderTypeJoinWebinarAsPanelist, n.show == 1, d);
}

void CMeetingReminderHelper::HandleCustomizedReminder(const KRC::KRCMTMeetingNeedConfirmNot &n) {
    KRC_TP_OP_LOG(2, "HandleCustomizedReminder") << "tracking";
    CustomizedMeetingReminderContent content;
    // This reminder is identified by the room's id and not by a MeetingReminderType, so it goes to
    // the sinks directly instead of through DeliverReminder. Its button texts come from the room
    // as well, unlike those of the join reminders.
    content.id = n.customizedId;
    content.isShow = n.show == 1;
    if (n.hasDisclaimer) {
        TakeTitleAndDescription(n, content.disclaimer);
        content.disclaimer.positiveButtonText = n.disclaimer.positiveButtonText.str();
        content.disclaimer.negativeButtonText = n.disclaimer.negativeButtonText.str();
    }
    CallEachSink(m_sinks, [&](IMeetingReminderHelperSink &s) { s.OnCustomizedReminderNotification(content); });
}

// --- archiving ---

std::vector<std::string> CMeetingReminderHelper::GetArchivingElements() {
    auto meeting = GetKRCMeetingHelper().lock();
    auto control = GetKRCMeetingControlHelper().lock();
    // Both helpers must be present, although the options are read from the meeting helper alone.
    // The locked pointer keeps that helper alive while the returned reference is in use.
    if (!meeting || !control) return {};
    const Pmx::OptionalField<int64_t> &options = meeting->GetArchivingOptions();
    if (!options.has_value()) return {};
    const Archived a = ReadArchived(options.Get());
    KRC_TP_OP_LOG(2, "GetArchivingElements")
        << " archiveEnabled:" << a.enabled << ", video:" << a.video << ", audio:" << a.audio
        << ", publicChat:" << a.publicChat << ", privateChat:" << a.privateChat
        << ", transcription:" << a.transcription;
    std::vector<std::string> elements;
    // The order of these lines is the order of the words in the sentences built from the list.
    // Both forms of chat share one entry, so the list holds at most four;
    // GetArchivingFailedMessage has patterns for one to four.
    if (a.video) elements.push_back("video");
    if (a.audio) elements.push_back("audio");
    if (a.publicChat) elements.push_back(a.privateChat ? "chat (public and direct)" : "chat (public only)");
    if (a.transcription) elements.push_back("transcription");
    return elements;
}

bool CMeetingReminderHelper::IsOnlyChatArchived() {
    auto meeting = GetKRCMeetingHelper().lock();
    if (!meeting) return false;
    const Pmx::OptionalField<int64_t> &options = meeting->GetArchivingOptions();
    if (!options.has_value()) return false;
    const Archived a = ReadArchived(options.Get());
    // Direct chat is left out of the test because it changes nothing: options 17 (enabled, no
    // audio) and 19 (also without direct chat) both count as chat only.
    return a.publicChat && !a.video && !a.audio && !a.transcription;
}

std::string CMeetingReminderHelper::GetArchivingFailedMessage() {
    // Has to come before the switch: a chat-only meeting also yields a list of one element and
    // would otherwise get the general one-element sentence.
    if (IsOnlyChatArchived()) return "Messages sent in chat could not be archived for compliance purposes.";
    const std::vector<std::string> elements = GetArchivingElements();
    KRC_TP_OP_LOG(2, "GetArchivingFailedMessage") << " Archiving elements size:" << elements.size();
    // The count picks a pattern with exactly as many markers as there are elements. Video and
    // audio give "This meeting's video and audio need to be archived for compliance purposes." An
    // empty list, from missing helpers, missing options or nothing archived, falls to the default
    // sentence, which names no element.
    switch (elements.size()) {
    case 1:
        return FillTextPattern("This meeting's %s need to be archived for compliance purposes.", elements);
    case 2:
        return FillTextPattern("This meeting's %s and %s need to be archived for compliance purposes.", elements);
    case 3:
        return FillTextPattern("This meeting's %s, %s, and %s need to be archived for compliance purposes.", elements);
    case 4:
        return FillTextPattern("This meeting's %s, %s, %s, and %s need to be archived for compliance purposes.",
                               elements);
    default:
        return "This meeting need to be archived for compliance purposes.";
    }
}

void CMeetingReminderHelper::HandleArchivingFail(int show) {
    KRC_TP_OP_LOG(2, "HandleArchivingFail") << "tracking";
    DisclaimerPrivacy d;
    // Title and description both depend on IsOnlyChatArchived, so a change to that rule affects
    // the two together. The negative button text is left empty, as this notice has nothing to
    // decline.
    d.title = IsOnlyChatArchived() ? "Chat has been disabled" : "Archiving failed";
    d.description = GetArchivingFailedMessage();
    d.positiveButtonText = "OK";
    DeliverReminder(MeetingReminderTypeArchivingFailed, show == 1, d);
}

void CMeetingReminderHelper::OnArchivingStatusNotification(const KRC::KRCArchivingStatusNOT &notification) {
    KRC_TP_OP_LOG(2, "OnArchivingStatusNotification") << "tracking";
    // The field is optional, and a status without it says nothing about a failure, so no reminder
    // goes out. A present value other than 1 is still delivered, as a hide.
    if (notification.showArchivingFail.has_value()) HandleArchivingFail(notification.showArchivingFail.Get());
}

} // namespace KRCSDK
