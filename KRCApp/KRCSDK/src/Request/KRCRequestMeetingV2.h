#pragma once
// Requests that carry a room through a meeting's life: starting the personal or an instant
// meeting, starting a scheduled meeting, joining by number, URL or JID, and leaving or ending.
// Starting and joining are room-level requests; leaving is an in-meeting request. Nothing here
// waits for the room's answer: answers reach the meeting parser.

#include <pmx/CStringT.h>
#include <pmx/OptionalField.h>

#include "KaloPresence/kalobox_control.pb.h"
#include "Request/KRCRequest.h"
#include "Util/KRCContactEnums.h"
#include "Util/KRCContactRecords.h"
#include "Util/KRCJoinFlowType.h"
#include "Util/KRCMeetingItem.h"
#include "Util/KRCMeetingQueryRecords.h"
#include "Util/KRCMeetingRequestRecords.h"
#include "Util/KRCSharingEnums.h"

namespace KRC {

class KRCRequestMeetingV2 : public KRCRequest {
public:
    using KRCRequest::KRCRequest;
    ~KRCRequestMeetingV2() override = default;

    // Each returns true when the encoded request was handed to the room link.
    bool StartPMI(const Pmx::CStringT<char> &meetingNumber, unsigned int duration,
                  const Pmx::OptionalField<KRCMeetingItem> &meetingItem, int isInstantMeeting);
    bool StartMeeting(const KRCMeetingItem &meetingItem, int autoStartShare);
    // Joins by one of number, URL or JID; each is sent only when not empty (with none of them the
    // request still goes out and the room decides).
    bool JoinMeeting(const Pmx::CStringT<char> &meetingNumber, const Pmx::CStringT<char> &url,
                     const Pmx::CStringT<char> &jid, int autoStartShare);
    bool ExitMeeting(int endMeeting);

    // A meeting for a PSTN call: no number, meeting type PSTN call-out.
    bool StartPSTNCall(unsigned int duration, const Pmx::OptionalField<KRCMeetingItem> &meetingItem);
    bool JoinKaloEventSessionWithJmak(const Pmx::CStringT<char> &jmak);
    bool AnswerInstantCall(const KRCIncomingCall &call, int decline);
    bool LaunchSharingMeeting(int isSharingMeeting, unsigned int duration, const Pmx::CStringT<char> &passcode,
                              KRCSharingInstructionDisplayState state);
    bool JoinTestMeeting();
    bool StartMeetingWithHostKey(const Pmx::CStringT<char> &hostKey);
    bool ExtendMeeting(int extend);
    // A null number or name leaves its field out; switchToMeeting turns a running PSTN call into a meeting.
    bool CallOutPSTNUser(const Pmx::CStringT<char> *phoneNumber, const Pmx::CStringT<char> *userName, int cancelCall,
                         int hasVoicePrompt, int switchToMeeting, int ringingOnKR);
    // An empty dial key sends nothing.
    bool SendDTMF(const Pmx::CStringT<char> &dialKey, int userID);
    bool EnableAutoRefreshStatisticalInfo(int enable);
    bool RefreshStatisticalDiagnosticInfo();
    bool RequestStatisticalInfo(Pmx::OptionalField<int> autoRefresh, KRCStatisticalType type);
    bool RequestE2ESecurityCode();
    // Type unknown, or neither medium given, sends nothing.
    bool UpdateNewJoinFlowMediaStatus(KRCJoinFlowType type, const int *videoOn, const int *audioOn);
    bool ShowQRCodeOnKRInMeeting(int show);
    // --- meetings of another vendor's service that the room joins (integration meetings) ---
    // The shared builder: each given pointer sets its field (a given text even when empty); action
    // is the wire action (0 start, 1 leave, 2 rejoin, 3/4 mute/unmute audio, 5/6 stop/start video,
    // 7 join by id, 8/9 start/stop content share). Writes no log line.
    bool SetIntegrationMeeting(const KRCMeetingItem *meetingItem, const Pmx::CStringT<char> *meetingID,
                               const Pmx::CStringT<char> *passcode, KRCThirdPartyMeetingServiceProvider provider,
                               us::kalo::kalopresence::IntegrationMeetingREQ::ActionType action);
    bool StartIntegrationMeeting(const KRCMeetingItem &meetingItem);
    bool LeaveIntegrationMeeting(KRCThirdPartyMeetingServiceProvider provider);
    bool RejoinIntegrationMeeting(KRCThirdPartyMeetingServiceProvider provider);
    bool MuteIntegrationAudio(KRCThirdPartyMeetingServiceProvider provider, int mute);
    bool StopIntegrationVideo(KRCThirdPartyMeetingServiceProvider provider, int stop);
    bool StopIntegrationContentShare(KRCThirdPartyMeetingServiceProvider provider, int stop);
    // The passcode is logged by its length only.
    bool JoinIntegrationMeeting(KRCThirdPartyMeetingServiceProvider provider, const Pmx::CStringT<char> &meetingID,
                                const Pmx::CStringT<char> &passcode);
    bool ChangeIntegrationLayout(KRCThirdPartyMeetingServiceProvider provider, unsigned int layout);

    // --- the meeting assistant recording for a user (user ids and names are never logged) ---
    // The shared builder; an event other than show QR code, cancel, record with contact or with a
    // paired client is logged and sent with an empty request.
    bool RequestVRTRecord(const KRCVRTRecordReq &record);
    bool ShowVRTRecordQRCode(int isShow);
    bool CancelWaitingConfirmVRTRecord(const Pmx::CStringT<char> &userJID);
    bool VRTRecordWithContact(const Pmx::CStringT<char> &userJID, const Pmx::CStringT<char> &userName);
    bool VRTRecordWithKMC(const Pmx::CStringT<char> &userJID, const Pmx::CStringT<char> &userName,
                          unsigned long long socketID);
};

// Meeting event codes that more than one of the meeting request files sends.
namespace MeetingV2Event {
inline constexpr int kPtStartPMI = 2;
inline constexpr int kPtStartMeeting = 3;
} // namespace MeetingV2Event

} // namespace KRC
