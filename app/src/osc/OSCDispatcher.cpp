#include "osc/OSCDispatcher.h"
#include "common/AppLog.h"

#include <QAbstractItemModel>
#include <QDebug>
#include <QStandardItemModel>

#include <algorithm>
#include <utility>

#include "common/AppSettings.h"
#include "osc/OscRoomAccess.h"
#include "outputs/DanteOutputsModel.h"
#include "outputs/HWIOOutputsModel.h"
#include "outputs/KRDanteTableWidget.h"
#include "outputs/KRHWIOTableWidget.h"
#include "outputs/KRNDITableWidget.h"
#include "outputs/NDIOutputsModel.h"
#include "qoscinterface.h"
#include "room/KRPageWidget.h"
#include "sdk/KRCSDKDelegate.h"
#include "shell/MainWindow.h"

namespace {
using RoomMember = void (OSCDispatcher::*)(const QString &, const QString &, const QList<QString> &);
} // namespace

OSCDispatcher::OSCDispatcher(MainWindow *mainWindow, QObject *parent)
    : QObject(parent), m_mainWindow(mainWindow), m_prefix(QStringLiteral("/roomosc")) {
    m_network.setTransferTimeout(AppSettings::transferTimeoutMs());
    using D = OSCDispatcher;
    const std::pair<const char *, void (D::*)(const QList<QString> &)> globals[] = {
        {"getaddedroomlist", &D::onGetAddedRoomListCommand},
        {"getpairedroomlist", &D::onGetPariedRoomListCommand},
        {"getaddedroomcount", &D::onGetAddedRoomCountCommand},
        {"getpairedroomcount", &D::onGetPariedRoomCountCommand},
    };
    for (const auto &entry : globals) {
        const auto handler = entry.second;
        globalCommands.insert(QLatin1String(entry.first),
                              [this, handler](const QList<QString> &args) { (this->*handler)(args); });
    }

    const std::pair<const char *, RoomMember> roomTable[] = {
        {"joinmeeting", &D::onJoinMeetingCommand},
        {"startmeeting", &D::onStartMeetingCommand},
        {"leavemeeting", &D::onLeaveMeetingCommand},
        {"setndicontentoff", &D::onSetNdiContentCommand},
        {"setndicontentparticipant", &D::onSetNdiContentCommand},
        {"setndicontentactivespeaker", &D::onSetNdiContentCommand},
        {"setndicontentgallery", &D::onSetNdiContentCommand},
        {"setndicontentscreenshare", &D::onSetNdiContentCommand},
        {"setndicontentspotlight", &D::onSetNdiContentCommand},
        {"setndicontentpingroup", &D::onSetNdiContentCommand},
        {"setndiparticipantselection", &D::onSetNdiSelectionCommand},
        {"setndigalleryselection", &D::onSetNdiSelectionCommand},
        {"setndiscreenshareselection", &D::onSetNdiSelectionCommand},
        {"setndipingroupselection", &D::onSetNdiSelectionCommand},
        {"sethwioinputselection", &D::onSetHwioContentCommand},
        {"sethwiomode", &D::onSetHwioModeCommand},
        {"sethwiocontentoff", &D::onSetHwioContentCommand},
        {"sethwiocontenttestsignal", &D::onSetHwioContentCommand},
        {"sethwiocontentparticipant", &D::onSetHwioContentCommand},
        {"sethwiocontentactivespeaker", &D::onSetHwioContentCommand},
        {"sethwiocontentgallery", &D::onSetHwioContentCommand},
        {"sethwiocontentscreenshare", &D::onSetHwioContentCommand},
        {"sethwiocontentspotlight", &D::onSetHwioContentCommand},
        {"sethwiocontentpingroup", &D::onSetHwioContentCommand},
        {"sethwioparticipantselection", &D::onSetHwioContentCommand},
        {"sethwiogalleryselection", &D::onSetHwioContentCommand},
        {"sethwioscreenshareselection", &D::onSetHwioContentCommand},
        {"sethwiopingroupselection", &D::onSetHwioContentCommand},
        {"sethwioresolutionframerate", &D::onSetHwioResolutionFrameRateCommand},
        {"gethwiosupportedresolutionframerate", &D::onGetHwioSupportedResolutionFrameRateCommand},
        {"sethwioaudiomix", &D::onSetHwioAudioMixCommand},
        {"setdantecontentoff", &D::onSetDanteContentCommand},
        {"setdantecontentparticipant", &D::onSetDanteContentCommand},
        {"setdantecontentmix", &D::onSetDanteContentCommand},
        {"setdantecontentscreenshare", &D::onSetDanteContentCommand},
        {"setdanteparticipantselection", &D::onSetDanteContentCommand},
        {"getndichannelconfig", &D::onGetNdiChannelConfigCommand},
        {"gethwiochannelconfig", &D::onGetHwioChannelConfigCommand},
        {"getdantechannelconfig", &D::onGetDanteChannelConfigCommand},
        {"getndichannelcount", &D::onGetNdiChannelCountCommand},
        {"gethwiochannelcount", &D::onGetHwioChannelCountCommand},
        {"getdantechannelcount", &D::onGetDanteChannelCountCommand},
        {"setroommic", &D::onSetRoomMicCommand},
        {"setroommaincamera", &D::onSetRoomMainCameraCommand},
        {"setroommulticameraon", &D::onSetRoomMultiCameraCommand},
        {"setroommulticameraoff", &D::onSetRoomMultiCameraCommand},
        {"setroomspeaker", &D::onSetRoomSpeakerCommand},
        {"getroommiclist", &D::onGetRoomMicListCommand},
        {"getroomcameralist", &D::onGetRoomCameraListCommand},
        {"getroomspeakerlist", &D::onGetRoomSpeakerListCommand},
        {"mutemic", &D::onToggleMicCommand},
        {"unmutemic", &D::onToggleMicCommand},
        {"startcamera", &D::onToggleCameraCommand},
        {"stopcamera", &D::onToggleCameraCommand},
        {"setnametagalignment", &D::onSetNameTagAlignmentCommand},
        {"enablenametagoverlay", &D::onToggleNameTagOverlayCommand},
        {"disablenametagoverlay", &D::onToggleNameTagOverlayCommand},
        {"enableemojioverlay", &D::onToggleEmojiOverlayCommand},
        {"disableemojioverlay", &D::onToggleEmojiOverlayCommand},
        {"enableactivespeakeroverlay", &D::onToggleActiveSpeakerOverlayCommand},
        {"disableactivespeakeroverlay", &D::onToggleActiveSpeakerOverlayCommand},
        {"enablehandraiseoverlay", &D::onToggleRaiseHandOverlayCommand},
        {"disablehandraiseoverlay", &D::onToggleRaiseHandOverlayCommand},
        {"getoverlaysettings", &D::onGetOverlaySettingsCommand},
        {"startdeviceshare", &D::onStartDeviceShareCommand},
        {"startcamerashare", &D::onStartCameraShareCommand},
        {"stopshare", &D::onStopShareCommand},
        {"getroominfo", &D::onGetRoomInfoCommand},
        {"getparticipantcount", &D::onGetParticipantCountCommand},
        {"activatecamerapreset", &D::onActivateCameraPresetCommand},
        {"pairroom", &D::onPairRoomCommand},
        {"unpairroom", &D::onUnpairRoomCommand},
        {"renameparticipant", &D::onRenameParticipantCommand},
        {"getselectedprimarycamera", &D::onGetSelectedPrimaryCameraCommand},
        {"getselectedmulticameras", &D::onGetSelectedMultiCamerasCommand},
        {"getselectedmic", &D::onGetSelectedMicCommand},
        {"getselectedspeaker", &D::onGetSelectedSpeakerCommand},
        {"getmeetingstatus", &D::onGetMeetingStatus},
    };
    for (const auto &entry : roomTable) {
        const RoomMember handler = entry.second;
        roomCommands.insert(QLatin1String(entry.first),
                            [this, handler](const QString &command, const QString &roomId, const QList<QString> &args) {
                                (this->*handler)(command, roomId, args);
                            });
    }
}

