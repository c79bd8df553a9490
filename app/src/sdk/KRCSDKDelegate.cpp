#include "sdk/KRCSDKDelegate.h"
#include "common/AppLog.h"
#include "common/HwioRequestResults.h"
#include "room/PairingOutcome.h"
#include "sdk/KRCSDKDelegateLookup.h"
#include "sdk/RoomSinkRegistration.h"

#include <algorithm>
#include <cstdio>
#include <unistd.h>
#include <utility>

#include <QApplication>
#include <QDebug>
#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageBox>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTime>
#include <QUrl>

#include "IKRCSDK.h"
#include "IPreMeetingService.h"
#include "IProAVService.h"
#include "common/AppSettings.h"
#include "common/RestReplies.h"
#include "room/sinks/KRCDanteOutputHelperDelegate.h"
#include "room/sinks/KRCHWIOHelperDelegate.h"
#include "room/sinks/KRCMeetingHelperDelegate.h"
#include "room/sinks/KRCMeetingReminderHelperDelegate.h"
#include "room/sinks/KRCNDIHelperDelegate.h"
#include "room/sinks/KRCPreMeetingHelperDelegate.h"
#include "room/sinks/KRRoomAppSinkDelegate.h"
#include "sdk/CKRCSdkSink.h"
#include <QTimer>

namespace KRCSDK {

namespace {

constexpr int kTokenLifetimeSeconds = 3600;

// The service answered and turned the token down. A fault of the service's own, a busy service, a request that
// timed out at the service and no answer at all say nothing about the token.
bool refusedToken(const QNetworkReply &reply) {
    const QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid()) return false;
    const int code = status.toInt();
    return code >= 400 && code < 500 && code != 408 && code != 429;
}

// How often a service that gives no answer is looked for, and how long each look waits.
constexpr int kServiceProbeMs = 3000;

QNetworkRequest tokenServiceRequest(const QString &path) {
    QUrl url(AppSettings::tokenServiceBase() + path);
    url.setQuery(QStringLiteral("product=CAVKRC"));
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    return request;
}

} // namespace

KRCSDKDelegate::KRCSDKDelegate(QObject *parent, const QString &authCode, const QString &webDomain)
    : QObject(parent), m_authCode(authCode), m_webDomain(webDomain) {}

RoomSession *KRCSDKDelegate::session(const QString &roomId) {
    RoomSession *&slot = m_sessions[roomId];
    if (!slot) {
        RoomSession *room = slot = new RoomSession(roomId, this);
        // The room's object reaches its helpers through the facade's lookups, and only while the facade holds it as
        // the room's object: one let go never reaches the helpers of a later object of the same room.
        const auto mine = [this, room] { return pairedRoom(room->roomId()) == room; };
        room->setHelperLookups(
            {[this, room, mine] { return mine() ? GetRoomNDIHelper(room->roomId()) : nullptr; },
             [this, room, mine] { return mine() ? GetRoomHWIOHelper(room->roomId()) : nullptr; },
             [this, room, mine] { return mine() ? GetRoomDanteOutputHelper(room->roomId()) : nullptr; }});
    }
    return slot;
}

void KRCSDKDelegate::releaseSession(const QString &roomId) {
    if (RoomSession *gone = m_sessions.take(roomId)) {
        tearDownRoom(*gone);
        gone->deleteLater();
    }
}

KRCSDKDelegate::~KRCSDKDelegate() {
    if (m_rootSink) m_rootSink->SetSinkDelegate(nullptr);
    // A room still in the table is torn down here, so the SDK never keeps a sink freed with the facade.
    const QList<RoomSession *> rooms = m_sessions.values();
    for (RoomSession *room : rooms)
        if (room) tearDownRoom(*room);
    // The room objects go with the facade (they are its children); their pages are gone or going.
}

