// The program's readers of the web's JSON replies (app/src/common/RestReplies.h): the room and tag listing pages,
// the profile, the rooms' status, the token service's access token and a room's web controller link, each given
// the input as the body. Checked: a listing holds no more entries than the body has bytes; a reader that tells
// whether the body is JSON agrees with the JSON parser; the web controller link handed on is a web address (http
// or https, with a host), whatever the reply says.

#include <QJsonDocument>
#include <QJsonParseError>

#include <cstddef>
#include <cstdint>

#include "FuzzCheck.h"
#include "FuzzRun.h"
#include "common/RestReplies.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    FUZZ_READING(size);
    const QByteArray body(reinterpret_cast<const char *>(data), qsizetype(size));
    QJsonParseError error{};
    QJsonDocument::fromJson(body, &error);
    const bool json = error.error == QJsonParseError::NoError;

    QString next;
    FUZZ_CHECK(RestReplies::roomPage(body, &next).size() <= body.size());
    FUZZ_CHECK(RestReplies::tagPage(body, &next).size() <= body.size());
    RestReplies::profile(body);
    const auto statuses = RestReplies::roomStatus(body);
    FUZZ_CHECK(!statuses || (json && statuses->size() <= body.size()));
    bool parsed = false;
    const QString token = RestReplies::accessToken(body, &parsed);
    FUZZ_CHECK(parsed == json && (json || token.isEmpty()));

    QUrl url;
    const RestReplies::WebLink link = RestReplies::webControllerLink(body, &url);
    FUZZ_CHECK((link == RestReplies::WebLink::NotJson) == !json);
    if (link == RestReplies::WebLink::Address) {
        const QUrl again(url.toString(QUrl::FullyEncoded), QUrl::StrictMode);
        const QString scheme = again.scheme().toLower();
        FUZZ_CHECK(again.isValid() && !again.host().isEmpty());
        FUZZ_CHECK(scheme == QLatin1String("https") || scheme == QLatin1String("http"));
    }
    return 0;
}
