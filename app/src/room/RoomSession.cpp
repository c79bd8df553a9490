#include "room/RoomSession.h"

#include <algorithm>
#include <utility>

#include <QTimer>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "outputs/DanteOutputsModel.h"
#include "outputs/HWIOOutputsModel.h"
#include "outputs/NDIOutputsModel.h"
#include "outputs/RequestedChannels.h"
#include "room/ParticipantListByUser.h"
#include "room/ParticipantRows.h"
#include "room/RoomOutputs.h"
#include "room/sinks/KRCPreMeetingHelperDelegate.h"
#include "room/sinks/KRRoomAppSinkDelegate.h"

RoomSession::RoomSession(const QString &roomId, QObject *parent)
    : QObject(parent), m_roomId(roomId), m_participants(ParticipantRows::create(this)),
      m_outputs(new RoomOutputs(this)) {
    for (OutputFamily family : kOutputFamilies)
        m_outputs->model(family)->setParticipantsModel(m_participants);
    // The room's own outputs follow its leave notices: a departed participant's channels show nobody again.
    for (OutputFamily family : kLeaveNoticeOrder)
        connect(this, &RoomSession::participantsLeft, m_outputs->model(family), &OutputsModel::participantsLeft);
    // Automatic assignment passes over those who left until a list without them arrives (the room's participant model
    // is written by the page from the room's whole lists, KRPageWidget::setParticipants).
    connect(this, &RoomSession::participantsLeft, this, [this](const QList<int> &userIds) {
        for (int userId : userIds)
            m_autoAssigner.noteLeft(userId);
    });
    followHwioAnswers();
    followNdiAnswers();
    followDanteAnswers();
}

RoomSession::~RoomSession() = default;

bool RoomSession::serviceLinkLost() const {
    return m_entry.sinks.preMeeting && m_entry.sinks.preMeeting->serviceLinkLost();
}

void RoomSession::startPairing(const QString &roomName) {
    endPairing();
    ++m_pairingNumber;
    // The room makes its Dante device under a name of ASCII letters and digits only, at most 20 of them.
    for (QChar c : roomName)
        if (c.unicode() < 128 && c.isLetterOrNumber()) m_dante.name += c;
    m_dante.name.truncate(20);
}

void RoomSession::holdPairing(const RoomEntry &made, std::function<void()> attempt) {
    m_entry.roomAppSink = made.roomAppSink;
    m_entry.roomApp = made.roomApp;
    m_entry.sinks = made.sinks;
    m_retryTimer = new QTimer(this);
    m_retryTimer->setSingleShot(true);
    connect(m_retryTimer, &QTimer::timeout, this, std::move(attempt));
    m_paired = true;
}

RoomEntry RoomSession::endPairing() {
    if (m_retryTimer) {
        m_retryTimer->stop();
        m_retryTimer->deleteLater();
        m_retryTimer = nullptr;
    }
    const RoomEntry held = std::exchange(m_entry, RoomEntry{});
    m_paired = false;
    m_pairingEnded = false;
    m_retryDelayMs = 0;
    m_dante = DanteDevice{};
    return held;
}

int RoomSession::lastPairingResult() const { return m_entry.roomAppSink ? m_entry.roomAppSink->lastResult() : 0; }

bool RoomSession::holdsServiceLink() const { return m_entry.sinks.preMeeting && m_entry.sinks.preMeeting->holdsLink(); }

bool RoomSession::linkedOverService() const { return m_entry.sinks.preMeeting && m_entry.sinks.preMeeting->linked(); }

void RoomSession::noteServiceLinkStarted() {
    if (m_paired && m_entry.sinks.preMeeting) m_entry.sinks.preMeeting->noteLinkStarted();
    if (m_paired) emit pairingWaitsFor(PairingWait::Room);
}

int RoomSession::retryPairingLater(int firstMs, int maxMs) {
    m_retryDelayMs = m_retryDelayMs == 0 ? firstMs : std::min(m_retryDelayMs * 2, maxMs);
    if (m_retryTimer) m_retryTimer->start(m_retryDelayMs);
    return m_retryDelayMs;
}

