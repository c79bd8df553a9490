#pragma once
// The command end of the OSC control server: the global and room command tables, the handlers that act on the rooms
// through the SDK facade and the main window's room model and room pages (whose tables' output models they read by
// channel), and the replies, sent under the output prefix (by default "/roomosc") through the server's endpoint.

#include <QHash>
#include <QList>
#include <QNetworkAccessManager>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

#include "DataUtil/CameraRecords.h"
#include "DataUtil/DeviceRecords.h"
#include "DataUtil/ParticipantRecords.h"
#include "KRCSDKError.h"
#include "outputs/OutputFamily.h"
#include "qosclogthrottle.h"

class KRPageWidget;
class MainWindow;
class OutputsModel;
class QJsonObject;
class QNetworkReply;
class QOscInterface;
class QOscMessage;
class QOscValue;
namespace KRCSDK {
class KRCSDKDelegate;
}

class OSCDispatcher : public QObject {
    Q_OBJECT
public:
    using GlobalCommand = std::function<void(const QList<QString> &args)>;
    using RoomCommand = std::function<void(const QString &command, const QString &roomId, const QList<QString> &args)>;

    // The rooms of the main window (its room model and its room pages); the window is not owned and must outlive the
    // dispatcher; so must the facade and the endpoint set below.
    OSCDispatcher(MainWindow *mainWindow, QObject *parent = nullptr);
    ~OSCDispatcher() override;

    void setKrcSdkDelegate(KRCSDK::KRCSDKDelegate *krcSdkDelegate) { m_krcSdkDelegate = krcSdkDelegate; }
    void setOscInterface(QOscInterface *oscInterface) { m_interface = oscInterface; }
    void setOscOutputPrefix(QString prefix) { m_prefix = std::move(prefix); }

    // A reply under the output prefix with the word, carrying first the REST id, the name and the 1-based row of
    // every room model row of the room.
    QOscMessage getRoomOutputPrefix(const QString &roomId, const QString &word) const;

    // Notifications of a room's state to the control system.
    void onMicrophoneNotification(const QString &roomId, bool value);
    void onVideoNotification(const QString &roomId, bool value);
    void onShareChanged(const QString &roomId, bool started);

    // The NDI source type and the HWIO video assignment type that a command word stands for.
    static KRCSDK::NDISourceType getNdiSourceTypeFromCommand(const QString &command);
    static int getHwioAssignmentTypeFromCommand(const QString &command);

    QList<QString> globalCommandWords() const { return globalCommands.keys(); }
    QList<QString> roomCommandWords() const { return roomCommands.keys(); }

public slots:
    void onGlobalCommand(const QString &command, const QList<QString> &args);
    void onRoomCommand(const QList<QString> &roomList, const QString &command, const QList<QString> &args);

private:
    // Global commands.
    void onGetAddedRoomListCommand(const QList<QString> &args);
    void onGetPariedRoomListCommand(const QList<QString> &args);
    void onGetAddedRoomCountCommand(const QList<QString> &args);
    void onGetPariedRoomCountCommand(const QList<QString> &args);

    // Meetings.
    void onJoinMeetingCommand(const QString &command, const QString &roomId, const QList<QString> &args);
    void onStartMeetingCommand(const QString &command, const QString &roomId, const QList<QString> &args);
    void onLeaveMeetingCommand(const QString &command, const QString &roomId, const QList<QString> &args);

