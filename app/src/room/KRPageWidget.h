#pragma once
// The page of one paired room: its pairing and meeting state, the meeting controls in the bottom bar, the room's
// prompts, the breakout-room selector, the participants and the three output sections (NDI, hardware inputs and
// outputs, Dante) with their tables. The page never talks to the SDK: every operator action leaves as a signal whose
// first argument is the room id, and the room's events come back as calls of its public operations.

#include <QHash>
#include <QList>
#include <QMap>
#include <QMessageBox>
#include <QPointer>
#include <QSet>
#include <QStandardItemModel>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

#include "DataUtil/CameraRecords.h"
#include "DataUtil/DeviceRecords.h"
#include "DataUtil/FeatureRecords.h"
#include "DataUtil/HWIORecords.h"
#include "DataUtil/NetworkAudioRecords.h"
#include "DataUtil/ParticipantRecords.h"
#include "DataUtil/ProAVOutputRecords.h"
#include "DataUtil/StatusRecords.h"
#include "IProAVService.h"
#include "KRCSDKError.h"
#include "ServiceComponents/IBreakoutRoomHelper.h"
#include "ServiceComponents/IDanteOutputHelper.h"
#include "ServiceComponents/INDIHelper.h"
#include "ServiceComponents/MeetingReminderRecords.h"
#include "common/KRConnectionState.h"
#include "dialogs/CustomAvSettingsDialog.h"
#include "outputs/OutputFamily.h"
#include "common/ParticipantListModel.h"

class BarLayout;
class CameraSelectionDialog;
class ConsentDialog;
class KRDanteTableWidget;
class KRHWIOTableWidget;
class KRNDITableWidget;
class OutputsModel;
class MicrophoneSelectionDialog;
class QComboBox;
class QTimer;
class QDialog;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QNetworkReply;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class RoomOutputs;
class RoomSession;
class PairingProgress;

class KRPageWidget : public QWidget {
    Q_OBJECT
public:
    // The page shows the room of `session` (its outputs among them); without one it keeps a room object of its own.
    explicit KRPageWidget(QWidget *parent = nullptr, RoomSession *session = nullptr);

    // Scrolls the family's section into view (when the page shows its sections) and gives its table the focus.
    void showOutputSection(OutputFamily family);
    ~KRPageWidget() override;

    // Puts the page's stops in the order the page reads, after the window's stops ahead of the page (a control placed
    // since the last look joined the end of the window's chain). The window asks for it before the keys move from its
    // header, so that Shift+Tab from the first stop wraps to the page's last, the bar's last control.
    void orderKeys();

protected:
    // Tab and Shift+Tab go through the page as it reads (orderKeys), whatever was placed last.
    bool focusNextPrevChild(bool next) override;
    void showEvent(QShowEvent *event) override;

public:
    void setRoomId(const QString &value) { roomId = value; }
    QString getRoomId() const { return roomId; }
    void setRoomName(const QString &name);
    const QString &getRoomName() const { return roomName; }
    void setId(const QString &value) { id = value; }
    QString getMeetingPasscode() const;
    // True from the paired state until the room is unpaired or lost: the page shows the room's sections.
    bool isPaired() const;
    // True from the operator's unpair (the page's Unpair button, the selector, the tab's close) until the operator
    // pairs the room again: a room lost or refused is still one the operator wants paired.
    bool unpairedByOperator() const { return m_unpairedByOperator; }
    // What the page knows of its pairing better than the room service's listing: "Pairing" while an attempt runs,
    // "Offline" or "NotPaired" after one failed or the room was lost; empty otherwise (pairingStatusChanged tells a
    // change).
    QString pairingStatus() const { return m_failedStatus; }

    // States.
    void loadUnpairedRoomElements();
    void meetingJoined();
    void meetingLeft();
    void inWaitingRoom();
    void onErrorJoiningMeeting(KRCSDK::KRCSDKError error);
    void displayEnterPasscode();
    void displayPasscodeError();
    // Pairing ended without success and is not retried: the reason is shown and pairing can start again.
    void showPairingStopped(const QString &reason);

    // Prompts.
    void onConsentNotification(const KRCSDK::ConsentInfo &info);
    void onCombinedConsentNotification(const KRCSDK::CombinedConsent &consent);
    void onCustomizedReminderNotification(const KRCSDK::CustomizedMeetingReminderContent &content);
    void onMeetingReminderNotification(const KRCSDK::MeetingReminderContent &content);
    void onPrivacyAlertNotification(KRCSDK::PrivacyAlertAction action, KRCSDK::PrivacyAlertType type,
                                    const KRCSDK::DisclaimerPrivacy &privacy);
    void showConsentDialogs();
    void hideConsentDialogs();
    void cleanupConsentDialogs();

