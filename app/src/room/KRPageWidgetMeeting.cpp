// The room page's prompts, breakout-room selector, pass-through of device, sharing, Dante and pro-AV events, and the
// web controller button.

#include <QApplication>
#include <QComboBox>
#include <QDebug>
#include <QDesktopServices>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMetaEnum>
#include <QMetaMethod>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPushButton>

#include "common/AppLog.h"
#include "common/AppSettings.h"
#include "common/RestReplies.h"
#include "common/WaitingButton.h"
#include "dialogs/CameraSelectionDialog.h"
#include "dialogs/ConsentDialog.h"
#include "dialogs/MicrophoneSelectionDialog.h"
#include "outputs/KRDanteTableWidget.h"
#include "outputs/KRNDITableWidget.h"
#include "room/KRPageWidget.h"
#include "room/PageWords.h"

namespace {
const QString kMainSession = QStringLiteral("Main Session");
}

// ---- prompts ----

ConsentDialog *KRPageWidget::openPrompt(const KRCSDK::DisclaimerPrivacy &texts, unsigned id,
                                        std::function<void(int)> answer) {
    // The prompt's parent is the page's parent, so a page disabled while prompts are open leaves them usable.
    auto *prompt = new ConsentDialog(parentWidget(), id, texts.title, texts.description, texts.positiveButtonText,
                                     texts.negativeButtonText);
    connect(prompt, &QDialog::finished, this, [this, id, answer](int result) {
        answer(result);
        promptFinished(id);
    });
    setEnabled(false);
    if (isVisible()) prompt->show();
    openPrompts.insert(id, prompt);
    return prompt;
}

void KRPageWidget::promptFinished(unsigned id) {
    openPrompts.remove(id);
    if (openPrompts.isEmpty()) setEnabled(true);
}

void KRPageWidget::OnConsentDialogClosed(unsigned dialogId) { promptFinished(dialogId); }

void KRPageWidget::onConsentNotification(const KRCSDK::ConsentInfo &info) {
    const int type = int(info.type);
    if (openConsentTypes.contains(type)) return;
    openPrompt(info.disclaimer, nextDialogId++, [this, type](int result) {
        openConsentTypes.remove(type);
        emit consentResult(roomId, result != 0, KRCSDK::ConsentType(type));
    });
    openConsentTypes.insert(type);
}

void KRPageWidget::onCombinedConsentNotification(const KRCSDK::CombinedConsent &consent) {
    const unsigned id = nextDialogId++;
    if (combinedConsentDialog) {
        // The newer prompt replaces the older one, which goes without an answer: it says nothing while it closes.
        const QPointer<ConsentDialog> old = combinedConsentDialog;
        old->blockSignals(true);
        promptFinished(old->getDialogId());
        old->close();
        if (old) old->blockSignals(false);
    }
    const long long type = consent.consentType;
    combinedConsentDialog = openPrompt(
        consent.disclaimer, id, [this, type](int result) { emit combinedConsentResult(roomId, result != 0, type); });
}

void KRPageWidget::onCustomizedReminderNotification(const KRCSDK::CustomizedMeetingReminderContent &content) {
    const int reminderId = content.id;
    openPrompt(content.disclaimer, nextDialogId++,
               [this, reminderId](int result) { emit customizedReminderResult(roomId, result != 0, reminderId); });
}

void KRPageWidget::onMeetingReminderNotification(const KRCSDK::MeetingReminderContent &content) {
    const KRCSDK::MeetingReminderType type = content.type;
    openPrompt(content.disclaimer, nextDialogId++,
               [this, type](int result) { emit meetingReminderResult(roomId, result != 0, type); });
}

void KRPageWidget::onPrivacyAlertNotification(KRCSDK::PrivacyAlertAction action, KRCSDK::PrivacyAlertType type,
                                              const KRCSDK::DisclaimerPrivacy &privacy) {
    openPrompt(privacy, nextDialogId++, [this, action, type](int) { emit privacyAlertResult(roomId, action, type); });
}