    // Outputs (OSCDispatcherOutputs.cpp).
    void onSetNdiContentCommand(const QString &command, const QString &roomId, const QList<QString> &args);
    void onSetNdiSelectionCommand(const QString &command, const QString &roomId, const QList<QString> &args);
    void onSetHwioModeCommand(const QString &command, const QString &roomId, const QList<QString> &args);
    void onSetHwioContentCommand(const QString &command, const QString &roomId, const QList<QString> &args);
    void onSetHwioResolutionFrameRateCommand(const QString &command, const QString &roomId, const QList<QString> &args);
    void onGetHwioSupportedResolutionFrameRateCommand(const QString &command, const QString &roomId,
                                                      const QList<QString> &args);
    void onSetHwioAudioMixCommand(const QString &command, const QString &roomId, const QList<QString> &args);
    void onSetDanteContentCommand(const QString &command, const QString &roomId, const QList<QString> &args);
    void onGetNdiChannelConfigCommand(const QString &command, const QString &roomId, const QList<QString> &args);
    void onGetHwioChannelConfigCommand(const QString &command, const QString &roomId, const QList<QString> &args);
    void onGetDanteChannelConfigCommand(const QString &command, const QString &roomId, const QList<QString> &args);
    void onGetNdiChannelCountCommand(const QString &command, const QString &roomId, const QList<QString> &args);
    void onGetHwioChannelCountCommand(const QString &command, const QString &roomId, const QList<QString> &args);
    void onGetDanteChannelCountCommand(const QString &command, const QString &roomId, const QList<QString> &args);
    // The number of the family's channels, under the reply word given.
    void sendChannelCount(const QString &roomId, OutputFamily family, const char *reply);

    // Devices, overlays, sharing, participants and the page (OSCDispatcherRoom.cpp).
    void onSetRoomMicCommand(const QString &command, const QString &roomId, const QList<QString> &args);
    void onSetRoomMainCameraCommand(const QString &command, const QString &roomId, const QList<QString> &args);
    void onSetRoomMultiCameraCommand(const QString &command, const QString &roomId, const QList<QString> &args);
    void onSetRoomSpeakerCommand(const QString &command, const QString &roomId, const QList<QString> &args);
    void onGetRoomMicListCommand(const QString &command, const QString &roomId, const QList<QString> &args);
    void onGetRoomCameraListCommand(const QString &command, const QString &roomId, const QList<QString> &args);
    void onGetRoomSpeakerListCommand(const QString &command, const QString &roomId, const QList<QString> &args);
    void onToggleMicCommand(const QString &command, const QString &roomId, const QList<QString> &args);
    void onToggleCameraCommand(const QString &command, const QString &roomId, const QList<QString> &args);
    void onSetNameTagAlignmentCommand(const QString &command, const QString &roomId, const QList<QString> &args);
    void onToggleNameTagOverlayCommand(const QString &command, const QString &roomId, const QList<QString> &args);
    void onToggleEmojiOverlayCommand(const QString &command, const QString &roomId, const QList<QString> &args);
    void onToggleActiveSpeakerOverlayCommand(const QString &command, const QString &roomId, const QList<QString> &args);
    void onToggleRaiseHandOverlayCommand(const QString &command, const QString &roomId, const QList<QString> &args);
    void onGetOverlaySettingsCommand(const QString &command, const QString &roomId, const QList<QString> &args);
    void onStartDeviceShareCommand(const QString &command, const QString &roomId, const QList<QString> &args);
    void onStartCameraShareCommand(const QString &command, const QString &roomId, const QList<QString> &args);
    void onStopShareCommand(const QString &command, const QString &roomId, const QList<QString> &args);
    void onGetParticipantCountCommand(const QString &command, const QString &roomId, const QList<QString> &args);
    void onActivateCameraPresetCommand(const QString &command, const QString &roomId, const QList<QString> &args);
    void onPairRoomCommand(const QString &command, const QString &roomId, const QList<QString> &args);
    void onUnpairRoomCommand(const QString &command, const QString &roomId, const QList<QString> &args);
    void onRenameParticipantCommand(const QString &command, const QString &roomId, const QList<QString> &args);
    void onGetSelectedPrimaryCameraCommand(const QString &command, const QString &roomId, const QList<QString> &args);
    void onGetSelectedMultiCamerasCommand(const QString &command, const QString &roomId, const QList<QString> &args);
    void onGetSelectedMicCommand(const QString &command, const QString &roomId, const QList<QString> &args);
    void onGetSelectedSpeakerCommand(const QString &command, const QString &roomId, const QList<QString> &args);
    void onGetMeetingStatus(const QString &command, const QString &roomId, const QList<QString> &args);

