#include "Request/KRCRequestReactionEmoji.h"

#include <cstring>

#include "Util/KRCLog.h"

namespace KRC {

namespace pb = us::kalo::kalopresence;
using MR = pb::MeetingRequestProto;
using Reaction = pb::ReactionREQ;

namespace {
const char *SkinToneText(int tone) {
    static const char *const texts[] = {"Unknown",   "SkinTone1", "SkinTone2", "SkinTone3",
                                        "SkinTone4", "SkinTone5", "SkinTone6"};
    return tone >= 0 && tone <= 6 ? texts[tone] : "";
}
const char *IntensityText(int intensity) {
    static const char *const texts[] = {"Hidden", "Full", "Medium"};
    return intensity >= 0 && intensity <= 2 ? texts[intensity] : "";
}
} // namespace

int32_t KRCRequestReactionEmoji::PmxInt32FromKRCReactionFeedback(KRCReactionFeedback value) {
    return value >= 1 && value <= 6 ? value : 0;
}
int32_t KRCRequestReactionEmoji::PmxInt32FromKRCHandSkinTone(KRCHandSkinTone value) {
    return value >= 1 && value <= 6 ? value : 0;
}
int32_t KRCRequestReactionEmoji::PmxInt32FromKRCReactionIntensity(KRCReactionIntensity value) {
    return value == 1 || value == 2 ? value : 0;
}

bool KRCRequestReactionEmoji::SetReaction(Reaction::ActionType action, const KRCReactionInfo *info,
                                          const KRCHandSkinTone *tone, const KRCReactionIntensity *intensity) {
    pb::KaloPresenceMessage message;
    MR *meeting = MakeMeetingRequestFromMessage(message);
    if (!meeting) return false;
    meeting->set_type(MR::MT_REACTION);
    Reaction *req = meeting->mutable_reaction();
    req->set_action(action);
    if (info) {
        pb::ReactionInfo *wire = req->mutable_info();
        if (info->type == KRCReactionInfoTypeFeedback) {
            wire->set_reaction_info_type(pb::ReactionInfo::REACTION_INFO_TYPE_FEEDBACK);
            wire->set_feedback(info->feedback >= 1 && info->feedback <= 6 ? info->feedback : 0);
        } else if (info->type == KRCReactionInfoTypeEmoji) {
            wire->set_reaction_info_type(pb::ReactionInfo::REACTION_INFO_TYPE_EMOJI);
            wire->set_emoji(std::string(info->emoji.c_str(), std::strlen(info->emoji.c_str())));
        }
    }
    if (tone) req->set_skin_tone(*tone >= 1 && *tone <= 6 ? *tone : 0);
    if (intensity && *intensity >= 0 && *intensity <= 2) req->set_intensity(*intensity);
    return EncodeAndPassMessage(message) != 0;
}

bool KRCRequestReactionEmoji::ClearAllFeedback() {
    KRC_LOG(2) << "making request - clear all feedback ";
    return SetReaction(Reaction::CLEAR_ALL_FEEDBACKS, nullptr, nullptr, nullptr);
}

bool KRCRequestReactionEmoji::SendEmoji(Pmx::CStringT<char> emoji) {
    KRC_LOG(2) << "making request - send emoji:" << emoji.c_str() << " ";
    KRCReactionInfo info;
    info.type = KRCReactionInfoTypeEmoji;
    info.emoji = emoji;
    return SetReaction(Reaction::SEND_REACTION, &info, nullptr, nullptr);
}

bool KRCRequestReactionEmoji::SendReactionFeedback(KRCReactionFeedback feedback) {
    KRC_LOG(2) << "making request - send Feedback:" << StringFromKRCReactionFeedback(feedback).c_str() << " ";
    KRCReactionInfo info;
    info.type = KRCReactionInfoTypeFeedback;
    info.feedback = feedback;
    return SetReaction(Reaction::SEND_REACTION, &info, nullptr, nullptr);
}

bool KRCRequestReactionEmoji::EnableReaction(int enable) {
    KRC_LOG(2) << "making request - " << (enable ? "enable" : "disable") << " reaction ";
    return SetReaction(enable ? Reaction::ENABLE_REACTION : Reaction::DISABLE_REACTION, nullptr, nullptr, nullptr);
}

bool KRCRequestReactionEmoji::ChangeSkinTone(KRCHandSkinTone tone) {
    KRC_LOG(2) << "making request - change skintone: " << SkinToneText(tone) << " ";
    return SetReaction(Reaction::CHANGE_SKINTONE, nullptr, &tone, nullptr);
}

bool KRCRequestReactionEmoji::ChangeReactionIntensity(KRCReactionIntensity intensity) {
    KRC_LOG(2) << "making request - change intensity: " << IntensityText(intensity) << " ";
    return SetReaction(Reaction::CHANGE_INTENSITY, nullptr, nullptr, &intensity);
}

} // namespace KRC