void KRPageWidget::showConsentDialogs() {
    for (const QPointer<ConsentDialog> &p : std::as_const(openPrompts))
        if (p) p->show();
}

void KRPageWidget::hideConsentDialogs() {
    for (const QPointer<ConsentDialog> &p : std::as_const(openPrompts))
        if (p) p->hide();
}

void KRPageWidget::cleanupConsentDialogs() {
    for (const QPointer<ConsentDialog> &p : std::as_const(openPrompts))
        if (p) {
            p->disconnect(this); // no answer for a prompt taken away
            p->deleteLater();
        }
    openPrompts.clear();
    openConsentTypes.clear();
    nextDialogId = 0;
    setEnabled(true);
}

// ---- breakout rooms ----

void KRPageWidget::onBOListChanged(const std::vector<KRCSDK::BreakoutRoomInfo> &rooms) {
    const QSignalBlocker block(breakoutComboBox);
    const QVariant current = breakoutComboBox->currentData();
    breakoutComboBox->clear();
    breakoutComboBox->addItem(kMainSession, kMainSession);
    for (const KRCSDK::BreakoutRoomInfo &room : rooms)
        breakoutComboBox->addItem(QString::fromStdString(room.sessionName), QString::fromStdString(room.sessionBID));
    breakoutComboBox->setCurrentIndex(current.isValid() ? breakoutComboBox->findData(current) : -1);
}

void KRPageWidget::onBOUserStatusChanged(KRCSDK::BO_USER_STATUS status, const KRCSDK::BreakoutRoomInfo &room) {
    const QSignalBlocker block(breakoutComboBox);
    if (int(status) == 1) {
        breakoutComboBox->setCurrentIndex(breakoutComboBox->findData(kMainSession));
        return;
    }
    const QString breakoutId = QString::fromStdString(room.sessionBID);
    const int index = breakoutComboBox->findData(breakoutId);
    if (index >= 0)
        breakoutComboBox->setCurrentIndex(index);
    else
        breakoutComboBox->addItem(QString::fromStdString(room.sessionName), breakoutId);
}

void KRPageWidget::onBOStatusChanged(KRCSDK::BO_STATUS status) {
    switch (int(status)) {
    case 2:
        breakoutBox->show();
        break;
    case 3:
        if (breakoutComboBox->currentData().toString() != kMainSession) emit leaveBreakoutRoom(roomId);
        break;
    case 4: {
        breakoutBox->hide();
        const QSignalBlocker block(breakoutComboBox);
        breakoutComboBox->clear();
        break;
    }
    default:
        break;
    }
}

void KRPageWidget::onBOChanged(int) {
    const QString data = breakoutComboBox->currentData().toString();
    if (data == kMainSession)
        emit leaveBreakoutRoom(roomId);
    else
        emit switchBreakoutRoom(roomId, data);
}

// ---- pass-through ----

void KRPageWidget::setAudioStatus(bool on) {
    const QSignalBlocker block(audioButton);
    audioButton->setChecked(on);
}

void KRPageWidget::setVideoStatus(bool on) {
    const QSignalBlocker block(videoButton);
    videoButton->setChecked(on);
}

void KRPageWidget::setCameraDevices(const std::vector<KRCSDK::Device> &cameras) {
    cameraSelectionDialog->setRoomCameraDevices(cameras);
}

void KRPageWidget::setNDICameraDevices(std::vector<KRCSDK::Device> cameras) {
    cameraSelectionDialog->setRoomNDICameraDevices(cameras);
}

void KRPageWidget::onUpdateMultiCameraEnabled(bool enabled) {
    if (cameraSelectionDialog) cameraSelectionDialog->onUpdateMultiCameraEnabled(enabled);
}

void KRPageWidget::onMicrophoneListChanged(const std::vector<KRCSDK::Device> &microphones) {
    microphoneSelectionDialog->updateMicrophoneList(microphones);
}

