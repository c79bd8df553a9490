#pragma once
// What the core breakout-room helper of a room tells the public layer: the room's answers to breakout-session
// requests, its breakout-session notices, the pages and counts of the breakout participant list and the batches of
// participant changes inside breakout rooms. Every callback has an empty default.

#include <vector>

#include <pmx/OptionalField.h>

#include "Parser/KRCParserParticipant.h"
#include "Util/KRCBreakoutRecords.h"
#include "Util/KRCCompanionServiceRecords.h"

namespace KRC {

class IKRCBreakoutRoomHelperSink {
public:
    virtual ~IKRCBreakoutRoomHelperSink() = default;
    virtual void OnBreakoutSessionResponse(const KRCBreakoutSessionRes &) {}
    virtual void OnBreakoutSessionNotification(const KRCBreakoutSessionNot &) {}
    virtual void OnListBOParticipantsResponse(const KRCParticipantsInfo &) {}
    virtual void OnListBOParticipantsNotification(const KRCParticipantsInfo &) {}
    virtual void OnBOBatchUserChangedNotification(const std::vector<KRCUserChangedEntity> &,
                                                  const Pmx::OptionalField<KRCParticipantCount> &) {}
};

} // namespace KRC
