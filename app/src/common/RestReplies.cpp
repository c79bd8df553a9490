/*
 * Turns the body of a REST reply into plain values, one function per kind of reply, with nothing
 * kept between calls. The two listings and the profile read leniently: Qt's JSON getters give an
 * empty object, array or string for what is missing or of another type, so a malformed body reads
 * like one without the values. The other three check the parse first and let the caller know when
 * it failed.
 */
#include "common/RestReplies.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>

namespace RestReplies {

namespace {

QJsonObject bodyObject(const QByteArray &body) { return QJsonDocument::fromJson(body).object(); }

QString nextPageToken(const QJsonObject &o) {
    const QJsonValue v = o.value(QStringLiteral("next_page_token"));
    return v.isString() ? v.toString() : QString();
}

} // namespace

QList<ListedRoom> roomPage(const QByteArray &body, QString *next) {
    const QJsonObject o = bodyObject(body);
    QList<ListedRoom> rooms;
    // An entry that is not an object still adds a room with empty fields: [{"name":"A"}, 7] gives
    // two rooms.
    for (const QJsonValue &v : o.value(QStringLiteral("rooms")).toArray()) {
        const QJsonObject room = v.toObject();
        rooms.append({room.value(QStringLiteral("name")).toString(), room.value(QStringLiteral("id")).toString(),
                      room.value(QStringLiteral("room_id")).toString(),
                      room.value(QStringLiteral("tag_ids")).toArray()});
    }
    *next = nextPageToken(o);
    return rooms;
}

QList<ListedTag> tagPage(const QByteArray &body, QString *next) {
    const QJsonObject o = bodyObject(body);
    QList<ListedTag> tags;
    for (const QJsonValue &v : o.value(QStringLiteral("tags")).toArray()) {
        const QJsonObject tag = v.toObject();
        tags.append({tag.value(QStringLiteral("name")).toString(), tag.value(QStringLiteral("id")).toString(),
                     tag.value(QStringLiteral("description")).toString()});
    }
    *next = nextPageToken(o);
    return tags;
}

Profile profile(const QByteArray &body) {
    const QJsonObject o = bodyObject(body);
    Profile p;
    // An absent key leaves the field as Profile starts it; a key that is present but null
    // overwrites it with an empty string.
    if (o.contains(QStringLiteral("pic_url"))) p.pictureUrl = o.value(QStringLiteral("pic_url")).toString();
    if (o.contains(QStringLiteral("display_name"))) p.displayName = o.value(QStringLiteral("display_name")).toString();
    return p;
}

std::optional<QList<QPair<QString, QString>>> roomStatus(const QByteArray &body) {
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError) return std::nullopt;
    const QJsonValue rooms = doc.object().value(QStringLiteral("rooms"));
    // An empty array passes and gives an empty list, which is an answer; nullopt means there was
    // none.
    if (!rooms.isArray()) return std::nullopt;
    QList<QPair<QString, QString>> statuses;
    for (const QJsonValue &v : rooms.toArray())
        statuses.append({v.toObject().value(QStringLiteral("room_id")).toString(),
                         v.toObject().value(QStringLiteral("status")).toString()});
    return statuses;
}

QString accessToken(const QByteArray &body, bool *parsed) {
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(body, &error);
    *parsed = error.error == QJsonParseError::NoError;
    // {"a":1} gives an empty token with `parsed` true; a malformed body gives an empty token with
    // `parsed` false.
    return doc.object().value(QStringLiteral("access_token")).toString();
}

// `url` is untouched for NotJson and Absent, but already overwritten for NotWebAddress, so it is a
// web address only when Address is returned.
WebLink webControllerLink(const QByteArray &body, QUrl *url) {
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError) return WebLink::NotJson;
    const QJsonObject object = doc.object();
    if (!object.contains(QLatin1String("url"))) return WebLink::Absent;
    *url = QUrl(object.value(QLatin1String("url")).toString(), QUrl::StrictMode);
    const QString scheme = url->scheme().toLower();
    // The host is checked apart because "host/path" is a valid relative URL with no host.
    if (!url->isValid() || url->host().isEmpty() ||
        (scheme != QLatin1String("https") && scheme != QLatin1String("http")))
        return WebLink::NotWebAddress;
    return WebLink::Address;
}

} // namespace RestReplies