    // Breakout rooms (status values as the room's breakout helper gives them; the page acts on 1-4 by number).
    void onBOListChanged(const std::vector<KRCSDK::BreakoutRoomInfo> &rooms);
    void onBOUserStatusChanged(KRCSDK::BO_USER_STATUS status, const KRCSDK::BreakoutRoomInfo &room);
    void onBOStatusChanged(KRCSDK::BO_STATUS status);

    // Pass-through of the room's device, sharing, Dante and pro-AV events.
    void setAudioStatus(bool on);
    void setVideoStatus(bool on);
    void setCameraDevices(const std::vector<KRCSDK::Device> &cameras);
    void setNDICameraDevices(std::vector<KRCSDK::Device> cameras);
    void onUpdateMultiCameraEnabled(bool enabled);
    void onUpdateGalleryGridSelectionNotification(bool enabled, int columns, int rows);
    void onProAVVideoOverlaySettingsNotfication(const KRCSDK::ProAVVideoOverlaySettings &settings);
    void onProAVUnassignedBehaviorNotification(const KRCSDK::ProAVUnassignedBehavior &behavior);
    void onLocalNetworkAudioDeviceInfoNotification(const KRCSDK::LocalNetworkAudioDeviceInfo &info);
    void onLocalNetworkAudioDeviceCreated();
    void onLocalNetworkAudioDeviceError();
    void onSupportDanteChanged(bool supported);
    void onListAllAudioConnections(const std::vector<KRCSDK::NetworkAudioBroadcastConnectionInfo> &connections);
    void onUpdateAudioConnection(const std::vector<KRCSDK::NetworkAudioBroadcastConnectionInfo> &connections);
    void onBindAudioConnectionSuccess(const std::vector<KRCSDK::NetworkAudioBroadcastConnectionInfo> &connections);
    void onUnbindAudioConnectionSuccess(const std::vector<KRCSDK::NetworkAudioBroadcastConnectionInfo> &connections);

    // Participants. A whole list replaces every row, written one participant at a time (addOrUpdateParticipant: the
    // room's own user id and the row), and the page then shows them.
    void setParticipants(const std::vector<KRCSDK::MeetingParticipant> &participants);
    void addOrUpdateParticipant(const KRCSDK::MeetingParticipant &participant);
    QString getMeetingStatus() const;

    // Output events.
    void processNDIEvents(const KRCSDK::NDIUsageInfo &usageInfo);
    void processNDIPersistentSourcesEvents(const std::vector<KRCSDK::NDIPinnedSource> &sources);
    void processNDIPinnedSources(const std::vector<KRCSDK::NDIPinnedSource> &sources);
    void processNDISettings(const KRCSDK::NDIUsageSettings &settings);
    void processSpotlightsEvents(const KRCSDK::SpotlightStatus &status);
    void updateHWIODevices(const KRCSDK::HWIOInfo &info);
    void processHWIOServiceStatusUpdated(bool available);
    void processHWIODeviceUpdate(const KRCSDK::HWIODeviceUpdate &update);
    void processHWIOAssignDeviceUpdate(const KRCSDK::HWIOAssignDeviceInfo &info);
    // A refused or failed assignment: the channel shows the room's state again.
    void processHWIOAssignDeviceError(const KRCSDK::HWIOAssignDeviceInfo &info); // see below
    void processHWIOConfigureDeviceUpdate(const KRCSDK::HWIODeviceConfiguration &configuration);

    // Room status (REST texts "Available", "Offline", "InMeeting"). While a pairing of this page runs, has failed, or
    // its room was lost, the label says so instead, until the room pairs or the operator pairs again.
    void setRoomStatus(const QString &status);

    // The output tables (the OSC commands reach the room's outputs through them); a page may lack one.
    KRNDITableWidget *getNDITableWidget() const { return ndiTableWidget; }
    KRHWIOTableWidget *getHWIOTableWidget() const { return hwioTableWidget; }
    KRDanteTableWidget *getDanteTableWidget() const { return danteTableWidget; }

