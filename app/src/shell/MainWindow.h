#pragma once
// The program's only top-level window: one tab per paired room over a stack of room pages, the room
// selector, sign-out and the signed-in user's avatar. It owns the account's room and tag models, the
// keychain items, the REST client of the account and the SDK facade.

#include <QDeadlineTimer>
#include <QHash>
#include <QMainWindow>
#include <QMap>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <optional>
#include <vector>

#include "DataUtil/DeviceRecords.h"
#include "KRCSDKError.h"
#include "outputs/OutputFamily.h"
#include "room/RoomSession.h"
#include "sdk/IKRCSdkSinkDelegate.h"
#include "shell/KeyringProbe.h"
#include "shell/UnpairedRoomMarks.h"

namespace QKeychain {
class Job;
class ReadPasswordJob;
class WritePasswordJob;
class DeletePasswordJob;
} // namespace QKeychain
namespace KRCSDK {
class KRCSDKDelegate;
struct ConfDeviceLockStatus;
struct Device;
struct OpenAPIRoomInfo;
} // namespace KRCSDK
class KRPageWidget;
class RoomSession;
class QMenu;
class QPushButton;
class QLabel;
class QNetworkAccessManager;
class QNetworkReply;
class QSettings;
class QStackedWidget;
class QStandardItemModel;
class QTabBar;
class QTimer;
class QPushButton;
class RetrySchedule;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    // The most pages one reading of the room or tag list asks for.
    static constexpr int kMaxListingPages = 100;
    // How often a keyring that is locked, missing or frozen is asked again while something waits on it.
    static constexpr int kKeyringPollMs = 2000;

    MainWindow(QWidget *parent, const QString &webDomain);
    ~MainWindow() override;

    KRPageWidget *GetKRPageWidget(const QString &roomId) const { return m_pageTable.value(roomId, nullptr); }
    QHash<QString, KRPageWidget *> getKrPageWidgets() const { return m_pageTable; }
    QStandardItemModel *getRoomModel() const { return m_roomModel; }
    KRCSDK::KRCSDKDelegate *facade() const { return m_facade; }
    static QString serviceNotAnsweringText(int retryInMs);
    // Said when a sign-in the operator made has taken.
    static QString signedInText();
    // After the event loop has ended: runs the events of the keychain jobs still running (and the writes queued
    // behind them) until they are done or timeoutMs has passed. True when none runs any more.
    bool finishKeychainWrites(int timeoutMs);

protected:
    // The room page shown orders its stops first (KRPageWidget::orderKeys): Tab and Shift+Tab from the header reach
    // the page's controls in the order the page reads.
    bool focusNextPrevChild(bool next) override;

private:
    // What the sign-in page says of why the operator was signed out (empty when they signed out themselves).
    static QString sessionExpiredText();
    // What the window says while a renewal it waits on has not been answered for a moment.
    static QString waitingForServiceText();
    // True while a keychain job of the window runs, or the keyring is asked what it is like after one failed.
    bool keychainBusy() const { return !m_runningJobs.isEmpty() || m_keyringProbe->asking(); }
    QMenu *outputsMenu(QWidget *parent);
    // Brings the current room page's section of one output family into view; the page, or none when no room tab is
    // current.
    KRPageWidget *showOutputs(OutputFamily family);
    // The ids of the rooms a start pairs again, in the order of their tabs: every room with a page but those the
    // operator unpaired on it (KRPageWidget::unpairedByOperator).
    QStringList pairedRoomIdsInTabOrder() const;

public:
    // Sign-in and keychain.
    void readTokenKey();
    void onReadTokenKey(const QString &token);
    void initKrcSdkDelegate(const QString &code);
    // Makes the facade the window's own; called before the facade starts.
    void setKrcSdkDelegate(KRCSDK::KRCSDKDelegate *facade);
    void writeTokenKey(const QString &token);
    void savePairedRoomIds();
    // Saves them when they differ from the list last written or waiting to be.
    void savePairedRoomIdsWhenChanged();
    void writeRoomIdKey(const QString &ids);
    void readRoomIdsKey();
    void onReadRoomIdsKey(const QString &ids);
    void readSelectedRoomTagId();
    void finishLogout();

    // Account.
    void onLogin();
    void fetchProfilePicture();
    void refreshKRStatus();

    // Pairing.
    void pairRoom(const QString &roomId, bool startPairing);

    // ---- Operations of the window's interface that this application does not call itself; kept for callers of the
    // interface and covered by their tests (so are the last two slots and the signal below). ----
    // The account's rooms come from the REST listing; a room listed by the SDK changes nothing.
    void addToOrUpdateKaloRoomsList(const KRCSDK::OpenAPIRoomInfo &roomInfo, bool isNew);

