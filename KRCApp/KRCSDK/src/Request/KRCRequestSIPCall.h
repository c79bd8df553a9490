#pragma once
// The room's phone (SIP) commands: answer, hold and end calls, mute, DTMF, call out, merge,
// transfer, upgrade to a meeting, shared-line pick-up and caller id, emergency location,
// voicemail and cloud call history.

#include <cstdint>

#include <pmx/CStringT.h>
#include <pmx/OptionalField.h>

#include "Request/KRCRequest.h"
#include "Util/KRCSIPLineRecords.h"
#include "Util/KRCSIPRecords.h"

namespace us::kalo::kalopresence {
enum SIPCallReq_SIPCallResponseCallAction : int;
enum PBXHistoryREQ_PBXHistoryRequestType : int;
enum PBXHistoryMediaPlayREQ_PBXHistoryMediaPlayAction : int;
} // namespace us::kalo::kalopresence

namespace KRC {

class KRCRequestSIPCall : public KRCRequest {
public:
    using KRCRequest::KRCRequest;

    // The log text of a room call action (50 "Accept" ... 56 "Unhold", 0 "None").
    static Pmx::CStringT<char> StringFromSIPCallResponseCallAction(int action);

    bool AnswerIncomingSIPCall(const KRCSIPCallInfo &call,
                               us::kalo::kalopresence::SIPCallReq_SIPCallResponseCallAction action);
    bool MuteSIPCallAudio(int mute);
    bool SendDTMFToSIPCall(const Pmx::CStringT<char> &key, const KRCSIPCallInfo &call);
    bool CallSIP(const Pmx::CStringT<char> &peer, const Pmx::OptionalField<KRCSIPCallerID> &callerID);
    bool MergeSIPCall(const KRCSIPCallInfo &source, const KRCSIPCallInfo &destination);
    bool TransferSIPCall(const KRCSIPCallInfo &call, const KRCSIPCallTransferInfo &transfer);
    bool CancelTransfer(const KRCSIPCallInfo &call);
    bool UpgradeSIPCallToMeeting(const KRCSIPCallInfo &call, int join, int endInProgressMeeting);
    bool PickupSIPLineCallInfo(const KRCSIPLineCallInfo &lineCall);
    bool ChooseSIPLineCallerID(const KRCSIPLineCallerID &callerID);
    bool SetLocationPermissionEnable(int enable);

    bool MoreSIPVoicemails(int64_t beforeTime);
    bool RemoveSIPVoicemail(const Pmx::CStringT<char> &id);
    bool RemoveAllSIPVoicemails();
    bool MoreSIPCloudHistorys(int64_t beforeTime);
    bool RemoveSIPCloudHistory(const Pmx::CStringT<char> &id);
    bool RemoveAllSIPCloudHistorys();
    bool ClearMissedSIPCloudHistorys();

    bool PlaySIPVoicemailMedia(const Pmx::CStringT<char> &id, int progress);
    bool PauseSIPVoicemailMedia(const Pmx::CStringT<char> &id);
    bool StopSIPVoicemailMedia(const Pmx::CStringT<char> &id);
    bool TranscribeSIPVoicemailMedia(const Pmx::CStringT<char> &id);

    // The shared builders of the history and playback operations; each pointer may be null.
    bool RequestVoicemailOrCloudHistory(int isVoicemail,
                                        us::kalo::kalopresence::PBXHistoryREQ_PBXHistoryRequestType requestType,
                                        const int64_t *beforeTime, const Pmx::CStringT<char> *id);
    bool RequestVoicemailMedia(us::kalo::kalopresence::PBXHistoryMediaPlayREQ_PBXHistoryMediaPlayAction action,
                               const Pmx::CStringT<char> &id, const int *progress);
};

} // namespace KRC
