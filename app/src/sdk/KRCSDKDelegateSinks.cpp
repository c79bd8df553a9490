// The sink delegates of a room's helpers: made by the room's object and registered by the facade at pairing, one
// helper after the other in a fixed order (audio, breakout rooms, camera control, device settings, HWIO, meeting,
// NDI, participants, pre-meeting, video, virtual background, reminders, recording, sharing, view layout, Dante,
// pro-AV, waiting room); deregistered and freed at tear-down.

#include "IKRCSDK.h"
#include "IMeetingService.h"
#include "IPreMeetingService.h"
#include "IProAVService.h"
#include "ServiceComponents/ICameraControlHelper.h"
#include "ServiceComponents/IMeetingAudioHelper.h"
#include "ServiceComponents/IMeetingReminderHelper.h"
#include "ServiceComponents/IMeetingShareHelper.h"
#include "ServiceComponents/IMeetingVideoHelper.h"
#include "ServiceComponents/IMeetingViewLayoutHelper.h"
#include "ServiceComponents/INDIHelper.h"
#include "ServiceComponents/IParticipantHelper.h"
#include "room/sinks/KRCDanteOutputHelperDelegate.h"
#include "room/sinks/KRCHWIOHelperDelegate.h"
#include "room/sinks/KRCMeetingHelperDelegate.h"
#include "room/sinks/KRCMeetingReminderHelperDelegate.h"
#include "room/sinks/KRCNDIHelperDelegate.h"
#include "room/sinks/KRCPreMeetingHelperDelegate.h"
#include "room/sinks/KRCRoomServiceDelegates.h"
#include "sdk/KRCSDKDelegate.h"
#include "sdk/RoomSinkRegistration.h"