signals:
    // Nothing emits it.
    void ssoButtonLinkRetrieved(QUrl url);
    // The window's facade is now this one: made at sign-in, none from sign-out on (the old one is deleted later).
    void krcSdkDelegateChanged(KRCSDK::KRCSDKDelegate *facade);

public slots:
    void sl_openKRSelector();
    void sl_handleKRTabSelectionChange(const QStringList &selectedKaloRooms, bool autoPair);
    void sl_handleAccessTokenUpdate(const QString &token);
    void writeSelectedRoomTagId(const QString &tagId);
    void onLogout();
    // The token service turned the session's token down: signs out, and the sign-in page says why.
    void onSessionExpired();
    void onRoomPaired(const QString &roomId);
    void onRoomUnpaired(const QString &roomId);
    void onRoomPairedAndConnected(const QString &roomId);
    void onDisconnectNotification(const QString &roomId);
    void onRoomPairingStopped(const QString &roomId, const QString &reason);
    void onMeetingNeedsPassword(const QString &roomId, bool showPasswordDialog, bool wrongAndRetry,
                                const KRCSDK::ConfDeviceLockStatus &lockStatus);
    // The facade's room events, each to the room's page (nothing happens for a room without a page), in the order
    // setKrcSdkDelegate connects them.
    void onJoinedMeeting(const QString &roomId);
    void onMeetingLeft(const QString &roomId);
    void onMeetingParticipantsChanged(const QString &roomId,
                                      const std::vector<KRCSDK::MeetingParticipant> &participants);
    void onSpotlightsEvents(const QString &roomId, const KRCSDK::SpotlightStatus &status);
    void onNDIUpdateInfo(const QString &roomId, const KRCSDK::NDIUsageInfo &info);
    void onNDIPersistentSources(const QString &roomId, const std::vector<KRCSDK::NDIPinnedSource> &sources);
    void onHWIOListDevices(const QString &roomId, const KRCSDK::HWIOInfo &info);
    void onHWIODeviceUpdate(const QString &roomId, const KRCSDK::HWIODeviceUpdate &update);
    void onHWIOAssignDevice(const QString &roomId, const KRCSDK::HWIOAssignDeviceInfo &info);
    void onHWIOAssignDeviceError(const QString &roomId, const KRCSDK::HWIOAssignDeviceInfo &info, int result);
    void onHWIOConfigureDevice(const QString &roomId, const KRCSDK::HWIODeviceConfiguration &configuration);
    void onHWIOServiceStatusUpdated(const QString &roomId, bool available);
    void onCameraListChanged(const QString &roomId, const std::vector<KRCSDK::Device> &cameras);
    void onMicrophoneListChanged(const QString &roomId, const std::vector<KRCSDK::Device> &microphones);
    void onCurrentMicrophoneChanged(const QString &roomId, bool exist, const KRCSDK::Device &microphone);
    void onMyAudioNotification(const QString &roomId, const KRCSDK::AudioStatus &status);
    void onMyVideoNotification(const QString &roomId, const KRCSDK::VideoStatus &status);
    void onConsentNotification(const QString &roomId, const KRCSDK::ConsentInfo &info);
    void onCombinedConsentNotification(const QString &roomId, const KRCSDK::CombinedConsent &consent);
    void onCustomizedReminderNotification(const QString &roomId, const KRCSDK::CustomizedMeetingReminderContent &c);
    void onMeetingReminderNotification(const QString &roomId, const KRCSDK::MeetingReminderContent &content);
    void onPrivacyAlertNotification(const QString &roomId, KRCSDK::PrivacyAlertAction action,
                                    KRCSDK::PrivacyAlertType type, const KRCSDK::DisclaimerPrivacy &message);
    void onNDIDeviceListNotification(const QString &roomId, const std::vector<KRCSDK::Device> &devices);
    void onUpdateGalleryGridSelectionNotification(const QString &roomId, bool enabled, int row, int column);
    void onNDIUsageSettingsNotificationReceived(const QString &roomId, const KRCSDK::NDIUsageSettings &settings);
    void onBORoomListChanged(const QString &roomId, const std::vector<KRCSDK::BreakoutRoomInfo> &rooms);
    void onBOUserStatusChanged(const QString &roomId, KRCSDK::BO_USER_STATUS status,
                               const KRCSDK::BreakoutRoomInfo &room);
    void onBOStatusChanged(const QString &roomId, KRCSDK::BO_STATUS status);
    void onLocalNetworkAudioDeviceCreated(const QString &roomId);
    void onLocalNetworkAudioDeviceInfoNotification(const QString &roomId,
                                                   const KRCSDK::LocalNetworkAudioDeviceInfo &info);
    void onListAllAudioConnections(const QString &roomId,
                                   const std::vector<KRCSDK::NetworkAudioBroadcastConnectionInfo> &connections);
    void onUpdateAudioConnection(const QString &roomId,
                                 const std::vector<KRCSDK::NetworkAudioBroadcastConnectionInfo> &connections);
    void onBindAudioConnectionSuccess(const QString &roomId,
                                      const std::vector<KRCSDK::NetworkAudioBroadcastConnectionInfo> &connections);
    void onUnbindAudioConnectionSuccess(const QString &roomId,
                                        const std::vector<KRCSDK::NetworkAudioBroadcastConnectionInfo> &connections);
    void onLocalNetworkAudioDeviceError(const QString &roomId);
    void onSupportDanteChanged(const QString &roomId, bool supported);
    void onProAVVideoOverlaySettingsNotfication(const QString &roomId, const KRCSDK::ProAVVideoOverlaySettings &s);
    void onProAVUnassignedBehaviorNotification(const QString &roomId, const KRCSDK::ProAVUnassignedBehavior &b);
    void onSharingSourceNotification(const QString &roomId, const std::vector<KRCSDK::ShareSource> &krShareSources,
                                     const std::vector<KRCSDK::ShareSource> &krwShareSources);
    void onRefreshNDISourcesForRoom(const QString &roomId);
    void onInSilentModeNotification(const QString &roomId, const KRCSDK::InSilentModeInfo &info);
    void onUpdateMultiCameraEnabled(const QString &roomId, bool enabled);
    void onErrorJoiningMeeting(const QString &roomId, KRCSDK::KRCSDKError error);

    // ---- Slots of the window's interface that this application does not connect or call itself; kept for callers
    // of the interface and covered by their tests. ----
    // The settings dialog applies its settings itself; the window has nothing to do when it is accepted.
    void onOscDialogAccepted();
    // Hands a copy of the room's NDI device list to its page, when the room has one.
    void sl_handleNDIDeviceListUpdate(const QString &roomId, const std::vector<KRCSDK::Device> &devices);

