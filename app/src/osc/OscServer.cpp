#include "osc/OscServer.h"
#include "common/AppLog.h"

#include <QDebug>
#include <QPointer>
#include <QStandardItemModel>

#include "osc/OSCDispatcher.h"
#include "osc/OSCListener.h"
#include "osc/OSCParser.h"
#include "osc/OscRoomAccess.h"
#include "osc/OscSettingsDialog.h"
#include "outputs/DanteOutputsModel.h"
#include "outputs/HWIOOutputsModel.h"
#include "outputs/KRDanteTableWidget.h"
#include "outputs/KRHWIOTableWidget.h"
#include "outputs/KRNDITableWidget.h"
#include "outputs/NDIOutputsModel.h"
#include "qosclogthrottle.h"
#include "room/KRPageWidget.h"
#include "room/RoomOutputs.h"
#include "sdk/KRCSDKDelegate.h"
#include "shell/MainWindow.h"

namespace {

// The window's SDK facade, as it is when a command runs; without one every operation does nothing.
class WindowFacade : public OscRoomControl {
public:
    explicit WindowFacade(MainWindow *window) : m_window(window) {}

    void refreshAccessToken(std::function<void()> then) override {
        if (auto *f = facade()) f->refreshAccessToken(std::move(then));
    }
    void joinMeeting(const QString &roomId, const QString &meetingId, const QString &passcode,
                     const QString &username) override {
        if (auto *f = facade())
            noteRefusal("joinMeeting", roomId, f->joinMeeting(roomId, meetingId, passcode, username));
    }
    void startMeeting(const QString &roomId) override { call("startMeeting", &F::startMeeting, roomId); }
    void leaveMeeting(const QString &roomId) override { call("leaveMeeting", &F::leaveMeeting, roomId); }
    void changeMyAudioState(const QString &roomId, bool on) override {
        call("changeMyAudioState", &F::changeMyAudioState, roomId, on);
    }
    void changeMyVideoState(const QString &roomId, bool on) override {
        call("changeMyVideoState", &F::changeMyVideoState, roomId, on);
    }
    void onNameStrapEnabledChanged(const QString &roomId, bool on) override {
        call("onNameStrapEnabledChanged", &F::onNameStrapEnabledChanged, roomId, on);
    }
    void onReactionIconsEnabledChanged(const QString &roomId, bool on) override {
        call("onReactionIconsEnabledChanged", &F::onReactionIconsEnabledChanged, roomId, on);
    }
    void onRaiseHandIconEnabledChanged(const QString &roomId, bool on) override {
        call("onRaiseHandIconEnabledChanged", &F::onRaiseHandIconEnabledChanged, roomId, on);
    }
    void onGreenOutlineEnabledChanged(const QString &roomId, bool on) override {
        call("onGreenOutlineEnabledChanged", &F::onGreenOutlineEnabledChanged, roomId, on);
    }
    void onNameStrapPositionChanged(const QString &roomId, int position) override {
        call("onNameStrapPositionChanged", &F::onNameStrapPositionChanged, roomId,
             KRCSDK::ProAVVideoNameStrapPosition(position));
    }
    bool GetProAVVideoOverlaySettings(const QString &roomId, KRCSDK::ProAVVideoOverlaySettings &settings) override {
        auto *f = facade();
        return f && f->GetProAVVideoOverlaySettings(roomId, settings);
    }
    void startDeviceShare(const QString &roomId) override { call("startDeviceShare", &F::startDeviceShare, roomId); }
    void startCameraShare(const QString &roomId, const QString &cameraName) override {
        call("startCameraShare", &F::startCameraShare, roomId, cameraName);
    }
    void stopShare(const QString &roomId) override { call("stopShare", &F::stopShare, roomId); }
    std::vector<KRCSDK::Device> getRoomMicDeviceAry(const QString &roomId) override {
        return list(&F::getRoomMicDeviceAry, roomId);
    }
    std::vector<KRCSDK::Device> getRoomSpeakerDeviceAry(const QString &roomId) override {
        return list(&F::getRoomSpeakerDeviceAry, roomId);
    }
    std::vector<KRCSDK::Device> getRoomCameraDeviceAry(const QString &roomId) override {
        return list(&F::getRoomCameraDeviceAry, roomId);
    }
    std::vector<KRCSDK::Device> getRoomNdiDeviceAry(const QString &roomId) override {
        return list(&F::getRoomNdiDeviceAry, roomId);
    }
    void setMicDevice(const QString &roomId, const KRCSDK::Device &device) override {
        call("setMicDevice", &F::setMicDevice, roomId, device);
    }
    void setSpeakerDevice(const QString &roomId, const KRCSDK::Device &device) override {
        call("setSpeakerDevice", &F::setSpeakerDevice, roomId, device);
    }
    void setMainCameraSelection(const QString &roomId, const KRCSDK::Device &device) override {
        call("setMainCameraSelection", &F::setMainCameraSelection, roomId, device);
    }
    void setMultipleCameraSelection(const QString &roomId, const QString &cameraId, bool selected) override {
        if (auto *f = facade())
            noteRefusal("setMultipleCameraSelection", roomId,
                        f->setMultipleCameraSelection(roomId, cameraId, selected));
    }
    bool getMicDevice(const QString &roomId, KRCSDK::Device &device) override {
        auto *f = facade();
        return f && f->getMicDevice(roomId, device);
    }
    bool getSpeakerDevice(const QString &roomId, KRCSDK::Device &device) override {
        auto *f = facade();
        return f && f->getSpeakerDevice(roomId, device);
    }
    bool getCameraDevice(const QString &roomId, KRCSDK::Device &device) override {
        auto *f = facade();
        return f && f->getCameraDevice(roomId, device);
    }
    void activateCameraPreset(const QString &roomId, int preset) override {
        call("activateCameraPreset", &F::activateCameraPreset, roomId, preset);
    }
    void renameUser(const QString &roomId, const QString &userId, const QString &newName) override {
        call("renameUser", &F::renameUser, roomId, userId, newName);
    }
    std::vector<KRCSDK::MeetingParticipant> getParticipantsInMeeting(const QString &roomId) override {
        auto *f = facade();
        return f ? f->getParticipantsInMeeting(roomId) : std::vector<KRCSDK::MeetingParticipant>();
    }
    void onNdiAssignChannel(const QString &roomId, int sourceID, KRCSDK::NDISourceType type, int ndiIndex, int fromType,
                            int sourceTypeIndex, bool assign, int galleryMaxRows, int galleryMaxColumns) override {
        if (F *f = facade())
            f->onNdiAssignChannel(roomId, sourceID, type, ndiIndex, fromType, sourceTypeIndex, assign, galleryMaxRows,
                                  galleryMaxColumns);
    }
    void onHwioAssignChannel(const QString &roomId, const KRCSDK::HWIOAssignDeviceInfo &info) override {
        if (F *f = facade()) f->onHwioAssignChannel(roomId, info);
    }
    void configureHwioChannel(const QString &roomId, const KRCSDK::HWIODeviceConfiguration &configuration) override {
        if (F *f = facade()) f->onHwioConfigureChannel(roomId, configuration);
    }
    void onUnbindDanteChannel(const QString &roomId, const KRCSDK::LocalNetworkAudioChannelInfo &channel) override {
        if (F *f = facade()) f->onUnbindDanteChannel(roomId, channel);
    }
    void onBindDanteChannelUserAudio(const QString &roomId, const KRCSDK::LocalNetworkAudioChannelInfo &channel,
                                     int userId, int signalType) override {
        if (F *f = facade())
            f->onBindDanteChannelUserAudio(roomId, channel, userId, KRCSDK::AudioSignalType(signalType));
    }
    void onBindDanteChannelMixedAudio(const QString &roomId, const KRCSDK::LocalNetworkAudioChannelInfo &channel,
                                      int signalType) override {
        if (F *f = facade()) f->onBindDanteChannelMixedAudio(roomId, channel, KRCSDK::AudioSignalType(signalType));
    }
    void onBindDanteChannelScreenShareAudio(const QString &roomId, const KRCSDK::LocalNetworkAudioChannelInfo &channel,
                                            int signalType) override {
        if (F *f = facade())
            f->onBindDanteChannelScreenShareAudio(roomId, channel, KRCSDK::AudioSignalType(signalType));
    }

private:
    using F = KRCSDK::KRCSDKDelegate;
    F *facade() const { return m_window ? m_window->facade() : nullptr; }
    // One facade operation on the room whose result the commands do not use, beyond a refusal's log line; nothing
    // without a facade.
    template <typename... Params, typename... Args>
    void call(const char *name, KRCSDK::KRCSDKError (F::*op)(Params...), const QString &roomId, Args &&...args) {
        if (F *f = facade()) noteRefusal(name, roomId, (f->*op)(roomId, std::forward<Args>(args)...));
    }
    // The SDK's refusal of an operation, one line per operation and room as the controller may repeat it at will.
    void noteRefusal(const char *name, const QString &roomId, KRCSDK::KRCSDKError result) {
        quint64 heldBack = 0;
        if (result == KRCSDK::KRCSDKErrorSuccess || !m_refusals.admit(QLatin1String(name) + '/' + roomId, heldBack))
            return;
        AppLog::critical(QOscLogThrottle::withHeldBack(
            QStringLiteral("%1 Refused for room %2 with result code %3").arg(QLatin1String(name), roomId).arg(result),
            heldBack));
    }
    std::vector<KRCSDK::Device> list(std::vector<KRCSDK::Device> (F::*op)(const QString &), const QString &roomId) {
        F *f = facade();
        return f ? (f->*op)(roomId) : std::vector<KRCSDK::Device>();
    }