void RoomSession::noteConnected() {
    m_entry.meetingState = KR_PAIRED_NOT_IN_MEETING;
    m_retryDelayMs = 0;
    if (m_retryTimer) m_retryTimer->stop();
}

void RoomSession::notePairingEnded() {
    m_pairingEnded = true;
    if (m_retryTimer) m_retryTimer->stop();
}

// ---- participants ----

void RoomSession::removeUnlistedParticipants(const std::vector<KRCSDK::MeetingParticipant> &participants) {
    const ParticipantListByUser listed(participants);
    m_autoAssigner.forgetGone([&](int userId) { return !listed.latest.contains(userId); });
    if (int(listed.order.size()) <= m_meetingSize) return;
    m_meetingSize = int(listed.order.size());
    m_autoAssigner.setLeaversLimit(m_meetingSize);
    for (OutputFamily family : kOutputFamilies)
        m_outputs->model(family)->setDepartedLimit(m_meetingSize);
}

void RoomSession::forgetMeetingPeople() {
    m_autoAssigner.forgetRequests();
    m_autoAssigner.forgetLeavers();
    m_meetingSize = 0;
    m_autoAssigner.setLeaversLimit(0);
    for (OutputFamily family : kOutputFamilies) {
        OutputsModel *model = m_outputs->model(family);
        model->forgetDeparted();
        model->setDepartedLimit(0);
    }
#if defined(__GLIBC__)
    // What a large meeting took is free now, but the allocator keeps freed memory for the process unless told: after
    // a meeting of 10,000 it held about a tenth more than after one of 1,000. The room's own lists go with the
    // meeting's end too, so the memory is handed back once the loop has turned after it.
    QTimer::singleShot(kTrimAfterMeetingMs, this, [] { malloc_trim(0); });
#endif
}

// The room's answers and reports are written into its models here, before anyone else hears of them (these
// connections are made first): the page and the OSC dispatcher read the models.

void RoomSession::followHwioAnswers() {
    HWIOOutputsModel *hwio = m_outputs->hwio();
    connect(this, &RoomSession::hwio_deviceListUpdate, hwio, [this, hwio](const KRCSDK::HWIOInfo &info) {
        // A room without the service or without devices keeps the channels the page no longer shows.
        if (!info.isServiceAvailable || info.deviceInfos.empty()) return;
        m_hwioInfo = info;
        for (const KRCSDK::HWIODeviceInfo &device : info.deviceInfos)
            m_hwioDevices.insert(device.deviceID, device);
        hwio->updateHWIODevices(info);
    });
    connect(this, &RoomSession::hwio_deviceUpdatedEvent, hwio, [this, hwio](const KRCSDK::HWIODeviceUpdate &update) {
        // The update's event: 0 a device added, 1 removed, 2 changed.
        if (update.eventType == 0 || update.eventType == 2)
            m_hwioDevices.insert(update.deviceInfo.deviceID, update.deviceInfo);
        else if (update.eventType == 1)
            m_hwioDevices.remove(update.deviceInfo.deviceID);
        hwio->processHWIODeviceUpdate(update);
    });
    connect(this, &RoomSession::hwio_assignDeviceEvent, hwio, &HWIOOutputsModel::processHWIOAssignDeviceUpdate);
    // The channel shows the refusal and what the room last confirmed on it, and the users still waiting on the family
    // are refused at once (the next pass, when the device list is back, passes over them).
    connect(this, &RoomSession::hwio_assignDeviceError, hwio,
            [this, hwio](const KRCSDK::HWIOAssignDeviceInfo &info, int result) {
                hwio->processHWIOAssignDeviceError(info, result);
                m_autoAssigner.refuseWaiting(OutputFamily::Hwio);
            });
    connect(this, &RoomSession::hwio_configureDeviceEvent, hwio, &HWIOOutputsModel::processHWIOConfigureDeviceUpdate);
    // A request the room left unanswered: the room may have taken it all the same, its device list says.
    connect(hwio->requests(), &RequestedChannels::givenUp, this, &RoomSession::discoverHwio);
    connect(this, &RoomSession::roomPairedAndConnected, hwio, &HWIOOutputsModel::forgetRequests);
}

