#pragma once
// Requests that carry a room through a meeting's life: starting the personal or an instant
// meeting, starting a scheduled meeting, joining by number, URL or JID, and leaving or ending.
// Starting and joining are room-level requests; leaving is an in-meeting request. Nothing here
// waits for the room's answer: answers reach the meeting parser.

#include <pmx/CStringT.h>
#include <pmx/OptionalField.h>

#include "Request/KRCRequest.h"
#include "Util/KRCContactRecords.h"
#include "Util/KRCJoinFlowType.h"
#include "Util/KRCMeetingItem.h"
#include "Util/KRCMeetingQueryRecords.h"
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
    // Joins by one of number, URL or JID; with none of them the room has nothing to join, so
    // nothing is sent and the result is false.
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
};

} // namespace KRC