void KRCSDKDelegate::init() {
    if (!m_network) m_network = AppSettings::newNetworkAccess(this);
    // One root sink serves the whole process: the SDK keeps the sink it was given, with no way to let
    // it go, so every facade hands it the same one instead of leaving one behind each time.
    static CKRCSdkSink *const processRootSink = new CKRCSdkSink();
    m_rootSink = processRootSink;
    m_rootSink->SetSinkDelegate(this);
    m_sdk = IKRCSDKForVelmora::GetInstance();
    if (m_sdk) {
        m_sdk->RegisterSink(m_rootSink);
        m_sdk->InitWebDomain(m_webDomain.toStdString());
        std::string display, version;
        m_sdk->GetSDKDisplayVersion(display);
        m_sdk->GetSDKVersion(version);
        AppLog::debug(QStringLiteral("VERSION: ") + QString::fromStdString(version) +
                      QStringLiteral(", DISPLAY VERSION: ") + QString::fromStdString(display));
    } else {
        AppLog::warning("KRCSDKDelegate::init: the SDK did not start");
    }
    if (!m_authCode.isEmpty()) convertAccessCodeToAccessToken();
}

void KRCSDKDelegate::storeToken(const QString &token) {
    qApp->setProperty("km_api_access_token", token);
    qApp->setProperty("km_api_access_token_exp_tm", QTime::currentTime().addSecs(kTokenLifetimeSeconds));
    emit s_accessTokenUpdated(token);
}

bool KRCSDKDelegate::exchangeAuthCode() {
    QEventLoop loop;
    QNetworkAccessManager manager;
    manager.setTransferTimeout(AppSettings::transferTimeoutMs());
    connect(&manager, &QNetworkAccessManager::finished, &loop, &QEventLoop::quit);
    const QByteArray body =
        QJsonDocument(QJsonObject{{QStringLiteral("code"), m_authCode}}).toJson(QJsonDocument::Indented);
    QNetworkReply *reply = manager.post(tokenServiceRequest(QStringLiteral("/authorize")), body);
    loop.exec();
    reply->deleteLater();
    if (reply->error() != QNetworkReply::NoError) {
        AppLog::warning(AppLog::spaced("Access token exchange failed:", reply->error()));
        return false;
    }
    bool parsed = false;
    const QString token = RestReplies::accessToken(reply->readAll(), &parsed);
    if (token.isEmpty()) {
        AppLog::warning("Access token exchange answered without a token");
        return false;
    }
    storeToken(token);
    return true;
}

void KRCSDKDelegate::convertAccessCodeToAccessToken() {
    if (exchangeAuthCode()) return;
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Kalo Rooms Vazaru VU Zirizizido"),
                    QStringLiteral("Your session expired, please relaunch the application and try logging again"));
    box.exec();
    std::fflush(nullptr);
    ::_exit(0);
}

void KRCSDKDelegate::refreshAccessToken(std::function<void()> then) {
    if (m_tokenRefreshSuspended) {
        if (then) then();
        return;
    }
    sendRefresh(std::move(then));
}

void KRCSDKDelegate::sendRefresh(std::function<void()> then) {
    const QString token = qApp->property("km_api_access_token").toString();
    if (token.isEmpty()) {
        if (then) then();
        return;
    }
    if (!m_network) m_network = AppSettings::newNetworkAccess(this);
    QNetworkRequest request = tokenServiceRequest(QStringLiteral("/refresh"));
    request.setRawHeader("Authorization", "Bearer " + token.toUtf8());
    QNetworkReply *reply = m_network->get(request);
    connect(reply, &QNetworkReply::finished, this, [this, reply, then = std::move(then)] {
        if (handleRefreshReply(reply) && then) then();
    });
}

bool KRCSDKDelegate::handleRefreshReply(QNetworkReply *reply) {
    reply->deleteLater();
    AppLog::debug("Refresh AccessToken request returned: ", reply->error(), ", errStr: ", reply->errorString());
    if (reply->error() != QNetworkReply::NoError) {
        m_tokenRefreshSuspended = false;
        if (refusedToken(*reply)) {
            if (m_renewalRetry) m_renewalRetry->stop();
            emit logout();
            return false;
        }
        // The token in use may still be good: whoever waited goes on with it.
        renewalNotAnswered(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid());
        return true;
    }
    if (m_renewalRetry) m_renewalRetry->stop();
    if (m_serviceProbe) m_serviceProbe->stop();
    m_renewalNextMs = m_renewalFirstMs;
    if (m_serviceNotAnswering) {
        m_serviceNotAnswering = false;
        emit tokenServiceAnswering();
    }
    bool parsed = false;
    const QString token = RestReplies::accessToken(reply->readAll(), &parsed);
    if (!parsed) return true;
    m_tokenRefreshSuspended = false;
    if (token.isEmpty()) {
        // The token in use (and the keychain item) stays; the next refresh tries again.
        AppLog::warning("Access token refresh answered without a token");
        return true;
    }
    storeToken(token);
    return true;
}

