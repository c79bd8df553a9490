#pragma once
// The reaction requests of the room's meeting: an emoji or a feedback, clearing every feedback, reactions on or off,
// the room's skin tone and the reactions' intensity. Each is one MT_REACTION request; true when the room session
// took it.

#include "KaloPresence/kalobox_control.pb.h"
#include "Request/KRCRequest.h"
#include "Util/KRCMeetingEnums.h"
#include "Util/KRCMeetingFeatureRecords.h"
#include "Util/KRCParticipantRecords.h"

namespace KRC {

class KRCRequestReactionEmoji : public KRCRequest {
public:
    using KRCRequest::KRCRequest;

    // The parts given are sent: the reaction (an empty one for an unknown kind), the skin tone (0 outside 1 to 6) and
    // the intensity (left out outside 0 to 2).
    bool SetReaction(us::kalo::kalopresence::ReactionREQ_ActionType action, const KRCReactionInfo *info,
                     const KRCHandSkinTone *tone, const KRCReactionIntensity *intensity);
    bool ClearAllFeedback();
    bool SendEmoji(Pmx::CStringT<char> emoji);
    bool SendReactionFeedback(KRCReactionFeedback feedback);
    bool EnableReaction(int enable);
    bool ChangeSkinTone(KRCHandSkinTone tone);
    bool ChangeReactionIntensity(KRCReactionIntensity intensity);

    static int32_t PmxInt32FromKRCReactionFeedback(KRCReactionFeedback value);
    static int32_t PmxInt32FromKRCHandSkinTone(KRCHandSkinTone value);
    static int32_t PmxInt32FromKRCReactionIntensity(KRCReactionIntensity value);
};

} // namespace KRC
