#pragma once
// The room's public helper for the reactions of the room's meeting, created by the meeting service's registry with the
// room id and initialised once. It forwards the application's reactions, after their checks, to the room's core
// reaction helper and relays the meeting context's reaction status and counts to the application's sinks.

#include "Internal/CoreCommand.h"

#include <memory>
#include <vector>

#include "KRCSDKHelperBase.h"
#include "KRService/IKRCReactionEmojiHelper.h"
#include "ServiceComponents/IMeetingReactionEmojiHelper.h"

namespace KRC {
class KRCNotification;
}

namespace KRCSDK {

class CMeetingReactionEmojiHelper : public IMeetingReactionEmojiHelper,
                                    public KRCSDKHelperBase<CMeetingReactionEmojiHelper> {
public:
    CMeetingReactionEmojiHelper(Private key, const Pmx::CStringT<char> &roomID) : KRCSDKHelperBase(key, roomID) {}
    ~CMeetingReactionEmojiHelper() override = default;

    KRCSDKError RegisterSink(IMeetingReactionEmojiHelperSink *sink) override;
    KRCSDKError DeregisterSink(IMeetingReactionEmojiHelperSink *sink) override;
    KRCSDKError IsReactionEmojiEnabled(bool &enabled) override;
    KRCSDKError IsReactionFeedbackEnabled(bool &enabled) override;
    KRCSDKError IsAnimatedReactionEnabled(bool &enabled) override;
    KRCSDKError SendEmoji(const std::string &emoji) override;
    KRCSDKError SendReactionFeedback(ReactionFeedback feedback) override;
    KRCSDKError EnableReactionInWebinar(bool enable) override;
    KRCSDKError SendWebinarEmojiReaction(WebinarEmojiReactionType type) override;
    KRCSDKError ChangeSkinTone(HandSkinTone tone) override;
    KRCSDKError ChangeReactionIntensity(ReactionIntensity intensity) override;
    KRCSDKError ClearAllFeedback() override;
    KRCSDKError GetSupportedEmojisForMeeting(std::string &json) override;
    KRCSDKError GetSupportedEmojiSkinsForMeeting(std::string &json) override;
    KRCSDKError GetSupportedEmojisBySkinTone(std::string &json, HandSkinTone tone) override;

    void Initialize() override;

    void OnNotificationReceived(KRC::KRCNotification *notification);

private:
    // The frame: the core helper (2), the meeting context when asked for (1), the checks, then the call.
    template <typename Check, typename Call>
    KRCSDKError Run(const char *api, uint64_t sessions, bool needsContext, Check &&check, Call &&call);

    // Behind RegisterSink and DeregisterSink.
    void AddSink(IMeetingReactionEmojiHelperSink *sink);
    void RemoveSink(IMeetingReactionEmojiHelperSink *sink);
    std::vector<IMeetingReactionEmojiHelperSink *>::iterator FindSink(IMeetingReactionEmojiHelperSink *sink);

    // The room's core helpers, looked up afresh on each call and held only for it; null while the room has none.
    std::shared_ptr<KRC::IKRCReactionEmojiHelper> GetKRCReactionEmojiHelper() const;
    std::shared_ptr<KRC::IKRCWebinarHelper> GetKRCWebinarHelper() const;

    std::vector<IMeetingReactionEmojiHelperSink *> m_sinks; // not owned
};

} // namespace KRCSDK
