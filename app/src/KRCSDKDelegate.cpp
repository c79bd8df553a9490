#include "KRCSDKDelegate.h"

#include <cstdio>
#include <unistd.h>

#include <QApplication>
#include <QDebug>
#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageBox>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTime>
#include <QUrl>

#include "AppSettings.h"

namespace KRCSDK {

namespace {

constexpr int kTokenLifetimeSeconds = 3600;

QNetworkRequest tokenServiceRequest(const QString &path) {
    QUrl url(AppSettings::tokenServiceBase() + path);
    url.setQuery(QStringLiteral("product=CAVKRC"));
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    return request;
}

QString tokenOf(const QByteArray &body, bool *parsed) {
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(body, &error);
    *parsed = error.error == QJsonParseError::NoError;
    return doc.object().value(QStringLiteral("access_token")).toString();
}

} // namespace

KRCSDKDelegate::KRCSDKDelegate(QObject *parent, const QString &authCode, const QString &webDomain)
    : QObject(parent), m_authCode(authCode), m_webDomain(webDomain) {}

KRCSDKDelegate::~KRCSDKDelegate() = default;

void KRCSDKDelegate::init() {
    if (!m_network) m_network = new QNetworkAccessManager(this);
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
    connect(&manager, &QNetworkAccessManager::finished, &loop, &QEventLoop::quit);
    const QByteArray body =
        QJsonDocument(QJsonObject{{QStringLiteral("code"), m_authCode}}).toJson(QJsonDocument::Indented);
    QNetworkReply *reply = manager.post(tokenServiceRequest(QStringLiteral("/authorize")), body);
    loop.exec();
    reply->deleteLater();
    if (reply->error() != QNetworkReply::NoError) {
        qWarning() << "Access token exchange failed:" << reply->error();
        return false;
    }
    bool parsed = false;
    const QString token = tokenOf(reply->readAll(), &parsed);
    if (token.isEmpty()) {
        qWarning("Access token exchange answered without a token");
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

void KRCSDKDelegate::refreshAccessToken(bool wait) {
    if (m_tokenRefreshSuspended) return;
    const QString token = qApp->property("km_api_access_token").toString();
    if (token.isEmpty()) return;
    if (!m_network) m_network = new QNetworkAccessManager(this);
    QNetworkRequest request = tokenServiceRequest(QStringLiteral("/refresh"));
    request.setRawHeader("Authorization", "Bearer " + token.toUtf8());
    QNetworkReply *reply = m_network->get(request);
    if (!wait) {
        connect(reply, &QNetworkReply::finished, this, [this, reply] { handleRefreshReply(reply); });
        return;
    }
    QEventLoop loop;
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    handleRefreshReply(reply);
}

void KRCSDKDelegate::handleRefreshReply(QNetworkReply *reply) {
    reply->deleteLater();
    qDebug() << "Refresh AccessToken request returned: " << reply->error() << ", errStr: " << reply->errorString();
    if (reply->error() != QNetworkReply::NoError) {
        emit logout();
        m_tokenRefreshSuspended = false;
        return;
    }
    bool parsed = false;
    const QString token = tokenOf(reply->readAll(), &parsed);
    if (!parsed) return;
    m_tokenRefreshSuspended = false;
    if (token.isEmpty()) {
        // The token in use (and the keychain item) stays; the next refresh tries again.
        qWarning("Access token refresh answered without a token");
        return;
    }
    storeToken(token);
}

FacadeResult KRCSDKDelegate::pairRoom(QString roomId, QString roomName) {
    Q_UNUSED(roomName);
    qDebug().noquote() << "PairRoom for roomId: " + roomId;
    emit roomPairingStopped(roomId, QStringLiteral("Room control is not available in this build."));
    return FacadeResult::SdkUnavailable;
}

FacadeResult KRCSDKDelegate::unpairRoom(QString roomId) {
    Q_UNUSED(roomId);
    return FacadeResult::SdkUnavailable;
}

} // namespace KRCSDK
