#include "osc/OscServer.h"
#include "common/AppLog.h"

#include <QDebug>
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
#include "room/KRPageWidget.h"
#include "room/RoomOutputs.h"
#include "sdk/KRCSDKDelegate.h"
#include "shell/MainWindow.h"

namespace {

// The window's SDK facade as the server was last given it; the server hands it to the dispatcher only while there is
// one, and every operation gives the facade's own result.
class WindowFacade : public OscRoomControl {
public:
    using F = KRCSDK::KRCSDKDelegate;
    void setFacade(F *facade) { m_facade = facade; }

    void refreshAccessToken(std::function<void()> then) override { m_facade->refreshAccessToken(std::move(then)); }
    Result joinMeeting(const QString &roomId, const QString &meetingId, const QString &passcode,
                       const QString &username) override {
        return m_facade->joinMeeting(roomId, meetingId, passcode, username);
    }
    Result startMeeting(const QString &roomId) override { return m_facade->startMeeting(roomId); }
    Result leaveMeeting(const QString &roomId) override { return m_facade->leaveMeeting(roomId); }
    Result changeMyAudioState(const QString &roomId, bool on) override {
        return m_facade->changeMyAudioState(roomId, on);
    }
    Result changeMyVideoState(const QString &roomId, bool on) override {
        return m_facade->changeMyVideoState(roomId, on);
    }
    Result onNameStrapEnabledChanged(const QString &roomId, bool on) override {
        return m_facade->onNameStrapEnabledChanged(roomId, on);
    }
    Result onReactionIconsEnabledChanged(const QString &roomId, bool on) override {
        return m_facade->onReactionIconsEnabledChanged(roomId, on);
    }
    Result onRaiseHandIconEnabledChanged(const QString &roomId, bool on) override {
        return m_facade->onRaiseHandIconEnabledChanged(roomId, on);
    }
    Result onGreenOutlineEnabledChanged(const QString &roomId, bool on) override {
        return m_facade->onGreenOutlineEnabledChanged(roomId, on);
    }
    Result onNameStrapPositionChanged(const QString &roomId, KRCSDK::ProAVVideoNameStrapPosition position) override {
        return m_facade->onNameStrapPositionChanged(roomId, position);
    }
    bool GetProAVVideoOverlaySettings(const QString &roomId, KRCSDK::ProAVVideoOverlaySettings &settings) override {
        return m_facade->GetProAVVideoOverlaySettings(roomId, settings);
    }
    Result startDeviceShare(const QString &roomId) override { return m_facade->startDeviceShare(roomId); }
    Result startCameraShare(const QString &roomId, const QString &cameraName) override {
        return m_facade->startCameraShare(roomId, cameraName);
    }
    Result stopShare(const QString &roomId) override { return m_facade->stopShare(roomId); }
    std::vector<KRCSDK::Device> getRoomMicDeviceAry(const QString &roomId) override {
        return m_facade->getRoomMicDeviceAry(roomId);
    }
    std::vector<KRCSDK::Device> getRoomSpeakerDeviceAry(const QString &roomId) override {
        return m_facade->getRoomSpeakerDeviceAry(roomId);
    }
    std::vector<KRCSDK::Device> getRoomCameraDeviceAry(const QString &roomId) override {
        return m_facade->getRoomCameraDeviceAry(roomId);
    }
    std::vector<KRCSDK::Device> getRoomNdiDeviceAry(const QString &roomId) override {
        return m_facade->getRoomNdiDeviceAry(roomId);
    }
    Result setMicDevice(const QString &roomId, const KRCSDK::Device &device) override {
        return m_facade->setMicDevice(roomId, device);
    }
    Result setSpeakerDevice(const QString &roomId, const KRCSDK::Device &device) override {
        return m_facade->setSpeakerDevice(roomId, device);
    }
    Result setMainCameraSelection(const QString &roomId, const KRCSDK::Device &device) override {
        return m_facade->setMainCameraSelection(roomId, device);
    }
    Result setMultipleCameraSelection(const QString &roomId, const QString &cameraId, bool &selected) override {
        return m_facade->setMultipleCameraSelection(roomId, cameraId, selected);
    }
    bool getMicDevice(const QString &roomId, KRCSDK::Device &device) override {
        return m_facade->getMicDevice(roomId, device);
    }
    bool getSpeakerDevice(const QString &roomId, KRCSDK::Device &device) override {
        return m_facade->getSpeakerDevice(roomId, device);
    }
    bool getCameraDevice(const QString &roomId, KRCSDK::Device &device) override {
        return m_facade->getCameraDevice(roomId, device);
    }
    Result activateCameraPreset(const QString &roomId, int preset) override {
        return m_facade->activateCameraPreset(roomId, preset);
    }
    Result renameUser(const QString &roomId, const QString &userId, const QString &newName) override {
        return m_facade->renameUser(roomId, userId, newName);
    }
    std::vector<KRCSDK::MeetingParticipant> getParticipantsInMeeting(const QString &roomId) override {
        return m_facade->getParticipantsInMeeting(roomId);
    }
    void onNdiAssignChannel(const QString &roomId, int sourceID, const KRCSDK::NDISourceType &type, int index,
                            int fromType, int sourceTypeIndex, bool startstop, int galleryGridSizeWidth,
                            int galleryGridSizeHeight) override {
        m_facade->onNdiAssignChannel(roomId, sourceID, type, index, fromType, sourceTypeIndex, startstop,
                                     galleryGridSizeWidth, galleryGridSizeHeight);
    }
    void onHwioAssignChannel(const QString &roomId, const KRCSDK::HWIOAssignDeviceInfo &info) override {
        m_facade->onHwioAssignChannel(roomId, info);
    }
    void onHwioConfigureChannel(const QString &roomId, const KRCSDK::HWIODeviceConfiguration &configuration) override {
        m_facade->onHwioConfigureChannel(roomId, configuration);
    }
    void onUnbindDanteChannel(const QString &roomId, const KRCSDK::LocalNetworkAudioChannelInfo &info) override {
        m_facade->onUnbindDanteChannel(roomId, info);
    }
    void onBindDanteChannelUserAudio(const QString &roomId, const KRCSDK::LocalNetworkAudioChannelInfo &info,
                                     int userId, KRCSDK::AudioSignalType signalType) override {
        m_facade->onBindDanteChannelUserAudio(roomId, info, userId, signalType);
    }
    void onBindDanteChannelMixedAudio(const QString &roomId, const KRCSDK::LocalNetworkAudioChannelInfo &info,
                                      KRCSDK::AudioSignalType signalType) override {
        m_facade->onBindDanteChannelMixedAudio(roomId, info, signalType);
    }
    void onBindDanteChannelScreenShareAudio(const QString &roomId, const KRCSDK::LocalNetworkAudioChannelInfo &info,
                                            KRCSDK::AudioSignalType signalType) override {
        m_facade->onBindDanteChannelScreenShareAudio(roomId, info, signalType);
    }

private:
    F *m_facade = nullptr;
};

} // namespace

