/*
 * Turns calls on the IKRCMeetingHelper interface into requests to the room, and messages from the
 * room into calls on the sinks. An operation such as StartPSTNCall sets the meeting type, sends
 * through m_request and returns 1 or 0 for whether the request went out, not for whether the
 * meeting began. The outcome arrives later as a KRCMessage at one of the Handle methods, which
 * copies the payload, updates a context where needed and then calls Tell. Meeting type and
 * integration meeting live in the meeting and pre-meeting contexts rather than here, and the code
 * tests those pointers for null before use.
 */
#pragma once
// The core meeting helper of one room: sends the start, join and exit requests, follows the room's
// answers, call status, meeting snapshot and exit notice on "nnMeeting" and "nnParseInitInfo",
// keeps the room's state stores and connection state in step with them and tells its sinks.
// Registered in the room session as "KRCMeeting". Everything runs on the SDK thread.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Common/EnableCreate.h"
#include "KRService/IKRCMeetingHelper.h"
#include "Request/KRCRequestMeetingV2.h"
#include "Util/KRCPtEvent.h"
#include "Util/KRCSinkList.h"

namespace KRC {

// Forward declarations are enough because these types appear below as pointers. A source file that
// dereferences one of them has to include its full header.
class KRCKaloRoomsService;
class KRCMeetingContext;
class KRCMessage;
class KRCNotification;
class KRCPreMeetingContext;

// Being inline, the constant is one object across all source files that include this header, so
// adding it here causes no duplicate definition.
inline constexpr const char *kMeetingHelperName = "KRCMeeting";

class KRCMeetingHelper : public IKRCMeetingHelper, public EnableCreate<KRCMeetingHelper> {
public:
    // The Private tag comes from EnableCreate, so whoever constructs a helper must be able to
    // supply that tag.
    KRCMeetingHelper(EnableCreate<KRCMeetingHelper>::Private, KRCKaloRoomsService *roomsService);
    ~KRCMeetingHelper() override;
    // Copying is deleted, so the sink list, the handler table and the request object stay with one
    // helper. Hand it around by pointer or reference.
    KRCMeetingHelper(const KRCMeetingHelper &) = delete;
    KRCMeetingHelper &operator=(const KRCMeetingHelper &) = delete;