void KRCSDKDelegate::renewalNotAnswered(bool reachedService) {
    m_serviceNotAnswering = true;
    if (!reachedService) {
        if (!m_serviceProbe) {
            m_serviceProbe = new QTimer(this);
            m_serviceProbe->setInterval(kServiceProbeMs);
            connect(m_serviceProbe, &QTimer::timeout, this, &KRCSDKDelegate::lookForService);
        }
        if (!m_serviceProbe->isActive()) m_serviceProbe->start();
    }
    if (!m_renewalRetry) {
        m_renewalRetry = new QTimer(this);
        m_renewalRetry->setSingleShot(true);
        connect(m_renewalRetry, &QTimer::timeout, this, [this] { sendRefresh({}); });
    }
    if (m_renewalRetry->isActive()) return;
    const int delayMs = m_renewalNextMs;
    m_renewalNextMs = m_renewalNextMs > m_renewalMaxMs / 2 ? m_renewalMaxMs : m_renewalNextMs * 2;
    m_renewalRetry->start(delayMs);
    AppLog::warning(AppLog::spaced("The token service is not answering; the token is renewed again in", delayMs, "ms"));
    emit tokenServiceNotAnswering(delayMs);
}

void KRCSDKDelegate::lookForService() {
    if (m_probing || !m_serviceNotAnswering) return;
    if (!m_network) m_network = AppSettings::newNetworkAccess(this);
    QNetworkRequest request(QUrl(AppSettings::tokenServiceBase() + QStringLiteral("/")));
    request.setTransferTimeout(kServiceProbeMs);
    m_probing = true;
    QNetworkReply *probe = m_network->head(request);
    connect(probe, &QNetworkReply::finished, this, [this, probe] {
        probe->deleteLater();
        m_probing = false;
        const int status = probe->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (status <= 0 || status >= 500 || !m_serviceNotAnswering) return;
        // The service answers again: the renewal goes now, not at the end of the wait. Until the wait ends nothing
        // more is looked for; a renewal that fails now is not counted, and the wait runs on.
        if (m_serviceProbe) m_serviceProbe->stop();
        const QString token = qApp->property("km_api_access_token").toString();
        if (token.isEmpty()) return;
        QNetworkRequest renewal = tokenServiceRequest(QStringLiteral("/refresh"));
        renewal.setRawHeader("Authorization", "Bearer " + token.toUtf8());
        QNetworkReply *reply = m_network->get(renewal);
        connect(reply, &QNetworkReply::finished, this, [this, reply] {
            if (reply->error() == QNetworkReply::NoError || refusedToken(*reply))
                handleRefreshReply(reply);
            else
                reply->deleteLater();
        });
    });
}

void KRCSDKDelegate::setRenewalBackoff(int firstMs, int maxMs) {
    m_renewalFirstMs = m_renewalNextMs = std::max(1, firstMs);
    m_renewalMaxMs = std::max(m_renewalFirstMs, maxMs);
}

void KRCSDKDelegate::setPairingBackoff(int firstMs, int maxMs) {
    m_backoffFirstMs = firstMs;
    m_backoffMaxMs = maxMs;
}

IKRCRoomAppAPI *KRCSDKDelegate::GetRoomAppApi(const QString &roomId) const {
    const RoomSession *room = pairedRoom(roomId);
    return room ? room->roomApp() : nullptr;
}

IMeetingService *KRCSDKDelegate::GetRoomMeetingService(const QString &roomId) const {
    IKRCRoomAppAPI *roomApp = GetRoomAppApi(roomId);
    return roomApp ? roomApp->GetMeetingService() : nullptr;
}

ISettingService *KRCSDKDelegate::GetRoomSettingService(const QString &roomId) const {
    IKRCRoomAppAPI *roomApp = GetRoomAppApi(roomId);
    return roomApp ? roomApp->GetSettingService() : nullptr;
}

