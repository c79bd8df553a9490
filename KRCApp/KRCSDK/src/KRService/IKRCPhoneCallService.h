/*
 * Declares two abstract halves of one conversation: commands go down through the service, and
 * outcomes come back through the sinks registered on it. A command's return value tells no more
 * than whether the request left, so the call's real outcome has to be taken from a later sink
 * call. Between those events a caller reads the present state through the const queries, which
 * hand out references and iterators into lists the service holds. Calls are passed around as
 * KRCSIPCallInfo records, voicemails and history entries as string IDs.
 */
#pragma once
// The room's core phone-call service ("KRCPhoneCallService") as the public layer uses it: the
// room's SIP service and calls, the call commands, voicemail and cloud call history, and the sink
// that hears every SIP event of the room.

#include <memory>
#include <vector>

#include <pmx/CStringT.h>
#include <pmx/OptionalField.h>

#include "KRService/IKRCRoomService.h"
#include "Util/KRCSIPCallNotices.h"
#include "Util/KRCSIPHistoryRecords.h"
#include "Util/KRCSIPLineRecords.h"
#include "Util/KRCSIPRecords.h"

namespace KRC {

// The methods have empty bodies instead of being pure, so a listener overrides just the events it
// wants and a new event breaks no existing listener. The price is that an override with a slightly
// different signature still compiles and is never called; mark overrides with override so the
// compiler catches it.
class IKRCPhoneCallServiceSink {
public:
    // Sinks may be destroyed through a pointer to this interface, which needs the virtual
    // destructor.
    virtual ~IKRCPhoneCallServiceSink() = default;
    // Answers to the commands; succeeded is 1 when the room's result is 0.
    virtual void OnAnswerSIPCallResult(int /*succeeded*/, const Pmx::CStringT<char> & /*requestID*/,
                                       const KRCSIPCallInfo & /*call*/, int /*accepted*/) {}
    // Carries neither a request ID nor the new mute state. The muted flag itself comes with
    // OnUpdateSIPCallAudioStatusNotification.
    virtual void OnUpdateSIPCallAudioResult(int /*succeeded*/) {}
    // The call is optional here, unlike in the other results that carry one, so test that it is
    // present before reading it.
    virtual void OnUpdateSIPCallPeerResult(int /*succeeded*/, const Pmx::CStringT<char> & /*requestID*/,
                                           const Pmx::OptionalField<KRCSIPCallInfo> & /*call*/) {}
    virtual void OnTransferSIPCallResult(int /*succeeded*/, const Pmx::CStringT<char> & /*requestID*/,
                                         const KRCSIPCallInfo & /*call*/, const KRCSIPCallTransferInfo & /*info*/) {}
    virtual void OnUpgradeSIPCallToMeetingResult(int /*succeeded*/, const Pmx::CStringT<char> & /*requestID*/,
                                                 const KRCSIPCallInfo & /*call*/, int /*joined*/) {}
    virtual void OnPlaySIPVoicemailMediaResult(int /*succeeded*/, const Pmx::CStringT<char> & /*requestID*/,
                                               const Pmx::CStringT<char> & /*voicemailID*/) {}
    virtual void OnTranscribeSIPVoicemailMediaResult(int /*succeeded*/, const Pmx::CStringT<char> & /*requestID*/,
                                                     const Pmx::CStringT<char> & /*voicemailID*/) {}
    // The room's notices.
    virtual void OnUpdateSIPServiceStatusNotification(const KRCSIPService & /*service*/) {}
    virtual void OnUpdateSIPLineCallerIDListNotification(const std::vector<KRCSIPLineCallerID> & /*ids*/) {}
    virtual void OnUpdateSIPLineUserListNotification(const std::vector<KRCSIPLineUser> & /*users*/) {}
    virtual void OnReceiveIncomingSIPCallNotification(const KRCSIPCallInfo & /*call*/) {}
    // An ordinary call and a line call end through this same notice. Both records are optional, so
    // check each before use and do not take the presence of one for granted.
    virtual void OnTerminateSIPCallNotification(KRCSIPCallTerminateReason /*reason*/,
                                                const Pmx::OptionalField<KRCSIPCallInfo> & /*call*/,
                                                const Pmx::OptionalField<KRCSIPLineCallInfo> & /*lineCall*/) {}
    virtual void OnUpdateSIPCallStatusNotification(const KRCSIPCallInfo & /*call*/) {}
    virtual void OnUpdateSIPLineCallInfoNotification(const KRCSIPLineCallInfo & /*lineCall*/) {}
    virtual void OnUpdateSIPCallAudioStatusNotification(int /*muted*/) {}
    // Read the flag before acting: accepted 0 also arrives here, with the same call record as an
    // acceptance.
    virtual void OnTreatSIPCallNotification(int /*accepted*/, const KRCSIPCallInfo & /*call*/) {}
    virtual void OnTransferSIPCallNotification(int /*succeeded*/, const KRCSIPCallInfo & /*call*/) {}
    virtual void OnUpgradeSIPCallToMeetingNotification(int /*succeeded*/, const KRCSIPCallInfo & /*call*/) {}
    virtual void OnMergeSIPCallNotification(int /*succeeded*/, const KRCSIPCallInfo & /*call*/) {}
    virtual void OnInviteSIPCallToJoinMeetingNotification(const KRCSIPCallInfo & /*call*/) {}
    virtual void OnForegroundSIPCallNotification(const KRCSIPCallInfo & /*call*/) {}
    // Voicemail box.
    virtual void OnUpdateSIPVoicemailUnreadCountNotification(int /*unreadCount*/) {}
    // Brings entries together with hasMore, while the reset notice below brings hasMore and no
    // entries. A sink that keeps its own copy therefore has to fill it from the add and update
    // notices.
    virtual void OnAddSIPVoicemailListNotification(int /*hasMore*/, const std::vector<KRCSIPVoicemail> & /*list*/) {}
    virtual void OnResetSIPVoicemailListNotification(int /*hasMore*/) {}
    virtual void OnUpdateSIPVoicemailListNotification(const std::vector<KRCSIPVoicemail> & /*list*/) {}
    // Only IDs are passed, so a sink has to find its own stored records by voicemail ID.
    virtual void OnRemoveSIPVoicemailIDListNotification(const std::vector<Pmx::CStringT<char>> & /*ids*/) {}
    virtual void OnPlaySIPVoicemailMediaNotification(const Pmx::CStringT<char> & /*voicemailID*/, int /*paused*/,
                                                     int /*progress*/) {}
    virtual void OnStopSIPVoicemailMediaNotification(const Pmx::CStringT<char> & /*voicemailID*/) {}
    // actionResult is not the succeeded flag of the command answers, so do not apply their rule
    // (room result 0 gives 1) to it.
    virtual void OnDownloadSIPVoicemailMediaNotification(const Pmx::CStringT<char> & /*voicemailID*/,
                                                         int /*actionResult*/, int /*extraErrorCode*/) {}
    // The transcript text arrives here; OnTranscribeSIPVoicemailMediaResult has no transcript and
    // answers just the request.
    virtual void OnTranscribeSIPVoicemailMediaNotification(const Pmx::CStringT<char> & /*voicemailID*/,
                                                           int /*actionResult*/,
                                                           const KRCSIPCloudHistoryTranscript & /*transcript*/) {}
    // Cloud call history.
    virtual void OnUpdateSIPCloudHistoryUnreadCountNotification(int /*unreadCount*/) {}
    virtual void OnAddSIPCloudHistoryListNotification(int /*hasMore*/,
                                                      const std::vector<KRCSIPCloudHistory> & /*list*/) {}
    virtual void OnResetSIPCloudHistoryListNotification(int /*hasMore*/) {}
    virtual void OnUpdateSIPCloudHistoryListNotification(const std::vector<KRCSIPCloudHistory> & /*list*/) {}
    virtual void OnRemoveSIPCloudHistoryIDListNotification(const std::vector<Pmx::CStringT<char>> & /*ids*/) {}
};

// These operations are pure virtual, so adding one obliges every concrete implementation, test
// fakes included, to define it.
class IKRCPhoneCallService : public IKRCRoomService {
public:
    using CallList = std::vector<KRCSIPCallInfo>;

