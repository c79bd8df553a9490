// The OSC commands for a room's devices, audio and video, output overlays, sharing, participants and page.

#include <QDebug>

#include "common/AppLog.h"
#include "osc/OSCDispatcher.h"
#include "osc/OscRoomAccess.h"
#include "qoscinterface.h"
#include "room/KRPageWidget.h"
#include "sdk/KRCSDKDelegate.h"
#include "shell/MainWindow.h"

std::vector<KRCSDK::Device> OSCDispatcher::cameras(const QString &roomId) {
    std::vector<KRCSDK::Device> all = m_krcSdkDelegate->getRoomCameraDeviceAry(roomId);
    const std::vector<KRCSDK::Device> ndi = m_krcSdkDelegate->getRoomNdiDeviceAry(roomId);
    all.insert(all.end(), ndi.begin(), ndi.end());
    return all;
}

std::optional<KRCSDK::Device> OSCDispatcher::deviceNamed(const std::vector<KRCSDK::Device> &devices,
                                                         const QString &name) {
    const std::string wanted = name.toStdString();
    std::optional<KRCSDK::Device> found;
    for (const KRCSDK::Device &device : devices)
        if (device.name == wanted) found = device;
    return found;
}

void OSCDispatcher::onSetRoomMicCommand(const QString &, const QString &roomId, const QList<QString> &args) {
    if (!m_krcSdkDelegate || !hasArgs("onSetRoomMicCommand", args, 2)) return;
    if (const auto device = deviceNamed(m_krcSdkDelegate->getRoomMicDeviceAry(roomId), args.at(1)))
        noteRefusal("setMicDevice", roomId, m_krcSdkDelegate->setMicDevice(roomId, *device));
}

void OSCDispatcher::onSetRoomMainCameraCommand(const QString &, const QString &roomId, const QList<QString> &args) {
    if (!m_krcSdkDelegate || !hasArgs("onSetRoomMainCameraCommand", args, 2)) return;
    if (const auto device = deviceNamed(cameras(roomId), args.at(1)))
        noteRefusal("setMainCameraSelection", roomId, m_krcSdkDelegate->setMainCameraSelection(roomId, *device));
}

void OSCDispatcher::onSetRoomMultiCameraCommand(const QString &command, const QString &roomId,
                                                const QList<QString> &args) {
    if (!m_krcSdkDelegate || !hasArgs("onSetRoomMultiCameraCommand", args, 2)) return;
    if (const auto device = deviceNamed(cameras(roomId), args.at(1))) {
        bool selected = command == QLatin1String("setroommulticameraon");
        noteRefusal("setMultipleCameraSelection", roomId,
                    m_krcSdkDelegate->setMultipleCameraSelection(roomId, QString::fromStdString(device->id), selected));
    }
}

void OSCDispatcher::onSetRoomSpeakerCommand(const QString &, const QString &roomId, const QList<QString> &args) {
    if (!m_krcSdkDelegate || !hasArgs("onSetRoomSpeakerCommand", args, 2)) return;
    if (const auto device = deviceNamed(m_krcSdkDelegate->getRoomSpeakerDeviceAry(roomId), args.at(1)))
        noteRefusal("setSpeakerDevice", roomId, m_krcSdkDelegate->setSpeakerDevice(roomId, *device));
}

void OSCDispatcher::sendDeviceList(const QString &roomId, const QString &word,
                                   const std::vector<KRCSDK::Device> &devices) {
    const int count = static_cast<int>(devices.size());
    for (int i = 0; i < count; ++i) {
        QOscMessage reply = getRoomOutputPrefix(roomId, word);
        reply << QOscValue(count) << QOscValue(i + 1) << QOscValue(QString::fromStdString(devices[size_t(i)].name));
        send(reply);
    }
}

void OSCDispatcher::onGetRoomMicListCommand(const QString &, const QString &roomId, const QList<QString> &) {
    if (!m_krcSdkDelegate || !m_interface) return;
    sendDeviceList(roomId, QStringLiteral("roomMicList"), m_krcSdkDelegate->getRoomMicDeviceAry(roomId));
}

void OSCDispatcher::onGetRoomCameraListCommand(const QString &, const QString &roomId, const QList<QString> &) {
    if (!m_krcSdkDelegate || !m_interface) return;
    sendDeviceList(roomId, QStringLiteral("roomCameraList"), cameras(roomId));
}

void OSCDispatcher::onGetRoomSpeakerListCommand(const QString &, const QString &roomId, const QList<QString> &) {
    if (!m_krcSdkDelegate || !m_interface) return;
    sendDeviceList(roomId, QStringLiteral("roomSpeakerList"), m_krcSdkDelegate->getRoomSpeakerDeviceAry(roomId));
}