    // ---- Operations of the page's interface that this application does not call itself; kept for callers of the
    // interface and covered by their tests (so is processHWIOAssignDeviceError above, and onKRGallerySizeChanged among
    // the slots). ----
    QString getId() const { return id; }
    bool getShareStarted() const { return shareStarted; }
    void loadInWaitingRoomElements();
    void unloadInWaitingRoomElements();
    void OnConsentDialogClosed(unsigned dialogId);
    void dante_displayWiredConnectionRequired();
    // The participant model and what it is asked.
    QStandardItemModel *getParticipantsModel() const { return participantsModel; }
    int getNumberofParticipants() const;
    QString findKaloIDbyName(const QString &name) const;
    QList<QString> findKaloIDsbyName(const QList<QString> &names) const;
    QString getMyKaloID() const;
    QList<QString> getAllKaloIDs() const;
    QList<QString> getAllPanelists() const;
    QList<QString> getAllAttendees() const;
    bool hasVideoOn(const QString &userId) const;
    bool hasAudioOn(const QString &userId) const;
    bool hasHandRaised(const QString &userId) const;
    // The room's hardware I/O devices and its last device list, as the room's object keeps them.
    QMap<int, KRCSDK::HWIODeviceInfo> getHWIODevicesMap() const;
    KRCSDK::HWIOInfo getHwioInfo() const;

public slots:
    void roomPaired();
    void audioStateChanged(bool state);
    void videoStateChanged(bool state);
    void mainCameraSelectionChanged(const KRCSDK::Device &camera);
    void multiCameraSelectionChanged(const QString &deviceId, bool &selected);
    void pairButtonPressed();
    void onJoinMeetingPressed();
    void onUnpairPressed();
    void onLeaveMeetingPressed();
    void onWebKRCPressed();
    // Asks the web side for the room's browser controller with the current access token and opens it; called once the
    // token renewal that onWebKRCPressed asked for has answered.
    void openWebController();
    // `fromType` is the conference instance that owns the source, as the public source records carry it.
    void onNDIAssignChannel(int sourceID, const KRCSDK::NDISourceType &type, int index,
                            const KRCSDK::ConfInstType &fromType, int sourceTypeIndex, bool startstop,
                            int galleryGridSizeWidth, int galleryGridSizeHeight);
    void onHWIOAssignChannel(const KRCSDK::HWIOAssignDeviceInfo &assignInfo);
    void onHWIOConfigureChannel(const KRCSDK::HWIODeviceConfiguration &deviceConfig);
    void onHWIOGridSizeReceived(int rows, int cols);
    void onCameraSelectionBtnClicked();
    void onDisconnect();
    void onKRGallerySizeChanged(int newIndex);
    void onHWIOGallerySizeChanged(int row, int col);
    void onNDIGallerySizeChanged(int row, int col);
    void onBOChanged(int currentIndex);
    void onDanteChannelsChanged(int rxChannels, int txChannels);
    void onMicrophoneListChanged(const std::vector<KRCSDK::Device> &microphones);
    void onCurrentMicrophoneChanged(bool exist, const KRCSDK::Device &microphone);
    void onMicrophoneSelectionChanged(const KRCSDK::Device &microphone);
    void onSharingSourceNotification(const std::vector<KRCSDK::ShareSource> &krShareSources,
                                     const std::vector<KRCSDK::ShareSource> &krwShareSources);
    void updateContentChoicesForKRConnectionState(const KR_CONNECTION_STATE &cs);
    void autoAssignParticipants();
    QList<int> findUserIDsToAssign(int numberOfUserIDsToAssign, QSet<int> excludedIDs, bool shouldIncludeHosts,
                                   bool shouldIncludeNonVideoParticipants, bool shouldIncludeSelf);

signals:
    void pairRoom(const QString &roomId, const QString &roomName);
    void unpairRoom(const QString &roomId);
    void joinMeeting(const QString &roomId, const QString &meetingId, const QString &passcode,
                     const QString &username = QString());
    void leaveMeeting(const QString &roomId);
    void ndiAssignChannel(const QString &roomId, int sourceID, const KRCSDK::NDISourceType &type, int index,
                          const KRCSDK::ConfInstType &fromType, int sourceTypeIndex, bool startstop,
                          int galleryGridSizeWidth, int galleryGridSizeHeight);
    void hwioAssignChannel(const QString &roomId, const KRCSDK::HWIOAssignDeviceInfo &assignInfo);
    void hwioConfigureChannel(const QString &roomId, const KRCSDK::HWIODeviceConfiguration &deviceConfig);
    void changeAudioState(const QString &roomId, bool state);
    void changeVideoState(const QString &roomId, bool state);
    void changeMainCameraSelection(const QString &roomId, const KRCSDK::Device &camera);
    void changeMultiCameraSelection(const QString &roomId, const QString &deviceId, bool &selected);
    void ndiChangeResolution(const QString &roomId, const KRCSDK::NDIResolution &newRes);
    void ndiChangeFramerate(const QString &roomId, const KRCSDK::NDIFrameRate &newFramerate);
    void ndiRetrievePersistentSources(const QString &roomId);
    void combinedConsentResult(const QString &roomId, bool accepted, long long consentType);
    void consentResult(const QString &roomId, bool accepted, KRCSDK::ConsentType consentType);
    void customizedReminderResult(const QString &roomId, bool accepted, int customizedDisclaimerType);
    void meetingReminderResult(const QString &roomId, bool accepted, KRCSDK::MeetingReminderType type);
    void privacyAlertResult(const QString &roomId, KRCSDK::PrivacyAlertAction action, KRCSDK::PrivacyAlertType type);
    void paired(const QString &roomId);
    void unpaired(const QString &roomId);
    void gallerySizeChanged(const QString &roomId, int gridSize);
    void switchBreakoutRoom(const QString &roomId, const QString &breakoutroomId);
    void leaveBreakoutRoom(const QString &roomId);
    void danteChannelsChanged(const QString &roomId, int rxChannels, int txChannels);
    void unbindDanteChannel(const QString &roomId, const KRCSDK::LocalNetworkAudioChannelInfo &info);
    void bindDanteChannelUserAudio(const QString &roomId, const KRCSDK::LocalNetworkAudioChannelInfo &info, int userId,
                                   KRCSDK::AudioSignalType signalType);
    void bindDanteChannelMixedAudio(const QString &roomId, const KRCSDK::LocalNetworkAudioChannelInfo &info,
                                    KRCSDK::AudioSignalType signalType);
    void bindDanteChannelScreenShareAudio(const QString &roomId, const KRCSDK::LocalNetworkAudioChannelInfo &info,
                                          KRCSDK::AudioSignalType signalType);
    void microphoneSelectionChanged(const QString &roomId, const KRCSDK::Device &microphone);
    void greenOutlineEnabledChanged(const QString &roomId, bool state);
    void reactionIconsEnabledChanged(const QString &roomId, bool state);
    void raiseHandIconEnabledChanged(const QString &roomId, bool state);
    void nameStrapEnabledChanged(const QString &roomId, bool state);
    void nameStrapPositionChanged(const QString &roomId, KRCSDK::ProAVVideoNameStrapPosition position);
    void muteIconEnabledChanged(const QString &roomId, int state);
    void pollOverlayEnabledChanged(const QString &roomId, int state);
    void wallpaperBehaviorChanged(const QString &roomId, KRCSDK::ProAVUnassignedBehavior behavior);
    void accessTokenExpired(bool waitForReply = true);
    // pairingStatus() changed.
    void pairingStatusChanged(const QString &roomId);

private:
    // Connects the page to its room object's events (KRPageWidgetRoom.cpp).
    void followRoom();
    // From the room's object: an attempt failed, and the next one starts by itself after the given wait.
    void showPairingRetry(int result, int retryInSeconds, bool serviceLinked);
    // From the room's object: the next attempt after a failed one runs, the wait it followed is over.
    void showPairingAttempt();
    // From the room's object: the room refused a bind or unbind of a Dante channel; the row shows the room's state and
    // why.
    void onDanteConnectionRefused(const KRCSDK::LocalNetworkAudioChannelInfo &channel, int result);
    // A room whose link was lost is paired again after this wait.
    static constexpr int kRepairDelaySeconds = 90;
    void buildBottomBar();
    void buildUnpairedPane();
    QWidget *buildSection(const QString &title, QLabel **icon, QLabel **label, int topMargin);
    void buildSections();
    void buildTables();
    void buildSettingsBarAndBreakout();
    void buildInfoDialog();
    void connectSettingsDialog();