OSCDispatcher::~OSCDispatcher() = default;

void OSCDispatcher::onGlobalCommand(const QString &command, const QList<QString> &args) {
    const auto found = globalCommands.constFind(command);
    if (found == globalCommands.constEnd()) {
        AppLog::critical(AppLog::spaced("onGlobalCommand", "Invalid global command"));
        return;
    }
    (*found)(args);
}

void OSCDispatcher::onRoomCommand(const QList<QString> &roomList, const QString &command, const QList<QString> &args) {
    const auto found = roomCommands.constFind(command);
    if (found == roomCommands.constEnd()) {
        AppLog::critical(AppLog::spaced("onRoomCommand", "Invalid room command"));
        return;
    }
    for (const QString &roomId : roomList)
        (*found)(command, roomId, args);
}

QOscMessage OSCDispatcher::getRoomOutputPrefix(const QString &roomId, const QString &word) const {
    QOscMessage message(m_prefix + QLatin1Char('/') + word);
    const QAbstractItemModel *model = m_mainWindow ? m_mainWindow->getRoomModel() : nullptr;
    for (int row = 0; model && row < model->rowCount(); ++row) {
        const QModelIndex index = model->index(row, 0);
        if (index.data(kOscRoomIdRole).toString() != roomId) continue;
        message << QOscValue(index.data(kOscRestIdRole).toString()) << QOscValue(index.data(Qt::DisplayRole).toString())
                << QOscValue(row + 1);
    }
    return message;
}

