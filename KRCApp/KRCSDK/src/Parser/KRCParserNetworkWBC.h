#pragma once
// Parser of the channel "nnNetworkWBC": the network whiteboard cameras a search found, or the
// camera the room has selected with its reason code.

#include "Parser/KRCParser.h"
#include "Util/KRCWhiteboardCameraNote.h"

namespace us::kalo::kalopresence {
class PTNotificationProto;
class KMDeviceItem;
} // namespace us::kalo::kalopresence

namespace KRC {

class KRCParserNetworkWBC : public KRCParser {
public:
    KRCParserNetworkWBC() : KRCParser(KRCChannel::kNetworkWBC) {}

    bool ParseWhiteboardCameraNotification(const wire::PTNotificationProto &notification) const;
    // Fills out from the fields that are present; never fails.
    void ParseKMDeviceItem(const wire::KMDeviceItem &in, KRCWhiteboardCamera &out) const;
    // 1 to 12 map to themselves, anything else to 0.
    static int32_t ParseKMDeviceInfoKMDReasonCode(int reason);
};

} // namespace KRC