    void unloadUnpairedRoomElements();
    // Ends the pairing attempt that a lost connection scheduled.
    void stopRepairing();
    // From the paired or in-meeting bar and content back to the unpaired ones.
    void leavePairedLayout();
    void closeRoomDevicePickers();
    // What follows a change of the rows from the room's list: the tables' names and an assignment pass.
    void participantRowsChanged();
    void showStatusLabel(const QString &status);
    void setPairingFailedStatus(const QString &status);
    void loadPairedRoomElements();
    void unloadPairedRoomElements();
    void loadInMeetingRoomElements();
    void unloadInMeetingRoomElements();
    void addContentSections();
    // The sections leave the page (it shows the unpaired pane instead).
    void takeContent();
    void setBarWidgets(const QList<QWidget *> &widgets);
    // Takes out of the bar the controls the new state does not show, once the new ones are in it; the keys on one of
    // them go to `keys` first (Qt would hand them to the next control in the window).
    void leaveBar(const QList<QWidget *> &leaving, QWidget *keys);
    // What follows a meeting ended, outside the bar: the Dante rows out of use, no participants, no prompts.
    void endMeetingContent();
    // Says the meeting state the page shows once the page has settled (m_meetingWords).
    void sayMeetingState();
    // The bar's control that has the keys; null when none has.
    QWidget *barKeys() const;
    // After a change of the bar: keys that `had` held stay on it while it is in use, and go to `fallback` otherwise.
    void keepKeys(QWidget *had, QWidget *fallback);
    void restoreJoinButton();
    void setMediaButtonsEnabled(bool enabled);
    // An information box with one OK button that opens without a nested event loop; it replaces the one shown.
    void showMessage(const QString &title, const QString &text);