IProAVService *KRCSDKDelegate::GetRoomProAVService(const QString &roomId) const {
    IKRCRoomAppAPI *roomApp = GetRoomAppApi(roomId);
    return roomApp ? roomApp->GetProAVService() : nullptr;
}

IHWIOHelper *KRCSDKDelegate::GetRoomHWIOHelper(const QString &roomId) const {
    IProAVService *proAv = GetRoomProAVService(roomId);
    return proAv ? proAv->GetHWIOHelper() : nullptr;
}

IDanteOutputHelper *KRCSDKDelegate::GetRoomDanteOutputHelper(const QString &roomId) const {
    IProAVService *proAv = GetRoomProAVService(roomId);
    return proAv ? proAv->GetDanteOutputHelper() : nullptr;
}

void KRCSDKDelegate::onHwioAssignChannel(const QString &roomId, const KRCSDK::HWIOAssignDeviceInfo &assignInfo) {
    RoomSession *room = pairedRoom(roomId);
    if (room && !room->assignHwio(assignInfo))
        tell(*room, &KRCSDKDelegate::hwio_assignDeviceError, &RoomSession::hwio_assignDeviceError, assignInfo,
             kHwioRequestNotSent);
}

void KRCSDKDelegate::onHwioConfigureChannel(const QString &roomId,
                                            const KRCSDK::HWIODeviceConfiguration &deviceConfig) {
    onRoom(roomId, &KRCSDKDelegate::pairedRoom, [&](RoomSession &room) { room.configureHwio(deviceConfig); });
}

void KRCSDKDelegate::hwio_discoverDevices(const QString &roomId) {
    onRoom(roomId, &KRCSDKDelegate::pairedRoom, [](RoomSession &room) { room.discoverHwio(); });
}

RoomSession::DanteNotices KRCSDKDelegate::danteNotices(RoomSession &room) {
    // The notices come while the room's object runs its request, so the object is there to be told.
    RoomSession *to = &room;
    return {[this, to](bool supported) {
                tell(*to, &KRCSDKDelegate::supportDanteChanged, &RoomSession::supportDanteChanged, supported);
            },
            [this, to] {
                tell(*to, &KRCSDKDelegate::localNetworkAudioDeviceError, &RoomSession::localNetworkAudioDeviceError);
            }};
}

void KRCSDKDelegate::dante_createAudioDevice(const QString &roomId) {
    onRoom(roomId, &KRCSDKDelegate::pairedRoom, [&](RoomSession &room) { room.createDanteDevice(danteNotices(room)); });
}

void KRCSDKDelegate::onDanteChannelsChanged(const QString &roomId, int rxChannels, int txChannels) {
    onRoom(roomId, &KRCSDKDelegate::pairedRoom,
           [&](RoomSession &room) { room.changeDanteChannels(rxChannels, txChannels, danteNotices(room)); });
}

void KRCSDKDelegate::onLocalNetworkAudioDeviceDestroyed(const QString &roomId) {
    onRoom(roomId, &KRCSDKDelegate::pairedRoom,
           [&](RoomSession &room) { room.danteDeviceDestroyed(danteNotices(room)); });
}

void KRCSDKDelegate::onLocalNetworkAudioDeviceCreated(const QString &roomId) {
    if (RoomSession *room = findSession(roomId))
        tell(*room, &KRCSDKDelegate::localNetworkAudioDeviceCreated, &RoomSession::localNetworkAudioDeviceCreated);
}

void KRCSDKDelegate::onLocalNetworkAudioDeviceError(const QString &roomId) {
    if (RoomSession *room = findSession(roomId))
        tell(*room, &KRCSDKDelegate::localNetworkAudioDeviceError, &RoomSession::localNetworkAudioDeviceError);
}

void KRCSDKDelegate::onBindAudioConnectionFailed(const QString &roomId) {
    onRoom(roomId, &KRCSDKDelegate::pairedRoom, [](RoomSession &room) { room.listDanteConnections(); });
}

void KRCSDKDelegate::danteAnswer(RoomSession &room, const KRCSDK::LocalNetworkAudioChannelInfo &info,
                                 KRCSDKError result) {
    if (result != KRCSDKErrorSuccess) emit room.danteConnectionRefused(info, int(result));
}

