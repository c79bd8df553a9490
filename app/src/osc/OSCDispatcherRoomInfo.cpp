// "getroominfo": a room's type, availability, software version and location name from the web API, as a chain of
// requests that each start from the answer to the one before. The access token is renewed before each of the first
// two without waiting here: the chain goes on when the renewal is done, so commands that arrive meanwhile are handled
// by the ordinary event loop, one after the other.
//
// The room's web controller address is not asked for: the API gives it as a pre-authenticated link, which lets
// whoever holds it control the room without signing in, and OSC replies travel in clear UDP to an address anyone on
// the network can stand in for. The reply keeps the address's place, empty, so that a control system reads the
// values after it where they always were.

#include <QCoreApplication>
#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QUrl>

#include "common/AppLog.h"
#include "common/AppSettings.h"
#include "osc/OSCDispatcher.h"
#include "osc/OscRoomAccess.h"
#include "qoscinterface.h"
#include "sdk/KRCSDKDelegate.h"

namespace {

// A path segment made of a value: reserved characters are percent-encoded, so a room id cannot reach another path.
QString segment(const QString &value) { return QString::fromLatin1(QUrl::toPercentEncoding(value)); }

// An empty value found in a reply is noted and the chain goes on with it.
void noteMissing(const QString &value, const char *text) {
    if (value.isEmpty()) AppLog::debug(AppLog::spaced("operator()", text));
}

} // namespace

void OSCDispatcher::onGetRoomInfoCommand(const QString &, const QString &roomId, const QList<QString> &) {
    if (!m_krcSdkDelegate || !m_interface) return;
    RoomInfo info;
    info.roomId = roomId;
    afterTokenRenewal([this, info] { requestRoom(info); });
}

void OSCDispatcher::afterTokenRenewal(std::function<void()> next) {
    m_krcSdkDelegate->refreshAccessToken([self = QPointer<OSCDispatcher>(this), next = std::move(next)] {
        if (self) next();
    });
}

QNetworkReply *OSCDispatcher::restGet(const QString &path, const QString &query) {
    QUrl url(AppSettings::restApiBase() + path);
    if (!query.isEmpty()) url.setQuery(query);
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    request.setRawHeader("Authorization",
                         "Bearer " + QCoreApplication::instance()->property("km_api_access_token").toString().toUtf8());
    return m_network.get(request);
}

void OSCDispatcher::getRoomInfoStep(const QString &path, const QString &query, const char *errorText,
                                    const RoomInfo &info, RoomInfoStep step) {
    QNetworkReply *reply = restGet(path, query);
    connect(reply, &QNetworkReply::finished, this, [this, reply, errorText, info, step] {
        reply->deleteLater();
        if (reply->error() != QNetworkReply::NoError) {
            AppLog::critical(AppLog::spaced("operator()", errorText, reply->error()));
            return;
        }
        (this->*step)(info, QJsonDocument::fromJson(reply->readAll()).object());
    });
}

void OSCDispatcher::requestRoom(const RoomInfo &info) {
    getRoomInfoStep(QStringLiteral("/v2/rooms/") + segment(info.roomId), QString(), "Error requesting room:", info,
                    &OSCDispatcher::onRoomRecord);
}

void OSCDispatcher::onRoomRecord(RoomInfo info, const QJsonObject &body) {
    const QJsonObject basic = body.value(QLatin1String("basic")).toObject();
    info.locationId = basic.value(QLatin1String("location_id")).toString();
    info.roomType = basic.value(QLatin1String("kalo_room_type")).toString();
    noteMissing(info.locationId, "Location ID not found");
    noteMissing(info.roomType, "Room type not found");
    if (!m_krcSdkDelegate) return;
    afterTokenRenewal([this, info] {
        getRoomInfoStep(QStringLiteral("/v2/rooms/") + segment(info.roomId) + QStringLiteral("/devices"), QString(),
                        "Error requesting device:", info, &OSCDispatcher::onRoomDevices);
    });
}

void OSCDispatcher::onRoomDevices(RoomInfo info, const QJsonObject &body) {
    const QJsonArray devices = body.value(QLatin1String("devices")).toArray();
    for (const QJsonValue &value : devices) {
        const QJsonObject device = value.toObject();
        if (device.value(QLatin1String("device_type")).toString() != QLatin1String("Kalo Rooms Computer")) continue;
        info.appVersion = device.value(QLatin1String("app_version")).toString();
        info.status = device.value(QLatin1String("status")).toString();
    }
    noteMissing(info.appVersion, "Version not found");
    noteMissing(info.status, "Room availability not found");
    // The rest of the chain needs the facade and the rooms; the token is renewed before it goes on.
    if (!m_krcSdkDelegate || !m_mainWindow) return;
    afterTokenRenewal([this, info] {
        if (!info.locationId.isEmpty())
            getRoomInfoStep(QStringLiteral("/v2/rooms/locations"), QString(), "Error requesting locations:", info,
                            &OSCDispatcher::onLocations);
        sendRoomInfo(info, QOscValue(true));
    });
}

void OSCDispatcher::onLocations(RoomInfo info, const QJsonObject &body) {
    const QJsonArray locations = body.value(QLatin1String("locations")).toArray();
    for (const QJsonValue &value : locations) {
        const QJsonObject location = value.toObject();
        if (location.value(QLatin1String("id")) == QJsonValue(info.locationId))
            info.locationName = location.value(QLatin1String("name")).toString();
    }
    noteMissing(info.locationName, "Location not found");
    sendRoomInfo(info, QOscValue(info.locationName));
}

void OSCDispatcher::sendRoomInfo(const RoomInfo &info, const QOscValue &location) {
    QOscMessage reply = getRoomOutputPrefix(info.roomId, QStringLiteral("roomInfo"));
    reply << QOscValue(info.status) << QOscValue(info.roomType) << location << QOscValue(QString())
          << QOscValue(info.appVersion);
    send(reply);
}