namespace KRCSDK {

namespace {

// Lets registration and release use one expression for the HWIO helper: without a pro-AV service
// it gives null instead of dereferencing one.
IHWIOHelper *hwioOf(IProAVService *proAv) { return proAv ? proAv->GetHWIOHelper() : nullptr; }
IDanteOutputHelper *danteOf(IProAVService *proAv) { return proAv ? proAv->GetDanteOutputHelper() : nullptr; }

} // namespace

// Works through the room app's services and returns the sinks it made. The caller must keep the
// result, since releaseRoomSinks needs exactly these pointers to undo the registrations.
RoomSinks KRCSDKDelegate::registerRoomSinks(RoomSession &room, IKRCRoomAppAPI &roomApp) {
    using roomsinks::forward;
    using roomsinks::registered;
    RoomSinks sinks;
    // Both references point into the structure that is returned at the end, so writing through
    // them fills the result directly.
    RoomServiceSinks &services = sinks.services;
    MeetingEventSinks &events = sinks.meetingEvents;
    // Either service may be missing. Each block below tests the one it depends on, so a room
    // without a meeting service still gets its device-settings, pre-meeting and pro-AV sinks where
    // those services exist.
    IMeetingService *meeting = roomApp.GetMeetingService();
    IProAVService *proAv = roomApp.GetProAVService();

    // This condition does three things in order: it checks the service, makes and stores the sink,
    // and tests the sink. The && guarantees that the getter is not called on a null service, and
    // the same pattern returns in the blocks below.
    if (meeting && (events.audio = registered<KRCAudioHelperDelegate>(room, meeting->GetMeetingAudioHelper())))
        forward(this, room, events.audio, &KRCAudioHelperDelegate::myAudioNotification,
                &KRCSDKDelegate::onMyAudioNotification, &RoomSession::myAudioNotification);

    // One sink serves the breakout helper and, where they exist, its creator and data parts.
    if (IBreakoutRoomHelper *helper = meeting ? meeting->GetBreakoutRoomHelper() : nullptr) {
        using B = KRCBreakoutRoomHelperDelegate;
        // The sink is made and registered in separate steps because the creator and data parts
        // need the same object; registered takes one helper at a time.
        auto *sink = room.makeSink<B>();
        helper->RegisterSink(static_cast<IBreakoutRoomHelperSink *>(sink));
        // The helper may exist without this part, so the part's registration and the event that
        // goes with it are skipped together.
        if (IBOCreatorHelper *creator = helper->GetBOCreatorHelper()) {
            creator->RegisterSink(static_cast<IBOCreatorHelperSink *>(sink));
            forward(this, room, sink, &B::boRoomListChanged, &KRCSDKDelegate::boRoomListChanged,
                    &RoomSession::boRoomListChanged);
        }
        if (IBODataHelper *data = helper->GetBODataHelper()) {
            data->RegisterSink(static_cast<IBODataHelperSink *>(sink));
            forward(this, room, sink, &B::boUserStatusChanged, &KRCSDKDelegate::boUserStatusChanged,
                    &RoomSession::boUserStatusChanged);
        }
        forward(this, room, sink, &B::receivedBOParticipantList, &KRCSDKDelegate::receivedBOParticipantList,
                &RoomSession::receivedBOParticipantList);
        forward(this, room, sink, &B::participantsBOEvents, &KRCSDKDelegate::participantsBOEvents,
                &RoomSession::participantsBOEvents);
        forward(this, room, sink, &B::boStatusChanged, &KRCSDKDelegate::boStatusChanged, &RoomSession::boStatusChanged);
        // Kept as a single pointer although up to three parts refer to the sink; releaseRoomSinks
        // must therefore detach all of them before it is freed.
        services.breakout = sink;
    }

    // If there is no meeting service the assignment is never reached, and services.cameraControl
    // keeps its initial value.
    if (meeting &&
        (services.cameraControl = registered<KRCCameraControlHelperDelegate>(room, meeting->GetCameraControlHelper())))
        forward(this, room, services.cameraControl, &KRCCameraControlHelperDelegate::updateMultiCameraEnabled,
                &KRCSDKDelegate::updateMultiCameraEnabled, &RoomSession::updateMultiCameraEnabled);

    // The doubled parentheses mark the assignment in the condition as intended, not a mistyped
    // comparison. There is no test for a meeting, because the setting service belongs to the room
    // app.
    if ((services.deviceSettings = registered<DeviceSettingHelperDelegate>(room, roomApp.GetSettingService()))) {
        using D = DeviceSettingHelperDelegate;
        forward(this, room, services.deviceSettings, &D::cameraListChanged, &KRCSDKDelegate::cameraListChanged,
                &RoomSession::cameraListChanged);
        forward(this, room, services.deviceSettings, &D::microphoneListChanged, &KRCSDKDelegate::microphoneListChanged,
                &RoomSession::microphoneListChanged);
        forward(this, room, services.deviceSettings, &D::currentMicrophoneChanged,
                &KRCSDKDelegate::currentMicrophoneChanged, &RoomSession::currentMicrophoneChanged);
    }

    // hwioOf turns a missing pro-AV service into a null helper, so the result of registered is the
    // only thing left to test.
    if ((sinks.hwio = registered<KRCHWIOHelperDelegate>(room, hwioOf(proAv)))) {
        using H = KRCHWIOHelperDelegate;
        KRCHWIOHelperDelegate *sink = sinks.hwio;
        // Each forward names the sink's event, the facade's counterpart and the room object's
        // counterpart. A new HWIO event needs all three, with parameters that fit each other.
        forward(this, room, sink, &H::hwio_assignDeviceError, &KRCSDKDelegate::hwio_assignDeviceError,
                &RoomSession::hwio_assignDeviceError);
        forward(this, room, sink, &H::hwio_assignDeviceEvent, &KRCSDKDelegate::hwio_assignDeviceEvent,
                &RoomSession::hwio_assignDeviceEvent);
        forward(this, room, sink, &H::hwio_configureDeviceEvent, &KRCSDKDelegate::hwio_configureDeviceEvent,
                &RoomSession::hwio_configureDeviceEvent);
        forward(this, room, sink, &H::hwio_deviceListUpdate, &KRCSDKDelegate::hwio_deviceListUpdate,
                &RoomSession::hwio_deviceListUpdate);
        forward(this, room, sink, &H::hwio_deviceUpdatedEvent, &KRCSDKDelegate::hwio_deviceUpdatedEvent,
                &RoomSession::hwio_deviceUpdatedEvent);
        forward(this, room, sink, &H::hwio_serviceStatusUpdated, &KRCSDKDelegate::hwio_serviceStatusUpdated,
                &RoomSession::hwio_serviceStatusUpdated);
    }

    if (meeting) {
        using M = KRCMeetingHelperDelegate;
        // The meeting service is itself the object that is listened to, and it is known to be
        // non-null here, so the sink needs no further test.
        sinks.meeting = room.makeSink<M>();
        meeting->RegisterSink(sinks.meeting);
        // These four go to handlers of the facade rather than through forward: the handlers act on
        // the change and tell the room's object themselves, so a forward would reach the room a
        // second time.
        connect(sinks.meeting, &M::joinedMeeting, this, &KRCSDKDelegate::onJoinedMeeting);
        connect(sinks.meeting, &M::meetingLeft, this, &KRCSDKDelegate::onMeetingLeft);
        connect(sinks.meeting, &M::meetingNeedsPassword, this, &KRCSDKDelegate::onMeetingNeedsPassword);
        connect(sinks.meeting, &M::waitingForHostToAdmitInMeeting, this,
                &KRCSDKDelegate::onWaitingForHostToAdmitInMeeting);
    }

    if (meeting && (sinks.ndi = registered<KRCNDIHelperDelegate>(room, meeting->GetNDIHelper()))) {
        using N = KRCNDIHelperDelegate;
        // Listeners can receive this event from another place too: ndi_configureNDISettings raises
        // it with a default-made NDIUsageInfo when the room turns out not to support NDI.
        forward(this, room, sinks.ndi, &N::ndiUpdateInfo, &KRCSDKDelegate::ndiUpdateInfo, &RoomSession::ndiUpdateInfo);
        forward(this, room, sinks.ndi, &N::ndiPersistentSources, &KRCSDKDelegate::ndiPersistentSources,
                &RoomSession::ndiPersistentSources);
        forward(this, room, sinks.ndi, &N::ndiDeviceListNotificationReceived,
                &KRCSDKDelegate::ndiDeviceListNotificationReceived, &RoomSession::ndiDeviceListNotificationReceived);
        forward(this, room, sinks.ndi, &N::ndiUsageSettingsNotificationReceived,
                &KRCSDKDelegate::ndiUsageSettingsNotificationReceived,
                &RoomSession::ndiUsageSettingsNotificationReceived);
    }

    if (meeting &&
        (events.participants = registered<MeetingParticipantHelperDelegate>(room, meeting->GetParticipantHelper()))) {
        using P = MeetingParticipantHelperDelegate;
        // The sink's event carries a session type, not the list that listeners want. The handler
        // filters on that type, reads and sorts the list, and only then raises the facade's event.
        connect(events.participants, &P::meetingParticipantsChanged, this,
                &KRCSDKDelegate::onMeetingParticipantsChanged);
        // Straight to the room's object: nothing but the room's own outputs listens to it.
        RoomSession *leftFrom = &room;
        // The room's object is the context of the connection, so Qt drops the connection when that
        // object is destroyed and the lambda cannot run on a dead room. The event's first argument
        // is ignored, because the room's own event has no use for it.
        connect(events.participants, &P::participantsLeft, leftFrom,
                [leftFrom](const QString &, const QList<int> &userIds, const QStringList &guids) {
                    emit leftFrom->participantsLeft(userIds, guids);
                });
    }

    // The pre-meeting service also comes from the room app, so pairing and disconnection are heard
    // even when there is no meeting service.
    if ((sinks.preMeeting = registered<KRCPreMeetingHelperDelegate>(room, roomApp.GetPreMeetingService()))) {
        // Both events go to the facade's handlers. The facade's own events for them reach the
        // room's object through routeEventsToSessions, so they must not be forwarded here as well.
        connect(sinks.preMeeting, &KRCPreMeetingHelperDelegate::roomDisconnectNotificationReceived, this,
                &KRCSDKDelegate::onRoomDisconnectNotificationReceived);
        connect(sinks.preMeeting, &KRCPreMeetingHelperDelegate::roomPairedAndConnected, this,
                &KRCSDKDelegate::onRoomPairedAndConnected);
    }

    // Own-video changes go straight to the facade's event, whereas own-audio changes pass through
    // the handler onMyAudioNotification; in both cases the room object's event is named in the
    // forward.
    if (meeting && (events.video = registered<KRCVideoHelperDelegate>(room, meeting->GetMeetingVideoHelper()))) {
        forward(this, room, events.video, &KRCVideoHelperDelegate::myVideoNotification,
                &KRCSDKDelegate::myVideoNotification, &RoomSession::myVideoNotification);
        forward(this, room, events.video, &KRCVideoHelperDelegate::spotlightsEvents, &KRCSDKDelegate::spotlightsEvents,
                &RoomSession::spotlightsEvents);
    }

    // No event of this sink is connected, so its pointer is stored without a test; a null result
    // needs no special treatment here.
    if (meeting)
        services.virtualBackground =
            registered<KRCVirtualBackgroundHelperDelegate>(room, meeting->GetVirtualBackgroundHelper());

    // All five reminder and consent events are forwarded unchanged; the facade adds no handling of
    // its own between the sink and its listeners.
    if (meeting &&
        (sinks.reminder = registered<KRCMeetingReminderHelperDelegate>(room, meeting->GetMeetingReminderHelper()))) {
        using R = KRCMeetingReminderHelperDelegate;
        forward(this, room, sinks.reminder, &R::consentNotification, &KRCSDKDelegate::consentNotification,
                &RoomSession::consentNotification);
        forward(this, room, sinks.reminder, &R::combinedConsentNotification,
                &KRCSDKDelegate::combinedConsentNotification, &RoomSession::combinedConsentNotification);
        forward(this, room, sinks.reminder, &R::customizedReminderNotification,
                &KRCSDKDelegate::customizedReminderNotification, &RoomSession::customizedReminderNotification);
        forward(this, room, sinks.reminder, &R::meetingReminderNotification,
                &KRCSDKDelegate::meetingReminderNotification, &RoomSession::meetingReminderNotification);
        forward(this, room, sinks.reminder, &R::privacyAlertNotification, &KRCSDKDelegate::privacyAlertNotification,
                &RoomSession::privacyAlertNotification);
    }

    // As with the virtual background, the sink is registered and kept for release, and nothing is
    // connected to it.
    if (meeting) services.recording = registered<KRCRecordingHelperDelegate>(room, meeting->GetRecordingHelper());

    if (meeting && (events.share = registered<KRCMeetingShareHelperDelegate>(room, meeting->GetMeetingShareHelper())))
        forward(this, room, events.share, &KRCMeetingShareHelperDelegate::onSharingSourceNotification,
                &KRCSDKDelegate::onSharingSourceNotification, &RoomSession::onSharingSourceNotification);

    // The notification about the gallery grid arrives here as an event of its own, separate from
    // the result that onGallerySizeChanged returns for a request.
    if (meeting &&
        (events.layout = registered<KRCMeetingViewLayoutHelperDelegate>(room, meeting->GetMeetingViewLayoutHelper())))
        forward(this, room, events.layout, &KRCMeetingViewLayoutHelperDelegate::updateGalleryGridSelectionNotification,
                &KRCSDKDelegate::updateGalleryGridSelectionNotification,
                &RoomSession::updateGalleryGridSelectionNotification);

    // The Dante helper is reached through the pro-AV service like the HWIO helper, so a missing
    // service or a missing helper skips the whole block.
    if ((sinks.dante = registered<KRCDanteOutputHelperDelegate>(room, danteOf(proAv)))) {
        using D = KRCDanteOutputHelperDelegate;
        KRCDanteOutputHelperDelegate *sink = sinks.dante;
        forward(this, room, sink, &D::localNetworkAudioDeviceCreated, &KRCSDKDelegate::localNetworkAudioDeviceCreated,
                &RoomSession::localNetworkAudioDeviceCreated);
        // The loss of the device, its errors and failed bindings go to handlers of the facade,
        // while the plain reports around them are forwarded. Check which of the two an event uses
        // before adding a listener.
        connect(sink, &D::localNetworkAudioDeviceDestroyed, this, &KRCSDKDelegate::onLocalNetworkAudioDeviceDestroyed);
        forward(this, room, sink, &D::localNetworkAudioDeviceInfoNotification,
                &KRCSDKDelegate::localNetworkAudioDeviceInfoNotification,
                &RoomSession::localNetworkAudioDeviceInfoNotification);
        forward(this, room, sink, &D::listAllAudioConnections, &KRCSDKDelegate::listAllAudioConnections,
                &RoomSession::listAllAudioConnections);
        forward(this, room, sink, &D::updateAudioConnection, &KRCSDKDelegate::updateAudioConnection,
                &RoomSession::updateAudioConnection);
        forward(this, room, sink, &D::bindAudioConnectionSuccess, &KRCSDKDelegate::bindAudioConnectionSuccess,
                &RoomSession::bindAudioConnectionSuccess);
        forward(this, room, sink, &D::unbindAudioConnectionSuccess, &KRCSDKDelegate::unbindAudioConnectionSuccess,
                &RoomSession::unbindAudioConnectionSuccess);
        connect(sink, &D::localNetworkAudioDeviceError, this, &KRCSDKDelegate::onLocalNetworkAudioDeviceError);
        connect(sink, &D::bindAudioConnectionFailed, this, &KRCSDKDelegate::onBindAudioConnectionFailed);
        // A refused connection is told to the room's object alone, under another name there; the
        // facade has no part in this connection.
        roomsinks::toRoom(room, sink, &D::audioConnectionRefused, &RoomSession::danteConnectionRefused);
    }

    // Here the sink is registered on the pro-AV service itself, in addition to the sinks on its
    // HWIO and Dante helpers. A null service can be passed, since the result is tested.
    if ((services.proAv = registered<KRCProAVServiceDelegate>(room, proAv))) {
        forward(this, room, services.proAv, &KRCProAVServiceDelegate::proAVVideoOverlaySettingsNotification,
                &KRCSDKDelegate::proAVVideoOverlaySettingsNotification,
                &RoomSession::proAVVideoOverlaySettingsNotification);
        forward(this, room, services.proAv, &KRCProAVServiceDelegate::proAVUnassignedBehaviorNotification,
                &KRCSDKDelegate::proAVUnassignedBehaviorNotification,
                &RoomSession::proAVUnassignedBehaviorNotification);
    }

    // The handler does more than pass the event on: it records that the room is waiting before
    // anyone is told. A forward to the facade's event would skip that step.
    if (meeting &&
        (services.waitingRoom = registered<KRCWaitingRoomHelperDelegate>(room, meeting->GetWaitingRoomHelper())))
        connect(services.waitingRoom, &KRCWaitingRoomHelperDelegate::onInSilentModeNotification, this,
                &KRCSDKDelegate::onInSilentModeNotification);
    return sinks;
}

// Undoes registerRoomSinks and must run before the room app is destroyed, since the services are
// fetched from it anew. With a null app every service counts as missing. The structure is const,
// so its pointers are not cleared, and the caller must not release the same set twice.
void KRCSDKDelegate::releaseRoomSinks(const RoomSinks &sinks, IKRCRoomAppAPI *app) {
    using roomsinks::released;
    IMeetingService *meeting = app ? app->GetMeetingService() : nullptr;
    IProAVService *proAv = app ? app->GetProAVService() : nullptr;
    const RoomServiceSinks &services = sinks.services;
    const MeetingEventSinks &events = sinks.meetingEvents;

    released(events.audio, meeting ? meeting->GetMeetingAudioHelper() : nullptr);
    // A null pointer means that no breakout helper was present at registration. This sink needs
    // its own steps because released deals with one helper, while up to three parts refer to it.
    if (services.breakout) {
        // The creator and data parts keep one sink each and have no deregistration: they are cleared before the sink
        // goes, which the room app's destruction would otherwise leave pointing at a freed sink.
        IBreakoutRoomHelper *helper = meeting ? meeting->GetBreakoutRoomHelper() : nullptr;
        // The helper may be gone although the sink exists. Detaching is then skipped, but the sink
        // is still disconnected and freed below.
        if (helper) {
            if (IBOCreatorHelper *creator = helper->GetBOCreatorHelper())
                creator->RegisterSink(static_cast<IBOCreatorHelperSink *>(nullptr));
            if (IBODataHelper *data = helper->GetBODataHelper())
                data->RegisterSink(static_cast<IBODataHelperSink *>(nullptr));
        }
        // The order matters: first no more events leave the sink, then the helper lets go of it,
        // and only then is its deletion scheduled.
        services.breakout->disconnect();
        if (helper) helper->DeregisterSink(static_cast<IBreakoutRoomHelperSink *>(services.breakout));
        services.breakout->deleteLater();
    }
    // Each line repeats the getter used at registration, so a sink is handed back to the same kind
    // of service it was given to. A sink added to registerRoomSinks needs its line here too.
    released(services.cameraControl, meeting ? meeting->GetCameraControlHelper() : nullptr);
    released(services.deviceSettings, app ? app->GetSettingService() : nullptr);
    released(sinks.hwio, hwioOf(proAv));
    // The meeting service stands here in the helper's place, since it registered this sink itself.
    released(sinks.meeting, meeting);
    released(sinks.ndi, meeting ? meeting->GetNDIHelper() : nullptr);
    released(events.participants, meeting ? meeting->GetParticipantHelper() : nullptr);
    released(sinks.preMeeting, app ? app->GetPreMeetingService() : nullptr);
    released(events.video, meeting ? meeting->GetMeetingVideoHelper() : nullptr);
    released(services.virtualBackground, meeting ? meeting->GetVirtualBackgroundHelper() : nullptr);
    released(sinks.reminder, meeting ? meeting->GetMeetingReminderHelper() : nullptr);
    released(services.recording, meeting ? meeting->GetRecordingHelper() : nullptr);
    released(events.layout, meeting ? meeting->GetMeetingViewLayoutHelper() : nullptr);
    // danteOf again covers a missing pro-AV service; the line after it passes the service
    // directly, as the registration did.
    released(sinks.dante, danteOf(proAv));
    released(services.proAv, proAv);
    released(events.share, meeting ? meeting->GetMeetingShareHelper() : nullptr);
    released(services.waitingRoom, meeting ? meeting->GetWaitingRoomHelper() : nullptr);
}

} // namespace KRCSDK