void KRCSDKDelegate::onUnbindDanteChannel(const QString &roomId, const KRCSDK::LocalNetworkAudioChannelInfo &info) {
    onRoom(roomId, &KRCSDKDelegate::pairedRoom,
           [&](RoomSession &room) { danteAnswer(room, info, room.unbindDante(info)); });
}

void KRCSDKDelegate::onBindDanteChannelUserAudio(const QString &roomId,
                                                 const KRCSDK::LocalNetworkAudioChannelInfo &info, int userId,
                                                 KRCSDK::AudioSignalType signalType) {
    onRoom(roomId, &KRCSDKDelegate::pairedRoom,
           [&](RoomSession &room) { danteAnswer(room, info, room.bindDanteUserAudio(info, userId, signalType)); });
}

void KRCSDKDelegate::onBindDanteChannelMixedAudio(const QString &roomId,
                                                  const KRCSDK::LocalNetworkAudioChannelInfo &info,
                                                  KRCSDK::AudioSignalType signalType) {
    onRoom(roomId, &KRCSDKDelegate::pairedRoom,
           [&](RoomSession &room) { danteAnswer(room, info, room.bindDanteMixedAudio(info, signalType)); });
}

void KRCSDKDelegate::onBindDanteChannelScreenShareAudio(const QString &roomId,
                                                        const KRCSDK::LocalNetworkAudioChannelInfo &info,
                                                        KRCSDK::AudioSignalType signalType) {
    onRoom(roomId, &KRCSDKDelegate::pairedRoom,
           [&](RoomSession &room) { danteAnswer(room, info, room.bindDanteShareAudio(info, signalType)); });
}

template <typename Call>
KRCSDKError KRCSDKDelegate::overlay(const QString &roomId, const char *operation, const char *text, Call &&call) {
    return onRoom(roomId, &KRCSDKDelegate::GetRoomProAVService, [&](IProAVService &proAv) {
        const KRCSDKError result = call(proAv);
        if (result != KRCSDKErrorSuccess) AppLog::debug(AppLog::spaced(operation, text, int(result)));
        return result;
    });
}

KRCSDKError KRCSDKDelegate::onGreenOutlineEnabledChanged(const QString &roomId, bool state) {
    return overlay(roomId, "onGreenOutlineEnabledChanged", " EnableProAVVideoActiveSpeakerGreenOutline returned with ",
                   [state](IProAVService &p) { return p.EnableProAVVideoActiveSpeakerGreenOutline(state); });
}
KRCSDKError KRCSDKDelegate::onReactionIconsEnabledChanged(const QString &roomId, bool state) {
    return overlay(roomId, "onReactionIconsEnabledChanged", " EnableProAVVideoReactionIcons returned with ",
                   [state](IProAVService &p) { return p.EnableProAVVideoReactionIcons(state); });
}
KRCSDKError KRCSDKDelegate::onRaiseHandIconEnabledChanged(const QString &roomId, bool state) {
    return overlay(roomId, "onRaiseHandIconEnabledChanged", " EnableProAVVideoRaiseHandIcon returned with ",
                   [state](IProAVService &p) { return p.EnableProAVVideoRaiseHandIcon(state); });
}
KRCSDKError KRCSDKDelegate::onNameStrapEnabledChanged(const QString &roomId, bool state) {
    return overlay(roomId, "onNameStrapEnabledChanged", " EnableProAVVideoNameStrap returned with ",
                   [state](IProAVService &p) { return p.EnableProAVVideoNameStrap(state); });
}
// A check box's state: 2 is checked, anything else (unchecked, partly checked) is not.
KRCSDKError KRCSDKDelegate::onMuteIconEnabledChanged(const QString &roomId, int state) {
    return overlay(roomId, "onMuteIconEnabledChanged", " EnableProAVVideoMuteIcon returned with ",
                   [state](IProAVService &p) { return p.EnableProAVVideoMuteIcon(state == 2); });
}
KRCSDKError KRCSDKDelegate::onPollOverlayEnabledChanged(const QString &roomId, int state) {
    return overlay(roomId, "onPollOverlayEnabledChanged", " EnableProAVVideoPollOverlay returned with ",
                   [state](IProAVService &p) { return p.EnableProAVVideoPollOverlay(state == 2); });
}

