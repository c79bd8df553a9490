// The facade's NDI output operations: assigning and releasing outputs, the room's NDI format and pre-meeting
// switch, and reading the room's pinned and persistent sources and NDI cameras.

#include <QDebug>

#include "IKRCSDK.h"
#include "IMeetingService.h"
#include "ServiceComponents/ICameraControlHelper.h"
#include "ServiceComponents/IMeetingReminderHelper.h"
#include "ServiceComponents/INDIHelper.h"
#include "common/AppLog.h"
#include "sdk/KRCSDKDelegateLookup.h"

namespace KRCSDK {

// The getter is passed as a pointer to member, so finding the room and its meeting service is
// written once in meetingHelper, and the three look-ups here only name the helper they want. None
// of them keeps or frees the pointer.
INDIHelper *KRCSDKDelegate::GetRoomNDIHelper(const QString &roomId) const {
    return meetingHelper(roomId, &IMeetingService::GetNDIHelper);
}

ICameraControlHelper *KRCSDKDelegate::GetRoomCameraControlHelper(const QString &roomId) const {
    return meetingHelper(roomId, &IMeetingService::GetCameraControlHelper);
}

IMeetingReminderHelper *KRCSDKDelegate::GetRoomMeetingReminderHelper(const QString &roomId) const {
    return meetingHelper(roomId, &IMeetingService::GetMeetingReminderHelper);
}

void KRCSDKDelegate::onNdiAssignChannel(const QString &roomId, int sourceID, const KRCSDK::NDISourceType &type,
                                        int index, const KRCSDK::ConfInstType &fromType, int sourceTypeIndex,
                                        bool startstop, int galleryGridSizeWidth, int galleryGridSizeHeight) {
    RoomSession *room = pairedRoom(roomId);
    // An unpaired room ends the request without an event: the method returns void, so the caller
    // is not told that nothing was asked.
    if (!room) return;
    // Each refusal is told with its result, then the room's sources are read again, before the next step is asked.
    room->assignNdi(sourceID, type, index, fromType, sourceTypeIndex, startstop, galleryGridSizeWidth,
                    galleryGridSizeHeight, [this, room, index](KRCSDKError result) {
                        // The index goes back with the result so that a listener can match the
                        // refusal to its request. The lambda holds copies of the index and of the
                        // room pointer, so it does not depend on this call's parameters.
                        emit room->ndiAssignChannelRefused(index, int(result));
                        tell(*room, &KRCSDKDelegate::refreshNDISourcesForRoom, &RoomSession::refreshNDISourcesForRoom);
                    });
}

KRCSDKError KRCSDKDelegate::onNDIChangeResolution(const QString &roomId, const KRCSDK::NDIResolution &newRes) {
    return onRoom(roomId, &KRCSDKDelegate::pairedRoom,
                  [&](RoomSession &room) { return room.setNdiResolution(newRes); });
}

KRCSDKError KRCSDKDelegate::onNDIChangeFramerate(const QString &roomId, const KRCSDK::NDIFrameRate &newFramerate) {
    return onRoom(roomId, &KRCSDKDelegate::pairedRoom,
                  [&](RoomSession &room) { return room.setNdiFrameRate(newFramerate); });
}

KRCSDKError KRCSDKDelegate::onNDIEnablePreMeeting(const QString &roomId, const bool &enabled) {
    return onRoom(roomId, &KRCSDKDelegate::pairedRoom,
                  [&](RoomSession &room) { return room.enableNdiBeforeMeetings(enabled); });
}

// Passes false, while listPersistentNDISources calls the same session method without an argument.
// Keep the two apart when that method's parameters change.
KRCSDKError KRCSDKDelegate::onNDIRetrievePersistentSources(const QString &roomId) {
    return onRoom(roomId, &KRCSDKDelegate::pairedRoom,
                  [](RoomSession &room) { return room.listPersistentNdiSources(false); });
}

KRCSDKError KRCSDKDelegate::listPersistentNDISources(const QString &roomId) {
    return onRoom(roomId, &KRCSDKDelegate::pairedRoom,
                  [](RoomSession &room) { return room.listPersistentNdiSources(); });
}

// The look-up's outcome is dropped and only readNdiPinnedSources touches the list, so for an
// unpaired room the caller's vector stays as it was passed in.
void KRCSDKDelegate::getNDIPinnedSources(const QString &roomId, std::vector<NDIPinnedSource> &sources) {
    onRoom(roomId, &KRCSDKDelegate::pairedRoom, [&](RoomSession &room) { room.readNdiPinnedSources(sources); });
}

std::vector<Device> KRCSDKDelegate::getRoomNdiDeviceAry(const QString &roomId) {
    RoomSession *room = pairedRoom(roomId);
    // An empty vector means either that the room has no NDI cameras or that it is not paired; the
    // caller cannot tell which.
    return room ? room->ndiCameras() : std::vector<Device>();
}

void KRCSDKDelegate::ndi_getAvailableNDISources(const QString &, std::vector<NDISource> &) {}

void KRCSDKDelegate::ndi_configureNDISettings(const QString &roomId) {
    RoomSession *room = pairedRoom(roomId);
    // The test for a null room must come first, because hasNdi is asked of the room's object.
    if (!room || !room->hasNdi()) return;
    // Three outcomes: success is silent, "not supported" is told to listeners as a default-made
    // NDIUsageInfo, and every other error only leaves a debug line.
    const KRCSDKError result = room->enableNdiBeforeMeetings(true);
    // A room without NDI: the views show an empty NDI section.
    if (result == KRCSDKErrorNDINotSupported)
        tell(*room, &KRCSDKDelegate::ndiUpdateInfo, &RoomSession::ndiUpdateInfo, NDIUsageInfo());
    else if (result != KRCSDKErrorSuccess)
        AppLog::debug(AppLog::spaced("Couldn't enable NDI in pre-meeting for room ", AppLog::quoted(roomId),
                                     ", error #:", int(result)));
}

} // namespace KRCSDK
