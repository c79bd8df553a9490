// The facade's sinks of a room's breakout, camera-control, virtual-background, recording and waiting-room helpers and
// of its pro-AV service: made and registered at pairing, deregistered and freed at tear-down.

#include "IKRCSDK.h"
#include "IMeetingService.h"
#include "sdk/KRCRoomServiceDelegates.h"
#include "sdk/KRCSDKDelegate.h"

namespace KRCSDK {

namespace {

// The sink of that kind for the room, registered with the helper; null (and nothing made) without the helper.
template <typename Sink, typename Helper> Sink *registeredSink(const QString &roomId, Helper *helper) {
    if (!helper) return nullptr;
    auto *sink = new Sink();
    sink->setRoomId(roomId);
    helper->RegisterSink(sink);
    return sink;
}

// Deregisters the sink where its helper still exists; it is freed once the current callback (if any) has returned.
template <typename Sink, typename Helper> void releasedSink(Sink *sink, Helper *helper) {
    if (!sink) return;
    sink->disconnect();
    if (helper) helper->DeregisterSink(sink);
    sink->deleteLater();
}

} // namespace

void KRCSDKDelegate::registerServiceSinks(const QString &roomId, RoomEntry &entry) {
    RoomServiceSinks &sinks = entry.services;
    IMeetingService *meeting = entry.roomApp->GetMeetingService();
    if (meeting) {
        if (IBreakoutRoomHelper *helper = meeting->GetBreakoutRoomHelper()) {
            using B = KRCBreakoutRoomHelperDelegate;
            auto *sink = new B();
            sink->setRoomId(roomId);
            helper->RegisterSink(static_cast<IBreakoutRoomHelperSink *>(sink));
            if (IBOCreatorHelper *creator = helper->GetBOCreatorHelper()) {
                creator->RegisterSink(static_cast<IBOCreatorHelperSink *>(sink));
                connect(sink, &B::boRoomListChanged, this, &KRCSDKDelegate::boRoomListChanged);
            }
            if (IBODataHelper *data = helper->GetBODataHelper()) {
                data->RegisterSink(static_cast<IBODataHelperSink *>(sink));
                connect(sink, &B::boUserStatusChanged, this, &KRCSDKDelegate::boUserStatusChanged);
            }
            connect(sink, &B::receivedBOParticipantList, this, &KRCSDKDelegate::receivedBOParticipantList);
            connect(sink, &B::participantsBOEvents, this, &KRCSDKDelegate::participantsBOEvents);
            connect(sink, &B::boStatusChanged, this, &KRCSDKDelegate::boStatusChanged);
            sinks.breakout = sink;
        }
        sinks.cameraControl = registeredSink<KRCCameraControlHelperDelegate>(roomId, meeting->GetCameraControlHelper());
        if (sinks.cameraControl)
            connect(sinks.cameraControl, &KRCCameraControlHelperDelegate::updateMultiCameraEnabled, this,
                    &KRCSDKDelegate::updateMultiCameraEnabled);
    }
    sinks.deviceSettings = registeredSink<DeviceSettingHelperDelegate>(roomId, entry.roomApp->GetSettingService());
    if (sinks.deviceSettings) {
        using D = DeviceSettingHelperDelegate;
        connect(sinks.deviceSettings, &D::cameraListChanged, this, &KRCSDKDelegate::cameraListChanged);
        connect(sinks.deviceSettings, &D::microphoneListChanged, this, &KRCSDKDelegate::microphoneListChanged);
        connect(sinks.deviceSettings, &D::currentMicrophoneChanged, this, &KRCSDKDelegate::currentMicrophoneChanged);
    }
    if (meeting) {
        sinks.virtualBackground =
            registeredSink<KRCVirtualBackgroundHelperDelegate>(roomId, meeting->GetVirtualBackgroundHelper());
        sinks.recording = registeredSink<KRCRecordingHelperDelegate>(roomId, meeting->GetRecordingHelper());
    }
    sinks.proAv = registeredSink<KRCProAVServiceDelegate>(roomId, entry.roomApp->GetProAVService());
    if (sinks.proAv) {
        connect(sinks.proAv, &KRCProAVServiceDelegate::proAVVideoOverlaySettingsNotification, this,
                &KRCSDKDelegate::proAVVideoOverlaySettingsNotification);
        connect(sinks.proAv, &KRCProAVServiceDelegate::proAVUnassignedBehaviorNotification, this,
                &KRCSDKDelegate::proAVUnassignedBehaviorNotification);
    }
    if (meeting) {
        sinks.waitingRoom = registeredSink<KRCWaitingRoomHelperDelegate>(roomId, meeting->GetWaitingRoomHelper());
        if (sinks.waitingRoom)
            connect(sinks.waitingRoom, &KRCWaitingRoomHelperDelegate::onInSilentModeNotification, this,
                    &KRCSDKDelegate::onInSilentModeNotification);
    }
}

void KRCSDKDelegate::releaseServiceSinks(const RoomEntry &entry) {
    const RoomServiceSinks &sinks = entry.services;
    IMeetingService *meeting = entry.roomApp ? entry.roomApp->GetMeetingService() : nullptr;
    if (sinks.breakout) {
        // The role parts keep one sink each: they are cleared before the sink goes.
        IBreakoutRoomHelper *helper = meeting ? meeting->GetBreakoutRoomHelper() : nullptr;
        if (helper) {
            if (IBOCreatorHelper *creator = helper->GetBOCreatorHelper())
                creator->RegisterSink(static_cast<IBOCreatorHelperSink *>(nullptr));
            if (IBODataHelper *data = helper->GetBODataHelper())
                data->RegisterSink(static_cast<IBODataHelperSink *>(nullptr));
        }
        sinks.breakout->disconnect();
        if (helper) helper->DeregisterSink(static_cast<IBreakoutRoomHelperSink *>(sinks.breakout));
        sinks.breakout->deleteLater();
    }
    releasedSink(sinks.cameraControl, meeting ? meeting->GetCameraControlHelper() : nullptr);
    releasedSink(sinks.deviceSettings, entry.roomApp ? entry.roomApp->GetSettingService() : nullptr);
    releasedSink(sinks.virtualBackground, meeting ? meeting->GetVirtualBackgroundHelper() : nullptr);
    releasedSink(sinks.recording, meeting ? meeting->GetRecordingHelper() : nullptr);
    releasedSink(sinks.proAv, entry.roomApp ? entry.roomApp->GetProAVService() : nullptr);
    releasedSink(sinks.waitingRoom, meeting ? meeting->GetWaitingRoomHelper() : nullptr);
}

} // namespace KRCSDK
