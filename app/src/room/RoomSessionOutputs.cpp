// The room's output operations: what an assignment means for this room (pinned at once in a meeting and kept as the
// output's persistent source, or kept only), what counts as a refusal, the room's NDI format and its NDI before
// meetings, the calls on the room's NDI, HWIO and Dante helpers, and the room's Dante device (made at pairing, made
// again with other channel counts). The facade's slots hand the page's requests here.

#include <QDebug>

#include "IKaloRoomsService.h"
#include "IMeetingService.h"
#include "IProAVService.h"
#include "ServiceComponents/IDanteOutputHelper.h"
#include "ServiceComponents/IHWIOHelper.h"
#include "ServiceComponents/INDIHelper.h"
#include "common/AppLog.h"
#include "outputs/NDIOutputsModel.h"
#include "room/RoomOutputs.h"
#include "room/RoomSession.h"

using namespace KRCSDK;

void RoomSession::assignNdi(int sourceID, int type, int index, int fromType, int sourceTypeIndex, bool startstop,
                            int galleryGridSizeWidth, int galleryGridSizeHeight,
                            const std::function<void(KRCSDKError)> &refused) {
    const bool inMeeting = m_entry.meetingState == KR_IN_MEETING;
    NDISource source;
    source.type = KRCSDK::NDISourceType(type);
    source.sourceID = sourceID;
    source.fromType = KRCSDK::ConfInstType(fromType);
    source.sourceTypeIndex = sourceTypeIndex;
    source.shareSourceID = 0;
    source.galleryMaxRows = galleryGridSizeHeight;
    source.galleryMaxColumns = galleryGridSizeWidth;
    INDIHelper *ndi = ndiHelper();
    if (!ndi) return;

    if (startstop) {
        // Pinned at once while a meeting runs; always kept by the room as the output's persistent source.
        if (inMeeting) {
            AppLog::debug(AppLog::spaced("Adding non persistent NDI source [srcId: ", sourceID, ", type: ", type,
                                         ", index: ", index, ", fromType: ", fromType,
                                         ", sourceTypeIndex: ", sourceTypeIndex, "]"));
            const KRCSDKError pinned = ndi->PinNDI(source, index);
            if (pinned != KRCSDKErrorSuccess) {
                AppLog::debug(AppLog::spaced("onNdiAssignChannel", "PinNDI returned with result: ", int(pinned)));
                refused(pinned);
            }
        }
        // Kept for the meetings to come whatever the meeting said of the pin.
        AppLog::debug(AppLog::spaced("Adding persistent NDI source [type: ", type, ", index: ", index,
                                     ", sourceTypeIndex: ", sourceTypeIndex, "]"));
        const KRCSDKError added = ndi->AddPersistentNDISource(source, index);
        if (added != KRCSDKErrorSuccess) {
            AppLog::debug(
                AppLog::spaced("onNdiAssignChannel", "AddPersistentNDISource returned with result: ", int(added)));
            refused(added);
        }
        return;
    }
    if (inMeeting) {
        AppLog::debug(AppLog::spaced("unpin sourceTypeIndex: ", sourceTypeIndex));
        const KRCSDKError unpinned = ndi->UnpinNDI(source, index);
        if (unpinned != KRCSDKErrorSuccess) {
            AppLog::debug(AppLog::spaced("onNdiAssignChannel", "UnpinNDI returned with result: ", int(unpinned)));
            refused(unpinned);
        }
    }
    const KRCSDKError removed = ndi->RemovePersistentNDISource(index);
    if (removed != KRCSDKErrorSuccess) {
        refused(removed);
        AppLog::debug(
            AppLog::spaced("onNdiAssignChannel", "RemovePersistentNDISource returned with result: ", int(removed)));
    }
}

