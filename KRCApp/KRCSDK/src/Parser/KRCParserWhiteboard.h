#pragma once
// Parser of the channel "nnWhiteboard": the room's cloud whiteboard and its web view's state, the meeting's cloud
// whiteboard sources, whether attendees may use their own whiteboards, the meeting's whiteboard settings and a
// whiteboard device joining or leaving. Each handler posts one notification (kind 3) and answers 1, or 0 when it
// posted nothing. Source user ids are not logged.

#include "Parser/KRCParser.h"
#include "Util/KRCCollaborationEnums.h"

namespace us::kalo::kalopresence {
class MeetingNotificationProto;
class PTNotificationProto;
class CloudWhiteboardStatus;
class AttendeesWhiteboardsInfo;
class WhiteboardSettingsInfo;
} // namespace us::kalo::kalopresence

namespace KRC {

struct KRCCloudWhiteboardStatus;
struct KRCAttendeesWhiteboardsInfo;
struct KRCWhiteboardSettingsInfo;

// The web view of the room's cloud whiteboard and the error it reports.
struct KRCCloudWhiteboardWebWbStateNOT {
    KRCCloudWhiteboardWebWbState webWbState = KRCCloudWhiteboardWebWbStateNone;
    int32_t errorCode = 0;
};

class KRCParserWhiteboard : public KRCParser {
public:
    KRCParserWhiteboard() : KRCParser(KRCChannel::kWhiteboard) {}

    // "KRCPtEventCloudWhiteboard" (99).
    int ParseCloudWhiteboardNotification(const wire::PTNotificationProto &notification) const;
    // "KRCMeetingEventCloudWhiteboard" (145).
    int ParseMTCloudWhiteboardNotification(const wire::MeetingNotificationProto &notification) const;
    // "KRCMeetingEventAllowAttendeesWhiteboards" (57).
    int ParseAllowAttendeesWhiteboardsNotification(const wire::MeetingNotificationProto &notification) const;
    // "KRCMeetingEventAllCloudWhiteboardSources" (127): posted also without its list, then empty.
    int ParseAllCloudWhiteboardSourcesNotification(const wire::MeetingNotificationProto &notification) const;
    // "KRCMeetingEventOnKRWUserChange" (39).
    int ParseOnKRWUserChangeNotification(const wire::MeetingNotificationProto &notification) const;
    // "KRCMeetingEventWhiteboardSettingsInfo" (137).
    int ParseWhiteboardSettingsNotification(const wire::MeetingNotificationProto &notification) const;

    // Sub-messages, also for the snapshots; 0 when a required field is absent.
    int ParseCloudWhiteboardStatus(const wire::CloudWhiteboardStatus &in, KRCCloudWhiteboardStatus &out) const;
    int ParseAttendeesWhiteboardsInfo(const wire::AttendeesWhiteboardsInfo &in, KRCAttendeesWhiteboardsInfo &out) const;
    int ParseWhiteboardSettingsInfo(const wire::WhiteboardSettingsInfo &in, KRCWhiteboardSettingsInfo &out) const;
};

} // namespace KRC