void OSCDispatcher::send(const QOscMessage &message) {
    if (m_interface) m_interface->send(message);
}

void OSCDispatcher::noteRefusal(const char *operation, const QString &roomId, KRCSDK::KRCSDKError result) {
    quint64 heldBack = 0;
    if (result == KRCSDK::KRCSDKErrorSuccess || !m_refusals.admit(QLatin1String(operation) + '/' + roomId, heldBack))
        return;
    AppLog::critical(QOscLogThrottle::withHeldBack(
        QStringLiteral("%1 Refused for room %2 with result code %3").arg(QLatin1String(operation), roomId).arg(result),
        heldBack));
}

KRPageWidget *OSCDispatcher::page(const QString &roomId) const {
    return m_mainWindow ? m_mainWindow->GetKRPageWidget(roomId) : nullptr;
}

QStringList OSCDispatcher::pairedRoomIds() const {
    QStringList pages;
    if (!m_mainWindow) return pages;
    const QHash<QString, KRPageWidget *> table = m_mainWindow->getKrPageWidgets();
    for (auto it = table.cbegin(); it != table.cend(); ++it)
        if (it.value()) pages.append(it.key());
    QStringList ordered;
    const QAbstractItemModel *model = m_mainWindow->getRoomModel();
    for (int row = 0; model && row < model->rowCount(); ++row) {
        const QString roomId = model->index(row, 0).data(kOscRoomIdRole).toString();
        if (pages.removeAll(roomId) > 0) ordered.append(roomId);
    }
    std::sort(pages.begin(), pages.end());
    return ordered + pages;
}

OutputsModel *OSCDispatcher::outputs(const QString &roomId, OutputFamily family) const {
    // The room's models are its object's; the page's tables show them. A page without the family's table has none.
    const KRPageWidget *p = page(roomId);
    if (!p) return nullptr;
    switch (family) {
    case OutputFamily::Ndi:
        return p->getNDITableWidget() ? p->getNDITableWidget()->outputsModel() : nullptr;
    case OutputFamily::Hwio:
        return p->getHWIOTableWidget() ? p->getHWIOTableWidget()->outputsModel() : nullptr;
    case OutputFamily::Dante:
        break;
    }
    return p->getDanteTableWidget() ? p->getDanteTableWidget()->outputsModel() : nullptr;
}

void OSCDispatcher::onGetAddedRoomListCommand(const QList<QString> &) {
    const QAbstractItemModel *model = m_mainWindow ? m_mainWindow->getRoomModel() : nullptr;
    if (!model || !m_interface) return;
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex index = model->index(row, 0);
        QOscMessage message(m_prefix + QStringLiteral("/addedRoomList"));
        message << QOscValue(model->rowCount()) << QOscValue(row + 1)
                << QOscValue(index.data(kOscRoomIdRole).toString())
                << QOscValue(index.data(Qt::DisplayRole).toString());
        send(message);
    }
}