OscServer::OscServer(MainWindow *window, QObject *parent)
    : QObject(parent), m_control(std::make_unique<WindowFacade>()), m_parser(new OSCParser(window, this)),
      m_dispatcher(new OSCDispatcher(window, this)), m_listener(new OSCListener(this)) {
    m_listener->setOsc_parser(m_parser);
    connect(m_parser, &OSCParser::globalCommand, m_dispatcher, &OSCDispatcher::onGlobalCommand);
    connect(m_parser, &OSCParser::roomCommand, m_dispatcher, &OSCDispatcher::onRoomCommand);
    m_dispatcher->setOscInterface(m_listener->getOSCInterface());
    // The window makes its facade at sign-in and lets it go at sign-out: the dispatcher has it only while it is the
    // window's, so no command reaches a facade that is gone.
    if (window) {
        connect(window, &MainWindow::krcSdkDelegateChanged, this, &OscServer::useFacade);
        useFacade(window->facade());
    }
}

void OscServer::useFacade(KRCSDK::KRCSDKDelegate *facade) {
    disconnect(m_facadeGone);
    static_cast<WindowFacade *>(m_control.get())->setFacade(facade);
    m_dispatcher->setKrcSdkDelegate(facade ? m_control.get() : nullptr);
    // A facade that goes with its window, without a sign-out, is let go as well.
    if (facade) m_facadeGone = connect(facade, &QObject::destroyed, this, [this] { useFacade(nullptr); });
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