namespace {
// One list the room's NDI helper reads out into `items` (which a refusal leaves as it was): false when it was not
// read (no helper, or a refusal, which is logged, as an error when `severe`).
template <typename T>
bool readNdiList(INDIHelper *ndi, KRCSDKError (INDIHelper::*read)(std::vector<T> &), std::vector<T> &items,
                 const char *operation, const char *text, bool severe) {
    if (!ndi) return false;
    const KRCSDKError result = (ndi->*read)(items);
    if (result == KRCSDKErrorSuccess) return true;
    const QString line = AppLog::spaced(operation, text, int(result));
    severe ? AppLog::critical(line) : AppLog::debug(line);
    return false;
}
} // namespace

bool RoomSession::readNdiPinnedSources(std::vector<NDIPinnedSource> &sources) const {
    return readNdiList(ndiHelper(), &INDIHelper::GetNDIPinnedSources, sources, "getNDIPinnedSources",
                       "GetNDIPinnedSources returned with: ", false);
}

void RoomSession::rereadNdiPinnedSources() {
    // A refused read is not "nothing pinned": the model keeps what the room last said.
    std::vector<NDIPinnedSource> sources;
    if (readNdiPinnedSources(sources)) m_outputs->ndi()->applyPinned(sources);
}

KRCSDKError RoomSession::listPersistentNdiSources(bool logRefusal) {
    INDIHelper *ndi = ndiHelper();
    if (!ndi) return KRCSDKErrorInvalidParameter;
    const KRCSDKError result = ndi->ListPersistentNDISources();
    if (result != KRCSDKErrorSuccess && logRefusal)
        AppLog::debug(
            AppLog::spaced("listPersistentNDISources", "ListPersistentNDISources returned with: ", int(result)));
    return result;
}

KRCSDKError RoomSession::setNdiResolution(int resolution) {
    INDIHelper *ndi = ndiHelper();
    return ndi ? ndi->SetNDIResolution(NDIResolution(resolution)) : KRCSDKErrorInvalidParameter;
}

KRCSDKError RoomSession::setNdiFrameRate(int frameRate) {
    INDIHelper *ndi = ndiHelper();
    return ndi ? ndi->SetNDIFrameRate(NDIFrameRate(frameRate)) : KRCSDKErrorInvalidParameter;
}

KRCSDKError RoomSession::enableNdiBeforeMeetings(bool enabled) {
    INDIHelper *ndi = ndiHelper();
    return ndi ? ndi->SetNDIEnableInPreMeeting(enabled) : KRCSDKErrorInvalidParameter;
}

std::vector<Device> RoomSession::ndiCameras() const {
    std::vector<Device> cameras;
    readNdiList(ndiHelper(), &INDIHelper::GetNDIDeviceList, cameras, "getRoomNdiDeviceAry",
                "GetNDIDeviceList returned with: ", true);
    return cameras;
}

bool RoomSession::assignHwio(const HWIOAssignDeviceInfo &assignInfo) {
    IHWIOHelper *hwio = hwioHelper();
    if (!hwio) return true;
    const KRCSDKError result = hwio->AssignHWIODevice(assignInfo);
    if (result == KRCSDKErrorSuccess) return true;
    AppLog::critical(AppLog::spaced("onHwioAssignChannel", "AssignHWIODevice returned with : ", int(result)));
    // No answer will come for a request that was not sent: it ends here, as a failed assignment.
    return false;
}

void RoomSession::configureHwio(const HWIODeviceConfiguration &deviceConfig) {
    if (IHWIOHelper *hwio = hwioHelper()) hwio->ConfigureHWIODevice(deviceConfig);
}

void RoomSession::discoverHwio() {
    if (IHWIOHelper *hwio = hwioHelper()) hwio->ListHWIODevices();
}

KRCSDKError RoomSession::danteCall(const char *operation, const char *text,
                                   const std::function<KRCSDKError(IDanteOutputHelper &)> &call) {
    IDanteOutputHelper *dante = danteHelper();
    // No helper: nothing was asked, and nothing is refused.
    if (!dante) return KRCSDKErrorSuccess;
    const KRCSDKError result = call(*dante);
    if (result != KRCSDKErrorSuccess) AppLog::debug(AppLog::spaced(operation, text, int(result)));
    return result;
}