private:
    // What the tests read of the window (tests/support/MainWindowTestProbe.h).
    friend struct MainWindowTestProbe;
    // The window's notice about the services behind the rooms, as the operator sees it; empty while none is shown.
    QString serviceNotice() const;
    // The window's notice that an unpair could not be saved, as the operator sees it; empty while none is shown.
    QString unpairNotice() const;
    // What the window says when an unpair could not be saved, by how long the marks of the rooms unpaired last and
    // why the list was not saved: the keyring's state, or the disk when the keyring is there and open.
    static QString unpairNotSavedText(UnpairedRoomMarks::Kept kept = UnpairedRoomMarks::Kept::Lasting,
                                      KeyringProbe::State keyring = KeyringProbe::State::Open);
    // The window's notice about the keyring (the sign-in not kept in it), as the operator sees it; empty while none
    // is shown.
    QString keyringNotice() const;
    // What the landing page says when the paired rooms could not be read: why, and what the operator can do.
    static QString roomsUnreadText(KeyringProbe::State keyring, int error);
    // What the keyring notice says when the sign-in could not be kept in the keyring.
    static QString tokenNotSavedText(KeyringProbe::State keyring);
    // A write of the paired rooms' list ended: a list the keychain would not take leaves the rooms it no longer
    // lists marked (UnpairedRoomMarks), and the window says that the unpair could not be saved, and for how long
    // the marks keep the rooms unpaired.
    void onRoomIdsWritten(const QString &ids, bool written);
    void showUnpairNotice(bool shown, UnpairedRoomMarks::Kept kept = UnpairedRoomMarks::Kept::Lasting,
                          KeyringProbe::State keyring = KeyringProbe::State::Open);
    // A read of the paired rooms' list failed: the keyring is asked whether it is locked, missing or frozen (the list
    // could not be read, and is read again once the keyring opens) or there and open, the item not found (no room
    // is paired).
    void onRoomIdsReadFailed(int error, const QString &text);
    // A write of the token ended: a failure is said, with the keyring's state, until a write of it succeeds.
    void onTokenWritten(bool written);
    void showKeyringNotice();
    // While something waits on a keyring that is locked, missing or frozen (the list unread, the token or the list
    // unsaved), the keyring is asked again every kKeyringPollMs; once it is open, what waited is done.
    // The keyring's service telling of a change asks at once: an unlock is acted on when it happens.
    void watchKeyring();
    void pollKeyring();
    void onKeyringChanged();
    void onKeyringOpen();
    bool waitsOnKeyring() const { return m_roomIdsUnread || m_tokenUnsaved || m_roomIdsUnsaved; }
    // The SDK's word on the stored paired rooms, as the operator reads it: the rooms awaited while another program
    // holds them, gone once they are read; the rooms set aside as damaged, until the window closes.
    static QString storedRoomsText(IKRCSdkSinkDelegate::StoredRooms news);
    void showStoredRoomsNotice(IKRCSdkSinkDelegate::StoredRooms news);
    QString storeNotice() const;

    struct KeychainItem {
        QString key;
        QKeychain::ReadPasswordJob *read = nullptr;
        QKeychain::WritePasswordJob *write = nullptr;
        QKeychain::DeletePasswordJob *remove = nullptr;
        bool writing = false;
        bool readDone = false; // the read job has run
        std::optional<QString> pendingWrite;
        QString written;         // the value of the write running or last run
        const char *writer = ""; // the function that starts the item's writes, the head of its failure line
        QString writeFailure;
    };

    void buildLayout();
    // Ctrl+Q (the desktop's quit key) quits the program.
    void addQuitKey();
    void showServiceNotice(const QString &text);
    void setupKeychain();
    void startJob(QKeychain::Job *job);
    void releaseKeychainJobs();
    // A new page's requests to the facade and its state signals to the window.
    void connectPage(KRPageWidget *page);
    // The facade's room events to the window's slots (made once per facade).
    void connectFacade(KRCSDK::KRCSDKDelegate *facade);
    // What the window does with the events of a room's pairing that only the room's object tells.
    void connectSession(RoomSession *room, KRPageWidget *page);
    void startRead(KeychainItem &item, std::function<void(QKeychain::ReadPasswordJob *)> done);
    void startWrite(KeychainItem &item, const QString &value);
    // What the window does when a write of the item ends.
    void connectWrite(KeychainItem &item);
    void onDeleteFinished(KeychainItem &item, bool &flag, QKeychain::Job *job);
    // The room's tab shows its page's pairing state: a dot, with its words as the tooltip (the tab's description to a
    // screen reader).
    void showTabStatus(const QString &roomId);
    void onTabChanged(int index);
    // The keys' order through the room tabs, after a tab came or went.
    void orderTabKeys();
    void onTabCloseRequested(int index);
    // Unpairs the page's room and removes its tab and page.
    // keysHere: the keys were on the tabs or the page when the removal was asked for; they go to the tabs left, or to
    // the header's pair button when no tab is left.
    void closeRoomTab(KRPageWidget *page, bool keysHere);
    QNetworkReply *restGet(const QString &path, const QString &token, const QString &pageToken = QString());
    void requestRoomPage(const QString &token, const QString &pageToken);
    void requestTagPage(const QString &token, const QString &pageToken);
    // The account's reads, each with the token as it is when it starts.
    void readAccountLists();
    void readProfile();
    void readRoomStatus();
    // Makes the room's tab the current one.
    void showRoomTab(const QString &roomId);
    void onRoomPage(QNetworkReply *reply, const QString &token, const QString &pageToken);
    void onTagPage(QNetworkReply *reply, const QString &token, const QString &pageToken);
    // The request goes again on the schedule's next wait, with the token as it is then (the waits of the facade's
    // renewals); nothing goes while the operator signs out.
    void retryLater(RetrySchedule *schedule, const char *what, std::function<void()> again);
    // Renews the token and runs `then` once it is answered; a renewal not answered within a second is said to be
    // awaited.
    void renewThen(std::function<void()> then);
    // The notice of a service that does not answer: the seconds to the next renewal, once a second.
    void countDownServiceRetry();
    // What the landing page says while no room has a tab: that the account's rooms are being read, that the keyring's
    // paired rooms are awaited (the room list has not come), or that none is paired (it came and none is).
    // Or that they could not be read (the keyring locked, missing or not answering).
    enum class Landing { Reading, Awaiting, NonePaired, Unreadable };
    void showLandingText(Landing state);
    // The room list did not come: the landing page says whether the keyring holds paired rooms it waits for.
    void noteRoomsNotReached();

    QString m_webDomain;
    KRCSDK::KRCSDKDelegate *m_facade = nullptr;
    QSettings *m_settings = nullptr;
    QStandardItemModel *m_roomModel = nullptr;
    QStandardItemModel *m_tagModel = nullptr;
    QString m_selectedRoomTagId;
    QHash<QString, KRPageWidget *> m_pageTable;
    QPushButton *m_outputsButton = nullptr;
    QMap<QString, QString> m_roomStatusTable;
    QTabBar *m_tabBar = nullptr;
    QStackedWidget *m_stack = nullptr;
    QLabel *m_avatar = nullptr;
    QLabel *m_serviceNotice = nullptr;
    QLabel *m_unpairNotice = nullptr;
    QLabel *m_storeNotice = nullptr;
    QLabel *m_keyringNotice = nullptr;
    // What the keyring is like, asked after a failed job, and the questions asked again while something waits on it.
    KeyringProbe *m_keyringProbe = nullptr;
    QTimer *m_keyringPoll = nullptr;
    KeyringProbe::State m_keyringState = KeyringProbe::State::Open;
    // The paired rooms' list could not be read (its read's error); while so, it is not written either: a write would
    // replace the list the keyring holds with the rooms paired since the start.
    bool m_roomIdsUnread = false;
    int m_roomIdsReadError = 0;
    // The last token, or the last paired rooms' list, did not reach a keyring that was locked, missing or frozen: it
    // is written again once the keyring opens.
    bool m_tokenUnsaved = false;
    bool m_keyringPolling = false; // pollKeyring's question has no answer yet
    bool m_keyringAskAgain = false; // the keyring changed meanwhile: asked again at that answer
    KeyringProbe::State m_tokenKeyring = KeyringProbe::State::Open;
    bool m_roomIdsUnsaved = false;
    // The paired rooms' list as the keychain holds it: read at the sign-in, or written since.
    QStringList m_roomIdsKept;
    QLabel *m_noRoomsLabel = nullptr;
    // The account's requests that did not get their answer, each tried again on its own waits.
    RetrySchedule *m_roomsRetry = nullptr;
    RetrySchedule *m_tagsRetry = nullptr;
    RetrySchedule *m_profileRetry = nullptr;
    RetrySchedule *m_statusRetry = nullptr;
    // When the renewal the service did not answer is tried again, and the notice's count towards it.
    QDeadlineTimer m_serviceRetryAt;
    QTimer *m_serviceCountdown = nullptr;
    // Renewals the window waits on (renewThen), of the sign-in under way (a sign-out starts a new generation).
    int m_renewalsAwaited = 0;
    int m_renewalGeneration = 0;
    // A sign-out the operator did not ask for (a refused token) keeps the keyring's paired rooms: signing in again to
    // the account brings them back.
    bool m_keepPairedRooms = false;
    // The room list came while the keyring's paired rooms were being read for the landing page: read again then.
    bool m_readRoomIdsAfter = false;
    QString m_signOutReason; // told on the sign-in page that follows the sign-out under way
    QNetworkAccessManager *m_network = nullptr;
    KeychainItem m_token;
    KeychainItem m_roomIds;
    KeychainItem m_roomTag;
    bool m_signingOut = false;
    bool m_tokenDeleted = false;
    bool m_roomIdsDeleted = false;
    bool m_roomTagDeleted = false;
    bool m_roomsComplete = false;
    bool m_tagsComplete = false;
    // Page tokens each listing has asked for since onLogin.
    QSet<QString> m_roomPageTokens;
    QSet<QString> m_tagPageTokens;
    QPointer<QWidget> m_selector;
    bool m_refreshingStatus = false; // a refresh of the room statuses waits on its token renewal
    QSet<QKeychain::Job *> m_runningJobs;
};
