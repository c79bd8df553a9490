#pragma once
// Parser of the channel "nnDeviceSetting": the network-audio half (the room's local network audio
// device, the broadcast connections of meeting audio to its transmit channels and the room's
// network adapters) and the device-control half (volumes, device selection, device tests, the
// audio checkup, the COM-port devices).

#include "Parser/KRCParser.h"

namespace us::kalo::kalopresence {
class PTNotificationProto;
class MeetingNotificationProto;
class LocalNetworkAudioChannelInfo;
class LocalNetworkAudioDeviceInfo;
class LocalNetworkAudioDeviceNOT;
class NetworkAudioBroadcastNOT;
class NetworkAudioBroadcastConnectionInfo;
class NetworkAdapterInfo;
class PTRequestProto;
class PTResponseProto;
class PTSettingsDeviceInfos;
class DirectionalAudio;
class DirectorInfo;
class BoundaryInfo;
class MicrophoneFeatureList;
class MyVideoSettings;
class CompanionKRDeviceInfos;
class CompanionKRDisconnectInfo;
} // namespace us::kalo::kalopresence

namespace KRC {

struct KRCLocalNetworkAudioChannelInfo;
struct KRCLocalNetworkAudioDeviceInfo;
struct KRCLocalNetworkAudioDeviceNOT;
struct KRCNetworkAudioBroadcastNOT;
struct KRCNetworkAudioBroadcastConnectionInfo;
struct KRCNetworkAdapterInfo;
struct KRCDeviceInfos;
struct KRCDirectionalAudio;
struct KRCIntelligentDirectorInfo;
struct KRCBoundaryInfo;
struct KRCMicrophoneFeatureList;
struct KRCMyVideoSettings;
struct KRCCompanionKRDeviceInfo;
struct KRCCompanionKRDisconnectInfo;

class KRCParserDeviceSetting : public KRCParser {
public:
    KRCParserDeviceSetting() : KRCParser(KRCChannel::kDeviceSetting) {}

    // Posts a KRCLocalNetworkAudioDeviceNOT ("KRCPtEventLocalNetworkAudioDevice", kind 3).
    bool ParseLocalNetworkAudioDeviceNotification(const wire::PTNotificationProto &notification) const;
    // Posts a KRCNetworkAudioBroadcastNOT ("KRCMeetingEventNetworkAudioBroadcast", kind 3).
    bool ParseNetworkAudioBroadcastNotification(const wire::MeetingNotificationProto &notification) const;
    // Posts a KRCVirtualAudioDeviceListNot ("KRCPtEventVirtualAudioDeviceList", kind 3), also with
    // no device kept.
    bool ParseVirtualAudioDeviceListNotification(const wire::PTNotificationProto &notification) const;
    // Posts a KRCNetworkAdapterNot ("KRCPtEventNetworkAdapter", kind 3), also with no adapter.
    bool ParseNetworkAdapterNotification(const wire::PTNotificationProto &notification) const;

    // Device control (KRCParserDeviceSettingControl.cpp).
    bool ParseSetDeviceRES(const wire::PTResponseProto &response) const;
    bool ParseSetDeviceReq(const wire::PTRequestProto &request) const;
    bool ParseTestSpeakerRES(const wire::PTResponseProto &response) const;
    bool ParseSpeakerTestingNotification(const wire::PTNotificationProto &notification) const;
    bool ParseMicrophoneTestingNotification(const wire::PTNotificationProto &notification) const;
    bool ParseMicrophoneRecordingNotification(const wire::PTNotificationProto &notification) const;
    bool ParseAudioCheckupNotification(const wire::PTNotificationProto &notification) const;
    bool ParsePeripheralStatusChangedNotification(const wire::PTNotificationProto &notification) const;
    bool ParseCOMDeviceListNotification(const wire::PTNotificationProto &notification) const;
    bool ParseUpdateDeviceVolumeNotification(const wire::PTNotificationProto &notification) const;