    // Room information from the web API (OSCDispatcherRoomInfo.cpp).
    struct RoomInfo {
        QString roomId;
        QString locationId;
        QString roomType;
        QString appVersion;
        QString status;
        QString locationName;
    };
    void onGetRoomInfoCommand(const QString &command, const QString &roomId, const QList<QString> &args);
    // Runs `next` once the access token is renewed, without waiting for it here.
    void afterTokenRenewal(std::function<void()> next);
    QNetworkReply *restGet(const QString &path, const QString &query = QString());
    // One request of the chain: a network error ends it with the log line; otherwise the step reads the reply's body
    // (a body that is not a JSON object reads as an empty one).
    using RoomInfoStep = void (OSCDispatcher::*)(RoomInfo info, const QJsonObject &body);
    void getRoomInfoStep(const QString &path, const QString &query, const char *errorText, const RoomInfo &info,
                         RoomInfoStep step);
    void requestRoom(const RoomInfo &info);
    void onRoomRecord(RoomInfo info, const QJsonObject &body);
    void onRoomDevices(RoomInfo info, const QJsonObject &body);
    void onLocations(RoomInfo info, const QJsonObject &body);
    void sendRoomInfo(const RoomInfo &info, const QOscValue &location);

    // Shared steps of the handlers.
    void send(const QOscMessage &message);
    // The SDK's refusal of an operation on the room, one line per operation and room as the controller may repeat a
    // command at will; nothing on success.
    void noteRefusal(const char *operation, const QString &roomId, KRCSDK::KRCSDKError result);
    // The room's page; null without the main window or a page.
    KRPageWidget *page(const QString &roomId) const;
    // The room ids of the pages, in the order of the room model, which the control system sees in the room list;
    // pages of rooms that the model does not list follow, by room id.
    QStringList pairedRoomIds() const;
    // The model of the family that the room page's table shows; null without a page or that table.
    OutputsModel *outputs(const QString &roomId, OutputFamily family) const;
    // The same as the family's own model (one with a kFamily, whose header the caller includes).
    template <typename Model> Model *outputsOf(const QString &roomId) const {
        return static_cast<Model *>(outputs(roomId, Model::kFamily));
    }
    // True when there are at least minArgs arguments; logs under the handler's name otherwise.
    static bool hasArgs(const char *handler, const QList<QString> &args, int minArgs);
    // Argument 1 as a channel number (a decimal int above 0) when there are at least minArgs arguments; logs under
    // the handler's name and returns nothing otherwise.
    static std::optional<int> readChannel(const char *handler, const QList<QString> &args, int minArgs);
    // The first participant of the list with exactly that name (names compared as UTF-8); null when nobody has it.
    static const KRCSDK::MeetingParticipant *firstNamed(const std::vector<KRCSDK::MeetingParticipant> &participants,
                                                        const QString &name);
    // The user id of the first participant of the room's meeting with exactly that name, 0 when nobody has it;
    // nothing when the meeting has no participants.
    std::optional<int> participantId(const QString &roomId, const QString &name);
    // The room's cameras followed by its NDI cameras.
    std::vector<KRCSDK::Device> cameras(const QString &roomId);
    // The last device of the list with exactly that name; nothing when none has it.
    static std::optional<KRCSDK::Device> deviceNamed(const std::vector<KRCSDK::Device> &devices, const QString &name);
    void sendDeviceList(const QString &roomId, const QString &word, const std::vector<KRCSDK::Device> &devices);
    using CurrentDevice = bool (KRCSDK::KRCSDKDelegate::*)(const QString &, KRCSDK::Device &);
    void sendSelectedDevice(const char *handler, const QString &roomId, const QString &word, CurrentDevice get,
                            const char *noneText);

    MainWindow *m_mainWindow = nullptr;
    KRCSDK::KRCSDKDelegate *m_krcSdkDelegate = nullptr;
    QOscInterface *m_interface = nullptr;
    QString m_prefix;
    QNetworkAccessManager m_network;
    QHash<QString, GlobalCommand> globalCommands;
    QHash<QString, RoomCommand> roomCommands;
    // After the dispatcher's own fields, for the refusals' log lines only: it holds back repeats of the same line, so
    // a controller that repeats a refused command at will cannot flood the log.
    QOscLogThrottle m_refusals;
};