void KRPageWidget::onCurrentMicrophoneChanged(bool exist, const KRCSDK::Device &microphone) {
    microphoneSelectionDialog->updateCurrentMicrophone(exist, microphone);
}

void KRPageWidget::onSharingSourceNotification(const std::vector<KRCSDK::ShareSource> &krShareSources,
                                               const std::vector<KRCSDK::ShareSource> &krwShareSources) {
    shareStarted = !krShareSources.empty();
    ndiTableWidget->setShareSources(krShareSources, krwShareSources);
}

void KRPageWidget::updateContentChoicesForKRConnectionState(const KR_CONNECTION_STATE &cs) {
    ndiTableWidget->updateContentChoicesForKRConnectionState(cs);
}

void KRPageWidget::onUpdateGalleryGridSelectionNotification(bool, int, int) {}

void KRPageWidget::onProAVVideoOverlaySettingsNotfication(const KRCSDK::ProAVVideoOverlaySettings &settings) {
    m_roomOverlays = settings;
    settingsDialog.onProAVVideoOverlaySettingsNotfication(settings);
}

void KRPageWidget::onProAVUnassignedBehaviorNotification(const KRCSDK::ProAVUnassignedBehavior &behavior) {
    m_roomBehavior = behavior;
    settingsDialog.onProAVUnassignedBehaviorNotification(behavior);
}

void KRPageWidget::onLocalNetworkAudioDeviceInfoNotification(const KRCSDK::LocalNetworkAudioDeviceInfo &info) {
    // The room's object has written the device into the room's Dante model.
    if (info.rxChannels.empty() || info.txChannels.empty()) return;
    settingsDialog.onLocalNetworkAudioDeviceInfoNotification(info);
    // The rows are usable in a meeting and in the waiting room, where the Join button is not shown.
    danteTableWidget->setTableWidgetsEnabled(!joinMeetingButton->isVisible());
}

void KRPageWidget::onLocalNetworkAudioDeviceCreated() {
    joinMeetingButton->setEnabled(true);
    settingsDialog.onLocalNetworkAudioDeviceCreated();
}

void KRPageWidget::onLocalNetworkAudioDeviceError() {
    danteTableWidget->hide();
    danteUnavailableLabel->setText(QStringLiteral("No Dante device could be created on the network"));
    danteUnavailableLabel->show();
    joinMeetingButton->setEnabled(true);
    if (joinMeetingButton->isVisible()) settingsDialog.onLocalNetworkAudioDeviceError();
}

void KRPageWidget::onSupportDanteChanged(bool supported) {
    // A room without Dante says so, also after a device of an earlier report failed and left its notice.
    if (!supported)
        danteUnavailableLabel->setText(QStringLiteral("Dante Network Audio control is not currently available"));
    danteTableWidget->setVisible(supported);
    danteUnavailableLabel->setVisible(!supported);
    settingsDialog.onSupportDanteChanged(supported);
}

// The room's connections, and its refusals, are in the room's Dante model already (its object wrote them): the page
// fills what they left free.
void KRPageWidget::onListAllAudioConnections(const std::vector<KRCSDK::NetworkAudioBroadcastConnectionInfo> &) {
    autoAssignParticipants();
}

void KRPageWidget::onUpdateAudioConnection(const std::vector<KRCSDK::NetworkAudioBroadcastConnectionInfo> &) {
    autoAssignParticipants();
}

void KRPageWidget::onBindAudioConnectionSuccess(const std::vector<KRCSDK::NetworkAudioBroadcastConnectionInfo> &) {
    autoAssignParticipants();
}

void KRPageWidget::onUnbindAudioConnectionSuccess(const std::vector<KRCSDK::NetworkAudioBroadcastConnectionInfo> &) {
    autoAssignParticipants();
}

void KRPageWidget::onDanteConnectionRefused(const KRCSDK::LocalNetworkAudioChannelInfo &, int) {
    autoAssignParticipants();
}