    // Device information (KRCParserDeviceSettingInfos.cpp).
    // Posts the room's device snapshot ("KRCPtEventGetDeviceInfo", kind 3).
    bool ParseDevicesChangedNotification(const wire::PTNotificationProto &notification) const;
    // Writes what the snapshot carries into out (lists appended, the rest overwritten); also
    // converts the device part of the room's init snapshot.
    void ParsePTSettingsDeviceInfos(const wire::PTSettingsDeviceInfos &in, KRCDeviceInfos &out) const;
    bool ParseDirectionalAudio(const wire::DirectionalAudio &in, KRCDirectionalAudio &out) const;
    bool ParseDirectorInfo(const wire::DirectorInfo &in, KRCIntelligentDirectorInfo &out) const;
    bool ParseBoundaryInfo(const wire::BoundaryInfo &in, KRCBoundaryInfo &out) const;
    bool ParseMicrophoneFeatureList(const wire::MicrophoneFeatureList &in, KRCMicrophoneFeatureList &out) const;
    bool ParseMyVideoSettings(const wire::MyVideoSettings &in, KRCMyVideoSettings &out) const;

    // Companion rooms and meeting video settings (KRCParserDeviceSettingCompanion.cpp).
    // Posts a KRCCompanionKRDeviceUpdateNot ("KRCPtEventCompanionKRDeviceUpdate", kind 3).
    bool ParseCompanionKRDeviceUpdateNotification(const wire::PTNotificationProto &notification) const;
    // Posts a KRCCompanionKRCommonNot ("KRCPtEventCompanionKRCommonNotify", kind 3).
    bool ParseCompanionKRCommonNotification(const wire::PTNotificationProto &notification) const;
    // Posts a KRCMeetingVideoSettingsNot ("KRCPtEventMeetingVideoSettings", kind 3).
    bool ParseMeetingVideoSettingsNotification(const wire::PTNotificationProto &notification) const;
    bool ParseCompanionKRDeviceInfo(const wire::CompanionKRDeviceInfos &in, KRCCompanionKRDeviceInfo &out) const;
    bool ParseCompanionKRDisconnectInfo(const wire::CompanionKRDisconnectInfo &in,
                                        KRCCompanionKRDisconnectInfo &out) const;

    // Sub-parsers: fill the record passed in; false when a required field is absent.
    bool ParseNetworkAudioChannel(const wire::LocalNetworkAudioChannelInfo &in,
                                  KRCLocalNetworkAudioChannelInfo &out) const;
    bool ParseLocalNetworkAudioDeviceInfo(const wire::LocalNetworkAudioDeviceInfo &in,
                                          KRCLocalNetworkAudioDeviceInfo &out) const;
    bool ParseLocalNetworkAudioDeviceNot4CreateLocalNetworkAudioDevice(const wire::LocalNetworkAudioDeviceNOT &in,
                                                                       KRCLocalNetworkAudioDeviceNOT &out) const;
    bool ParseLocalNetworkAudioDeviceNot4DestroyLocalNetworkAudioDevice(const wire::LocalNetworkAudioDeviceNOT &in,
                                                                        KRCLocalNetworkAudioDeviceNOT &out) const;
    bool ParseLocalNetworkAudioDeviceNot4LocalNetworkAudioDeviceErrorReport(const wire::LocalNetworkAudioDeviceNOT &in,
                                                                            KRCLocalNetworkAudioDeviceNOT &out) const;
    bool ParseNetworkAudioBroadcastNOT(const wire::NetworkAudioBroadcastNOT &in,
                                       KRCNetworkAudioBroadcastNOT &out) const;
    bool ParseResultAndConnectionsInNetworkAudioBroadcastNot(const wire::NetworkAudioBroadcastNOT &in,
                                                             KRCNetworkAudioBroadcastNOT &out) const;
    bool ParseConnectionsInNetworkAudioBroadcastNot(const wire::NetworkAudioBroadcastNOT &in,
                                                    KRCNetworkAudioBroadcastNOT &out) const;
    bool ParseResultAndChannelsInNetworkAudioBroadcastNot(const wire::NetworkAudioBroadcastNOT &in,
                                                          KRCNetworkAudioBroadcastNOT &out) const;
    bool ParseNetworkAudioBroadcastConnectionInfo(const wire::NetworkAudioBroadcastConnectionInfo &in,
                                                  KRCNetworkAudioBroadcastConnectionInfo &out) const;
    bool ParseNetworkAdapterInfo(const wire::NetworkAdapterInfo &in, KRCNetworkAdapterInfo &out) const;
};

} // namespace KRC
