#pragma once
// Parser of the channel "nnMeetingList": what a room says about its calendar. The meeting list,
// the answer to an upcoming-meeting alert request, the results of booking and deleting calendar
// events, the meetings of other devices that the room may take over, and the auto-release alert.
// It keeps nothing between messages: a list is posted whole, in wire order, every time.

#include <vector>

#include "Parser/KRCParser.h"
#include "Util/KRCRoomStateRecords.h"

namespace us::kalo::kalopresence {
class PTNotificationProto;
class PTMeetingList;
class TransferMeetingInfoList;
class TransferMeetingInfo;
class TransferMeetingItem;
} // namespace us::kalo::kalopresence

namespace KRC {

class KRCParserMeetingList : public KRCParser {
public:
    KRCParserMeetingList() : KRCParser(KRCChannel::kMeetingList) {}

    // Each returns 1 when it posted, 0 when a required part is absent (logged, nothing posted).
    int ParseListMeetingNotification(const wire::PTNotificationProto &notification) const;
    int ParseUpcomingMeetingAlertRES(const wire::PTResponseProto &response) const;
    int ParseUpdatedScheduleCalendarEventNotification(const wire::PTNotificationProto &notification) const;
    int ParseUpdatedDeleteCalendarEventNotification(const wire::PTNotificationProto &notification) const;
    int ParseListTransferMeetingNotification(const wire::PTNotificationProto &notification) const;
    int ParseAutoReleaseMeetingNotification(const wire::PTNotificationProto &notification) const;

    // Converters, also used for the init snapshot. Each appends; nothing is cleared first.
    // Every wire item is kept, however incomplete.
    void ParsePTMeetingList(const wire::PTMeetingList &in, KRCMeetingList &out) const;
    // One record per (device, meeting) pair; a pair that lacks a required field is skipped.
    void ParseTransferMeetingList(const wire::TransferMeetingInfoList &in,
                                  std::vector<KRCTransferMeetingInfo> &out) const;
    // False at the first absent required field (logged); the record is then partly filled.
    bool ParseTransferMeetingInfo(const wire::TransferMeetingInfo &device, const wire::TransferMeetingItem &meeting,
                                  KRCTransferMeetingInfo &out) const;
};

} // namespace KRC
