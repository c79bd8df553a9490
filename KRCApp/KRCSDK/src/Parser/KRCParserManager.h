#pragma once
// The room's parsers and the routing of every decoded room message to the parser operation of its
// wire event. The manager itself converts the init-connect response and posts it under
// "nnParseInitInfo".

#include <pmx/CStringT.h>

#include "Parser/KRCParser.h"
#include "Parser/KRCParserAudio.h"
#include "Parser/KRCParserBYOD.h"
#include "Parser/KRCParserBreakoutRoom.h"
#include "Parser/KRCParserCameraControl.h"
#include "Parser/KRCParserClosedCaption.h"
#include "Parser/KRCParserCompanion.h"
#include "Parser/KRCParserContact.h"
#include "Parser/KRCParserDeviceSetting.h"
#include "Parser/KRCParserHWIO.h"
#include "Parser/KRCParserHardware.h"
#include "Parser/KRCParserInvite.h"
#include "Parser/KRCParserKaloApps.h"
#include "Parser/KRCParserMeeting.h"
#include "Parser/KRCParserMeetingChat.h"
#include "Parser/KRCParserMeetingControl.h"
#include "Parser/KRCParserMeetingList.h"
#include "Parser/KRCParserMeetingReminder.h"
#include "Parser/KRCParserNDI.h"
#include "Parser/KRCParserNetworkWBC.h"
#include "Parser/KRCParserParticipant.h"
#include "Parser/KRCParserPolling.h"
#include "Parser/KRCParserPreMeeting.h"
#include "Parser/KRCParserQA.h"
#include "Parser/KRCParserReactionEmoji.h"
#include "Parser/KRCParserRecording.h"
#include "Parser/KRCParserRoomControl.h"
#include "Parser/KRCParserRoomSetting.h"
#include "Parser/KRCParserSIPCall.h"
#include "Parser/KRCParserScreenOperation.h"
#include "Parser/KRCParserShare.h"
#include "Parser/KRCParserSmartTag.h"
#include "Parser/KRCParserVideo.h"
#include "Parser/KRCParserViewLayout.h"
#include "Parser/KRCParserVirtualBackground.h"
#include "Parser/KRCParserVoiceCommand.h"
#include "Parser/KRCParserWaitingRoom.h"
#include "Parser/KRCParserWebinar.h"
#include "Parser/KRCParserWebinarBO.h"
#include "Parser/KRCParserWhiteboard.h"

namespace us::kalo::kalopresence {
class PTRequestProto;
class PTNotificationProto;
class MeetingRequestProto;
class MeetingResponseProto;
class MeetingNotificationProto;
class PTInitInfos;
class MeetingInitInfos;
} // namespace us::kalo::kalopresence

namespace KRC {

struct KRCPTInitInfos;
struct KRCMeetingInitInfos;

class KRCParserManager : public KRCParser {
public:
    KRCParserManager();
    ~KRCParserManager() override = default;

    void SetRoomID(const Pmx::CStringT<char> &roomID) override;

    // One per envelope kind; true when a parser handled (posted) the message.
    bool ParsePTRequestProto(const us::kalo::kalopresence::PTRequestProto &request);
    bool ParsePTResponseProto(const us::kalo::kalopresence::PTResponseProto &response);
    bool ParsePTNotificationProto(const us::kalo::kalopresence::PTNotificationProto &notification);
    bool ParseMTRequestProto(const us::kalo::kalopresence::MeetingRequestProto &request);
    bool ParseMTResponseProto(const us::kalo::kalopresence::MeetingResponseProto &response);
    bool ParseMTNotificationProto(const us::kalo::kalopresence::MeetingNotificationProto &notification);

