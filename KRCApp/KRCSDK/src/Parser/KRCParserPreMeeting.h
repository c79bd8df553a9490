#pragma once
// Parser of the channel "nnPreMeeting": the room's generic acknowledgements of room-level requests
// and the room-level notifications about the controller's session with the room.

#include "Parser/KRCParser.h"

namespace us::kalo::kalopresence {
class PTNotificationProto;
}

namespace KRC {

class KRCParserPreMeeting : public KRCParser {
public:
    KRCParserPreMeeting() : KRCParser(KRCChannel::kPreMeeting) {}

    // Posts a KRCRoomRes ("KRCPtEventCommonResponse", kind 2). 0 for an event without a mapping.
    int ParseCommonCmdRES(const wire::PTResponseProto &response) const;
    // Posts the minutes still available ("KRCPtEventAvailableRoomTime", kind 3).
    int ParseAvailableRoomTimeNotification(const wire::PTNotificationProto &notification) const;
    // Posts whether the room shows its cover screen ("KRCPtEventCoverScreen", kind 3).
    int ParseCoverScreenNotification(const wire::PTNotificationProto &notification) const;
    // The web changed settings of the controller: its kind and payload, posted as
    // "KRCPtEventUpdateWebSettings" (the payload is logged by its length only).
    int ParseWebSettingsUpdatedNotification(const wire::PTNotificationProto &notification) const;

    // The SDK event of an acknowledged wire event, 0 when it has none.
    static int32_t CommandFromWireEvent(int wireEvent);
};

} // namespace KRC
