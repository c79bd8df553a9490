#pragma once
// The one object through which the program talks to the room-controller SDK and the token service.
// Towards the program it is a QObject: signals carry events, slots carry the operator's requests for
// one room, named by its room id.
//
// The token part (code exchange, refresh) is complete. The SDK part attaches to the SDK root once
// it is part of the build; until then every room operation answers that the SDK is unavailable.

#include <QHash>
#include <QObject>
#include <QString>

class QNetworkAccessManager;
class QNetworkReply;

namespace KRCSDK {

// Result of a room operation of the facade.
enum class FacadeResult { Success = 0, SdkUnavailable = 1, NoSuchRoom = 2 };

class KRCSDKDelegate : public QObject {
    Q_OBJECT
public:
    KRCSDKDelegate(QObject *parent, const QString &authCode, const QString &webDomain);
    ~KRCSDKDelegate() override;

    void init();

    // Blocking exchange of the stored code; on failure the operator is told and the program ends.
    void convertAccessCodeToAccessToken();
    // Blocking exchange of the stored code. True when the answer carried a token, which is then
    // stored and announced; on any failure nothing is stored and the keychain item is kept.
    bool exchangeAuthCode();

    void refreshAccessToken(bool wait);
    bool tokenRefreshSuspended() const { return m_tokenRefreshSuspended; }
    void setTokenRefreshSuspended(bool suspended) { m_tokenRefreshSuspended = suspended; }

    const QString &webDomain() const { return m_webDomain; }
    bool isSdkAvailable() const { return false; }

signals:
    void s_accessTokenUpdated(QString accessToken);
    void roomLANandWANpairingFailed(const QString &roomId);
    void roomPairedAndConnected(const QString &roomId);
    void roomDisconnectNotificationReceived(const QString &roomId);
    // Pairing of the room stopped and will not be retried; the page shows the reason.
    void roomPairingStopped(const QString &roomId, const QString &reason);
    void logout();

public slots:
    FacadeResult pairRoom(QString roomId, QString roomName);
    FacadeResult unpairRoom(QString roomId);

private:
    void handleRefreshReply(QNetworkReply *reply);
    void storeToken(const QString &token);

    QString m_authCode;
    QString m_webDomain;
    bool m_tokenRefreshSuspended = false;
    QNetworkAccessManager *m_network = nullptr;
};

} // namespace KRCSDK