    // The init-connect response, converted and posted as "KRCPtEventInitConnect": event and valid set, the room
    // snapshot, then the meeting snapshot (kept only when it converted) or, without one, the integration meeting.
    // Returns the meeting conversion's result when the meeting snapshot was sent, true for an integration meeting,
    // else the room conversion's result.
    bool ParseInitConnectRES(const us::kalo::kalopresence::PTResponseProto &response);
    // Posts an init answer that is not valid: the room answered the init request with nothing the controller can use.
    void PostUnusableInitAnswer(const us::kalo::kalopresence::PTResponseProto &response);
    // The room snapshot, each part by the converter of the parser here that reads its notices (filled in place; the
    // caller passes a default-constructed record). True when it ran to its end, else whether it carried a feature
    // list; the record keeps what was converted.
    bool ParsePTInitInfos(const us::kalo::kalopresence::PTInitInfos &infos, KRCPTInitInfos &out) const;
    // The meeting snapshot, each part by the converter of the parser here that reads its notices (filled in place;
    // the caller passes a default-constructed record). True when every required part was present and converted.
    bool ParseMeetingInitInfos(const us::kalo::kalopresence::MeetingInitInfos &infos, KRCMeetingInitInfos &out) const;
    // Meeting notification 9: the meeting is ready; posts its snapshot on "nnParseInitInfo".
    bool ParseOnConfReadyNotification(const us::kalo::kalopresence::MeetingNotificationProto &notification);
    // Posts a KRCMTInSilentModeNot ("KRCMeetingEventInSilentMode", kind 3) on the manager's own channel.
    bool ParseInSilentModeNotification(const us::kalo::kalopresence::MeetingNotificationProto &notification);
    // The sharing and view-layout notifications, each by its own parser.
    bool ParseShareNotification(const us::kalo::kalopresence::MeetingNotificationProto &notification);
    bool ParseViewLayoutNotification(const us::kalo::kalopresence::MeetingNotificationProto &notification);
    // The webinar and webinar breakout-room notifications, each family by its own parser.
    bool ParseWebinarNotification(const us::kalo::kalopresence::MeetingNotificationProto &notification);
    bool ParseWebinarBONotification(const us::kalo::kalopresence::MeetingNotificationProto &notification);

private:
    // The room's parsers, one of each; they keep no more than their channel and the room.
    KRCParserPreMeeting m_parserPreMeeting;
    KRCParserSIPCall m_parserSIPCall;
    KRCParserScreenOperation m_parserScreenOperation;
    KRCParserContact m_parserContact;
    KRCParserMeetingList m_parserMeetingList;
    KRCParserRoomControl m_parserRoomControl;
    KRCParserVirtualBackground m_parserVirtualBackground;
    KRCParserDeviceSetting m_parserDeviceSetting;
    KRCParserNDI m_parserNDI;
    KRCParserRoomSetting m_parserRoomSetting;
    KRCParserMeeting m_parserMeeting;
    KRCParserKaloApps m_parserKaloApps;
    KRCParserMeetingReminder m_parserMeetingReminder;
    KRCParserBYOD m_parserBYOD;
    KRCParserVoiceCommand m_parserVoiceCommand;
    KRCParserNetworkWBC m_parserNetworkWBC;
    KRCParserHWIO m_parserHWIO;
    KRCParserHardware m_parserHardware;
    KRCParserCompanion m_parserCompanion;
    KRCParserMeetingChat m_parserMeetingChat;
    KRCParserPolling m_parserPolling;
    KRCParserQA m_parserQA;
    KRCParserMeetingControl m_parserMeetingControl;
    KRCParserBreakoutRoom m_parserBreakoutRoom;
    KRCParserReactionEmoji m_parserReactionEmoji;
    KRCParserAudio m_parserAudio;
    KRCParserVideo m_parserVideo;
    KRCParserShare m_parserShare;
    KRCParserClosedCaption m_parserClosedCaption;
    KRCParserWebinar m_parserWebinar;
    KRCParserWhiteboard m_parserWhiteboard;
    KRCParserInvite m_parserInvite;
    KRCParserRecording m_parserRecording;
    KRCParserCameraControl m_parserCameraControl;
    KRCParserWaitingRoom m_parserWaitingRoom;
    KRCParserParticipant m_parserParticipant;
    KRCParserViewLayout m_parserViewLayout;
    KRCParserSmartTag m_parserSmartTag;
    KRCParserWebinarBO m_parserWebinarBO;
};

} // namespace KRC