KRCSDKError RoomSession::unbindDante(const LocalNetworkAudioChannelInfo &info) {
    // The room names its own device: the channel goes without the device's name.
    LocalNetworkAudioChannelInfo channel = info;
    channel.networkDeviceName.clear();
    return danteCall("onUnbindDanteChannel", "UnbindChannelAudio returned with:", [&](IDanteOutputHelper &d) {
        return d.UnbindChannelAudio(channel);
    });
}

KRCSDKError RoomSession::bindDanteUserAudio(const LocalNetworkAudioChannelInfo &info, int userId, int signalType) {
    return danteCall("onBindDanteChannelUserAudio",
                     "BindUserAudioConnection returned with:", [&](IDanteOutputHelper &d) {
                         return d.BindUserAudioConnection(userId, info, AudioSignalType(signalType));
                     });
}

KRCSDKError RoomSession::bindDanteMixedAudio(const LocalNetworkAudioChannelInfo &info, int signalType) {
    return danteCall("onBindDanteChannelMixedAudio",
                     "BindMixedAudioConnection returned with:", [&](IDanteOutputHelper &d) {
                         return d.BindMixedAudioConnection(info, AudioSignalType(signalType));
                     });
}

KRCSDKError RoomSession::bindDanteShareAudio(const LocalNetworkAudioChannelInfo &info, int signalType) {
    return danteCall("onBindDanteChannelScreenShareAudio",
                     "BindShareContentAudioConnection returned with:", [&](IDanteOutputHelper &d) {
                         return d.BindShareContentAudioConnection(info, AudioSignalType(signalType));
                     });
}

void RoomSession::listDanteConnections() {
    danteCall("onBindAudioConnectionFailed", "ListAllAudioConnection returned with:", [](IDanteOutputHelper &d) {
        return d.ListAllAudioConnection();
    });
}

// ---- the room's Dante device ----

RoomSession::DanteCheck RoomSession::checkDante(IDanteOutputHelper &dante, const DanteNotices &notices) {
    bool flag = false;
    const KRCSDKError result = dante.IsSupportDanteOutput(flag);
    if (result == KRCSDKErrorAlreadyInMeeting) {
        emit danteChangeRefused(int(result));
        return DanteCheck::RefusedInMeeting;
    }
    notices.supportChecked(flag);
    return flag && result == KRCSDKErrorSuccess ? DanteCheck::Supported : DanteCheck::NotSupported;
}

void RoomSession::createDanteDevice(const DanteNotices &notices) {
    const QString deviceName = m_dante.name;
    IDanteOutputHelper *dante = danteHelper();
    if (!dante) return;
    switch (checkDante(*dante, notices)) {
    case DanteCheck::Supported:
        break;
    case DanteCheck::RefusedInMeeting:
        AppLog::warning(AppLog::spaced("dante_createAudioDevice", "refused: the Kalo Room is in a meeting"));
        return;
    case DanteCheck::NotSupported:
        AppLog::warning(AppLog::spaced("dante_createAudioDevice", "Dante not supported for this Kalo Room"));
        return;
    }
    LocalNetworkAudioDeviceInfo info;
    const KRCSDKError read = dante->GetLocalNetworkAudioDeviceInfo(info);
    if (read != KRCSDKErrorSuccess && read != KRCSDKErrorNoLocalNetworkAudioDevice)
        AppLog::debug(
            AppLog::spaced("dante_createAudioDevice", "GetLocalNetworkAudioDeviceInfo returned with:", int(read)));
    if (!info.networkDeviceName.empty()) {
        AppLog::debug(AppLog::spaced("dante_createAudioDevice", "Dante device already exists"));
        return;
    }
    AppLog::debug("KRCSDKDelegate::dante_createAudioDevice");
    const KRCSDKError result = dante->CreateLocalNetworkAudioDevice(deviceName.toStdString(), 8, 8);
    if (result != KRCSDKErrorSuccess)
        AppLog::debug(
            AppLog::spaced("dante_createAudioDevice", "CreateLocalNetworkAudioDevice returned with:", int(result)));
}