    // IKRCMeetingHelper
    void AddSink(std::weak_ptr<IKRCMeetingHelperSink> sink) override;
    int StartInstantMeeting(int usePMI, unsigned int duration) override;
    int StartRoomSystemCall(int usePMI, unsigned int duration, Pmx::OptionalField<KRCMeetingItem> item) override;
    int StartMeeting(const KRCMeetingItem &item, int autoStartShare) override;
    int JoinMeeting(const Pmx::CStringT<char> &meetingNumber, int autoStartShare) override;
    int JoinMeetingWithURL(const Pmx::CStringT<char> &url, int autoStartShare) override;
    int JoinMeetingWithJID(const Pmx::CStringT<char> &jid, int autoStartShare) override;
    int ExitMeeting(int endMeeting) override;
    // As with the other operations, the int result is a flag: 1 when the request was sent, 0 when
    // it was not. A result of 1 says nothing yet about the room's answer.
    int StartPSTNCall(unsigned int duration) override;
    int StartThirdPartyMeetingByPSTNCall(const KRCMeetingItem &item) override;
    int StartMeetingWithHostKey(const Pmx::CStringT<char> &hostKey) override;
    int JoinKaloEventSessionWithJmak(const Pmx::CStringT<char> &jmak) override;
    int JoinTestMeeting() override;
    // The flag is phrased as a refusal: decline 0 accepts the call, any other value turns it down.
    int AnswerInstantCall(const KRCIncomingCall &call, int decline) override;
    int LaunchSharingMeeting(int isSharingMeeting, unsigned int duration, const Pmx::CStringT<char> &passcode,
                             KRCSharingInstructionDisplayState state) override;
    int CallOutPSTNUser(const Pmx::CStringT<char> &phoneNumber, const Pmx::CStringT<char> &userName, int cancelCall,
                        int hasVoicePrompt) override;
    // Shares its request with CallOutPSTNUser and SwitchPstnCallToMeeting; the three differ in the
    // arguments they fill in.
    int CallThirdPartyMeeting(const Pmx::CStringT<char> &phoneNumber, const Pmx::CStringT<char> &name) override;
    int SwitchPstnCallToMeeting() override;
    int SendDTMF(const Pmx::CStringT<char> &dialKey, int userID) override;
    int EnableAutoRefreshStatisticalInfo(int enable) override;
    int RefreshStatisticalDiagnosticInfo() override;
    int RequestE2ESecurityCode() override;
    // Unlike the other flags, videoOn and audioOn are pointers and reach the request as pointers,
    // so what they point to must live at least until the call returns.
    int UpdateNewJoinFlowMediaStatus(KRCJoinFlowType type, const int *videoOn, const int *audioOn) override;
    // Integration meetings (KRCMeetingHelperIntegration.cpp).
    int StartIntegrationMeeting(const KRCMeetingItem &item) override;
    // Takes no provider. This and the leave, mute, video, share and layout operations address the
    // service stored in the pre-meeting context, so a start, a join or a notice from the room must
    // have stored one first; otherwise the request carries the Unknown provider.
    int RejoinIntegrationMeeting() override;
    int LeaveIntegrationMeeting() override;
    int MuteIntegrationAudio(int mute) override;
    int StopIntegrationVideo(int stop) override;
    int StopIntegrationContentShare(int stop) override;
    // The provider is passed explicitly because nothing may be stored yet; it is then remembered
    // for the operations that take none.
    int JoinIntegrationMeeting(const Pmx::CStringT<char> &meetingID, const Pmx::CStringT<char> &password,
                               KRCThirdPartyMeetingServiceProvider provider) override;
    int ChangeIntegrationLayout(unsigned int selectedLayoutType) override;
    int ExtendMeeting(int extend) override;
    int ShowQRCodeOnKRInMeeting(int show) override;
    int ShowVRTRecordQRCode(int show) override;
    int VRTRecordWithContact(const Pmx::CStringT<char> &userJID, const Pmx::CStringT<char> &userName) override;
    int VRTRecordWithKMC(const Pmx::CStringT<char> &userJID, const Pmx::CStringT<char> &userName,
                         unsigned long long socketID) override;
    int CancelWaitingConfirmVRTRecord(const Pmx::CStringT<char> &userJID) override;
    int IsInMeeting() override;
    int IsInNormalMeeting() override;
    int IsInSharingMeeting() override;
    int IsInSilentMode() override;
    int IsWebinarMeeting() override;
    int IsBroadcastMessageToBreakoutRoomsDisabled() override;
    // Returns a reference, so a caller that wants to keep the value beyond the current step should
    // copy it.
    const Pmx::OptionalField<int64_t> &GetArchivingOptions() override;
    TX_webservice::KRInterOperabilityInfo_s
    GetKRInterOperabilityInfo(KRCThirdPartyMeetingServiceProvider provider) override;
    // Gives an empty string when the item has no third-party meeting, an unknown provider or no
    // dial-in numbers, so callers must test for empty before dialling.
    Pmx::CStringT<char> GetPSTNDialInNumber(const KRCMeetingItem &item) override;
    Pmx::CStringT<char> CreateUserNameForPhone(const Pmx::CStringT<char> &name) override;
    Pmx::CStringT<char> PSTNRealPhoneNumber(const Pmx::CStringT<char> &number) override;
    int CanJoinThirdPartyMeetingViaWebClient(const KRCThirdPartyMeeting &meeting) override;
    int CanJoinThirdPartyMeetingViaSip(const KRCThirdPartyMeeting &meeting) override;
    int CanJoinThirdPartyMeetingViaPhone(const KRCThirdPartyMeeting &meeting) override;
    // Takes just a provider, so it can be asked before a particular meeting is known; it therefore
    // cannot check a join URL as CanJoinThirdPartyMeetingViaWebClient does.
    int CanJoinThirdPartyMeetingViaWebClientOrPexip(KRCThirdPartyMeetingServiceProvider provider) override;
    KRCConfSessionType GetConfSessionType() override;

    // Called by the handlers and by the pre-meeting service with the handshake's meeting snapshot.
    void OnConfReady(const KRCMeetingInitInfos &snapshot);
    void UpdateMeetingStatus(const KRCMeetingStatus &status);
    void UpdateMeetingInitInfo(const KRCMeetingInitInfos &snapshot);
    // Merges the room's integration-meeting state into the pre-meeting context, moves the meeting
    // type and connection state by it, and tells the sinks the merged state (written back into notification).
    void UpdateIntegrationMeetingInfo(KRCIntegrationMeetingNot &notification);

    void OnParseDone(KRCNotification *notification);
    KRCMeetingContext *GetMeetingContext() const;
    KRCPreMeetingContext *GetPreMeetingContext() const;

private:
    using Handler = void (KRCMeetingHelper::*)(const KRCMessage *);

