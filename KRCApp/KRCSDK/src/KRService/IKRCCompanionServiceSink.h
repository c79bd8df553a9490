#pragma once
// What the companion service tells a host that runs the SDK as a companion device of the room
// (the room's whiteboard device or a companion room): the room's envelopes before and after
// parsing, the connection's course and the room and meeting events it relays. Every operation has
// an empty default; a host overrides what it uses.

#include <cstdint>
#include <vector>

#include <pmx/CStringT.h>

#include "KRService/KPKickedOutReason.h"
#include "Util/KRCMeetingInitInfos.h"
#include "Util/KRCPTInitInfos.h"
#include "Parser/KRCParserParticipant.h"
#include "Util/KRCAudioVideoRecords.h"
#include "Util/KRCCallOutRecords.h"
#include "Util/KRCCloudWhiteboardRecords.h"
#include "Util/KRCCompanionKRRecords.h"
#include "Util/KRCCompanionNoticeRecords.h"
#include "Util/KRCCompanionRecords.h"
#include "Util/KRCCompanionServiceRecords.h"
#include "Util/KRCMediaDeviceRecords.h"
#include "Util/KRCMeetingFlowRecords.h"
#include "Util/KRCMeetingNoticeRecords.h"
#include "Util/KRCMeetingReminderRecords.h"
#include "Util/KRCMeetingShareSetting.h"
#include "Util/KRCMeetingStateRecords.h"
#include "Util/KRCParticipantRecords.h"
#include "Util/KRCRoomNoticeRecords.h"
#include "Util/KRCRoomRes.h"
#include "Util/KRCRoomStateRecords.h"
#include "Util/KRCScreenPinRecords.h"
#include "Util/KRCSharingRecords.h"

namespace KRC {

// One entry of a batch of participant changes (change type and participant).
using KRCUserChangedEntity = KRCUserChangedEntity;

class IKRCCompanionServiceSink {
public:
    virtual ~IKRCCompanionServiceSink() = default;

