// "getroominfo": a room's type, availability, software version, web controller address and location name from the
// web API, as a chain of requests that each start from the answer to the one before. The access token is renewed
// before each of the first three without waiting here: the chain goes on when the renewal is done, so commands that
// arrive meanwhile are handled by the ordinary event loop, one after the other.

#include <QAbstractItemModel>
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

#include "AppSettings.h"
#include "OSCDispatcher.h"
#include "OscRoomAccess.h"
#include "qoscinterface.h"

namespace {

// The reply's body as a JSON object, read once; anything else reads as an empty object.
QJsonObject bodyOf(QNetworkReply *reply) { return QJsonDocument::fromJson(reply->readAll()).object(); }

// A path segment made of a value: reserved characters are percent-encoded, so a room id cannot reach another path.
QString segment(const QString &value) { return QString::fromLatin1(QUrl::toPercentEncoding(value)); }

} // namespace

void OSCDispatcher::onGetRoomInfoCommand(const QString &, const QString &roomId, const QList<QString> &) {
    if (!m_control || !m_interface) return;
    RoomInfo info;
    info.roomId = roomId;
    afterTokenRenewal([this, info] { requestRoom(info); });
}

void OSCDispatcher::afterTokenRenewal(std::function<void()> next) {
    m_control->refreshAccessToken([self = QPointer<OSCDispatcher>(this), next = std::move(next)] {
        if (self) next();
    });
}

QNetworkReply *OSCDispatcher::restGet(const QString &path, const QString &query) {
    if (!m_network) m_network = AppSettings::newNetworkAccess(this);
    QUrl url(AppSettings::restApiBase() + path);
    if (!query.isEmpty()) url.setQuery(query);
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    request.setRawHeader("Authorization",
                         "Bearer " + QCoreApplication::instance()->property("km_api_access_token").toString().toUtf8());
    return m_network->get(request);
}

void OSCDispatcher::requestRoom(const RoomInfo &info) {
    QNetworkReply *reply = restGet(QStringLiteral("/v2/rooms/") + segment(info.roomId));
    connect(reply, &QNetworkReply::finished, this, [this, reply, found = info] {
        RoomInfo info = found;
        reply->deleteLater();
        if (reply->error() != QNetworkReply::NoError) {
            qCritical() << "operator()"
                        << "Error requesting room:" << reply->error();
            return;
        }
        const QJsonObject basic = bodyOf(reply).value(QLatin1String("basic")).toObject();
        info.locationId = basic.value(QLatin1String("location_id")).toString();
        info.roomType = basic.value(QLatin1String("kalo_room_type")).toString();
        if (info.locationId.isEmpty())
            qDebug() << "operator()"
                     << "Location ID not found";
        if (info.roomType.isEmpty())
            qDebug() << "operator()"
                     << "Room type not found";
        if (m_control) afterTokenRenewal([this, info] { requestDevices(info); });
    });
}

void OSCDispatcher::requestDevices(const RoomInfo &info) {
    QNetworkReply *reply = restGet(QStringLiteral("/v2/rooms/") + segment(info.roomId) + QStringLiteral("/devices"));
    connect(reply, &QNetworkReply::finished, this, [this, reply, found = info] {
        RoomInfo info = found;
        reply->deleteLater();
        if (reply->error() != QNetworkReply::NoError) {
            qCritical() << "operator()"
                        << "Error requesting device:" << reply->error();
            return;
        }
        const QJsonArray devices = bodyOf(reply).value(QLatin1String("devices")).toArray();
        for (const QJsonValue &value : devices) {
            const QJsonObject device = value.toObject();
            if (device.value(QLatin1String("device_type")).toString() != QLatin1String("Kalo Rooms Computer")) continue;
            info.appVersion = device.value(QLatin1String("app_version")).toString();
            info.status = device.value(QLatin1String("status")).toString();
        }
        if (info.appVersion.isEmpty())
            qDebug() << "operator()"
                     << "Version not found";
        if (info.status.isEmpty())
            qDebug() << "operator()"
                     << "Room availability not found";
        if (!m_control || !m_rooms) return;
        const QAbstractItemModel *model = m_rooms->roomModel();
        for (int row = 0; model && row < model->rowCount(); ++row) {
            const QModelIndex index = model->index(row, 0);
            if (index.data(kOscRoomIdRole).toString() == info.roomId)
                info.restRoomId = index.data(kOscRestIdRole).toString();
        }
        afterTokenRenewal([this, info] { requestController(info); });
    });
}

void OSCDispatcher::requestController(const RoomInfo &info) {
    QNetworkReply *reply =
        restGet(QStringLiteral("/v2/rooms/") + segment(info.restRoomId) + QStringLiteral("/virtual_controller"),
                QStringLiteral("pre_authenticated_link=true"));
    connect(reply, &QNetworkReply::finished, this, [this, reply, found = info] {
        RoomInfo info = found;
        reply->deleteLater();
        if (reply->error() != QNetworkReply::NoError) {
            qCritical() << "operator()"
                        << "Error requesting web KRC URL:" << reply->error();
            return;
        }
        info.controllerUrl = bodyOf(reply).value(QLatin1String("url")).toString();
        if (info.controllerUrl.isEmpty())
            qDebug() << "operator()"
                     << "Web KRC URL not found";
        if (!info.locationId.isEmpty()) requestLocations(info);
        sendRoomInfo(info, QOscValue(true));
    });
}

void OSCDispatcher::requestLocations(const RoomInfo &info) {
    QNetworkReply *reply = restGet(QStringLiteral("/v2/rooms/locations"));
    connect(reply, &QNetworkReply::finished, this, [this, reply, found = info] {
        RoomInfo info = found;
        reply->deleteLater();
        if (reply->error() != QNetworkReply::NoError) {
            qCritical() << "operator()"
                        << "Error requesting locations:" << reply->error();
            return;
        }
        const QJsonArray locations = bodyOf(reply).value(QLatin1String("locations")).toArray();
        for (const QJsonValue &value : locations) {
            const QJsonObject location = value.toObject();
            if (location.value(QLatin1String("id")) == QJsonValue(info.locationId))
                info.locationName = location.value(QLatin1String("name")).toString();
        }
        if (info.locationName.isEmpty())
            qDebug() << "operator()"
                     << "Location not found";
        sendRoomInfo(info, QOscValue(info.locationName));
    });
}

void OSCDispatcher::sendRoomInfo(const RoomInfo &info, const QOscValue &location) {
    QOscMessage reply = getRoomOutputPrefix(info.roomId, QStringLiteral("roomInfo"));
    reply << QOscValue(info.status) << QOscValue(info.roomType) << location << QOscValue(info.controllerUrl)
          << QOscValue(info.appVersion);
    send(reply);
}