    // Opens one prompt; answer runs once with the prompt's result (1 agree, 0 decline).
    ConsentDialog *openPrompt(const KRCSDK::DisclaimerPrivacy &texts, unsigned id, std::function<void(int)> answer);
    void promptFinished(unsigned id);

    void onWebKRCReply(QNetworkReply *reply);
    void restoreWebKRCButton();
    // The web controller's request waits for `words` now: said above the bottom bar once the press has gone a second
    // unanswered, and as the step changes after that.
    void webControllerWaitsFor(const QString &words);
    // The room reports these participants gone. While the rows still list one of them, the list without them is on
    // its way and its change runs the pass (KRPageWidget::setParticipants): a pass now would walk past every row of
    // those leaving, at each notice of a change the room sends in several. When the list came first, no later change
    // would, and the pass runs now.
    void participantsLeft(const QList<int> &userIds, const QStringList &guids);
    // One assignment pass over one family's channels: its free channels take the first participants the settings
    // allow (findUserIDsToAssign), in the model's order, that it does not show or wait for.
    void autoAssignTable(OutputsModel *model, bool hosts, bool nonVideo, bool self);
    // The operator changed a family's table: a user the operator took off a channel is not taken for refused by the
    // room, and a pass follows.
    void operatorChangedOutputs(OutputsModel *model);
    // Each family's section says, while automatic assignment is on, that it fills the family's channels: the
    // auto-assignment picture and its text beside the section's title.
    struct AutoAssignNotice {
        QLabel *&icon;
        QLabel *&label;
    };
    AutoAssignNotice autoAssignNotice(OutputFamily family) {
        switch (family) {
        case OutputFamily::Ndi:
            return {ndiAutoAssignIcon, ndiAutoAssignLabel};
        case OutputFamily::Hwio:
            return {hwioAutoAssignIcon, hwioAutoAssignLabel};
        case OutputFamily::Dante:
            break;
        }
        return {danteAutoAssignIcon, danteAutoAssignLabel};
    }