KRCSDKError KRCSDKDelegate::onNameStrapPositionChanged(const QString &roomId,
                                                       KRCSDK::ProAVVideoNameStrapPosition position) {
    return overlay(roomId, "onNameStrapPositionChanged", " SetProAVVideoNameStrapPosition returned with ",
                   [position](IProAVService &p) { return p.SetProAVVideoNameStrapPosition(position); });
}
KRCSDKError KRCSDKDelegate::onWallpaperBehaviorChanged(const QString &roomId,
                                                       KRCSDK::ProAVUnassignedBehavior behavior) {
    return overlay(roomId, "onWallpaperBehaviorChanged", " SetProAVUnassignedBehavior returned with ",
                   [&behavior](IProAVService &p) { return p.SetProAVUnassignedBehavior(behavior); });
}

bool KRCSDKDelegate::GetProAVVideoOverlaySettings(const QString &roomId, KRCSDK::ProAVVideoOverlaySettings &settings) {
    IProAVService *proAv = GetRoomProAVService(roomId);
    if (!proAv) return false;
    const KRCSDKError result = proAv->GetProAVVideoOverlaySettings(settings);
    if (result != KRCSDKErrorSuccess)
        AppLog::critical(AppLog::spaced("GetProAVVideoOverlaySettings",
                                        "GetProAVVideoOverlaySettings returned with: ", int(result)));
    return true;
}

KRCSDKError KRCSDKDelegate::pairRoom(QString roomId, QString roomName) {
    AppLog::debug("PairRoom for roomId: " + roomId);
    if (!m_sdk) {
        if (RoomSession *room = findSession(roomId))
            emit room->roomPairingStopped(QStringLiteral("Room control is not available."));
        return KRCSDKErrorNotInitialized;
    }
    RoomSession *room = session(roomId);
    if (room->isPaired()) {
        AppLog::debug("Room already paired, recreating sinks and delegates");
        tearDownRoom(*room);
    }
    room->startPairing(roomName);
    RoomEntry pairing;
    pairing.roomAppSink = room->makeSink<KRRoomAppSinkDelegate>();
    connect(pairing.roomAppSink, &KRRoomAppSinkDelegate::LANPairingFailed, this, &KRCSDKDelegate::onLANPairingFailed);
    connect(pairing.roomAppSink, &KRRoomAppSinkDelegate::WANPairingFailed, this, &KRCSDKDelegate::onWANPairingFailed);
    connect(pairing.roomAppSink, &KRRoomAppSinkDelegate::roomUnpaired, this, &KRCSDKDelegate::onRoomUnpaired);
    connect(pairing.roomAppSink, &KRRoomAppSinkDelegate::WANLinkStarted, room,
            [room] { room->noteServiceLinkStarted(); });

    pairing.roomApp = m_sdk->CreateRoomApp(roomId.toStdString(), pairing.roomAppSink);
    if (!pairing.roomApp) {
        AppLog::debug("KRCSDKDelegate::pairRoom: roomApp is null");
        delete pairing.roomAppSink;
        room->endPairing();
        emit room->roomPairingStopped(
            QStringLiteral("The room could not be set up. Press \"Pair to Kalo Room\" to try again."));
        return KRCSDKErrorFailed;
    }
    if (!pairing.roomApp->GetMeetingService()) {
        AppLog::debug("KRCSDKDelegate::pairRoom: meetingService is null");
        m_sdk->DestoryRoomApp(roomId.toStdString());
        delete pairing.roomAppSink;
        room->endPairing();
        emit room->roomPairingStopped(
            QStringLiteral("The room could not be set up. Press \"Pair to Kalo Room\" to try again."));
        return KRCSDKErrorFailed;
    }
    pairing.sinks = registerRoomSinks(*room, *pairing.roomApp);
    room->holdPairing(pairing, [this, room] {
        emit room->roomPairingAttempt();
        oauthRoomPair(*room);
    });
    oauthRoomPair(*room);
    return KRCSDKErrorSuccess;
}

