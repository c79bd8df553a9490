#pragma once
// What the share helper tells the public layer: every sharing report of the room, after it was stored.

#include <vector>

#include "Util/KRCCompanionServiceRecords.h"
#include "Util/KRCHomeScreenRecords.h"
#include "Util/KRCMeetingShareSetting.h"
#include "Util/KRCMeetingStateRecords.h"
#include "Util/KRCRoomDisplayRecords.h"
#include "Util/KRCShareNoticeRecords.h"
#include "Util/KRCSharingRecords.h"

namespace KRC {

class IKRCShareHelperSink {
public:
    virtual ~IKRCShareHelperSink() = default;
    virtual void OnUpdateLocalViewStatus(int /*isOn*/) {}
    virtual void OnSharingStatusNotification(const KRCSharingStatus & /*status*/) {}
    virtual void OnKRWSharingStatusNotification(const KRCKRWSharingStatus & /*status*/) {}
    virtual void OnUpdateShareInstructionResult(const KRCToggleShareInstructionRes & /*res*/) {}
    virtual void OnUpdateAirPlayBlackMagicStatus(const KRCAirplayBlackMagicStatus & /*status*/) {}
    virtual void OnShareSourceNotification(const KRCShareSourceNot & /*sources*/) {}
    virtual void OnUpdateCameraSharingStatus(const KRCCameraSharingStatus & /*status*/) {}
    virtual void OnUpdateWhiteboardShareStatusNotification(int /*isSharing*/) {}
    virtual void OnHDMI60FPSShareInfoNotification(const KRCHDMI60FPSShareInfo & /*info*/) {}
    virtual void OnHDMIShareAudioPlaybackNotification(int /*isEnabled*/) {}
    virtual void OnIncomingMeetingShareNotification(const KRCIncomingMeetingShare & /*info*/) {}
    virtual void OnMeetingShareSettingNotification(const KRCMeetingShareSetting & /*setting*/) {}
    virtual void OnSlideControlNotification(const std::vector<KRCSlideControlInfo> & /*infos*/) {}
    virtual void OnDocsShareSettingsNotification(const KRCDocsShareSettingsInfo & /*info*/) {}
    virtual void OnSwitchToIncomingShareNotification(const KRCSwitchToIncomingShareNot & /*notice*/) {}
};

} // namespace KRC
