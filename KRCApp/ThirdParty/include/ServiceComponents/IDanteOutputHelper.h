#pragma once
// The public Dante output helper of one room (its local network-audio device and the meeting audio broadcast on the
// device's channels) and the sink through which the application hears the room's answers and changes.

#include <string>
#include <vector>

#include "DataUtil/NetworkAudioRecords.h"
#include "DataUtil/ProAVOutputRecords.h"
#include "KRCSDKError.h"

namespace KRCSDK {

enum AudioSignalType : int32_t {
    AudioSignalTypeMono = 0,
    AudioSignalTypeStereoLeft = 1,
    AudioSignalTypeStereoRight = 2,
};

class IDanteOutputHelperSink {
public:
    using Connections = std::vector<NetworkAudioBroadcastConnectionInfo>;
    using Channel = LocalNetworkAudioChannelInfo;

    virtual ~IDanteOutputHelperSink() = default;
    virtual void OnCreateLocalNetworkAudioDevice(int result, const LocalNetworkAudioDeviceInfo &info) = 0;
    virtual void OnDestroyLocalNetworkAudioDevice(int result) = 0;
    virtual void OnLocalNetworkAudioDeviceError(const NetworkAudioError &error) = 0;
    virtual void OnLocalNetworkAudioDeviceInfoNotification(const LocalNetworkAudioDeviceInfo &info) = 0;
    virtual void OnBindUserAudioConnectionSuccess(const Connections &list) = 0;
    virtual void OnBindUserAudioConnectionError(int result, int userID, const Channel &channel,
                                                AudioSignalType signalType) = 0;
    virtual void OnUnbindUserAudioConnectionSuccess(const Connections &list) = 0;
    virtual void OnUnbindUserAudioConnectionError(int result, int userID, AudioSignalType signalType) = 0;
    virtual void OnBindMixedAudioConnectionSuccess(const Connections &list) = 0;
    virtual void OnBindMixedAudioConnectionError(int result, const Channel &channel, AudioSignalType signalType) = 0;
    virtual void OnUnbindMixedAudioConnectionSuccess(const Connections &list) = 0;
    virtual void OnUnbindMixedAudioConnectionError(int result, AudioSignalType signalType) = 0;
    virtual void OnUnbindAllAudioConnection(int result, const Connections &list) = 0;
    virtual void OnListAllAudioConnection(int result, const Connections &list) = 0;
    virtual void OnUpdateAudioConnection(const Connections &list) = 0;
    virtual void OnUnbindChannelAudioConnectionSuccess(const Connections &list) = 0;
    virtual void OnUnbindChannelAudioConnectionError(int result, const Channel &channel) = 0;
    virtual void OnListAllUnbindChannel(int result, const std::vector<LocalNetworkAudioChannelInfo> &channels) = 0;
    virtual void OnBindShareContentAudioConnectionSuccess(const Connections &list) = 0;
    virtual void OnBindShareContentAudioConnectionError(int result, const Channel &channel,
                                                        AudioSignalType signalType) = 0;
    virtual void OnUnbindShareContentAudioConnectionSuccess(const Connections &list) = 0;
    virtual void OnUnbindShareContentAudioConnectionError(int result, AudioSignalType signalType) = 0;
};

class IDanteOutputHelper {
public:
    virtual ~IDanteOutputHelper() = default;
    virtual KRCSDKError RegisterSink(IDanteOutputHelperSink *sink) = 0;
    virtual KRCSDKError DeregisterSink(IDanteOutputHelperSink *sink) = 0;
    virtual KRCSDKError IsSupportDanteOutput(bool &supported) = 0;
    virtual KRCSDKError CreateLocalNetworkAudioDevice(const std::string &name, int rxChannelCount,
                                                      int txChannelCount) = 0;
    virtual KRCSDKError DestroyLocalNetworkAudioDevice(const std::string &name) = 0;
    virtual KRCSDKError BindUserAudioConnection(int userID, const LocalNetworkAudioChannelInfo &channel,
                                                AudioSignalType signalType) = 0;
    virtual KRCSDKError UnbindUserAudioConnection(int userID, AudioSignalType signalType) = 0;
    virtual KRCSDKError BindMixedAudioConnection(const LocalNetworkAudioChannelInfo &channel,
                                                 AudioSignalType signalType) = 0;
    virtual KRCSDKError UnbindMixedAudioConnection(AudioSignalType signalType) = 0;
    virtual KRCSDKError BindShareContentAudioConnection(const LocalNetworkAudioChannelInfo &channel,
                                                        AudioSignalType signalType) = 0;
    virtual KRCSDKError UnbindShareContentAudioConnection(AudioSignalType signalType) = 0;
    virtual KRCSDKError UnbindAllAudioConnection() = 0;
    virtual KRCSDKError ListAllAudioConnection() = 0;
    virtual KRCSDKError UnbindChannelAudio(const LocalNetworkAudioChannelInfo &channel) = 0;
    virtual KRCSDKError ListAllUnbindChannel() = 0;
    virtual KRCSDKError GetLocalNetworkAudioDeviceInfo(LocalNetworkAudioDeviceInfo &info) = 0;
};

} // namespace KRCSDK
