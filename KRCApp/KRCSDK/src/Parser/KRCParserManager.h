#pragma once
// The room's parsers and the routing of every decoded room message to the parser operation of its
// wire event. The manager itself converts the init-connect response and posts it under
// "nnParseInitInfo".

#include <pmx/CStringT.h>

#include "Parser/KRCParser.h"
#include "Parser/KRCParserCameraControl.h"
#include "Parser/KRCParserDeviceSetting.h"
#include "Parser/KRCParserRoomSetting.h"
#include "Parser/KRCParserHWIO.h"
#include "Parser/KRCParserInvite.h"
#include "Parser/KRCParserNDI.h"
#include "Parser/KRCParserParticipant.h"
#include "Parser/KRCParserMeeting.h"
#include "Parser/KRCParserMeetingControl.h"
#include "Parser/KRCParserMeetingList.h"
#include "Parser/KRCParserMeetingReminder.h"
#include "Parser/KRCParserPreMeeting.h"
#include "Parser/KRCParserVideo.h"
#include "Parser/KRCParserBYOD.h"
#include "Parser/KRCParserHardware.h"
#include "Parser/KRCParserRoomControl.h"
#include "Parser/KRCParserNetworkWBC.h"
#include "Parser/KRCParserScreenOperation.h"

namespace us::kalo::kalopresence {
class PTRequestProto;
class PTNotificationProto;
class MeetingRequestProto;
class MeetingResponseProto;
class MeetingNotificationProto;
} // namespace us::kalo::kalopresence

namespace KRC {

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
    // The same for a notification the caller does not read again: a batch of participant changes gives up
    // its texts to the records instead of having them copied.
    bool TakeMTNotificationProto(us::kalo::kalopresence::MeetingNotificationProto &notification);

    // The init-connect response, converted and posted as "KRCPtEventInitConnect".
    bool ParseInitConnectRES(const us::kalo::kalopresence::PTResponseProto &response);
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

    const KRCParserPreMeeting &PreMeetingParser() const { return m_parserPreMeeting; }
    const KRCParserNDI &NDIParser() const { return m_parserNDI; }
    const KRCParserHWIO &HWIOParser() const { return m_parserHWIO; }
    const KRCParserMeeting &MeetingParser() const { return m_parserMeeting; }
    const KRCParserMeetingControl &MeetingControlParser() const { return m_parserMeetingControl; }
    const KRCParserDeviceSetting &DeviceSettingParser() const { return m_parserDeviceSetting; }
    const KRCParserRoomSetting &RoomSettingParser() const { return m_parserRoomSetting; }
    const KRCParserMeetingList &MeetingListParser() const { return m_parserMeetingList; }
    const KRCParserScreenOperation &ScreenOperationParser() const { return m_parserScreenOperation; }
    const KRCParserHardware &HardwareParser() const { return m_parserHardware; }
    const KRCParserRoomControl &RoomControlParser() const { return m_parserRoomControl; }
    const KRCParserNetworkWBC &NetworkWBCParser() const { return m_parserNetworkWBC; }

private:
    // Both meeting-notification dispatches, under the one name their log lines carry; takeFrom is the notification
    // itself when its texts may be moved out, else null.
    bool ParseMTNotificationProto(const us::kalo::kalopresence::MeetingNotificationProto &notification,
                                  us::kalo::kalopresence::MeetingNotificationProto *takeFrom);
    KRCParserPreMeeting m_parserPreMeeting;
    KRCParserNDI m_parserNDI;
    KRCParserCameraControl m_parserCameraControl;
    KRCParserHWIO m_parserHWIO;
    KRCParserParticipant m_parserParticipant;
    KRCParserMeeting m_parserMeeting;
    KRCParserMeetingControl m_parserMeetingControl;
    KRCParserDeviceSetting m_parserDeviceSetting;
    KRCParserRoomSetting m_parserRoomSetting;
    KRCParserMeetingReminder m_parserMeetingReminder;
    KRCParserVideo m_parserVideo;
    KRCParserMeetingList m_parserMeetingList;
    KRCParserScreenOperation m_parserScreenOperation;
    KRCParserHardware m_parserHardware;
    KRCParserRoomControl m_parserRoomControl;
    KRCParserNetworkWBC m_parserNetworkWBC;
    KRCParserBYOD m_parserBYOD;
    KRCParserInvite m_parserInvite;
};

} // namespace KRC
