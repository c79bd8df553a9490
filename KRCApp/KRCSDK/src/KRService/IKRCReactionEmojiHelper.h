#pragma once
// Reactions of the room's meeting as the public layer uses them: the requests (1 when the room session took one, else
// 0) and whether reactions, feedback and animated reactions are available in the meeting.

#include <memory>

#include <pmx/CStringT.h>

#include "KRService/IKRCReactionEmojiHelperSink.h"
#include "KRService/IKRCRoomService.h"
#include "Request/KRCRequestReactionEmoji.h"

namespace KRC {

class IKRCReactionEmojiHelper : public IKRCRoomService {
public:
    virtual void AddSink(std::weak_ptr<IKRCReactionEmojiHelperSink> sink) = 0;
    virtual int ClearAllFeedback() = 0;
    virtual int SendEmoji(Pmx::CStringT<char> emoji) = 0;
    virtual int SendReactionFeedback(KRCReactionFeedback feedback) = 0;
    virtual int EnableReaction(int enable) = 0;
    virtual int ChangeSkinTone(KRCHandSkinTone tone) = 0;
    virtual int ChangeReactionIntensity(KRCReactionIntensity intensity) = 0;
    virtual int IsReactionEmojiEnabled() = 0;
    virtual int IsReactionFeedbackEnabled() = 0;
    virtual int IsAnimatedReactionEnabled() = 0;
};

} // namespace KRC
