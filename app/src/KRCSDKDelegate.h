#pragma once
// The one object through which the program talks to the room-controller SDK and the token service.
// Towards the program it is a QObject: signals carry events, slots carry the operator's requests for
// one room, named by its room id.

#include <QHash>
#include <QObject>
#include <QString>

#include "IKRCSdkSinkDelegate.h"
#include "KRCSDKError.h"

class QNetworkAccessManager;
class QNetworkReply;
class QTimer;
class CKRCSdkSink;
class KRRoomAppSinkDelegate;
class KRCPreMeetingHelperDelegate;

namespace KRCSDK {

class IKRCSDKForVelmora;
class IKRCRoomAppAPI;
class IMeetingService;
class ISettingService;
class IProAVService;

// What the facade keeps of one room that it pairs or has paired.
struct RoomEntry {
    KRRoomAppSinkDelegate *roomAppSink = nullptr;
    IKRCRoomAppAPI *roomApp = nullptr;
    KRCPreMeetingHelperDelegate *preMeeting = nullptr;
    QString danteDeviceName;
    QString passcode;
    int meetingState = 0;
    // WAN pairing retries: the delay of the next one (0: none yet) and its timer.
    int retryDelayMs = 0;
    QTimer *retryTimer = nullptr;
};

class KRCSDKDelegate : public QObject, public IKRCSdkSinkDelegate {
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
    bool isSdkAvailable() const { return m_sdk != nullptr; }
    IKRCRoomAppAPI *GetRoomAppApi(const QString &roomId) const;
    IMeetingService *GetRoomMeetingService(const QString &roomId) const;
    ISettingService *GetRoomSettingService(const QString &roomId) const;
    IProAVService *GetRoomProAVService(const QString &roomId) const;
    bool hasRoom(const QString &roomId) const { return m_roomTable.contains(roomId); }
    int meetingState(const QString &roomId) const { return m_roomTable.value(roomId).meetingState; }
    int nextRetryDelayMs(const QString &roomId) const { return m_roomTable.value(roomId).retryDelayMs; }

    // First and longest wait between two WAN pairing attempts of a room.
    void setPairingBackoff(int firstMs, int maxMs);
    static QString danteDeviceNameFor(const QString &roomName);
    // A failed pairing attempt's result that ends pairing instead of trying again.
    static bool isPairingRefusal(int result);
    void onSdkSinkEvent() override {}

signals:
    void s_accessTokenUpdated(QString accessToken);
    void roomLANandWANpairingFailed(const QString &roomId);
    void roomPairedAndConnected(const QString &roomId);
    void roomDisconnectNotificationReceived(const QString &roomId);
    // A pairing attempt failed; the next one starts in retryInSeconds.
    void roomPairingRetrying(const QString &roomId, int result, int retryInSeconds);
    // Pairing of the room stopped and is not retried; the page shows the reason.
    void roomPairingStopped(const QString &roomId, const QString &reason);
    void logout();

public slots:
    KRCSDKError pairRoom(QString roomId, QString roomName);
    KRCSDKError unpairRoom(QString roomId);
    void onLANPairingFailed(const QString &roomId);
    void onWANPairingFailed(const QString &roomId);
    void onRoomPairedAndConnected(const QString &roomId);
    void onRoomDisconnectNotificationReceived(const QString &roomId);

    // Room operations whose SDK helpers (meeting, participants, devices, NDI, HWIO, Dante, overlays,
    // consent) this SDK does not offer yet: each answers KRCSDKErrorNotSupported for a paired room
    // and KRCSDKErrorInvalidParameter for an unknown one, and does nothing else.
    KRCSDKError joinMeeting(const QString &roomId, const QString &meetingId, const QString &passcode = QString(),
                            const QString &username = QString());
    KRCSDKError leaveMeeting(const QString &roomId);
    KRCSDKError startMeeting(const QString &roomId);
    KRCSDKError switchBreakoutRoom(const QString &roomId, const QString &breakoutRoomId);
    KRCSDKError leaveBreakoutRoom(const QString &roomId);
    KRCSDKError changeMyAudioState(const QString &roomId, bool audioState);
    KRCSDKError changeMyVideoState(const QString &roomId, bool videoState);
    KRCSDKError onNDIEnablePreMeeting(const QString &roomId, const bool &enabled);
    KRCSDKError onNDIRetrievePersistentSources(const QString &roomId);
    KRCSDKError listPersistentNDISources(const QString &roomId);
    KRCSDKError onGallerySizeChanged(const QString &roomId, int gridSize);
    KRCSDKError onDanteChannelsChanged(const QString &roomId, int rxChannels, int txChannels);
    KRCSDKError onLocalNetworkAudioDeviceDestroyed(const QString &roomId);
    KRCSDKError onGreenOutlineEnabledChanged(const QString &roomId, bool state);
    KRCSDKError onReactionIconsEnabledChanged(const QString &roomId, bool state);
    KRCSDKError onRaiseHandIconEnabledChanged(const QString &roomId, bool state);
    KRCSDKError onNameStrapEnabledChanged(const QString &roomId, bool state);
    KRCSDKError onMuteIconEnabledChanged(const QString &roomId, int state);
    KRCSDKError onPollOverlayEnabledChanged(const QString &roomId, int state);
    KRCSDKError onCombinedConsentResult(const QString &roomId, bool accepted, qint64 type);
    KRCSDKError onCustomizedReminderResult(const QString &roomId, bool accepted, int customizedDisclaimerType);

private:
    KRCSDKError notOffered(const QString &roomId, const char *operation) const;
    void oauthRoomPair(const QString &roomId);
    void onPairingFailed(const QString &roomId);
    void onRoomUnpaired(const QString &roomId, int reason);
    // Deregisters the room's sinks, destroys its room app and only then frees the sinks.
    void tearDownRoom(const QString &roomId);
    void handleRefreshReply(QNetworkReply *reply);
    void storeToken(const QString &token);

    CKRCSdkSink *m_rootSink = nullptr;
    IKRCSDKForVelmora *m_sdk = nullptr;
    QString m_authCode;
    QString m_webDomain;
    QHash<QString, RoomEntry> m_roomTable;
    bool m_tokenRefreshSuspended = false;
    int m_backoffFirstMs = 2000;
    int m_backoffMaxMs = 60000;
    QNetworkAccessManager *m_network = nullptr;
};

} // namespace KRCSDK
