#pragma once
// Parser of the channel "nnRoomControl": the room's control-system devices (with their methods and parameters), its
// control-system scenes and the events of its native room controls.

#include <vector>

#include "Parser/KRCParser.h"
#include "Util/KRCPreMeetingStateRecords.h"

namespace us::kalo::kalopresence {
class PTNotificationProto;
class KRCSDeviceList;
class KRCSDeviceInfo;
} // namespace us::kalo::kalopresence

namespace KRC {

class KRCParserRoomControl : public KRCParser {
public:
    KRCParserRoomControl() : KRCParser(KRCChannel::kRoomControl) {}

    bool ParseKRCSDeviceListNotification(const wire::PTNotificationProto &notification) const;
    bool ParseKRCSCommandNotification(const wire::PTNotificationProto &notification) const;
    bool ParseNRCEventNotification(const wire::PTNotificationProto &notification) const;

    // True when the list carried its action type and error code; only then is out written, and then all of it.
    bool ParseKRCSDeviceList(const us::kalo::kalopresence::KRCSDeviceList &in, KRCControlSystemDeviceNot &out) const;
    // Appends the device's methods (those with an id) with their parameters (those with an id).
    bool ParseKRCSMethod(const us::kalo::kalopresence::KRCSDeviceInfo &in,
                         std::vector<KRCControlSystemDeviceMethod> &out) const;

    // The log text of the list's error code, and the code it is kept as (-1 for any value outside 0-10).
    static int32_t ControlSystemErrorCode(int32_t wire, Pmx::CStringT<char> &text);
};

} // namespace KRC
