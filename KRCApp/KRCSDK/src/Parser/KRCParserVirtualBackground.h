#pragma once
// Parser of the channel "nnVirtualBackground": the room's list of virtual backgrounds, updates of the selected
// background and of its detection (room-level and in a meeting), and the room's question whether a background may
// be loaded.

#include "Parser/KRCParser.h"

namespace us::kalo::kalopresence {
class PTNotificationProto;
class MeetingNotificationProto;
class VirtualBackgroundList;
} // namespace us::kalo::kalopresence

namespace KRC {

struct KRCVirtualBackgroundList;

class KRCParserVirtualBackground : public KRCParser {
public:
    KRCParserVirtualBackground() : KRCParser(KRCChannel::kVirtualBackground) {}

    // Each returns 1 when it posted, 0 (after a level-3 line naming the missing field) when it did not. The list
    // notice is posted also without a list: the receiver then empties its list.
    int ParseVirtualBackgroundNotification(const wire::PTNotificationProto &notification) const;
    int ParsePreviewVirtualBackgroundUpdateNotification(const wire::PTNotificationProto &notification) const;
    int ParseVirtualBackgroundUpdateNotification(const wire::MeetingNotificationProto &notification) const;
    int ParseVirtualBackgroundLoadingNeedConfirmNotification(const wire::MeetingNotificationProto &notification) const;

    // Appends the backgrounds that have an id (in wire order) and copies the present options into out.
    void ParseVirtualBackgroundList(const wire::VirtualBackgroundList &in, KRCVirtualBackgroundList &out) const;
};

} // namespace KRC