void OSCDispatcher::onToggleMicCommand(const QString &command, const QString &roomId, const QList<QString> &) {
    if (m_krcSdkDelegate)
        noteRefusal("changeMyAudioState", roomId,
                    m_krcSdkDelegate->changeMyAudioState(roomId, command == QLatin1String("unmutemic")));
}

void OSCDispatcher::onToggleCameraCommand(const QString &command, const QString &roomId, const QList<QString> &) {
    if (m_krcSdkDelegate)
        noteRefusal("changeMyVideoState", roomId,
                    m_krcSdkDelegate->changeMyVideoState(roomId, command == QLatin1String("startcamera")));
}

void OSCDispatcher::onSetNameTagAlignmentCommand(const QString &, const QString &roomId, const QList<QString> &args) {
    if (!m_krcSdkDelegate || !hasArgs("onSetNameTagAlignmentCommand", args, 2)) return;
    bool ok = false;
    const int position = args.at(1).toInt(&ok);
    noteRefusal("onNameStrapPositionChanged", roomId,
                m_krcSdkDelegate->onNameStrapPositionChanged(
                    roomId, KRCSDK::ProAVVideoNameStrapPosition(ok ? position - 1 : -1)));
}

void OSCDispatcher::onToggleNameTagOverlayCommand(const QString &command, const QString &roomId,
                                                  const QList<QString> &) {
    if (m_krcSdkDelegate)
        noteRefusal(
            "onNameStrapEnabledChanged", roomId,
            m_krcSdkDelegate->onNameStrapEnabledChanged(roomId, command == QLatin1String("enablenametagoverlay")));
}

void OSCDispatcher::onToggleEmojiOverlayCommand(const QString &command, const QString &roomId, const QList<QString> &) {
    if (m_krcSdkDelegate)
        noteRefusal(
            "onReactionIconsEnabledChanged", roomId,
            m_krcSdkDelegate->onReactionIconsEnabledChanged(roomId, command == QLatin1String("enableemojioverlay")));
}

void OSCDispatcher::onToggleActiveSpeakerOverlayCommand(const QString &command, const QString &roomId,
                                                        const QList<QString> &) {
    if (m_krcSdkDelegate)
        noteRefusal("onGreenOutlineEnabledChanged", roomId,
                    m_krcSdkDelegate->onGreenOutlineEnabledChanged(
                        roomId, command == QLatin1String("enableactivespeakeroverlay")));
}

void OSCDispatcher::onToggleRaiseHandOverlayCommand(const QString &command, const QString &roomId,
                                                    const QList<QString> &) {
    if (m_krcSdkDelegate)
        noteRefusal("onRaiseHandIconEnabledChanged", roomId,
                    m_krcSdkDelegate->onRaiseHandIconEnabledChanged(
                        roomId, command == QLatin1String("enablehandraiseoverlay")));
}

void OSCDispatcher::onGetOverlaySettingsCommand(const QString &, const QString &roomId, const QList<QString> &) {
    if (!m_krcSdkDelegate || !m_interface) return;
    KRCSDK::ProAVVideoOverlaySettings settings;
    if (!m_krcSdkDelegate->GetProAVVideoOverlaySettings(roomId, settings)) {
        AppLog::critical(AppLog::spaced("onGetOverlaySettingsCommand", "Error getting overlay settings"));
        return;
    }
    QOscMessage reply = getRoomOutputPrefix(roomId, QStringLiteral("roomOverlayConfig"));
    reply << QOscValue(settings.nameStrapPosition + 1) << QOscValue(settings.isNameStrapEnabled)
          << QOscValue(settings.isReactionIconsEnabled) << QOscValue(settings.isRaiseHandIconEnabled)
          << QOscValue(settings.isActiveSpeakerGreenOutlineEnabled);
    send(reply);
}

void OSCDispatcher::onStartDeviceShareCommand(const QString &, const QString &roomId, const QList<QString> &) {
    if (m_krcSdkDelegate) noteRefusal("startDeviceShare", roomId, m_krcSdkDelegate->startDeviceShare(roomId));
}

void OSCDispatcher::onStartCameraShareCommand(const QString &, const QString &roomId, const QList<QString> &args) {
    if (!m_krcSdkDelegate || !hasArgs("onStartCameraShareCommand", args, 2)) return;
    noteRefusal("startCameraShare", roomId, m_krcSdkDelegate->startCameraShare(roomId, args.at(1)));
}

void OSCDispatcher::onStopShareCommand(const QString &, const QString &roomId, const QList<QString> &) {
    if (m_krcSdkDelegate) noteRefusal("stopShare", roomId, m_krcSdkDelegate->stopShare(roomId));
}

void OSCDispatcher::onGetParticipantCountCommand(const QString &, const QString &roomId, const QList<QString> &) {
    if (!m_krcSdkDelegate || !m_interface) return;
    const int count = static_cast<int>(m_krcSdkDelegate->getParticipantsInMeeting(roomId).size());
    send(getRoomOutputPrefix(roomId, QStringLiteral("participantCount")) << QOscValue(count));
}