void KRPageWidget::onDanteChannelsChanged(int rxChannels, int txChannels) {
    joinMeetingButton->setEnabled(false);
    emit danteChannelsChanged(roomId, rxChannels, txChannels);
}

void KRPageWidget::dante_displayWiredConnectionRequired() {
    danteDescriptionLabel->setText(
        QStringLiteral("Dante requires a wired internet connection. If you have multiple connections available, make "
                       "sure Kalo Rooms is using a wired one in order to use Dante."));
}

// ---- web controller ----

void KRPageWidget::restoreWebKRCButton() {
    WaitingButton::done(webControllerButton, QStringLiteral("Open Web KRC"));
    m_webControllerWaitWord->stop();
    m_webControllerWait->hide();
    m_webControllerWait->clear();
}

void KRPageWidget::webControllerWaitsFor(const QString &words) {
    m_webControllerWait->setText(words);
    m_webControllerWait->setAccessibleName(words);
    if (!m_webControllerWait->isVisible() && !m_webControllerWaitWord->isActive()) m_webControllerWaitWord->start();
}

void KRPageWidget::onWebKRCPressed() {
    // One request at a time: the button waits with the keys, and a second press does nothing.
    if (WaitingButton::isWaiting(webControllerButton)) return;
    WaitingButton::pressTaken(webControllerButton, QStringLiteral("Loading..."));
    webControllerWaitsFor(PageWords::waitingForRenewal());
    // The token is renewed first; the request goes out once the renewal has answered (openWebController), read with
    // the renewed token. Without anyone to renew it the token in use is taken at once.
    if (!isSignalConnected(QMetaMethod::fromSignal(&KRPageWidget::accessTokenExpired))) {
        openWebController();
        return;
    }
    emit accessTokenExpired(true);
}

void KRPageWidget::openWebController() {
    const QString token = qApp->property("km_api_access_token").toString();
    if (token.isEmpty()) {
        restoreWebKRCButton();
        return;
    }
    auto *network = new QNetworkAccessManager(this);
    // The room's id is the REST service's text: encoded, it stays one segment of the path whatever it holds.
    const QString room = QString::fromLatin1(QUrl::toPercentEncoding(id));
    QNetworkRequest request(QUrl(AppSettings::restApiBase() + QStringLiteral("/v2/rooms/") + room +
                                 QStringLiteral("/virtual_controller?pre_authenticated_link=true")));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    request.setRawHeader("Authorization", "Bearer " + token.toUtf8());
    QNetworkReply *reply = network->get(request);
    webControllerWaitsFor(PageWords::waitingForWebController());
    connect(reply, &QNetworkReply::finished, this, [this, reply, network] {
        onWebKRCReply(reply);
        network->deleteLater(); // the reply goes with its manager
    });
}

void KRPageWidget::onWebKRCReply(QNetworkReply *reply) {
    const auto failed = [this] {
        // The button first, so that the keys come back to it once the message is closed.
        restoreWebKRCButton();
        showMessage(QStringLiteral("Server Error."),
                    QStringLiteral("Error loading web KRC, try again in a few minutes."));
    };
    if (reply->error() != QNetworkReply::NoError) {
        if (reply->error() == QNetworkReply::AuthenticationRequiredError)
            AppLog::debug("Request for webkrc failed, error: ",
                          QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(reply->error()),
                          ", errStr: ", reply->errorString());
        failed();
        return;
    }
    QUrl url;
    switch (RestReplies::webControllerLink(reply->readAll(), &url)) {
    case RestReplies::WebLink::NotJson:
        AppLog::debug("couldn't parse response from webkrc url request");
        failed();
        return;
    case RestReplies::WebLink::NotWebAddress:
        AppLog::debug("webkrc answer is not a web address");
        failed();
        return;
    case RestReplies::WebLink::Address:
        AppLog::debug("opening webkrc at ");
        QDesktopServices::openUrl(url);
        break;
    case RestReplies::WebLink::Absent:
        break;
    }
    restoreWebKRCButton();
}
