// The facade's NDI output operations: assigning and releasing outputs, the room's NDI format and pre-meeting
// switch, and reading the room's pinned and persistent sources and NDI cameras.

#include <QDebug>

#include "IKRCSDK.h"
#include "IMeetingService.h"
#include "sdk/KRCSDKDelegate.h"
#include "ServiceComponents/ICameraControlHelper.h"
#include "ServiceComponents/IMeetingReminderHelper.h"
#include "ServiceComponents/INDIHelper.h"

namespace KRCSDK {

INDIHelper *KRCSDKDelegate::GetRoomNDIHelper(const QString &roomId) const {
    IMeetingService *meeting = GetRoomMeetingService(roomId);
    return meeting ? meeting->GetNDIHelper() : nullptr;
}

ICameraControlHelper *KRCSDKDelegate::GetRoomCameraControlHelper(const QString &roomId) const {
    IMeetingService *meeting = GetRoomMeetingService(roomId);
    return meeting ? meeting->GetCameraControlHelper() : nullptr;
}

IMeetingReminderHelper *KRCSDKDelegate::GetRoomMeetingReminderHelper(const QString &roomId) const {
    IMeetingService *meeting = GetRoomMeetingService(roomId);
    return meeting ? meeting->GetMeetingReminderHelper() : nullptr;
}

void KRCSDKDelegate::onNdiAssignChannel(const QString &roomId, int sourceID, int type, int index, int fromType,
                                        int sourceTypeIndex, bool startstop, int galleryGridSizeWidth,
                                        int galleryGridSizeHeight) {
    RoomEntry *it = entryOf(roomId);
    if (!it) return;
    const bool inMeeting = it->meetingState == 3;
    NDISource source;
    source.type = type;
    source.sourceID = sourceID;
    source.fromType = fromType;
    source.sourceTypeIndex = sourceTypeIndex;
    source.shareSourceID = 0;
    source.galleryMaxRows = galleryGridSizeHeight;
    source.galleryMaxColumns = galleryGridSizeWidth;
    INDIHelper *ndi = GetRoomNDIHelper(roomId);
    if (!ndi) return;

    // A refusal is told with its result, then the room's sources are read again.
    const auto refused = [&](KRCSDKError result) {
        emit ndiAssignChannelRefused(roomId, index, int(result));
        emit refreshNDISourcesForRoom(roomId);
    };
    if (startstop) {
        // Pinned at once while a meeting runs; always kept by the room as the output's persistent source.
        if (inMeeting) {
            qDebug() << "Adding non persistent NDI source [srcId: " << sourceID << ", type: " << type
                     << ", index: " << index << ", fromType: " << fromType << ", sourceTypeIndex: " << sourceTypeIndex
                     << "]";
            const KRCSDKError pinned = ndi->PinNDI(source, index);
            // Already live on the output: nothing was refused.
            if (pinned != KRCSDKErrorSuccess && pinned != KRCSDKErrorNoChange) {
                qDebug() << "onNdiAssignChannel"
                         << "PinNDI returned with result: " << int(pinned);
                // What the meeting refused is not kept for the meetings to come either: the output keeps its
                // source, as the operator is told.
                refused(pinned);
                return;
            }
        }
        qDebug() << "Adding persistent NDI source [type: " << type << ", index: " << index
                 << ", sourceTypeIndex: " << sourceTypeIndex << "]";
        const KRCSDKError added = ndi->AddPersistentNDISource(source, index);
        if (added != KRCSDKErrorSuccess) {
            qDebug() << "onNdiAssignChannel"
                     << "AddPersistentNDISource returned with result: " << int(added);
            refused(added);
        }
        return;
    }
    if (inMeeting) {
        qDebug() << "unpin sourceTypeIndex: " << sourceTypeIndex;
        const KRCSDKError unpinned = ndi->UnpinNDI(source, index);
        if (unpinned != KRCSDKErrorSuccess) {
            qDebug() << "onNdiAssignChannel"
                     << "UnpinNDI returned with result: " << int(unpinned);
            refused(unpinned);
        }
    }
    const KRCSDKError removed = ndi->RemovePersistentNDISource(index);
    if (removed != KRCSDKErrorSuccess) {
        refused(removed);
        qDebug() << "onNdiAssignChannel"
                 << "RemovePersistentNDISource returned with result: " << int(removed);
    }
}

KRCSDKError KRCSDKDelegate::onNDIChangeResolution(const QString &roomId, int newRes) {
    INDIHelper *ndi = GetRoomNDIHelper(roomId);
    return ndi ? ndi->SetNDIResolution(newRes) : KRCSDKErrorInvalidParameter;
}

KRCSDKError KRCSDKDelegate::onNDIChangeFramerate(const QString &roomId, int newFramerate) {
    INDIHelper *ndi = GetRoomNDIHelper(roomId);
    return ndi ? ndi->SetNDIFrameRate(newFramerate) : KRCSDKErrorInvalidParameter;
}

KRCSDKError KRCSDKDelegate::onNDIEnablePreMeeting(const QString &roomId, const bool &enabled) {
    INDIHelper *ndi = GetRoomNDIHelper(roomId);
    return ndi ? ndi->SetNDIEnableInPreMeeting(enabled) : KRCSDKErrorInvalidParameter;
}

KRCSDKError KRCSDKDelegate::onNDIRetrievePersistentSources(const QString &roomId) {
    INDIHelper *ndi = GetRoomNDIHelper(roomId);
    return ndi ? ndi->ListPersistentNDISources() : KRCSDKErrorInvalidParameter;
}

KRCSDKError KRCSDKDelegate::listPersistentNDISources(const QString &roomId) {
    INDIHelper *ndi = GetRoomNDIHelper(roomId);
    if (!ndi) return KRCSDKErrorInvalidParameter;
    const KRCSDKError result = ndi->ListPersistentNDISources();
    if (result != KRCSDKErrorSuccess)
        qDebug() << "listPersistentNDISources"
                 << "ListPersistentNDISources returned with: " << int(result);
    return result;
}

void KRCSDKDelegate::getNDIPinnedSources(const QString &roomId, std::vector<NDIPinnedSource> &sources) {
    INDIHelper *ndi = GetRoomNDIHelper(roomId);
    if (!ndi) return;
    const KRCSDKError result = ndi->GetNDIPinnedSources(sources);
    if (result != KRCSDKErrorSuccess)
        qDebug() << "getNDIPinnedSources"
                 << "GetNDIPinnedSources returned with: " << int(result);
}

std::vector<Device> KRCSDKDelegate::getRoomNdiDeviceAry(const QString &roomId) {
    std::vector<Device> devices;
    INDIHelper *ndi = GetRoomNDIHelper(roomId);
    if (!ndi) return devices;
    const KRCSDKError result = ndi->GetNDIDeviceList(devices);
    if (result != KRCSDKErrorSuccess)
        qCritical() << "getRoomNdiDeviceAry"
                    << "GetNDIDeviceList returned with: " << int(result);
    return devices;
}

void KRCSDKDelegate::ndi_configureNDISettings(const QString &roomId) {
    INDIHelper *ndi = GetRoomNDIHelper(roomId);
    if (!ndi) return;
    const KRCSDKError result = ndi->SetNDIEnableInPreMeeting(true);
    if (result == KRCSDKErrorSuccess) return;
    if (result == KRCSDKErrorNDINotSupported) {
        // A room without NDI: the views show an empty NDI section.
        emit ndiUpdateInfo(roomId, NDIUsageInfo());
        return;
    }
    qDebug() << "Couldn't enable NDI in pre-meeting for room " << roomId << ", error #:" << int(result);
}

} // namespace KRCSDK
