/*
 * Turns the Dante output helper's callbacks into Qt signals that carry m_roomId, so that a
 * receiver can tell the rooms apart. The answers for user, mixed and share-content audio end in
 * the same bind and unbind signals, and the refusals go through bindRefused and unbindRefused.
 * Device failures are logged here and then signalled without their code, while a failed connection
 * listing is only logged. The room id is read at the moment of each emit, so setRoomId has to run
 * before the first callback arrives.
 */
#include "room/sinks/KRCDanteOutputHelperDelegate.h"
#include "common/AppLog.h"

#include <QDebug>

// The refusals carry no text of their own: the row shows the room's code, and only the device's failures are logged.
void KRCDanteOutputHelperDelegate::bindRefused(int result, const Channel &channel) {
    // The detailed signal goes out before the general one, so directly connected receivers learn
    // the channel and code before they hear that the bind failed.
    emit audioConnectionRefused(m_roomId, channel, result);
    emit bindAudioConnectionFailed(m_roomId);
}

void KRCDanteOutputHelperDelegate::unbindRefused(int result, const Channel *channel) {
    // A null channel means the answer named none. Then only the general failure below is emitted,
    // and the result code reaches no signal.
    if (channel) emit audioConnectionRefused(m_roomId, *channel, result);
    emit unbindAudioConnectionFailed(m_roomId);
}

void KRCDanteOutputHelperDelegate::OnCreateLocalNetworkAudioDevice(int result,
                                                                   const KRCSDK::LocalNetworkAudioDeviceInfo &) {
    // Zero is success. The return below keeps a failed creation from being announced as created as
    // well.
    if (result != 0) {
        AppLog::critical(
            AppLog::spaced("OnCreateLocalNetworkAudioDevice", "Create local network audio device failed:", result));
        emit localNetworkAudioDeviceError(m_roomId);
        return;
    }
    // The device info that came with the answer is dropped; receivers get device details through
    // localNetworkAudioDeviceInfoNotification.
    emit localNetworkAudioDeviceCreated(m_roomId);
}

void KRCDanteOutputHelperDelegate::OnDestroyLocalNetworkAudioDevice(int result) {
    if (result != 0) {
        AppLog::critical(
            AppLog::spaced("OnDestroyLocalNetworkAudioDevice", "Destroy local network audio device failed:", result));
        // Creation, destruction and running errors share this signal, so a receiver cannot tell
        // from it which of them happened; only the log line says.
        emit localNetworkAudioDeviceError(m_roomId);
        return;
    }
    emit localNetworkAudioDeviceDestroyed(m_roomId);
}

void KRCDanteOutputHelperDelegate::OnLocalNetworkAudioDeviceError(const KRCSDK::NetworkAudioError &error) {
    AppLog::critical(
        AppLog::spaced("OnLocalNetworkAudioDeviceError", "Local network audio device error:", error.errorCode));
    emit localNetworkAudioDeviceError(m_roomId);
}

void KRCDanteOutputHelperDelegate::OnLocalNetworkAudioDeviceInfoNotification(
    const KRCSDK::LocalNetworkAudioDeviceInfo &info) {
    emit localNetworkAudioDeviceInfoNotification(m_roomId, info);
}

void KRCDanteOutputHelperDelegate::OnBindUserAudioConnectionSuccess(const Connections &list) {
    emit bindAudioConnectionSuccess(m_roomId, list);
}

void KRCDanteOutputHelperDelegate::OnBindUserAudioConnectionError(int result, int, const Channel &channel,
                                                                  KRCSDK::AudioSignalType) {
    // The user id and signal type are dropped here, so receivers match a refusal by its channel.
    bindRefused(result, channel);
}

void KRCDanteOutputHelperDelegate::OnUnbindUserAudioConnectionSuccess(const Connections &list) {
    emit unbindAudioConnectionSuccess(m_roomId, list);
}

void KRCDanteOutputHelperDelegate::OnUnbindUserAudioConnectionError(int result, int, KRCSDK::AudioSignalType) {
    // This answer has no channel, so the default null applies: a result of 5, say, emits
    // unbindAudioConnectionFailed alone.
    unbindRefused(result);
}

void KRCDanteOutputHelperDelegate::OnBindMixedAudioConnectionSuccess(const Connections &list) {
    emit bindAudioConnectionSuccess(m_roomId, list);
}

void KRCDanteOutputHelperDelegate::OnBindMixedAudioConnectionError(int result, const Channel &channel,
                                                                   KRCSDK::AudioSignalType) {
    bindRefused(result, channel);
}

void KRCDanteOutputHelperDelegate::OnUnbindMixedAudioConnectionSuccess(const Connections &list) {
    emit unbindAudioConnectionSuccess(m_roomId, list);
}

void KRCDanteOutputHelperDelegate::OnUnbindMixedAudioConnectionError(int result, KRCSDK::AudioSignalType) {
    unbindRefused(result);
}

// The program never frees all of a device's connections at once; the answer to such a request is not passed on.
void KRCDanteOutputHelperDelegate::OnUnbindAllAudioConnection(int, const Connections &) {}

void KRCDanteOutputHelperDelegate::OnListAllAudioConnection(int result, const Connections &list) {
    // Leaving before the emit keeps a failed listing from passing as a real one. With result 0 an
    // empty list is still sent on, and means no connections.
    if (result != 0) {
        AppLog::critical(AppLog::spaced("OnListAllAudioConnection", "Failed to get audio connections:", result));
        return;
    }
    emit listAllAudioConnections(m_roomId, list);
}

void KRCDanteOutputHelperDelegate::OnUpdateAudioConnection(const Connections &list) {
    emit updateAudioConnection(m_roomId, list);
}

void KRCDanteOutputHelperDelegate::OnUnbindChannelAudioConnectionSuccess(const Connections &list) {
    emit unbindAudioConnectionSuccess(m_roomId, list);
}

void KRCDanteOutputHelperDelegate::OnUnbindChannelAudioConnectionError(int result, const Channel &channel) {
    // The one unbinding refusal that names its channel, so both signals are emitted. The pointer
    // refers to the callback's own argument and is used only during this call.
    unbindRefused(result, &channel);
}

// The list of unbound channels goes no further: no signal is emitted and a failure is not logged.
void KRCDanteOutputHelperDelegate::OnListAllUnbindChannel(int,
                                                          const std::vector<KRCSDK::LocalNetworkAudioChannelInfo> &) {}

void KRCDanteOutputHelperDelegate::OnBindShareContentAudioConnectionSuccess(const Connections &list) {
    emit bindAudioConnectionSuccess(m_roomId, list);
}

void KRCDanteOutputHelperDelegate::OnBindShareContentAudioConnectionError(int result, const Channel &channel,
                                                                          KRCSDK::AudioSignalType) {
    bindRefused(result, channel);
}

void KRCDanteOutputHelperDelegate::OnUnbindShareContentAudioConnectionSuccess(const Connections &list) {
    emit unbindAudioConnectionSuccess(m_roomId, list);
}

void KRCDanteOutputHelperDelegate::OnUnbindShareContentAudioConnectionError(int result, KRCSDK::AudioSignalType) {
    // As with user and mixed audio, no channel is known here, so receivers get only the general
    // failure for the room.
    unbindRefused(result);
}