void OSCDispatcher::onActivateCameraPresetCommand(const QString &, const QString &roomId, const QList<QString> &args) {
    if (!m_krcSdkDelegate || !hasArgs("onActivateCameraPresetCommand", args, 2)) return;
    bool ok = false;
    const int preset = args.at(1).toInt(&ok);
    if (!ok || preset < 1 || preset > 3) {
        AppLog::critical(AppLog::spaced("onActivateCameraPresetCommand", "Invalid preset index"));
        return;
    }
    noteRefusal("activateCameraPreset", roomId, m_krcSdkDelegate->activateCameraPreset(roomId, preset - 1));
}

void OSCDispatcher::onPairRoomCommand(const QString &, const QString &roomId, const QList<QString> &) {
    if (!m_mainWindow) return;
    if (KRPageWidget *p = page(roomId))
        p->pairButtonPressed();
    else
        m_mainWindow->pairRoom(roomId, true);
}

void OSCDispatcher::onUnpairRoomCommand(const QString &, const QString &roomId, const QList<QString> &) {
    if (!m_krcSdkDelegate) return;
    if (KRPageWidget *p = page(roomId)) p->onUnpairPressed();
}

void OSCDispatcher::onRenameParticipantCommand(const QString &, const QString &roomId, const QList<QString> &args) {
    if (!m_krcSdkDelegate || !hasArgs("onRenameParticipantCommand", args, 3)) return;
    const std::vector<KRCSDK::MeetingParticipant> participants = m_krcSdkDelegate->getParticipantsInMeeting(roomId);
    if (participants.empty()) return;
    // The first participant of that exact name; nobody of that name leaves the id empty, which the facade reads as
    // user 0, a user no room gives out.
    const std::string wanted = args.at(1).toStdString();
    QString userId;
    for (const KRCSDK::MeetingParticipant &p : participants) {
        if (p.userName != wanted) continue;
        userId = QString::number(p.userID);
        break;
    }
    noteRefusal("renameUser", roomId, m_krcSdkDelegate->renameUser(roomId, userId, args.at(2)));
}

void OSCDispatcher::onGetSelectedPrimaryCameraCommand(const QString &, const QString &roomId, const QList<QString> &) {
    if (!m_krcSdkDelegate || !m_interface) return;
    KRCSDK::Device camera;
    m_krcSdkDelegate->getCameraDevice(roomId, camera);
    send(getRoomOutputPrefix(roomId, QStringLiteral("selectedPrimaryCamera"))
         << QOscValue(QString::fromStdString(camera.name)));
}

void OSCDispatcher::onGetSelectedMultiCamerasCommand(const QString &, const QString &roomId, const QList<QString> &) {
    if (!m_krcSdkDelegate || !m_interface) return;
    QOscMessage reply = getRoomOutputPrefix(roomId, QStringLiteral("selectedMultiCameras"));
    bool any = false;
    for (const KRCSDK::Device &camera : cameras(roomId)) {
        if (!camera.isSelectedMultiDevice) continue;
        reply << QOscValue(QString::fromStdString(camera.name));
        any = true;
    }
    if (!any) {
        AppLog::warning(AppLog::spaced("onGetSelectedMultiCamerasCommand", "No multi cameras found"));
        return;
    }
    send(reply);
}

void OSCDispatcher::sendSelectedDevice(const char *handler, const QString &roomId, const QString &word,
                                       CurrentDevice get, const char *noneText) {
    if (!m_krcSdkDelegate || !m_interface) return;
    KRCSDK::Device device;
    (m_krcSdkDelegate->*get)(roomId, device);
    if (device.name.empty()) {
        AppLog::warning(AppLog::spaced(handler, noneText));
        return;
    }
    send(getRoomOutputPrefix(roomId, word) << QOscValue(QString::fromStdString(device.name)));
}

void OSCDispatcher::onGetSelectedMicCommand(const QString &, const QString &roomId, const QList<QString> &) {
    sendSelectedDevice("onGetSelectedMicCommand", roomId, QStringLiteral("selectedMic"),
                       &KRCSDK::KRCSDKDelegate::getMicDevice, "No mic device found");
}

void OSCDispatcher::onGetSelectedSpeakerCommand(const QString &, const QString &roomId, const QList<QString> &) {
    sendSelectedDevice("onGetSelectedSpeakerCommand", roomId, QStringLiteral("selectedSpeaker"),
                       &KRCSDK::KRCSDKDelegate::getSpeakerDevice, "No speaker device found");
}

void OSCDispatcher::onGetMeetingStatus(const QString &, const QString &roomId, const QList<QString> &) {
    if (!m_krcSdkDelegate || !m_interface) return;
    if (const KRPageWidget *p = page(roomId))
        send(getRoomOutputPrefix(roomId, QStringLiteral("meetingStatus")) << QOscValue(p->getMeetingStatus()));
}
