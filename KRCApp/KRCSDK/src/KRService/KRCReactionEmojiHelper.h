#pragma once
// The room's core helper for reactions: keeps the meeting's reaction counts and the room's reaction status in the
// meeting context, answers whether reactions, feedback and animated reactions are available and sends the reaction
// requests. Registered in the room session as "KRCReactionEmoji"; it keeps no state of its own.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Common/EnableCreate.h"
#include "KRService/IKRCReactionEmojiHelper.h"

namespace KRC {

class KRCKaloRoomsService;
class KRCMessage;
class KRCNotification;
class KRCMeetingContext;
class KRCPreMeetingContext;

inline constexpr const char *kReactionEmojiHelperName = "KRCReactionEmoji";

class KRCReactionEmojiHelper : public IKRCReactionEmojiHelper, public EnableCreate<KRCReactionEmojiHelper> {
public:
    KRCReactionEmojiHelper(EnableCreate<KRCReactionEmojiHelper>::Private, KRCKaloRoomsService *roomsService);
    ~KRCReactionEmojiHelper() override;
    KRCReactionEmojiHelper(const KRCReactionEmojiHelper &) = delete;
    KRCReactionEmojiHelper &operator=(const KRCReactionEmojiHelper &) = delete;

    void AddSink(std::weak_ptr<IKRCReactionEmojiHelperSink> sink) override;
    int ClearAllFeedback() override { return m_request.ClearAllFeedback() ? 1 : 0; }
    int SendEmoji(Pmx::CStringT<char> emoji) override { return m_request.SendEmoji(emoji) ? 1 : 0; }
    int SendReactionFeedback(KRCReactionFeedback feedback) override {
        return m_request.SendReactionFeedback(feedback) ? 1 : 0;
    }
    int EnableReaction(int enable) override { return m_request.EnableReaction(enable) ? 1 : 0; }
    int ChangeSkinTone(KRCHandSkinTone tone) override { return m_request.ChangeSkinTone(tone) ? 1 : 0; }
    int ChangeReactionIntensity(KRCReactionIntensity intensity) override {
        return m_request.ChangeReactionIntensity(intensity) ? 1 : 0;
    }
    int IsReactionEmojiEnabled() override;
    int IsReactionFeedbackEnabled() override;
    int IsAnimatedReactionEnabled() override;

    void OnParseDone(KRCNotification *notification);

private:
    using Handler = void (KRCReactionEmojiHelper::*)(const KRCMessage *);
    KRCMeetingContext *GetMeetingContext() const;
    KRCPreMeetingContext *GetPreMeetingContext() const;
    void HandleReactionNot(const KRCMessage *message);
    void HandleReactionStatusUpdateNot(const KRCMessage *message);

    std::map<std::string, Handler> m_handlers;
    KRCRequestReactionEmoji m_request;
    std::vector<std::weak_ptr<IKRCReactionEmojiHelperSink>> m_sinks;
    KRCKaloRoomsService *m_pKaloRoomsService = nullptr; // not owned
};

} // namespace KRC
