#pragma once
// Parser of the channel "nnRecording": a participant's right to record, the meeting's cloud recording (answers and
// state), the result of setting the recording's notification address and the steps of the recording-permission
// exchange. Each handler posts one room message and answers 1, or 0 when it posted nothing. E-mail addresses and
// sender names are never logged.

#include "Parser/KRCParser.h"

namespace us::kalo::kalopresence {
class MeetingNotificationProto;
class MeetingResponseProto;
class ConfRecordingInfo;
class RecordPermissionInfo;
class ConfRecordingSettingsInfo;
} // namespace us::kalo::kalopresence

namespace KRC {

struct KRCMeetingRecordingInfo;
struct KRCRecordPermissionInfo;
struct KRCConfRecordingSettingsInfo;

class KRCParserRecording : public KRCParser {
public:
    KRCParserRecording() : KRCParser(KRCChannel::kRecording) {}

    // "KRCMeetingEventAllowRecording" (89).
    int ParseAllowRecordingNotification(const wire::MeetingNotificationProto &notification) const;
    // "KRCMeetingEventConfRecording" (106): kind 2 for the answer, 3 for the state.
    int ParseConfRecordingResponse(const wire::MeetingResponseProto &response) const;
    int ParseConfRecordingNotification(const wire::MeetingNotificationProto &notification) const;
    // "KRCMeetingEventSetRecordingNotificationEmail" (105), the room's result as an int.
    int ParseSetRecordingNotificationEmailNotification(const wire::MeetingNotificationProto &notification) const;
    // "KRCMeetingEventRequestRecording" (162).
    int ParseRequestRecordingNotification(const wire::MeetingNotificationProto &notification) const;

    // Sub-messages, also for the meeting snapshot.
    KRCMeetingRecordingInfo ParseConfRecordingInfo(const wire::ConfRecordingInfo &in) const;
    // 0 when a required field is absent; the fields before it are written.
    int ParseRecordPermissionInfo(const wire::RecordPermissionInfo &in, KRCRecordPermissionInfo &out) const;
    int ParseRecordingSettingsInfo(const wire::ConfRecordingSettingsInfo &in, KRCConfRecordingSettingsInfo &out) const;
};

} // namespace KRC
