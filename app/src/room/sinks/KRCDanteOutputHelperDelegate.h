#pragma once
// The per-room sink of the Dante output helper: the room's local network-audio device and the meeting audio bound to
// its channels, passed on as signals that name the room.

#include <vector>

#include <QObject>
#include <QString>

#include "ServiceComponents/IDanteOutputHelper.h"

// Named unqualified so that the meta-object answers the interface by its own name.
using KRCSDK::IDanteOutputHelperSink;
class KRCDanteOutputHelperDelegate : public QObject, public IDanteOutputHelperSink {
    Q_OBJECT
public:
    using ConnectionList = std::vector<KRCSDK::NetworkAudioBroadcastConnectionInfo>;

    explicit KRCDanteOutputHelperDelegate(QObject *parent = nullptr) : QObject(parent) {}
    void setRoomId(const QString &roomId) { m_roomId = roomId; }
    QString getRoomId() const { return m_roomId; }

    void OnCreateLocalNetworkAudioDevice(int result, const KRCSDK::LocalNetworkAudioDeviceInfo &info) override;
    void OnDestroyLocalNetworkAudioDevice(int result) override;
    void OnLocalNetworkAudioDeviceError(const KRCSDK::NetworkAudioError &error) override;
    void OnLocalNetworkAudioDeviceInfoNotification(const KRCSDK::LocalNetworkAudioDeviceInfo &info) override;
    void OnBindUserAudioConnectionSuccess(const Connections &list) override;
    void OnBindUserAudioConnectionError(int result, int userID, const Channel &channel,
                                        KRCSDK::AudioSignalType signalType) override;
    void OnUnbindUserAudioConnectionSuccess(const Connections &list) override;
    void OnUnbindUserAudioConnectionError(int result, int userID, KRCSDK::AudioSignalType signalType) override;
    void OnBindMixedAudioConnectionSuccess(const Connections &list) override;
    void OnBindMixedAudioConnectionError(int result, const Channel &channel,
                                         KRCSDK::AudioSignalType signalType) override;
    void OnUnbindMixedAudioConnectionSuccess(const Connections &list) override;
    void OnUnbindMixedAudioConnectionError(int result, KRCSDK::AudioSignalType signalType) override;
    void OnUnbindAllAudioConnection(int result, const Connections &list) override;
    void OnListAllAudioConnection(int result, const Connections &list) override;
    void OnUpdateAudioConnection(const Connections &list) override;
    void OnUnbindChannelAudioConnectionSuccess(const Connections &list) override;
    void OnUnbindChannelAudioConnectionError(int result, const Channel &channel) override;
    void OnListAllUnbindChannel(int result, const std::vector<KRCSDK::LocalNetworkAudioChannelInfo> &channels) override;
    void OnBindShareContentAudioConnectionSuccess(const Connections &list) override;
    void OnBindShareContentAudioConnectionError(int result, const Channel &channel,
                                                KRCSDK::AudioSignalType signalType) override;
    void OnUnbindShareContentAudioConnectionSuccess(const Connections &list) override;
    void OnUnbindShareContentAudioConnectionError(int result, KRCSDK::AudioSignalType signalType) override;

signals:
    void localNetworkAudioDeviceCreated(const QString &roomId);
    void localNetworkAudioDeviceDestroyed(const QString &roomId);
    void localNetworkAudioDeviceInfoNotification(const QString &roomId,
                                                 const KRCSDK::LocalNetworkAudioDeviceInfo &info);
    void listAllAudioConnections(const QString &roomId, const ConnectionList &connections);
    void updateAudioConnection(const QString &roomId, const ConnectionList &connections);
    void localNetworkAudioDeviceError(const QString &roomId);
    void bindAudioConnectionSuccess(const QString &roomId, const ConnectionList &connections);
    void bindAudioConnectionFailed(const QString &roomId);
    void unbindAudioConnectionSuccess(const QString &roomId, const ConnectionList &connections);
    void unbindAudioConnectionFailed(const QString &roomId);
    // The room refused to bind or free a channel (channel id 0 when its answer does not name one).
    void audioConnectionRefused(const QString &roomId, const KRCSDK::LocalNetworkAudioChannelInfo &channel, int result);

private:
    // A bind the room refused (of user, mixed or share audio): passed on as refused and failed.
    void bindRefused(int result, const Channel &channel);
    // A freeing the room refused (of user, mixed or share audio, or of a whole channel, which names it).
    void unbindRefused(int result, const Channel *channel = nullptr);

    QString m_roomId;
};
