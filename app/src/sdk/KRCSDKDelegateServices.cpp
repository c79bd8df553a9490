// The sinks of a room's breakout, camera-control, virtual-background, recording and waiting-room helpers and of its
// pro-AV service: made by the room's object and registered by the facade at pairing, deregistered and freed at
// tear-down.

#include "IKRCSDK.h"
#include "IMeetingService.h"
#include "sdk/KRCRoomServiceDelegates.h"
#include "sdk/KRCSDKDelegate.h"
#include "sdk/RoomSinkRegistration.h"

namespace KRCSDK {

// Fills the room's own entry, from which releaseServiceSinks later takes the same pointers. The
// entry's roomApp must be set, because it is used here without a check; the meeting service may be
// null, and then only the device-settings and pro-AV parts are attempted.
void KRCSDKDelegate::registerServiceSinks(RoomSession &room) {
    using roomsinks::registered;
    RoomEntry &entry = room.entry();
    // A reference into the entry, not a copy: every assignment to it below is what tear-down will
    // find.
    RoomServiceSinks &sinks = entry.services;
    IMeetingService *meeting = entry.roomApp->GetMeetingService();
    if (meeting) {
        if (IBreakoutRoomHelper *helper = meeting->GetBreakoutRoomHelper()) {
            using B = KRCBreakoutRoomHelperDelegate;
            // Made by hand rather than with registered, because this one object is the sink of up
            // to three SDK parts: the helper, its creator and its data part. Each cast selects the
            // interface which that part calls.
            auto *sink = room.makeSink<B>();
            helper->RegisterSink(static_cast<IBreakoutRoomHelperSink *>(sink));
            if (IBOCreatorHelper *creator = helper->GetBOCreatorHelper()) {
                creator->RegisterSink(static_cast<IBOCreatorHelperSink *>(sink));
                // Room-list events are passed on only when there is a creator part, and
                // user-status events only when there is a data part. The three connections further
                // down need nothing but the helper itself.
                roomsinks::forward(this, room, sink, &B::boRoomListChanged, &KRCSDKDelegate::boRoomListChanged,
                                   &RoomSession::boRoomListChanged);
            }
            if (IBODataHelper *data = helper->GetBODataHelper()) {
                data->RegisterSink(static_cast<IBODataHelperSink *>(sink));
                roomsinks::forward(this, room, sink, &B::boUserStatusChanged, &KRCSDKDelegate::boUserStatusChanged,
                                   &RoomSession::boUserStatusChanged);
            }
            roomsinks::forward(this, room, sink, &B::receivedBOParticipantList,
                               &KRCSDKDelegate::receivedBOParticipantList, &RoomSession::receivedBOParticipantList);
            roomsinks::forward(this, room, sink, &B::participantsBOEvents, &KRCSDKDelegate::participantsBOEvents,
                               &RoomSession::participantsBOEvents);
            roomsinks::forward(this, room, sink, &B::boStatusChanged, &KRCSDKDelegate::boStatusChanged,
                               &RoomSession::boStatusChanged);
            sinks.breakout = sink;
        }
        sinks.cameraControl = registered<KRCCameraControlHelperDelegate>(room, meeting->GetCameraControlHelper());
        // The result can be null, so the sink is tested before anything is connected to it; the
        // device-settings, pro-AV and waiting-room sinks follow the same rule.
        if (sinks.cameraControl)
            roomsinks::forward(this, room, sinks.cameraControl,
                               &KRCCameraControlHelperDelegate::updateMultiCameraEnabled,
                               &KRCSDKDelegate::updateMultiCameraEnabled, &RoomSession::updateMultiCameraEnabled);
    }
    // The setting service comes from the room app and not from the meeting service, which is why
    // this step stands outside the checks for a meeting.
    sinks.deviceSettings = registered<DeviceSettingHelperDelegate>(room, entry.roomApp->GetSettingService());
    if (sinks.deviceSettings) {
        using D = DeviceSettingHelperDelegate;
        roomsinks::forward(this, room, sinks.deviceSettings, &D::cameraListChanged, &KRCSDKDelegate::cameraListChanged,
                           &RoomSession::cameraListChanged);
        roomsinks::forward(this, room, sinks.deviceSettings, &D::microphoneListChanged,
                           &KRCSDKDelegate::microphoneListChanged, &RoomSession::microphoneListChanged);
        roomsinks::forward(this, room, sinks.deviceSettings, &D::currentMicrophoneChanged,
                           &KRCSDKDelegate::currentMicrophoneChanged, &RoomSession::currentMicrophoneChanged);
    }
    if (meeting) {
        // Nothing is connected to the virtual-background and recording sinks here; the pointers
        // are kept so that tear-down can deregister them.
        sinks.virtualBackground =
            registered<KRCVirtualBackgroundHelperDelegate>(room, meeting->GetVirtualBackgroundHelper());
        sinks.recording = registered<KRCRecordingHelperDelegate>(room, meeting->GetRecordingHelper());
    }
    sinks.proAv = registered<KRCProAVServiceDelegate>(room, entry.roomApp->GetProAVService());
    if (sinks.proAv) {
        roomsinks::forward(this, room, sinks.proAv, &KRCProAVServiceDelegate::proAVVideoOverlaySettingsNotification,
                           &KRCSDKDelegate::proAVVideoOverlaySettingsNotification,
                           &RoomSession::proAVVideoOverlaySettingsNotification);
        roomsinks::forward(this, room, sinks.proAv, &KRCProAVServiceDelegate::proAVUnassignedBehaviorNotification,
                           &KRCSDKDelegate::proAVUnassignedBehaviorNotification,
                           &RoomSession::proAVUnassignedBehaviorNotification);
    }
    if (meeting) {
        sinks.waitingRoom = registered<KRCWaitingRoomHelperDelegate>(room, meeting->GetWaitingRoomHelper());
        // Connected to the facade's handler instead of being forwarded, because the handler must
        // first note the waiting room and then tells the room's object itself.
        if (sinks.waitingRoom)
            connect(sinks.waitingRoom, &KRCWaitingRoomHelperDelegate::onInSilentModeNotification, this,
                    &KRCSDKDelegate::onInSilentModeNotification);
    }
}

// Asks the room app again for each service, so it has to run while the app is still alive; a null
// app is accepted. The entry is const and its pointers stay set, so each registration should be
// released only once.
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
        // Cutting the connections first keeps late events from reaching the facade or the room
        // while the sink is being taken down.
        sinks.breakout->disconnect();
        if (helper) helper->DeregisterSink(static_cast<IBreakoutRoomHelperSink *>(sinks.breakout));
        // deleteLater frees the sink once control is back in the event loop, so a sink method that
        // is still running further up the stack can finish.
        sinks.breakout->deleteLater();
    }
    // Each sink is paired with the helper it was registered on. The null alternatives keep the
    // getters from being called on a missing service.
    roomsinks::released(sinks.cameraControl, meeting ? meeting->GetCameraControlHelper() : nullptr);
    roomsinks::released(sinks.deviceSettings, entry.roomApp ? entry.roomApp->GetSettingService() : nullptr);
    roomsinks::released(sinks.virtualBackground, meeting ? meeting->GetVirtualBackgroundHelper() : nullptr);
    roomsinks::released(sinks.recording, meeting ? meeting->GetRecordingHelper() : nullptr);
    roomsinks::released(sinks.proAv, entry.roomApp ? entry.roomApp->GetProAVService() : nullptr);
    roomsinks::released(sinks.waitingRoom, meeting ? meeting->GetWaitingRoomHelper() : nullptr);
}

} // namespace KRCSDK