    // The plain envelope bytes (after any decryption), once before and once after parsing.
    virtual void OnKRConnectionReceivedData(const Pmx::CStringT<char> & /*rawData*/, bool /*isBeforeParse*/) {}
    virtual void OnCloseWithReason(int /*reason*/) {}
    virtual void OnKRKickedOutByReason(KPKickedOutReason /*reason*/) {}
    virtual void OnConnect(int /*result*/, const Pmx::CStringT<char> & /*address*/) {}
    virtual void OnExitMeetingNotification(const KRCMTExitMeetingNot &) {}
    virtual void OnUpdateMeetingLockStatus(int /*isLockMeeting*/) {}
    virtual void OnUpdateHideProfilePictures(int /*isHideProfilePictures*/) {}
    virtual void RoDoruPresenceSignedOutNotification(const KRCLogoutNot &) {}
    virtual void OnDigitalSignageStatusNotification(int /*isPlayingDigitalSignage*/) {}
    virtual void OnUpdateCallStatus(KRCMeetingStatus) {}
    virtual void OnUpdatePTInitInfos(const KRCPTInitInfos &) {}
    virtual void OnConfReadyNotification(const KRCMeetingInitInfos &) {}
    virtual void OnListParticipantsResponse(const KRCListParticipantsRes &) {}
    virtual void OnBreakoutSessionNotification(const KRCBreakoutSessionNot &) {}
    virtual void OnListParticipantsNotification(const KRCParticipantsInfo &) {}
    virtual void OnShareSourceNotification(const KRCShareSourceNot &) {}
    virtual void OnAllCloudWhiteboardSourcesNotification(const KRCAllCloudWhiteboardSourcesNot &) {}
    virtual void OnUpdateShareInstructionResult(const KRCToggleShareInstructionRes &) {}
    virtual void OnBatchUserChangedNotification(const std::vector<KRCUserChangedEntity> &) {}
    virtual void OnPSTNCalloutResult(const KRCPSTNCallOutRes &) {}
    virtual void OnAllowAttendeesWhiteboardsNotification(const KRCAttendeesWhiteboardsInfo &) {}
    virtual void OnAskToShowDialogOnKRWNotification(const KRCAskToShowDialogOnKRWNot &) {}
    virtual void OnSharingStatusNotification(const KRCSharingStatus &) {}
    virtual void OnInSilentModeNotification(const KRCMTInSilentModeNot &) {}
    virtual void OnKRWSharingStatusNotification(const KRCKRWSharingStatus &) {}
    virtual void OnUpdateMyAudioNotification(const KRCAudioStatus &) {}
    virtual void OnSwitchMultiCameraReq(const KRCSwitchMultiCameraReq &) {}
    virtual void OnSendSharingActionReq(const KRCSendSharingActionReq &) {}
    virtual void OnPinShareSourceOnScreenReq(const KRCPinShareSourceOnScreenReq &) {}
    virtual void OnMeetingShareSettingNotification(const KRCMeetingShareSetting &) {}
    virtual void OnSharingKeyUpdateNotification(const KRCSharingKeyUpdateNot &) {}
    virtual void OnKMCConnectionsUpdateNotification(const KRCKMCConnectionsUpdateNot &) {}
    virtual void OnKMCChangeWhiteboardOwnerReq(const KRCKMCChangeWhiteboardOwnerReq &) {}
    virtual void OnSetMediaDeviceReq(const KRCSetMediaReq &) {}
    virtual void OnCompanionKRCameraEnableReq(const KRCCompanionKREnableCameraReq &) {}
    virtual void OnPtCommonResponse(const KRCRoomRes &) {}
    virtual void OnMirrorSelfVideoReq(const KRCMirrorSelfVideoReq &) {}
    virtual void OnSendProblemReportNotification(const KRCUploadKaloLogsInfo &) {}
    virtual void RoDoruPresenceScreenSaverNotification(int /*running*/) {}
    virtual void OnMeetingErrorNotification(const KRCConnectMeetingErrorNot &) {}
    virtual void OnMeetingEndedNotification(const KRCMeetingEndInfoNot &) {}
    virtual void OnUpdateMyVideoNotification(const KRCVideoStatus &) {}
    virtual void OnOpenKMCCloudWhiteboardInfoNotification(const KRCOpenKMCCloudWhiteboardInfo &) {}
    virtual void OnUpdateMeetingList(const KRCMeetingList &) {}
    virtual void OnCompanionKRPromptNotification(const KRCCompanionKRPromptNot &) {}
    virtual void OnCloudWhiteboardStatusNotification(const KRCCloudWhiteboardStatus &) {}
    virtual void OnMessageEventNotification(KRCMessageEvent) {}
    virtual void OnUpdateWebinarInfo(const KRCWebinarInfo &) {}
    virtual void OnUndateKRPAPPInfo(const KRCKRPAAPInfo &) {}
    virtual void OnCompanionKRConsentNotification(const KRCCompanionKRConsentNot &) {}
    virtual void OnUpdateMeetingInfoNotification(const KRCUpdatedMeetingInfoNot &) {}
    virtual void OnOperatePairedDeviceReq(const KRCOperatePairedDeviceReq &) {}
    virtual void OnMeetingNeedConfirmNotification(const KRCMTMeetingNeedConfirmNot &) {}
    virtual void OnWhiteboardSynchronizationNotification(const KRCWhiteboardSynchronizationNot &) {}
    virtual void OnCompanionKRCommonNotification(const KRCCompanionKRCommonNot &) {}
    virtual void OnCompanionKRDeviceUpdateNotification(const KRCCompanionKRDeviceUpdateNot &) {}
    virtual void OnPairedDeviceInfoNotification(const KRCPairedDeviceInfoNot &) {}
    virtual void OnWaitingUserClaim(KRCClaimAndSaveAssetsEvent /*event*/, const Pmx::CStringT<char> & /*userName*/) {}
    // featureOptions: the meeting-assets bit set (1 summary, 2 recording, 4 whiteboard).
    virtual void OnMeetingAssetsWillTransfer(const Pmx::CStringT<char> & /*userName*/, int64_t /*featureOptions*/) {}
    virtual void OnUpdateClaimAssetsBaseInfo(int /*hasClaimedAndSaved*/, const Pmx::CStringT<char> & /*userJID*/,
                                             int /*isPairedUser*/) {}
};

} // namespace KRC