void OSCDispatcher::onGetPariedRoomListCommand(const QList<QString> &) {
    if (!m_mainWindow || !m_interface) return;
    const QStringList paired = pairedRoomIds();
    for (int i = 0; i < paired.size(); ++i) {
        QOscMessage message(m_prefix + QStringLiteral("/pairedRoomList"));
        message << QOscValue(static_cast<long long>(paired.size())) << QOscValue(i + 1) << QOscValue(paired.at(i))
                << QOscValue(page(paired.at(i))->getRoomName());
        send(message);
    }
}

void OSCDispatcher::onGetAddedRoomCountCommand(const QList<QString> &) {
    const QAbstractItemModel *model = m_mainWindow ? m_mainWindow->getRoomModel() : nullptr;
    if (!model || !m_interface) return;
    QOscMessage message(m_prefix + QStringLiteral("/addedRoomsCount"));
    message << QOscValue(model->rowCount());
    send(message);
}

void OSCDispatcher::onGetPariedRoomCountCommand(const QList<QString> &) {
    if (!m_mainWindow || !m_interface) return;
    QOscMessage message(m_prefix + QStringLiteral("/pairedRoomsCount"));
    message << QOscValue(static_cast<long long>(pairedRoomIds().size()));
    send(message);
}

void OSCDispatcher::onJoinMeetingCommand(const QString &, const QString &roomId, const QList<QString> &args) {
    if (!m_krcSdkDelegate) return;
    noteRefusal("joinMeeting", roomId,
                m_krcSdkDelegate->joinMeeting(roomId, args.value(1), args.value(2), args.value(3)));
}

void OSCDispatcher::onStartMeetingCommand(const QString &, const QString &roomId, const QList<QString> &) {
    if (m_krcSdkDelegate) noteRefusal("startMeeting", roomId, m_krcSdkDelegate->startMeeting(roomId));
}

void OSCDispatcher::onLeaveMeetingCommand(const QString &, const QString &roomId, const QList<QString> &) {
    if (m_krcSdkDelegate) noteRefusal("leaveMeeting", roomId, m_krcSdkDelegate->leaveMeeting(roomId));
}

void OSCDispatcher::onMicrophoneNotification(const QString &roomId, bool value) {
    if (!m_interface || !m_mainWindow) return;
    QOscMessage message = getRoomOutputPrefix(roomId, QStringLiteral("muteStatus"));
    message << QOscValue(value);
    send(message);
}

void OSCDispatcher::onVideoNotification(const QString &roomId, bool value) {
    if (!m_interface || !m_mainWindow) return;
    QOscMessage message = getRoomOutputPrefix(roomId, QStringLiteral("cameraStatus"));
    message << QOscValue(value);
    send(message);
}

void OSCDispatcher::onShareChanged(const QString &roomId, bool started) {
    if (!m_interface || !m_mainWindow) return;
    send(getRoomOutputPrefix(roomId, started ? QStringLiteral("shareStarted") : QStringLiteral("shareStopped")));
}

bool OSCDispatcher::hasArgs(const char *handler, const QList<QString> &args, int minArgs) {
    if (args.size() >= minArgs) return true;
    AppLog::critical(AppLog::spaced(handler, "Invalid argument count"));
    return false;
}

std::optional<int> OSCDispatcher::readChannel(const char *handler, const QList<QString> &args, int minArgs) {
    if (!hasArgs(handler, args, minArgs)) return std::nullopt;
    bool ok = false;
    const int channel = args.at(1).toInt(&ok);
    if (!ok || channel <= 0) {
        AppLog::critical(AppLog::spaced(handler, "Invalid channel number"));
        return std::nullopt;
    }
    return channel;
}

const KRCSDK::MeetingParticipant *OSCDispatcher::firstNamed(const std::vector<KRCSDK::MeetingParticipant> &participants,
                                                            const QString &name) {
    const std::string wanted = name.toStdString();
    for (const KRCSDK::MeetingParticipant &p : participants)
        if (p.userName == wanted) return &p;
    return nullptr;
}

std::optional<int> OSCDispatcher::participantId(const QString &roomId, const QString &name) {
    const std::vector<KRCSDK::MeetingParticipant> participants = m_krcSdkDelegate->getParticipantsInMeeting(roomId);
    if (participants.empty()) return std::nullopt;
    const KRCSDK::MeetingParticipant *p = firstNamed(participants, name);
    return p ? p->userID : 0;
}