    QPointer<MainWindow> m_window;
    QOscLogThrottle m_refusals;
};

} // namespace

OscServer::OscServer(MainWindow *window, QObject *parent)
    : QObject(parent), m_control(std::make_unique<WindowFacade>(window)), m_parser(new OSCParser(window, this)),
      m_dispatcher(new OSCDispatcher(window, this)), m_listener(new OSCListener(this)) {
    m_listener->setOsc_parser(m_parser);
    connect(m_parser, &OSCParser::globalCommand, m_dispatcher, &OSCDispatcher::onGlobalCommand);
    connect(m_parser, &OSCParser::roomCommand, m_dispatcher, &OSCDispatcher::onRoomCommand);
    m_dispatcher->setKrcSdkDelegate(m_control.get());
    m_dispatcher->setOscInterface(m_listener->getOSCInterface());
}

OscServer::~OscServer() {
    // The listener first: no message reaches the parser or the dispatcher while they go.
    delete m_listener;
    delete m_dispatcher;
    delete m_parser;
}

void OscServer::configure(const QString &remoteHost, int remotePort, int receivingPort, const QString &outputPrefix,
                          const QString &listeningAddress) {
    m_listener->setRemoteHost(remoteHost, remotePort);
    m_dispatcher->setOscOutputPrefix(outputPrefix);
    m_listener->setListeningAddress(listeningAddress.isEmpty() ? QStringLiteral("127.0.0.1") : listeningAddress);
    m_listener->startListening(receivingPort);
}

void OscServer::configure(const OscSettingsDialog &dialog) {
    configure(dialog.getTranmissionIp(), dialog.getTransmissionPort(), dialog.getReceivingPort(),
              dialog.getOutputHeader(), dialog.getOscInterface());
}
