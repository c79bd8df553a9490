/*
 * Translates the results of network audio requests into signals for one room. User, mixed,
 * share-content and channel callbacks meet in a few common signals, so a listener handles a list
 * of connections the same way whatever kind of audio it came from. A result of 0 means success
 * where a callback carries both outcomes; the separate error callbacks go through bindRefused or
 * unbindRefused, which log first and signal afterwards.
 */
#include "sdk/KRCDanteOutputHelperDelegate.h"

#include <QDebug>

// Only writes the log line. Telling listeners is left to the caller, and some callers stop at the
// log.
void KRCDanteOutputHelperDelegate::failed(const char *callback, int result) {
    qDebug() << callback << "returned with:" << result;
}

// Sends two signals for one refusal: first the one with the channel and the result, then the
// general one that names only the room. A listener connected to both hears of the same refusal
// twice.
void KRCDanteOutputHelperDelegate::bindRefused(const char *callback, int result, const Channel &channel) {
    failed(callback, result);
    emit audioConnectionRefused(m_roomId, channel, result);
    emit bindAudioConnectionFailed(m_roomId);
}

// A null channel means that the callback did not say which channel was refused. The detailed
// signal is then skipped and only the general failure goes out, so listeners cannot count on a
// channel for each failed unbind.
void KRCDanteOutputHelperDelegate::unbindRefused(const char *callback, int result, const Channel *channel) {
    failed(callback, result);
    if (channel) emit audioConnectionRefused(m_roomId, *channel, result);
    emit unbindAudioConnectionFailed(m_roomId);
}

void KRCDanteOutputHelperDelegate::OnCreateLocalNetworkAudioDevice(int result,
                                                                   const KRCSDK::LocalNetworkAudioDeviceInfo &) {
    // The device info is ignored on both paths; listeners get it from
    // OnLocalNetworkAudioDeviceInfoNotification instead.
    if (result != 0) {
        failed("OnCreateLocalNetworkAudioDevice", result);
        emit localNetworkAudioDeviceError(m_roomId);
        return;
    }
    emit localNetworkAudioDeviceCreated(m_roomId);
}

void KRCDanteOutputHelperDelegate::OnDestroyLocalNetworkAudioDevice(int result) {
    // Shares its error signal with a failed creation and with a device error, so the signal alone
    // does not tell which of the three happened; the log names the callback for the two failed
    // requests.
    if (result != 0) {
        failed("OnDestroyLocalNetworkAudioDevice", result);
        emit localNetworkAudioDeviceError(m_roomId);
        return;
    }
    emit localNetworkAudioDeviceDestroyed(m_roomId);
}

// The error's details are not passed on or logged; listeners learn only that the room's device
// reported one.
void KRCDanteOutputHelperDelegate::OnLocalNetworkAudioDeviceError(const KRCSDK::NetworkAudioError &) {
    emit localNetworkAudioDeviceError(m_roomId);
}

void KRCDanteOutputHelperDelegate::OnLocalNetworkAudioDeviceInfoNotification(
    const KRCSDK::LocalNetworkAudioDeviceInfo &info) {
    emit localNetworkAudioDeviceInfoNotification(m_roomId, info);
}

// Mixed and share-content binds emit this same signal, so the list is what tells a listener which
// connections were made.
void KRCDanteOutputHelperDelegate::OnBindUserAudioConnectionSuccess(const Connections &list) {
    emit bindAudioConnectionSuccess(m_roomId, list);
}

// Of the arguments, only the result and the channel go further; the other number and the signal
// type are dropped.
void KRCDanteOutputHelperDelegate::OnBindUserAudioConnectionError(int result, int, const Channel &channel,
                                                                  KRCSDK::AudioSignalType) {
    bindRefused("OnBindUserAudioConnectionError", result, channel);
}

void KRCDanteOutputHelperDelegate::OnUnbindUserAudioConnectionSuccess(const Connections &list) {
    emit unbindAudioConnectionSuccess(m_roomId, list);
}

// This callback brings no channel, so unbindRefused gets none and sends only the general failure.
void KRCDanteOutputHelperDelegate::OnUnbindUserAudioConnectionError(int result, int, KRCSDK::AudioSignalType) {
    unbindRefused("OnUnbindUserAudioConnectionError", result);
}

void KRCDanteOutputHelperDelegate::OnBindMixedAudioConnectionSuccess(const Connections &list) {
    emit bindAudioConnectionSuccess(m_roomId, list);
}

void KRCDanteOutputHelperDelegate::OnBindMixedAudioConnectionError(int result, const Channel &channel,
                                                                   KRCSDK::AudioSignalType) {
    bindRefused("OnBindMixedAudioConnectionError", result, channel);
}

void KRCDanteOutputHelperDelegate::OnUnbindMixedAudioConnectionSuccess(const Connections &list) {
    emit unbindAudioConnectionSuccess(m_roomId, list);
}

void KRCDanteOutputHelperDelegate::OnUnbindMixedAudioConnectionError(int result, KRCSDK::AudioSignalType) {
    unbindRefused("OnUnbindMixedAudioConnectionError", result);
}

void KRCDanteOutputHelperDelegate::OnUnbindAllAudioConnection(int result, const Connections &list) {
    // A failure ends in the log without the unbind-failed signal. Success reuses the signal of the
    // single unbinds, with the list covering what was released.
    if (result != 0) {
        failed("OnUnbindAllAudioConnection", result);
        return;
    }
    emit unbindAudioConnectionSuccess(m_roomId, list);
}

void KRCDanteOutputHelperDelegate::OnListAllAudioConnection(int result, const Connections &list) {
    // On failure no signal is sent, so listeners cannot mistake a failed listing for a room
    // without connections.
    if (result != 0) {
        failed("OnListAllAudioConnection", result);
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

// The one unbind error that names its channel, so it also yields the detailed refusal. The pointer
// refers to the caller's argument and is used only during this call.
void KRCDanteOutputHelperDelegate::OnUnbindChannelAudioConnectionError(int result, const Channel &channel) {
    unbindRefused("OnUnbindChannelAudioConnectionError", result, &channel);
}

void KRCDanteOutputHelperDelegate::OnListAllUnbindChannel(int result,
                                                          const std::vector<KRCSDK::LocalNetworkAudioChannelInfo> &) {
    // The unbound channels themselves are ignored; a success leaves neither a signal nor a log
    // line.
    if (result != 0) failed("OnListAllUnbindChannel", result);
}

void KRCDanteOutputHelperDelegate::OnBindShareContentAudioConnectionSuccess(const Connections &list) {
    emit bindAudioConnectionSuccess(m_roomId, list);
}

void KRCDanteOutputHelperDelegate::OnBindShareContentAudioConnectionError(int result, const Channel &channel,
                                                                          KRCSDK::AudioSignalType) {
    bindRefused("OnBindShareContentAudioConnectionError", result, channel);
}

void KRCDanteOutputHelperDelegate::OnUnbindShareContentAudioConnectionSuccess(const Connections &list) {
    emit unbindAudioConnectionSuccess(m_roomId, list);
}

// As with user and mixed audio, no channel is known here, so only the general failure is
// signalled.
void KRCDanteOutputHelperDelegate::OnUnbindShareContentAudioConnectionError(int result, KRCSDK::AudioSignalType) {
    unbindRefused("OnUnbindShareContentAudioConnectionError", result);
}
