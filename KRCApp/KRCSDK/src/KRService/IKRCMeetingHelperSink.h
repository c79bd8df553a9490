/*
 * Outcomes travel back here after IKRCMeetingHelper's request methods return, because their int
 * only says whether the request was handed to the room session. A listener derives from the class,
 * overrides callbacks and is registered through AddSink as a weak pointer, so its owner must hold
 * a shared_ptr to it for as long as it should listen.
 */
#pragma once
// What the meeting helper of a room tells the public layer: the answers to its start requests, the
// room's call status, connect errors and the end of a meeting, the meeting snapshot when a meeting
// is ready, incoming calls, local presentation, call-outs, extension and the assistant's recording
// prompts. Every callback has an empty default, so a sink overrides only what it needs.

#include <pmx/CStringT.h>

#include "Util/KRCMeetingInitInfos.h"
#include "Util/KRCCallOutRecords.h"
#include "Util/KRCContactEnums.h"
#include "Util/KRCContactRecords.h"
#include "Util/KRCMeetingCallRecords.h"
#include "Util/KRCMeetingEnums.h"
#include "Util/KRCMeetingFlowRecords.h"
#include "Util/KRCMeetingItem.h"
#include "Util/KRCMeetingNoticeRecords.h"
#include "Util/KRCRoomRes.h"
#include "Util/KRCRoomStateRecords.h"
#include "Util/KRCStatisticsRecords.h"
#include "Util/KRCVeritorRecords.h"

namespace KRC {

// Mark overrides with the override keyword: a signature that differs in one type or letter
// otherwise declares a new method, and the empty body here keeps running without an error.
class IKRCMeetingHelperSink {
public:
    // Virtual, so that deleting a listener through a pointer to this base also runs the derived
    // destructor.
    virtual ~IKRCMeetingHelperSink() = default;
    virtual void OnMtCommonResponse(const KRCRoomRes &) {}
    virtual void OnStartPmiResult(const KRCStartPMIRes &) {}
    // Spelled PMI where the result callback above has Pmi; the names are case-sensitive, so
    // copying one spelling to the other overrides nothing.
    virtual void OnStartPMINotification(const KRCStartPMINot &) {}
    virtual void OnStartMeetingResult(const KRCStartMeetingRes &) {}
    virtual void OnMeetingErrorNotification(const KRCConnectMeetingErrorNot &) {}
    virtual void OnMeetingEndedNotification(const KRCMeetingEndInfoNot &) {}
    virtual void OnUpdateCallStatus(KRCMeetingStatus) {}
    // AnswerInstantCall takes this same record. Copy it if the answer comes later, as the
    // reference itself does not extend the record's life.
    virtual void OnIncomingCallNotification(const KRCIncomingCall &) {}
    virtual void OnAnswerIncomingCallResponse(const KRCIncomingCallRes &) {}
    virtual void OnStartLocalPresentNotification(const KRCStartLocalPresentMeetingNOT &) {}
    virtual void OnStartLocalPresentResult(const KRCStartLocalPresentRes &) {}
    virtual void OnTreatedIncomingCallNotification(const KRCTreatedIncomingCallNot &) {}
    virtual void OnGoingToBeInMeetingNotification(const KRCGoingToBeInMeetingNot &) {}
    // The item has the type that StartThirdPartyMeetingByPSTNCall and StartIntegrationMeeting
    // accept, so it can be passed on without conversion.
    virtual void OnAskToJoinThirdPartyMeeting(const KRCMeetingItem &) {}
    virtual void OnStartMeetingWithHostKeyNotification(int) {}
    virtual void OnExitMeetingNotification(const KRCMTExitMeetingNot &) {}
    virtual void OnConfReadyNotification(const KRCMeetingInitInfos &) {}
    virtual void OnPSTNCalloutResult(const KRCPSTNCallOutRes &) {}
    // The status is the only argument, so the call itself does not name the number or user
    // concerned.
    virtual void OnPSTNCallOutNotification(KRCPSTNCallOutStatus) {}
    virtual void OnUpdateDataCenterRegionNotification(const KRCDataCenterRegionMessageNot &) {}
    virtual void OnStatisticalInfoNotification(const KRCStatisticalInfo &) {}
    virtual void OnUpdateIntegrationMeetingNotification(const KRCIntegrationMeetingNot &) {}
    virtual void OnStartIntegrationMeetingResult(const KRCIntergrationMeetingRes &) {}
    virtual void OnUpdateE2ESecurityCode(const KRCE2ESecurityCode &) {}
    virtual void OnNewJoinFlowNotification(const KRCNewJoinFlowNOT &) {}
    virtual void OnBandwidthLimitNotification(const KRCBandwidthLimitNot &) {}
    virtual void OnUpdateMeetingInfoNotification(const KRCUpdatedMeetingInfoNot &) {}
    virtual void OnE2eeMeetingStatusNotification(const KRCE2eeMeetingStatusNot &) {}
    virtual void OnMeshInfoNotification(const KRCMeshInfoNot &) {}
    virtual void OnExtendMeeting(const KRCExtendMeetingInfo &) {}
    virtual void OnExtendMeetingResult(const KRCExtendMeetingResult &) {}
    virtual void OnShowQRCodeOnKRInMeetingNotification(int) {}
    virtual void OnPexipMeetingSettingsNotification(int) {}
    virtual void OnShowVRTRecordQRCode(int) {}
    // Both texts have the same type, so the compiler does not notice if an override swaps them.
    // CancelWaitingConfirmVRTRecord ends such a wait.
    virtual void OnWaitingConfirmVRTRecord(KRCVRTRecordEvent, const Pmx::CStringT<char> &,
                                           const Pmx::CStringT<char> &) {}
};

} // namespace KRC
