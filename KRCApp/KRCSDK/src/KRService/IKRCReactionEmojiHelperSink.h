#pragma once
// What the reaction helper tells the public layer: the meeting's reaction counts and the room's reaction status, after
// they were stored.

#include "Util/KRCMeetingStateRecords.h"

namespace KRC {

class IKRCReactionEmojiHelperSink {
public:
    virtual ~IKRCReactionEmojiHelperSink() = default;
    virtual void OnUpdateReactionStatisticsInfoNotification(const KRCReactionStatisticsInfo & /*info*/) {}
    virtual void OnUpdateReactionStatus(const KRCReactionStatus & /*status*/) {}
};

} // namespace KRC
