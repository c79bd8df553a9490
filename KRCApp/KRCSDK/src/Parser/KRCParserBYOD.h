#pragma once
// Parser of the channel "nnBYOD": the room's bring-your-own-device state and its answers to the
// controller's BYOD requests.

#include "Parser/KRCParser.h"
#include "Util/KRCBYODRecords.h"

namespace us::kalo::kalopresence {
class PTNotificationProto;
class BYODModeInfo;
} // namespace us::kalo::kalopresence

namespace KRC {

class KRCParserBYOD : public KRCParser {
public:
    KRCParserBYOD() : KRCParser(KRCChannel::kBYOD) {}

    bool ParseBYODModeNotification(const wire::PTNotificationProto &notification) const;
    bool ParseBYODModeRES(const wire::PTResponseProto &response) const;
    // False when the status is absent; the record is then left untouched.
    bool ParseBYODModeInfo(const wire::BYODModeInfo &in, KRCBYODInfo &out) const;
};

} // namespace KRC