    QPushButton *cameraSelectionButton = nullptr;
    CameraSelectionDialog *cameraSelectionDialog = nullptr;
    QPushButton *audioButton = nullptr;
    QPushButton *videoButton = nullptr;
    QString roomId;
    QString roomName;
    QString id;
    QVBoxLayout *mainLayout = nullptr;
    ParticipantListModel *participantsModel = nullptr; // the participant model, shown to all as a QStandardItemModel
    QWidget *hwioSection = nullptr;
    QLabel *hwioTitleLabel = nullptr;
    QLabel *hwioServiceHintLabel = nullptr;
    KRHWIOTableWidget *hwioTableWidget = nullptr;
    QLabel *hwioAutoAssignIcon = nullptr;
    QLabel *hwioAutoAssignLabel = nullptr;
    QLabel *ndiTitleLabel = nullptr;
    QLabel *ndiDisabledLabel = nullptr;
    QLabel *ndiAutoAssignIcon = nullptr;
    QLabel *ndiAutoAssignLabel = nullptr;
    QWidget *unpairedPane = nullptr;
    QVBoxLayout *unpairedPaneLayout = nullptr;
    QLabel *unpairedRoomNameLabel = nullptr;
    QLabel *roomStatusLabel = nullptr;
    QPushButton *pairButton = nullptr;
    QLineEdit *meetingIdEdit = nullptr;
    QLineEdit *passcodeEdit = nullptr;
    QPushButton *joinMeetingButton = nullptr;
    QPushButton *unpairButton = nullptr;
    QLabel *meetingStatusLabel = nullptr;
    QPushButton *webControllerButton = nullptr;
    // What "Open Web KRC" waits for while its button says "Loading...", once a second has gone; hidden otherwise.
    QLabel *m_webControllerWait = nullptr;
    QTimer *m_webControllerWaitWord = nullptr;
    QWidget *settingsBar = nullptr;
    QLabel *roomNameLabel = nullptr;
    QPushButton *leaveMeetingButton = nullptr;
    QWidget *ndiSection = nullptr;
    KRNDITableWidget *ndiTableWidget = nullptr;
    QWidget *danteSection = nullptr;
    QLabel *danteTitleLabel = nullptr;
    QLabel *danteDescriptionLabel = nullptr;
    QLabel *danteUnavailableLabel = nullptr;
    KRDanteTableWidget *danteTableWidget = nullptr;
    QLabel *danteAutoAssignIcon = nullptr;
    QLabel *danteAutoAssignLabel = nullptr;
    int myUserId = 0;
    QWidget *bottomBar = nullptr;
    BarLayout *bottomBarLayout = nullptr;
    QWidget *bottomBarSpacer = nullptr;
    QScrollArea *scrollArea = nullptr;
    QWidget *scrollContent = nullptr;
    QVBoxLayout *contentLayout = nullptr;
    KRCSDK::SpotlightStatus spotlightStatus;
    QDialog *infoDialog = nullptr;
    QLabel *infoDialogLabel = nullptr;
    QPointer<ConsentDialog> combinedConsentDialog;
    QMap<unsigned, QPointer<ConsentDialog>> openPrompts;
    QSet<int> openConsentTypes;
    QWidget *breakoutBox = nullptr;
    QLabel *breakoutLabel = nullptr;
    QComboBox *breakoutComboBox = nullptr;
    QPushButton *microphoneSelectionButton = nullptr;
    MicrophoneSelectionDialog *microphoneSelectionDialog = nullptr;
    QPushButton *settingsButton = nullptr;
    CustomAvSettingsDialog settingsDialog;
    bool shareStarted = false;
    unsigned nextDialogId = 0;

    // Beyond the members above: the room's object and its outputs, which the tables show.
    RoomSession *m_session = nullptr;
    RoomOutputs *m_outputs = nullptr;
    // The room's overlay settings and unassigned-output behaviour as it last reported them; none before its first
    // report. A switch the operator clicks goes on showing these until the room reports its new settings.
    std::optional<KRCSDK::ProAVVideoOverlaySettings> m_roomOverlays;
    std::optional<KRCSDK::ProAVUnassignedBehavior> m_roomBehavior;
    // The pairing notice under the unpaired pane's button: why an attempt failed, why pairing stopped, a lost room.
    QLabel *m_pairingNotice = nullptr;
    // The running attempt and the wait before the next one, under the pair button, with how the last failed attempt
    // ended until the room pairs, the pairing stops or the operator unpairs.
    PairingProgress *m_pairingProgress = nullptr;
    // The room service's last known status, and what this page knows better (a failed pairing, a lost room).
    QString m_serviceStatus;
    QString m_failedStatus;
    bool m_unpairedByOperator = false;
    // What a screen reader was told of the pairing under way (since the pair button was pressed): each wait, failure
    // and end is said once however many attempts meet it again.
    QStringList m_pairingSaid;
    void sayOfPairing(const QString &text);
    // The one message box open (window-modal, without a nested event loop); a new message replaces it.
    QPointer<QMessageBox> m_messageBox;
    // A pass runs: the assignments it makes start no pass of their own.
    bool m_inAutoAssign = false;
    // A meeting that started or ended is said when this single-shot timer runs out, kMeetingWordsDelayMs after the
    // last such change: the page's change is told to a screen reader first, and a reader drops what comes amid it.
    QTimer *m_meetingWords = nullptr;

public:
    static constexpr int kMeetingWordsDelayMs = 600;
};
