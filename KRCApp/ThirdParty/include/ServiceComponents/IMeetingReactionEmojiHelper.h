#pragma once
// The public helper for the reactions of the room's meeting: whether emoji reactions, feedback and animated reactions
// are available, sending an emoji, a feedback or a webinar reaction, reactions on or off in a webinar, the room's skin
// tone and the reactions' intensity, clearing every feedback, and the catalogue of emoji the meeting offers.

#include <string>
#include <vector>

#include "DataUtil/MeetingFeatureStatusRecords.h"
#include "KRCSDKError.h"

namespace KRCSDK {

// 0 none, 1 hand, 2 yes, 3 no, 4 speed up, 5 slow down, 6 away.
enum ReactionFeedback : int32_t {
    ReactionFeedbackNone = 0,
    ReactionFeedbackHand = 1,
    ReactionFeedbackYes = 2,
    ReactionFeedbackNo = 3,
    ReactionFeedbackSpeedUp = 4,
    ReactionFeedbackSlowDown = 5,
    ReactionFeedbackAway = 6,
};

enum ReactionIntensity : int32_t {
    ReactionIntensityHidden = 0,
    ReactionIntensityFull = 1,
    ReactionIntensityMedium = 2,
};

// The six reactions of a webinar: 1 clap, 2 thumbs up, 3 heart, 4 joy, 5 open mouth, 6 party popper.
enum WebinarEmojiReactionType : int32_t {
    WebinarEmojiReactionTypeNone = 0,
    WebinarEmojiReactionTypeClap = 1,
    WebinarEmojiReactionTypeThumbsUp = 2,
    WebinarEmojiReactionTypeHeart = 3,
    WebinarEmojiReactionTypeJoy = 4,
    WebinarEmojiReactionTypeOpenMouth = 5,
    WebinarEmojiReactionTypeTada = 6,
};

// Every callback has an empty default, so an application overrides only what it needs.
class IMeetingReactionEmojiHelperSink {
public:
    virtual ~IMeetingReactionEmojiHelperSink() = default;
    virtual void OnReactionStatusNotification(const ReactionStatus & /*status*/) {}
    virtual void OnReactionStatisticsInfoNotification(const ReactionStatisticsInfo & /*info*/) {}
};

class IMeetingReactionEmojiHelper {
public:
    virtual ~IMeetingReactionEmojiHelper() = default;
    // A null sink is ignored, a registered one is not added twice; the sink is not owned. Both return 0.
    virtual KRCSDKError RegisterSink(IMeetingReactionEmojiHelperSink *sink) = 0;
    virtual KRCSDKError DeregisterSink(IMeetingReactionEmojiHelperSink *sink) = 0;
    virtual KRCSDKError IsReactionEmojiEnabled(bool &enabled) = 0;
    virtual KRCSDKError IsReactionFeedbackEnabled(bool &enabled) = 0;
    virtual KRCSDKError IsAnimatedReactionEnabled(bool &enabled) = 0;
    virtual KRCSDKError SendEmoji(const std::string &emoji) = 0;
    virtual KRCSDKError SendReactionFeedback(ReactionFeedback feedback) = 0;
    virtual KRCSDKError EnableReactionInWebinar(bool enable) = 0;
    virtual KRCSDKError SendWebinarEmojiReaction(WebinarEmojiReactionType type) = 0;
    virtual KRCSDKError ChangeSkinTone(HandSkinTone tone) = 0;
    virtual KRCSDKError ChangeReactionIntensity(ReactionIntensity intensity) = 0;
    virtual KRCSDKError ClearAllFeedback() = 0;
    // JSON texts: the emoji by category, the skin-tone variants, and the categories for a skin tone.
    virtual KRCSDKError GetSupportedEmojisForMeeting(std::string &json) = 0;
    virtual KRCSDKError GetSupportedEmojiSkinsForMeeting(std::string &json) = 0;
    virtual KRCSDKError GetSupportedEmojisBySkinTone(std::string &json, HandSkinTone tone) = 0;
};

} // namespace KRCSDK