void KRCSDKDelegate::oauthRoomPair(RoomSession &room) {
    if (!GetRoomAppApi(room.roomId())) return;
    // The attempt starts once the token is renewed. The room may be gone by then, or unpaired and paired again (its
    // object let go and made anew, or set up for a new pairing): the renewal then starts nothing.
    emit room.pairingWaitsFor(RoomSession::PairingWait::Renewal);
    refreshAccessToken([this, asking = QPointer<RoomSession>(&room), pairing = room.pairingNumber()] {
        if (asking && pairedRoom(asking->roomId()) == asking && asking->pairingNumber() == pairing)
            startWanPairing(asking->roomId());
    });
}

void KRCSDKDelegate::startWanPairing(const QString &roomId) {
    IKRCRoomAppAPI *roomApp = GetRoomAppApi(roomId);
    if (!roomApp) return;
    RoomSession *room = pairedRoom(roomId);
    const QByteArray token = qApp->property("km_api_access_token").toString().toUtf8();
    const KRCSDKError result = roomApp->OAuth_PairRoomOverWAN(token.toStdString());
    if (result != KRCSDKErrorSuccess) {
        // Refused at once: no attempt was made and none follows.
        AppLog::debug("Wan pariring error: " + QString::number(int(result)));
        tearDownRoom(*room);
        tell(*room, &KRCSDKDelegate::roomLANandWANpairingFailed, &RoomSession::roomLANandWANpairingFailed);
        emit room->roomPairingStopped(token.isEmpty()
                                          ? stoppedText(PairingOutcome::signedOut())
                                          : QStringLiteral("The pairing could not be started (error %1). Press "
                                                           "\"Pair to Kalo Room\" to try again.")
                                                .arg(int(result)));
        return;
    }
    AppLog::debug("Wan pairing no error");
    // The sign-in service is asked for the room's connection.
    emit room->pairingWaitsFor(RoomSession::PairingWait::Connection);
}

void KRCSDKDelegate::onLANPairingFailed(const QString &roomId) { onPairingFailed(roomId); }

void KRCSDKDelegate::onWANPairingFailed(const QString &roomId) { onPairingFailed(roomId); }

QString KRCSDKDelegate::stoppedText(const PairingOutcome &outcome) {
    QString what = outcome.what();
    what[0] = what[0].toUpper();
    return what + QStringLiteral(". ") + outcome.nextStep();
}

void KRCSDKDelegate::onPairingFailed(const QString &roomId) {
    RoomSession *failed = pairedRoom(roomId);
    if (!failed) return;
    const int result = failed->lastPairingResult();
    // Every room is paired over the room service; the SDK holds a broker connection for each linked one and for each
    // whose link is still being set up (those may be all the others when many rooms pair at once).
    int roomsOverService = 0;
    // Another room linked over the room service says the service answers this controller: a room that is not
    // reached is then itself away.
    bool serviceLinked = false;
    for (const RoomSession *room : std::as_const(m_sessions)) {
        if (!room || room == failed || !room->isPaired()) continue;
        if (room->holdsServiceLink()) ++roomsOverService;
        serviceLinked = serviceLinked || room->linkedOverService();
    }
    const PairingOutcome outcome = PairingOutcome::of(result, roomsOverService, serviceLinked);
    if (!outcome.retries()) {
        // A refusal, by the room or the room service, or a sign-in the service no longer takes: another attempt
        // would be refused alike. Torn down once the SDK's callback has returned; the page shows why.
        QTimer::singleShot(0, this, [this, roomId, outcome] {
            RoomSession *room = pairedRoom(roomId);
            if (!room) return;
            tearDownRoom(*room);
            tell(*room, &KRCSDKDelegate::roomLANandWANpairingFailed, &RoomSession::roomLANandWANpairingFailed);
            emit room->roomPairingStopped(stoppedText(outcome));
        });
        return;
    }
    // Nothing here waits: the SDK's callback returns at once. The token is renewed in the background and
    // renewals stay suspended until a room connects; the next attempt runs from the room's retry timer.
    refreshAccessToken([this] { m_tokenRefreshSuspended = true; });
    // The next attempt waits twice as long as the last one, from the first wait up to the longest.
    const int delayMs = failed->retryPairingLater(m_backoffFirstMs, m_backoffMaxMs);
    emit failed->roomPairingRetrying(result, (delayMs + 999) / 1000, serviceLinked);
}

