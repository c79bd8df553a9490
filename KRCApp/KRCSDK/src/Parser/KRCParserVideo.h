#pragma once
// Parser of the channel "nnVideo". Professional-AV outputs: the room's output overlay settings and unassigned-output
// behaviour.

#include "Parser/KRCParser.h"

namespace us::kalo::kalopresence {
class PTNotificationProto;
} // namespace us::kalo::kalopresence

namespace KRC {

class KRCParserVideo : public KRCParser {
public:
    KRCParserVideo() : KRCParser(KRCChannel::kVideo) {}

    // Posts a KRCProAVOutputSettingsNoti ("KRCPtEventProAVOutputSettings", kind 1); a part that is absent or out of
    // range is left absent.
    bool ParseProAVOutputSettingsNotification(const wire::PTNotificationProto &notification) const;
};

} // namespace KRC
