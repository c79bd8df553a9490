#pragma once
// The meeting helper of a room: starting, joining and leaving meetings, and what the room's state
// stores say about the meeting the room is in (also as the public layer reads it).

#include <memory>

#include <pmx/CStringT.h>
#include <pmx/OptionalField.h>

#include "KRService/IKRCMeetingHelperSink.h"
#include "KRService/IKRCRoomService.h"
#include "Util/KRCContactRecords.h"
#include "Util/KRCJoinFlowType.h"
#include "Util/KRCMeetingItem.h"
#include "Util/KRCMeetingQueryRecords.h"
#include "Util/KRCPairedRoomInfoRecords.h"
#include "Util/KRCSharingEnums.h"

namespace KRC {

class IKRCMeetingHelper : public IKRCRoomService {
public:
    ~IKRCMeetingHelper() override = default;
    virtual void AddSink(std::weak_ptr<IKRCMeetingHelperSink> sink) = 0;

    // Each returns non-zero when the request was handed to the room session, 0 otherwise.
    virtual int StartPSTNCall(unsigned int duration) = 0;
    // Always for 30 minutes.
    virtual int StartThirdPartyMeetingByPSTNCall(const KRCMeetingItem &item) = 0;
    // usePMI: the room's personal meeting ID as the number, else "0".
    virtual int StartInstantMeeting(int usePMI, unsigned int duration) = 0;
    virtual int StartRoomSystemCall(int usePMI, unsigned int duration, Pmx::OptionalField<KRCMeetingItem> item) = 0;
    virtual int StartMeeting(const KRCMeetingItem &item, int autoStartShare) = 0;
    virtual int StartMeetingWithHostKey(const Pmx::CStringT<char> &hostKey) = 0;
    virtual int JoinKaloEventSessionWithJmak(const Pmx::CStringT<char> &jmak) = 0;
    virtual int JoinTestMeeting() = 0;
    virtual int JoinMeeting(const Pmx::CStringT<char> &meetingNumber, int autoStartShare) = 0;
    virtual int JoinMeetingWithURL(const Pmx::CStringT<char> &url, int autoStartShare) = 0;
    virtual int JoinMeetingWithJID(const Pmx::CStringT<char> &jid, int autoStartShare) = 0;
    // The call leaves the room's incoming calls whether or not the answer was sent.
    virtual int AnswerInstantCall(const KRCIncomingCall &call, int decline) = 0;
    virtual int LaunchSharingMeeting(int isSharingMeeting, unsigned int duration, const Pmx::CStringT<char> &passcode,
                                     KRCSharingInstructionDisplayState state) = 0;
    virtual int ExitMeeting(int endMeeting) = 0;
    virtual int CallOutPSTNUser(const Pmx::CStringT<char> &phoneNumber, const Pmx::CStringT<char> &userName,
                                int cancelCall, int hasVoicePrompt) = 0;
    virtual int CallThirdPartyMeeting(const Pmx::CStringT<char> &phoneNumber, const Pmx::CStringT<char> &name) = 0;
    virtual int SwitchPstnCallToMeeting() = 0;
    virtual int SendDTMF(const Pmx::CStringT<char> &dialKey, int userID) = 0;
    virtual int EnableAutoRefreshStatisticalInfo(int enable) = 0;
    virtual int RefreshStatisticalDiagnosticInfo() = 0;
    virtual int RequestE2ESecurityCode() = 0;
    virtual int UpdateNewJoinFlowMediaStatus(KRCJoinFlowType type, const int *videoOn, const int *audioOn) = 0;
    // Meetings of another service that the room runs with its own client for it. Start and join make the meeting an
    // integration meeting and remember its provider; the others act on the provider of the room's current one.
    virtual int StartIntegrationMeeting(const KRCMeetingItem &item) = 0;
    virtual int RejoinIntegrationMeeting() = 0;
    // Forgets the room's integration meeting state before the request goes out.
    virtual int LeaveIntegrationMeeting() = 0;
    virtual int MuteIntegrationAudio(int mute) = 0;
    virtual int StopIntegrationVideo(int stop) = 0;
    virtual int StopIntegrationContentShare(int stop) = 0;
    virtual int JoinIntegrationMeeting(const Pmx::CStringT<char> &meetingID, const Pmx::CStringT<char> &password,
                                       KRCThirdPartyMeetingServiceProvider provider) = 0;
    virtual int ChangeIntegrationLayout(unsigned int selectedLayoutType) = 0;
    virtual int ExtendMeeting(int extend) = 0;
    virtual int ShowQRCodeOnKRInMeeting(int show) = 0;
    // The meeting assistant's recording for a user: its QR code on the room, a recording with a contact or with a
    // paired meeting client, and the cancel of a confirmation the room waits for.
    virtual int ShowVRTRecordQRCode(int show) = 0;
    virtual int VRTRecordWithContact(const Pmx::CStringT<char> &userJID, const Pmx::CStringT<char> &userName) = 0;
    virtual int VRTRecordWithKMC(const Pmx::CStringT<char> &userJID, const Pmx::CStringT<char> &userName,
                                 unsigned long long socketID) = 0;
    virtual int CancelWaitingConfirmVRTRecord(const Pmx::CStringT<char> &userJID) = 0;

    virtual int IsInMeeting() = 0;
    virtual int IsInNormalMeeting() = 0;
    virtual int IsInSharingMeeting() = 0;
    virtual int IsInSilentMode() = 0;
    virtual int IsWebinarMeeting() = 0;
    virtual int IsBroadcastMessageToBreakoutRoomsDisabled() = 0;
    virtual const Pmx::OptionalField<int64_t> &GetArchivingOptions() = 0;
    // The room's interoperability record for the provider (a provider of 9 or more is looked up as 100); an empty
    // record when the room has none.
    virtual TX_webservice::KRInterOperabilityInfo_s
    GetKRInterOperabilityInfo(KRCThirdPartyMeetingServiceProvider provider) = 0;
    // The first dial-in entry of the item's third-party meeting, trimmed; empty without one.
    virtual Pmx::CStringT<char> GetPSTNDialInNumber(const KRCMeetingItem &item) = 0;
    // A display name for a phone participant, unique among the meeting's phone-only participants.
    virtual Pmx::CStringT<char> CreateUserNameForPhone(const Pmx::CStringT<char> &name) = 0;
    // A leading "#" becomes "999" ("#123" gives "999123"); anything else stays.
    virtual Pmx::CStringT<char> PSTNRealPhoneNumber(const Pmx::CStringT<char> &number) = 0;
    // How the room can join a meeting of another service: with its own client (Teams and Google Meet only), by SIP,
    // by phone, and with its own client or through a video gateway for a provider.
    virtual int CanJoinThirdPartyMeetingViaWebClient(const KRCThirdPartyMeeting &meeting) = 0;
    virtual int CanJoinThirdPartyMeetingViaSip(const KRCThirdPartyMeeting &meeting) = 0;
    virtual int CanJoinThirdPartyMeetingViaPhone(const KRCThirdPartyMeeting &meeting) = 0;
    virtual int CanJoinThirdPartyMeetingViaWebClientOrPexip(KRCThirdPartyMeetingServiceProvider provider) = 0;

    // The session type of the room's current meeting (NotInMeeting outside one).
    virtual KRCConfSessionType GetConfSessionType() = 0;
};

} // namespace KRC
