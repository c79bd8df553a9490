#include "Parser/KRCParserReactionEmoji.h"

#include <climits>
#include <string>

#include "KaloPresence/kalobox_control.pb.h"
#include "Util/KRCBreakoutRecords.h"
#include "Util/KRCLog.h"
#include "Util/KRCMeetingEvent.h"
#include "Util/KRCMeetingFeatureRecords.h"
#include "Util/KRCMeetingStateRecords.h"

namespace KRC {

int KRCParserReactionEmoji::ReactionIntensityFromValue(int value) { return value == 2 || value == 1 ? value : 0; }

bool KRCParserReactionEmoji::ParseReactionStatusNotification(const wire::MeetingNotificationProto &notification) const {
    if (!notification.has_reaction_status()) KRC_ABSENT("reaction_status");
    if (!notification.reaction_status().has_status()) KRC_ABSENT("status");
    KRCReactionStatus status;
    ParseReactionStatus(notification.reaction_status().status(), status);
    ParseDone(KRCMeetingEventReactionStatus, "KRCMeetingEventReactionStatus", KRCRoomMessageTypeNotification, status);
    return true;
}

bool KRCParserReactionEmoji::ParseReactionStatus(const wire::ReactionStatus &in, KRCReactionStatus &out) const {
    out.enabled = in.has_reaction_enabled() && in.reaction_enabled() ? 1 : 0;
    out.selectedFeedback = static_cast<KRCReactionFeedback>(ReactionFeedbackFromValue(in.selected_feedback()));
    out.skinTone = static_cast<KRCHandSkinTone>(HandSkinToneFromValue(in.skin_tone()));
    out.intensity = static_cast<KRCReactionIntensity>(ReactionIntensityFromValue(in.intensity()));
    std::string text = "parsing ReactionStatus, reaction status:[";
    if (in.has_reaction_enabled())
        text += std::string("reaction is ") + (in.reaction_enabled() ? "enabled" : "disabled");
    if (in.has_selected_feedback())
        text += std::string(", selected feedback is ") + StringFromReactionFeedback(in.selected_feedback()).c_str();
    if (in.has_skin_tone()) text += std::string(", skin tone is ") + StringFromHandSkinTone(in.skin_tone()).c_str();
    if (in.has_intensity())
        text += std::string(", intensity is ") + StringFromReactionIntensity(in.intensity()).c_str();
    KRC_LINE(2) << text << "]";
    return true;
}

bool KRCParserReactionEmoji::ParseReactionStatisticsNotification(
    const wire::MeetingNotificationProto &notification) const {
    if (!notification.has_reaction_statistics()) KRC_ABSENT("reaction_statistics");
    if (!notification.reaction_statistics().has_reaction_statistics_info()) KRC_ABSENT("reaction_statistics_info");
    KRCReactionStatisticsInfo info;
    ParseReactionStatisticsInfo(notification.reaction_statistics().reaction_statistics_info(), info);
    ParseDone(KRCMeetingEventReaction, "KRCMeetingEventReaction", KRCRoomMessageTypeNotification, std::move(info));
    return true;
}

bool KRCParserReactionEmoji::ParseReactionStatisticsInfo(const wire::ReactionStatisticsInfo &in,
                                                         KRCReactionStatisticsInfo &out) const {
    std::vector<KRCEachReactionStatisticsInfo> statistics;
    for (const auto &entry : in.each_reaction_statistics_info()) {
        if (!entry.has_reaction_info()) {
            KRC_LOG(3) << "reaction_info is absent ";
            continue;
        }
        KRCReactionInfo info;
        if (!ParseReactionInfo(entry.reaction_info(), info)) {
            KRC_LINE(3) << "parse reactionInfo failed, type = " << entry.reaction_info().reaction_info_type()
                        << ", emoji = " << entry.reaction_info().emoji()
                        << ". feedback = " << entry.reaction_info().feedback();
            continue;
        }
        if (!entry.has_count()) {
            KRC_LOG(3) << "count is absent ";
            continue;
        }
        KRCEachReactionStatisticsInfo each;
        each.type = info.type;
        each.emoji = info.emoji;
        each.feedback = static_cast<uint32_t>(info.feedback);
        each.count = static_cast<uint32_t>(entry.count());
        KRC_LINE(2) << "parse ReactionStatisticsInfo, " << each;
        statistics.push_back(std::move(each));
    }
    out.statistics = std::move(statistics);
    return true;
}

bool KRCParserReactionEmoji::ParseReactionInfo(const wire::ReactionInfo &in, KRCReactionInfo &out) const {
    if (!in.has_reaction_info_type()) KRC_ABSENT("reaction_info_type");
    const int type = in.reaction_info_type();
    if (type == 1) {
        if (!in.has_emoji()) KRC_ABSENT("emoji");
        out.type = KRCReactionInfoTypeEmoji;
        out.emoji = Pmx::CStringT<char>(in.emoji());
        return true;
    }
    if (type == 2) {
        if (!in.has_feedback()) KRC_ABSENT("feedback");
        out.type = KRCReactionInfoTypeFeedback;
        out.feedback = static_cast<KRCReactionFeedback>(ReactionFeedbackFromValue(in.feedback()));
        return true;
    }
    // An unknown kind keeps its place with type 0; none, and the schema's two sentinel values, are not a reaction.
    return !(type == 0 || type == INT_MIN || type == INT_MAX);
}

} // namespace KRC