    // The starting operations set the type before they send. SwitchPstnCallToMeeting does it the
    // other way round and waits for a successful send, because until then the phone call is still
    // what the room is in.
    void SetMeetingType(KRCMeetingType type);
    // The provider of the room's current integration meeting, 0 when none is known.
    KRCThirdPartyMeetingServiceProvider IntegrationProvider() const;
    Pmx::CStringT<char> MeetingNumberForStart(int usePMI) const;
    // Takes the result of the send along with the event, so callers pass both on without branching
    // on a failed send themselves.
    void WaitFor(bool sent, KRCPtEvent event);
    // Takes a connection state such as ConnectedToKR, ConnectingMeeting or InMeeting; the
    // integration notices choose it from the meeting state the room reports.
    void SetState(int state);
    // The room's support of ringing on the room for PSTN call-outs.
    int RingingOnKR() const;
    // Calls fn on every live sink; `handler` and `callText` name the call in the "Unsafe Call" line.
    template <typename Fn> void Tell(const char *handler, const char *callText, Fn &&fn) {
        // The body has to be in the header because the source files instantiate it with their own
        // lambdas. Sinks are called synchronously with a lambda that captures by reference, so fn
        // must not be kept after the call.
        CallSinks(m_sinks, this, handler, callText, std::forward<Fn>(fn));
    }
    // The response handler for type 2, the notification handler for type 3.
    void Dispatch(const KRCMessage *message, Handler response, Handler notification);

    void HandleStartPMI(const KRCMessage *message);
    void HandleStartPMIResp(const KRCMessage *message);
    void HandleStartPMINoti(const KRCMessage *message);
    void HandleStartMeetingRes(const KRCMessage *message);
    void HandleConnectMeetingErrorNot(const KRCMessage *message);
    void HandleMeetingEndInfoNot(const KRCMessage *message);
    void HandleCallStatusNot(const KRCMessage *message);
    void HandleKMIncomingCall(const KRCMessage *message);
    void HandleKMIncomingCallResp(const KRCMessage *message);
    void HandleKMIncomingCallNoti(const KRCMessage *message);
    void HandleStartLocalPresent(const KRCMessage *message);
    void HandleStartLocalPresentResp(const KRCMessage *message);
    void HandleStartLocalPresentNoti(const KRCMessage *message);
    void HandleTreatedIncomingCallNot(const KRCMessage *message);
    void HandleGoingToBeInMeetingNot(const KRCMessage *message);
    void HandleAskToJoinThirdPartyMeetingNot(const KRCMessage *message);
    void HandleStartMeetingWithHostKeyNot(const KRCMessage *message);
    void HandleExtendMeetingTimeNot(const KRCMessage *message);
    void HandleMeetingCommonRes(const KRCMessage *message);
    void HandleExitMeetingNot(const KRCMessage *message);
    void HandlePSTNCallout(const KRCMessage *message);
    void HandlePSTNCalloutResp(const KRCMessage *message);
    void HandlePSTNCalloutNoti(const KRCMessage *message);
    void HandleDataCenterRegionNot(const KRCMessage *message);
    void HandleConfReadyNot(const KRCMessage *message);
    void HandleShowKMCPairQRCodeNot(const KRCMessage *message);
    void HandlePexipMeetingSettingsNot(const KRCMessage *message);
    void HandleVRTRecordNot(const KRCMessage *message);
    // Notices about a running meeting (KRCMeetingHelperNotices.cpp).
    void HandleMeetingStatisticalInfoNot(const KRCMessage *message);
    // Does no work of its own: it passes the message to Dispatch, which picks the Resp or the Noti
    // method below by message type. New behaviour belongs in one of those two.
    void HandleIntegrationMeeting(const KRCMessage *message);
    void HandleIntegrationMeetingResp(const KRCMessage *message);
    void HandleIntegrationMeetingNoti(const KRCMessage *message);
    void HandleE2ESecurityCodeNot(const KRCMessage *message);
    void HandleNewJoinFlowNot(const KRCMessage *message);
    void HandleBandwidthLimitNot(const KRCMessage *message);
    void HandleUpdateMeetingInfoNot(const KRCMessage *message);
    void HandleE2eeMeetingStatusNot(const KRCMessage *message);
    void HandleMeshInfoNot(const KRCMessage *message);

    // The values are pointers to member functions, so they need an object to be called on, and a
    // handler must have exactly the Handler signature to be stored here.
    std::map<std::string, Handler> m_handlers;
    // Held by value, so it lives as long as the helper. The operations send through it and read
    // its result as sent or not sent.
    KRCRequestMeetingV2 m_request;
    // Weak pointers: being in this list does not keep a sink alive, so its owner must hold a
    // shared_ptr for as long as it wants to be told.
    std::vector<std::weak_ptr<IKRCMeetingHelperSink>> m_sinks;
    KRCKaloRoomsService *m_pKaloRoomsService = nullptr; // not owned; outlives the helper
};

} // namespace KRC
