#pragma once
// What the device-setting helper tells the public layer: the room's microphones, speakers and
// cameras, volumes and device tests; and, for network audio (Dante), the room's local network audio
// device, the broadcast connections of meeting audio and the network adapters.

#include <vector>

#include <pmx/OptionalField.h>

#include "Util/KRCCompanionKRRecords.h"
#include "Util/KRCDeviceTestRecords.h"
#include "Util/KRCMediaDeviceRecords.h"
#include "Util/KRCNetworkAudioRecords.h"
#include "Util/KRCPreMeetingStateRecords.h"
#include "Util/KRCRoomStateRecords.h"
#include "Util/KRCVirtualAudioDeviceListNot.h"

namespace KRC {

class IKRCDeviceSettingHelperSink {
public:
    using Connections = std::vector<KRCNetworkAudioBroadcastConnectionInfo>;

    virtual ~IKRCDeviceSettingHelperSink() = default;
    virtual void OnSetDeviceVolumeResult(const KRCSetDeviceRes & /*res*/) {}
    virtual void OnSpeakerTestingNotification(const KRCTestSpeakerNot & /*note*/) {}
    virtual void OnSpeakerTestingResult(const KRCTestSpeakerRes & /*res*/) {}
    virtual void OnCurrentSelectedMicrophoneMuted(int /*muted*/) {}
    virtual void OnMicrophoneTestingNotification(int /*volume*/) {}
    virtual void OnAudioCheckupNotification(const KRCAudioCheckupInfo & /*info*/) {}
    virtual void OnUpdateCOMList(const std::vector<KRCDevice> & /*list*/) {}
    virtual void OnMicrophoneRecordingNotification(KRCMicRecordTestStatus /*status*/) {}
    virtual void OnUpdateDeviceVolumeNotification(const KRCUpdateDeviceVolumeNot & /*value*/) {}
    virtual void OnUpdateNetworkAudioDeviceList(const KRCVirtualAudioDeviceListNot & /*note*/) {}
    virtual void OnCompanionKRDeviceUpdateNotification(const KRCCompanionKRDeviceUpdateNot & /*noti*/) {}
    virtual void OnDeviceInfosChanged(const KRCDeviceInfos & /*infos*/) {}
    virtual void OnMicrophoneListChanged(const std::vector<KRCDevice> & /*list*/) {}
    virtual void OnSpeakerListChanged(const std::vector<KRCDevice> & /*list*/) {}
    virtual void OnCameraListChanged(const std::vector<KRCDevice> & /*list*/) {}
    virtual void OnCurrentMicrophoneChanged(const Pmx::OptionalField<KRCDevice> & /*device*/) {}
    virtual void OnCurrentSpeakerChanged(const Pmx::OptionalField<KRCDevice> & /*device*/) {}
    virtual void OnCurrentCameraChanged(const Pmx::OptionalField<KRCDevice> & /*device*/) {}
    virtual void OnCurrentMicrophoneVolumeChanged(float /*volume*/) {}
    virtual void OnCurrentSpeakerVolumeChanged(float /*volume*/) {}
    virtual void OnCreateLocalNetworkAudioDevice(int /*result*/, const KRCLocalNetworkAudioDeviceInfo & /*info*/) {}
    virtual void OnDestroyLocalNetworkAudioDevice(int /*result*/) {}
    virtual void OnLocalNetworkAudioDeviceError(const KRCNetworkAudioError & /*error*/) {}
    virtual void OnBindUserAudioConnection(int /*result*/, const Connections & /*connections*/) {}
    virtual void OnUnbindUserAudioConnection(int /*result*/, const Connections & /*connections*/) {}
    virtual void OnBindMixedAudioConnection(int /*result*/, const Connections & /*connections*/) {}
    virtual void OnUnbindMixedAudioConnection(int /*result*/, const Connections & /*connections*/) {}
    virtual void OnUnbindAllAudioConnection(int /*result*/, const Connections & /*connections*/) {}
    virtual void OnListAllAudioConnection(int /*result*/, const Connections & /*connections*/) {}
    virtual void OnUpdateAudioConnection(const Connections & /*connections*/) {}
    virtual void OnUnbindChannelAudioConnection(int /*result*/, const Connections & /*connections*/) {}
    virtual void OnListAllUnbindChannelConnection(int /*result*/,
                                                  const std::vector<KRCLocalNetworkAudioChannelInfo> & /*channels*/) {}
    virtual void OnBindShareContentAudioConnection(int /*result*/, const Connections & /*connections*/) {}
    virtual void OnUnbindShareContentAudioConnection(int /*result*/, const Connections & /*connections*/) {}
    virtual void OnNetworkAdapterUpdateInfo(const std::vector<KRCNetworkAdapterInfo> & /*infos*/) {}
    virtual void OnMeetingVideoSettingsInfo(const KRCMeetingVideoSettingsNot & /*noti*/) {}
};

} // namespace KRC
