#pragma once
// The Dante output helper of one room: creates and destroys the room's local network-audio device and binds meeting
// audio to the device's transmit channels. Created by the room's pro-AV service through the helper base with the
// room ID, then initialised once.

#include "Internal/CoreCommand.h"

#include "KRCSDKHelperBase.h"
#include "KRService/IKRCDeviceSettingHelper.h"
#include "ServiceComponents/IDanteOutputHelper.h"
#include "ServiceComponents/SinkList.h"

namespace KRC {
class KRCNotification;
}

namespace KRCSDK {

class CDanteOutputHelper : public IDanteOutputHelper,
                           public KRC::IKRCDeviceSettingHelperSink,
                           public KRCSDKHelperBase<CDanteOutputHelper> {
public:
    CDanteOutputHelper(Private key, const Pmx::CStringT<char> &roomID) : KRCSDKHelperBase(key, roomID) {}
    ~CDanteOutputHelper() override = default;

    // Names the class, registers with the room's core device-setting helper and observes the device info.
    void Initialize() override;

    // IDanteOutputHelper
    KRCSDKError RegisterSink(IDanteOutputHelperSink *sink) override;
    KRCSDKError DeregisterSink(IDanteOutputHelperSink *sink) override;
    KRCSDKError IsSupportDanteOutput(bool &supported) override;
    KRCSDKError CreateLocalNetworkAudioDevice(const std::string &name, int rxChannelCount, int txChannelCount) override;
    KRCSDKError DestroyLocalNetworkAudioDevice(const std::string &name) override;
    KRCSDKError BindUserAudioConnection(int userID, const LocalNetworkAudioChannelInfo &channel,
                                        AudioSignalType signalType) override;
    KRCSDKError UnbindUserAudioConnection(int userID, AudioSignalType signalType) override;
    KRCSDKError BindMixedAudioConnection(const LocalNetworkAudioChannelInfo &channel,
                                         AudioSignalType signalType) override;
    KRCSDKError UnbindMixedAudioConnection(AudioSignalType signalType) override;
    KRCSDKError BindShareContentAudioConnection(const LocalNetworkAudioChannelInfo &channel,
                                                AudioSignalType signalType) override;
    KRCSDKError UnbindShareContentAudioConnection(AudioSignalType signalType) override;
    KRCSDKError UnbindAllAudioConnection() override;
    KRCSDKError ListAllAudioConnection() override;
    KRCSDKError UnbindChannelAudio(const LocalNetworkAudioChannelInfo &channel) override;
    KRCSDKError ListAllUnbindChannel() override;
    KRCSDKError GetLocalNetworkAudioDeviceInfo(LocalNetworkAudioDeviceInfo &info) override;

    // KRC::IKRCDeviceSettingHelperSink (network audio)
    void OnCreateLocalNetworkAudioDevice(int result, const KRC::KRCLocalNetworkAudioDeviceInfo &info) override;
    void OnDestroyLocalNetworkAudioDevice(int result) override;
    void OnLocalNetworkAudioDeviceError(const KRC::KRCNetworkAudioError &error) override;
    void OnBindUserAudioConnection(int result, const Connections &connections) override;
    void OnUnbindUserAudioConnection(int result, const Connections &connections) override;
    void OnBindMixedAudioConnection(int result, const Connections &connections) override;
    void OnUnbindMixedAudioConnection(int result, const Connections &connections) override;
    void OnUnbindAllAudioConnection(int result, const Connections &connections) override;
    void OnListAllAudioConnection(int result, const Connections &connections) override;
    void OnUpdateAudioConnection(const Connections &connections) override;
    void OnUnbindChannelAudioConnection(int result, const Connections &connections) override;
    void OnListAllUnbindChannelConnection(int result,
                                          const std::vector<KRC::KRCLocalNetworkAudioChannelInfo> &channels) override;
    void OnBindShareContentAudioConnection(int result, const Connections &connections) override;
    void OnUnbindShareContentAudioConnection(int result, const Connections &connections) override;

    // Observer of "kvoLocalNetworkAudioDeviceInfo".
    void OnNotificationReceived(KRC::KRCNotification *notification);

private:
    // The sink list: no null entry, no sink twice, registration order kept.
    void AddSink(IDanteOutputHelperSink *sink);
    void RemoveSink(IDanteOutputHelperSink *sink);
    bool IsSupportDanteOutput();
    bool HasLocalNetworkAudioDevice();
    // kind: 0 device operation (outside a meeting), 1 connection operation (in a meeting with a local device).
    template <typename Call> KRCSDKError Command(const char *api, int kind, Call &&call);

    std::vector<IDanteOutputHelperSink *> m_sinks; // not owned
    // The room's core device-setting helper, looked up afresh on each call; each operation locks it for its length.
    std::weak_ptr<KRC::IKRCDeviceSettingHelper> GetKRCDeviceSettingHelper() const;
};

} // namespace KRCSDK
