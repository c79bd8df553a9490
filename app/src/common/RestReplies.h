#pragma once
// What the program reads of the web's JSON replies: the account's room and tag listings (page by page), the
// operator's profile, the rooms' status, the token service's access token and a room's web controller link.
// Each reads the body as the web sent it; a value of the wrong type reads as empty.

#include <QByteArray>
#include <QJsonArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

#include <optional>

namespace RestReplies {

struct ListedRoom {
    QString name;
    QString id;
    QString roomId;
    QJsonArray tagIds;
};

struct ListedTag {
    QString name;
    QString id;
    QString description;
};

// One page of the room listing; next is the next page's token (empty after the last page).
QList<ListedRoom> roomPage(const QByteArray &body, QString *next);
QList<ListedTag> tagPage(const QByteArray &body, QString *next);

struct Profile {
    std::optional<QString> pictureUrl;
    std::optional<QString> displayName;
};
Profile profile(const QByteArray &body);

// Each listed room's id and status in the order of the reply; none when the body is no JSON or lists no rooms.
std::optional<QList<QPair<QString, QString>>> roomStatus(const QByteArray &body);

// The token service's access token (empty when absent); parsed says whether the body was JSON.
QString accessToken(const QByteArray &body, bool *parsed);

enum class WebLink { NotJson, Absent, NotWebAddress, Address };
// The room's web controller link: only a web address (http or https, with a host) is one, since any other scheme
// handed to the desktop could start a local program.
WebLink webControllerLink(const QByteArray &body, QUrl *url);

} // namespace RestReplies