void KRCSDKDelegate::onRoomUnpaired(const QString &roomId, int reason) {
    // The room or the room service ended the pairing. The SDK tells it inside its callback, before or after the loss
    // of the link that goes with it: the mark keeps that loss from scheduling another pairing, and the room is torn
    // down (once the callback has returned) without trying again. The page hears why even when the room was torn
    // down already.
    if (RoomSession *room = pairedRoom(roomId)) room->notePairingEnded();
    QTimer::singleShot(0, this, [this, roomId, reason] {
        RoomSession *room = findSession(roomId);
        if (!room) return;
        tearDownRoom(*room);
        emit room->roomPairingStopped(PairingOutcome::endedText(reason));
    });
}

void KRCSDKDelegate::onRoomPairedAndConnected(const QString &roomId) {
    RoomSession *room = pairedRoom(roomId);
    if (!room) return;
    room->noteConnected();
    m_tokenRefreshSuspended = false;
    // The room's participants and outputs are asked for first; the views hear of the room once that is under way.
    onMeetingParticipantsChanged(roomId, ConfSessionListCurrent);
    ndi_configureNDISettings(roomId);
    listPersistentNDISources(roomId);
    hwio_discoverDevices(roomId);
    dante_createAudioDevice(roomId);
    if (room->isPaired()) tell(*room, &KRCSDKDelegate::roomPairedAndConnected, &RoomSession::roomPairedAndConnected);
}

void KRCSDKDelegate::onRoomDisconnectNotificationReceived(const QString &roomId) {
    if (!GetRoomAppApi(roomId)) return;
    const RoomSession *room = pairedRoom(roomId);
    if (room->pairingEnded()) return;
    // A link that ends before the room ever paired is that pairing's failure, reported just before with its result
    // (the room not reached, or refusing): the failure decides whether another attempt follows, and the page says
    // which it was, not that a paired room was lost.
    if (room->meetingState() == KR_NOT_CONNECTED && room->lastPairingResult() != 0) return;
    // Told once the SDK's callback has returned: the room or the room service may say in the same callback that it
    // ended the pairing, and then the loss is not one to pair again after.
    QTimer::singleShot(0, this, [this, roomId] {
        RoomSession *now = pairedRoom(roomId);
        if (now && !now->pairingEnded())
            tell(*now, &KRCSDKDelegate::roomDisconnectNotificationReceived,
                 &RoomSession::roomDisconnectNotificationReceived);
    });
}

KRCSDKError KRCSDKDelegate::unpairRoom(QString roomId) {
    RoomSession *room = pairedRoom(roomId);
    if (!room) return KRCSDKErrorSuccess;
    AppLog::debug("Unpairing from room " + roomId);
    // Torn down even when the room's meeting service is gone: a room kept paired then could never be unpaired, and
    // its room app would outlive the pairing.
    if (tearDownRoom(*room)) return KRCSDKErrorSuccess;
    // Unpaired for now, but the SDK could not save it: the window tells the operator.
    emit room->unpairNotSaved();
    return KRCSDKErrorFailed;
}

bool KRCSDKDelegate::tearDownRoom(RoomSession &room) {
    if (!room.isPaired()) return true;
    const RoomEntry held = room.endPairing();
    releaseRoomSinks(held.sinks, held.roomApp);
    if (held.roomAppSink) held.roomAppSink->disconnect();
    KRCSDKError destroyed = KRCSDKErrorSuccess;
    if (m_sdk && held.roomApp) destroyed = m_sdk->DestoryRoomApp(room.roomId().toStdString());
    // A warning, not a debug line: the SDK could not keep the unpair, which the window tells the operator.
    if (destroyed != KRCSDKErrorSuccess) AppLog::warning("Error deleting roomApp for room " + room.roomId());
    // The SDK holds none of the sinks any more; they go once the current callback (if any) has returned.
    if (held.roomAppSink) held.roomAppSink->deleteLater();
    return destroyed == KRCSDKErrorSuccess;
}

} // namespace KRCSDK