void RoomSession::changeDanteChannels(int rxChannels, int txChannels, const DanteNotices &notices) {
    IDanteOutputHelper *dante = danteHelper();
    if (!dante) return;
    switch (checkDante(*dante, notices)) {
    case DanteCheck::Supported:
        break;
    case DanteCheck::RefusedInMeeting:
        // The room keeps its device and its bindings: nothing failed, the change was not made.
        AppLog::warning(AppLog::spaced("onDanteChannelsChanged", "refused: the Kalo Room is in a meeting"));
        return;
    case DanteCheck::NotSupported:
        AppLog::warning(AppLog::spaced("onDanteChannelsChanged", "Dante not supported for this Kalo Room"));
        notices.failed();
        return;
    }
    LocalNetworkAudioDeviceInfo info;
    const KRCSDKError read = dante->GetLocalNetworkAudioDeviceInfo(info);
    // A view that heard the support test may have let the room go.
    if (!isPaired()) return;
    if (read == KRCSDKErrorNoLocalNetworkAudioDevice && m_dante.recreatePending) return;
    m_dante.recreatePending = true;
    m_dante.rxChannels = rxChannels;
    m_dante.txChannels = txChannels;
    if (read != KRCSDKErrorSuccess) {
        AppLog::critical(
            AppLog::spaced("onDanteChannelsChanged", "GetLocalNetworkAudioDeviceInfo returned with:", int(read)));
        notices.failed();
        return;
    }
    if (!info.networkDeviceName.empty()) {
        // The new device is made once the room reports the old one destroyed.
        const KRCSDKError result = dante->DestroyLocalNetworkAudioDevice(info.networkDeviceName);
        if (result == KRCSDKErrorSuccess) return;
        AppLog::critical(
            AppLog::spaced("onDanteChannelsChanged", "DestroyLocalNetworkAudioDevice returned with:", int(result)));
        notices.failed();
        return;
    }
    const KRCSDKError result = dante->CreateLocalNetworkAudioDevice(m_dante.name.toStdString(), rxChannels, txChannels);
    if (result == KRCSDKErrorSuccess) return;
    AppLog::debug(
        AppLog::spaced("onDanteChannelsChanged", "CreateLocalNetworkAudioDevice returned with:", int(result)));
    notices.failed();
}

void RoomSession::danteDeviceDestroyed(const DanteNotices &notices) {
    if (!m_dante.recreatePending) return;
    IDanteOutputHelper *dante = danteHelper();
    if (!dante) return;
    // Taken before anything can reach the room's object again.
    const DanteDevice device = m_dante;
    // The old device is gone: a room that takes no new one now (in a meeting, or without Dante) is left without.
    const DanteCheck check = checkDante(*dante, notices);
    if (check != DanteCheck::Supported) {
        notices.failed();
        AppLog::warning(
            AppLog::spaced("onLocalNetworkAudioDeviceDestroyed", check == DanteCheck::RefusedInMeeting
                                                                     ? "refused: the Kalo Room is in a meeting"
                                                                     : "Dante not supported for this Kalo Room"));
        return;
    }
    const KRCSDKError result =
        dante->CreateLocalNetworkAudioDevice(device.name.toStdString(), device.rxChannels, device.txChannels);
    if (result != KRCSDKErrorSuccess) {
        AppLog::debug(AppLog::spaced("onLocalNetworkAudioDeviceDestroyed",
                                     "CreateLocalNetworkAudioDevice returned with:", int(result)));
        notices.failed();
    }
    // Whatever the room answered, the re-creation is over.
    m_dante.recreatePending = false;
    m_dante.rxChannels = 0;
    m_dante.txChannels = 0;
}