void RoomSession::followNdiAnswers() {
    NDIOutputsModel *ndi = m_outputs->ndi();
    connect(this, &RoomSession::ndiUpdateInfo, ndi, [ndi](const KRCSDK::NDIUsageInfo &info) {
        // A room with NDI off or without outputs: the page shows why, the channels stay as they were.
        if (info.isNDIEnabled && info.maxNDICount != 0) ndi->applyUsage(info.maxNDICount, info.ndiSources);
    });
    connect(this, &RoomSession::ndiUsageSettingsNotificationReceived, ndi,
            [ndi](const KRCSDK::NDIUsageSettings &settings) {
                // Until the room reports its NDI usage, the channels are the room's outputs, not twelve.
                if (settings.isPersistentNDIEnabled) ndi->applyOutputCount(settings.outputCount);
            });
    connect(this, &RoomSession::ndiPersistentSources, ndi,
            [this, ndi](const std::vector<KRCSDK::NDIPinnedSource> &sources) {
                rereadNdiPinnedSources();
                ndi->applyPersistent(sources);
            });
    connect(this, &RoomSession::ndiAssignChannelRefused, ndi, &NDIOutputsModel::refuse);
    connect(this, &RoomSession::roomPairedAndConnected, ndi, &NDIOutputsModel::forgetRequests);
    // After a refusal the live sources are read again now (the main window asks the room for its persistent ones,
    // which come back as ndiPersistentSources).
    connect(this, &RoomSession::refreshNDISourcesForRoom, ndi, [this] { rereadNdiPinnedSources(); });
    // The model waits for a usage report after a pin or unpin exactly when assignNdi pins: in a meeting.
    connect(this, &RoomSession::joinedMeeting, ndi, [this, ndi] {
        ndi->setConnectionState(KR_IN_MEETING);
        rereadNdiPinnedSources();
    });
    connect(this, &RoomSession::meetingLeft, ndi, [ndi] { ndi->setConnectionState(KR_PAIRED_NOT_IN_MEETING); });
    connect(this, &RoomSession::inSilentModeNotification, ndi, [ndi](const KRCSDK::InSilentModeInfo &info) {
        if (info.isInSilentMode) ndi->setConnectionState(KR_IN_WAITING_ROOM);
    });
    // A request the room left unanswered: the room may have taken it all the same, its persistent sources say (they
    // come back as ndiPersistentSources, and a source that shows the request takes the silence off its row).
    connect(ndi->requests(), &RequestedChannels::givenUp, this, [this] { listPersistentNdiSources(); });
}

void RoomSession::followDanteAnswers() {
    DanteOutputsModel *dante = m_outputs->dante();
    using Connections = std::vector<KRCSDK::NetworkAudioBroadcastConnectionInfo>;
    connect(this, &RoomSession::localNetworkAudioDeviceInfoNotification, dante,
            [dante](const KRCSDK::LocalNetworkAudioDeviceInfo &info) {
                if (info.rxChannels.empty() || info.txChannels.empty())
                    dante->clearDevice();
                else
                    dante->setDevice(info);
            });
    connect(this, &RoomSession::listAllAudioConnections, dante,
            [dante](const Connections &list) { dante->applyConnections(list, true); });
    connect(this, &RoomSession::updateAudioConnection, dante,
            [dante](const Connections &list) { dante->applyConnections(list, false); });
    connect(this, &RoomSession::roomPairedAndConnected, dante, &DanteOutputsModel::forgetRequests);
    connect(this, &RoomSession::bindAudioConnectionSuccess, dante,
            [dante](const Connections &list) { dante->applyConnections(list, false); });
    connect(this, &RoomSession::unbindAudioConnectionSuccess, dante, &DanteOutputsModel::applyUnbinds);
    connect(this, &RoomSession::danteConnectionRefused, dante,
            [dante](const KRCSDK::LocalNetworkAudioChannelInfo &channel, int result) {
                dante->refuse(channel.channelID, result);
            });
    // A bind the room left unanswered: the room may have made it all the same, its connection list says.
    connect(dante->requests(), &RequestedChannels::givenUp, this, &RoomSession::listDanteConnections);
}
