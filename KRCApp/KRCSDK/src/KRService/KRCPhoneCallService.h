#pragma once
// The room's core helper for its SIP phone: keeps the room's SIP service and its list of calls,
// sends the call, voicemail and call-history commands, keeps the pre-meeting context's incoming
// and invited calls and tells its sinks every SIP event of the room. Registered as
// "KRCPhoneCallService".

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Common/EnableCreate.h"
#include "KRService/IKRCPhoneCallService.h"
#include "Request/KRCRequestSIPCall.h"

namespace KRC {

class KRCKaloRoomsService;
class KRCMessage;
class KRCNotification;
class KRCPreMeetingContext;
struct KRCFeatureListInfo;

class KRCPhoneCallService : public IKRCPhoneCallService, public EnableCreate<KRCPhoneCallService> {
public:
    KRCPhoneCallService(EnableCreate<KRCPhoneCallService>::Private, KRCKaloRoomsService *roomsService);
    ~KRCPhoneCallService() override;
    KRCPhoneCallService(const KRCPhoneCallService &) = delete;
    KRCPhoneCallService &operator=(const KRCPhoneCallService &) = delete;

    // The SIP service record goes back to its default and the call list is emptied; nothing is told.
    void CleanupPreMeetingData() override;

    void AddSink(std::weak_ptr<IKRCPhoneCallServiceSink> sink) override;
    int AcceptIncomingSIPCall(const KRCSIPCallInfo &call) override;
    int HoldAndAcceptIncomingSIPCall(const KRCSIPCallInfo &call) override;
    int EndAndAcceptIncomingSIPCall(const KRCSIPCallInfo &call) override;
    int DeclineIncomingSIPCall(const KRCSIPCallInfo &call) override;
    int HangupSIPCall(const KRCSIPCallInfo &call) override;
    int HoldSIPCall(const KRCSIPCallInfo &call, int hold) override;
    int MuteSIPCallAudio(int mute) override;
    int SendDTMFToSIPCall(const Pmx::CStringT<char> &keys, const KRCSIPCallInfo &call) override;
    int CallSIP(const Pmx::CStringT<char> &number, const Pmx::OptionalField<KRCSIPCallerID> &callerID) override;
    int MergeSIPCall(const KRCSIPCallInfo &call, const KRCSIPCallInfo &other) override;
    int TransferSIPCall(const KRCSIPCallInfo &call, const KRCSIPCallTransferInfo &info) override;
    int CancelTransfer(const KRCSIPCallInfo &call) override;
    int UpgradeSIPCallToMeeting(const KRCSIPCallInfo &call, int join, int endInProgressMeeting) override;
    int MoreSIPVoicemails(long long beforeTime) override;
    int RemoveSIPVoicemail(const Pmx::CStringT<char> &voicemailID) override;
    int RemoveAllSIPVoicemails() override;
    int PlaySIPVoicemailMedia(const Pmx::CStringT<char> &voicemailID, int progress) override;
    int PauseSIPVoicemailMedia(const Pmx::CStringT<char> &voicemailID) override;
    int StopSIPVoicemailMedia(const Pmx::CStringT<char> &voicemailID) override;
    int TranscribeSIPVoicemailMedia(const Pmx::CStringT<char> &voicemailID) override;
    int MoreSIPCloudHistorys(long long beforeTime) override;
    int RemoveSIPCloudHistory(const Pmx::CStringT<char> &historyID) override;
    int RemoveSIPAllCloudHistorys() override;
    int ClearMissedSIPCloudHistorys() override;
    int ChooseSIPLineCallerID(const KRCSIPLineCallerID &id) override;
    int PickupSIPLineCallInfo(const KRCSIPLineCallInfo &lineCall) override;
    int SetLocationPermissionEnable(int enable) override;

    const KRCSIPService &GetSIPService() const override { return m_sipService; }
    bool IsSIPServiceAvailable() const override;
    bool IsPBXServiceAvailable() const override;
    const CallList &GetAllSIPCalls() const override { return m_calls; }
    CallList::const_iterator GetSIPCallByCallID(const Pmx::CStringT<char> &callID) const override;
    bool CanDTMF(const KRCSIPCallInfo &call) const override;
    bool IsFailedCall(const KRCSIPCallInfo &call) const override;
    bool IsActiveCall(const KRCSIPCallInfo &call) const override;
    bool IsTransferringCall(const KRCSIPCallInfo &call) const override;
    bool IsInCall(const KRCSIPCallInfo &call) const override;
    bool IsAllSIPCallsInCall() const override;
    bool IsShouldAccept(const KRCSIPCallInfo &call) const override;
    bool HasMergedCall() const override;
    bool HasWarmTransferringCall() const override;

    // The call list entry that stands for call: the same call id or, failing that, the first call
    // placed here that the room has not confirmed yet (matched by its original peer URI when call
    // has one). The list's end when none.
    CallList::const_iterator GetSIPCall(const KRCSIPCallInfo &call) const;
    CallList::iterator GetSIPCall(const KRCSIPCallInfo &call, std::vector<KRCSIPCallInfo> &list) const;
    // Replace (or add) call at the end of the list / take it out; both publish "kvoSIPCallInfos".
    void UpdateSIPCall(const KRCSIPCallInfo &call);
    void RemoveSIPCall(const KRCSIPCallInfo &call);
    // The room's feature list at connection: asks for the cloud call history of a personal room.
    void OnKRFeatureListInfo(const KRCFeatureListInfo &featureList);

    void OnParseDone(KRCNotification *notification);
    void HandleEventSIPCallServiceStatus(const KRCMessage *message);
    void HandleSIPCallServiceStatusResp(const KRCMessage *message);
    void HandleSIPCallServiceStatusNoti(const KRCMessage *message);
    void HandleEventSIPVoicemailMediaPlay(const KRCMessage *message);
    void HandleSIPVoicemailMediaPlayResp(const KRCMessage *message);
    void HandleSIPVoicemailMediaPlayNoti(const KRCMessage *message);
    void HandleSIPCallResponse(const KRCMessage *message);
    void HandleSIPCallIncomingNot(const KRCMessage *message);
    void HandleSIPCallTerminatedNot(const KRCMessage *message);
    void HandleSIPCallStatusNot(const KRCMessage *message);
    void HandleSIPCallAudioStatusNot(const KRCMessage *message);
    void HandleSIPCallTreatedNot(const KRCMessage *message);
    void HandleSIPCallExNot(const KRCMessage *message);
    void HandleSIPVoicemailNot(const KRCMessage *message);
    void HandleSIPCloudHistoryNot(const KRCMessage *message);

private:
    using Handler = void (KRCPhoneCallService::*)(const KRCMessage *);
    KRCPreMeetingContext *GetPreMeetingContext() const;
    void PublishCalls(CallList calls);
    void StoreService(const KRCSIPService &service);
    template <typename Fn> void Notify(const char *handler, const char *callText, Fn &&fn);

    std::map<std::string, Handler> m_handlers;
    KRCRequestSIPCall m_request;
    std::vector<std::weak_ptr<IKRCPhoneCallServiceSink>> m_sinks;
    KRCKaloRoomsService *m_pKaloRoomsService = nullptr; // not owned
    CallList m_calls;
    KRCSIPService m_sipService;
};

} // namespace KRC