    // Registration through a weak pointer does not keep the sink alive: its owner must hold a
    // shared_ptr for as long as it wants events. A temporary shared_ptr passed here expires at
    // once.
    virtual void AddSink(std::weak_ptr<IKRCPhoneCallServiceSink> sink) = 0;
    // Commands: each nonzero when the request was handed to the room session.
    virtual int AcceptIncomingSIPCall(const KRCSIPCallInfo &call) = 0;
    virtual int HoldAndAcceptIncomingSIPCall(const KRCSIPCallInfo &call) = 0;
    virtual int EndAndAcceptIncomingSIPCall(const KRCSIPCallInfo &call) = 0;
    // OnAnswerSIPCallResult has an accepted flag beside succeeded, so succeeded 1 with accepted 0
    // means a refusal that went through, not a failed answer.
    virtual int DeclineIncomingSIPCall(const KRCSIPCallInfo &call) = 0;
    virtual int HangupSIPCall(const KRCSIPCallInfo &call) = 0;
    virtual int HoldSIPCall(const KRCSIPCallInfo &call, int hold) = 0;
    virtual int MuteSIPCallAudio(int mute) = 0;
    virtual int SendDTMFToSIPCall(const Pmx::CStringT<char> &keys, const KRCSIPCallInfo &call) = 0;
    virtual int CallSIP(const Pmx::CStringT<char> &number, const Pmx::OptionalField<KRCSIPCallerID> &callerID) = 0;
    // Both parameters have the same type, so swapped calls compile unnoticed. The sink has no
    // merge result method; the outcome is reported by OnMergeSIPCallNotification.
    virtual int MergeSIPCall(const KRCSIPCallInfo &call, const KRCSIPCallInfo &other) = 0;
    virtual int TransferSIPCall(const KRCSIPCallInfo &call, const KRCSIPCallTransferInfo &info) = 0;
    virtual int CancelTransfer(const KRCSIPCallInfo &call) = 0;
    // join and endInProgressMeeting are adjacent ints, so the compiler cannot catch them in the
    // wrong order.
    virtual int UpgradeSIPCallToMeeting(const KRCSIPCallInfo &call, int join, int endInProgressMeeting) = 0;
    // Paging goes by time, not by index or page number, so entries added or removed meanwhile do
    // not shift the starting point.
    virtual int MoreSIPVoicemails(long long beforeTime) = 0;
    virtual int RemoveSIPVoicemail(const Pmx::CStringT<char> &voicemailID) = 0;
    virtual int RemoveAllSIPVoicemails() = 0;
    virtual int PlaySIPVoicemailMedia(const Pmx::CStringT<char> &voicemailID, int progress) = 0;
    // There is no separate resume command; playing on means calling PlaySIPVoicemailMedia again
    // with a progress.
    virtual int PauseSIPVoicemailMedia(const Pmx::CStringT<char> &voicemailID) = 0;
    virtual int StopSIPVoicemailMedia(const Pmx::CStringT<char> &voicemailID) = 0;
    virtual int TranscribeSIPVoicemailMedia(const Pmx::CStringT<char> &voicemailID) = 0;
    virtual int MoreSIPCloudHistorys(long long beforeTime) = 0;
    virtual int RemoveSIPCloudHistory(const Pmx::CStringT<char> &historyID) = 0;
    virtual int RemoveSIPAllCloudHistorys() = 0;
    virtual int ClearMissedSIPCloudHistorys() = 0;
    virtual int ChooseSIPLineCallerID(const KRCSIPLineCallerID &id) = 0;
    virtual int PickupSIPLineCallInfo(const KRCSIPLineCallInfo &lineCall) = 0;
    virtual int SetLocationPermissionEnable(int enable) = 0;
    // Questions about the service and the calls; nothing is sent.
    virtual const KRCSIPService &GetSIPService() const = 0;
    virtual bool IsSIPServiceAvailable() const = 0;
    virtual bool IsPBXServiceAvailable() const = 0;
    // The list is returned by reference. Copy it before doing anything that may change the calls
    // while you loop over it.
    virtual const CallList &GetAllSIPCalls() const = 0;
    // The result is a vector iterator, not a record: compare it with the end of the service's call
    // list before dereferencing it, and do not keep it across changes to that list, which can
    // invalidate it.
    virtual CallList::const_iterator GetSIPCallByCallID(const Pmx::CStringT<char> &callID) const = 0;
    virtual bool CanDTMF(const KRCSIPCallInfo &call) const = 0;
    virtual bool IsFailedCall(const KRCSIPCallInfo &call) const = 0;
    virtual bool IsActiveCall(const KRCSIPCallInfo &call) const = 0;
    virtual bool IsTransferringCall(const KRCSIPCallInfo &call) const = 0;
    virtual bool IsInCall(const KRCSIPCallInfo &call) const = 0;
    virtual bool IsAllSIPCallsInCall() const = 0;
    virtual bool IsShouldAccept(const KRCSIPCallInfo &call) const = 0;
    virtual bool HasMergedCall() const = 0;
    // Like HasMergedCall and IsAllSIPCallsInCall, this takes no call and asks about the service's
    // calls as a whole; use IsTransferringCall for a single one.
    virtual bool HasWarmTransferringCall() const = 0;
};

} // namespace KRC
