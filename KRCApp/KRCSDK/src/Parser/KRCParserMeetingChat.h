#pragma once
// Parser of the channel "nnMeetingChat": the chat state of the meeting (from the init snapshot and its changes), the
// room's answers to the legacy and the threaded chat requests, the legacy message list, the display settings, the
// chat privilege, and every report of the threaded chat (threads, comments, loads, reactions). Each handler posts one
// record and answers 1, or 0 (nothing posted) at the first absent required field. Message bodies, names, file names,
// keys and IVs reach the log only as lengths or masks.

#include "Parser/KRCParser.h"
#include "Util/KRCChatRecords.h"
#include "Util/KRCMeetingStateRecords.h"

namespace us::kalo::kalopresence {
class MeetingNotificationProto;
class MeetingResponseProto;
class MeetingChatInitInfo;
class MeetingChatMessage;
class NewChatMessage;
class ChatStyleOffset;
class ChatFileInfo;
} // namespace us::kalo::kalopresence

namespace KRC {

class KRCParserMeetingChat : public KRCParser {
public:
    KRCParserMeetingChat() : KRCParser(KRCChannel::kMeetingChat) {}

    // "KRCMeetingEventChatInfo" (117), kind 2: the snapshot's chat part.
    int ParseMeetingChatInitInfo(const wire::MeetingChatInitInfo &in) const;
    // "KRCMeetingEventChatInfo" (117), kind 3.
    int ParseMeetingChatInfoNotification(const wire::MeetingNotificationProto &notification) const;
    // "KRCMeetingEventMeetingChatMessage" (82), kind 2.
    int ParseChatMessageResponse(const wire::MeetingResponseProto &response) const;
    // "KRCMeetingEventNewChat" (124), kind 2.
    int ParseNewMeetingChatRES(const wire::MeetingResponseProto &response) const;
    // "KRCMeetingEventMeetingChatMessage" (82), kind 3.
    int ParseMeetingChatMessageNotification(const wire::MeetingNotificationProto &notification) const;
    // "KRCMeetingEventChatDisplaySettings" (25), kind 3.
    int ParseMeetingChatDisplaySettingsNotification(const wire::MeetingNotificationProto &notification) const;
    // "KRCMeetingEventMeetingChatPrivilege" (81), kind 3.
    int ParseMeetingChatPrivilegeNotification(const wire::MeetingNotificationProto &notification) const;
    // "KRCMeetingEventMeetingNewChatMessage" (83), kind 3.
    int ParseNewMeetingChatNotification(const wire::MeetingNotificationProto &notification) const;

    KRCMeetingChatMessage ParseMeetingChatMessage(const wire::MeetingChatMessage &in) const;
    void ParseNewMeetingChatMessage(const wire::NewChatMessage &in, KRCNewMeetingChatMessage &out) const;
    void ParseNewMeetingChatStyleOffset(const wire::ChatStyleOffset &in, KRCNewMeetingChatStyleOffset &out,
                                        Pmx::CStringT<char> &logText) const;
    void ParseNewMeetingChatFileInfo(const wire::ChatFileInfo &in, KRCNewMeetingChatFileInfo &out,
                                     Pmx::CStringT<char> &logText) const;

private:
    // The shared steps of the two request answers: result, request id, the echoed sub-request and its action.
    template <typename Record, typename Sub>
    int ParseChatAnswer(const char *method, const wire::MeetingResponseProto &response, const char *subName, Sub &&sub,
                        KRCEventKey event) const;
};

} // namespace KRC
