#pragma once
// The one object through which the program talks to the room-controller SDK and the token service.
// Towards the program it is a QObject: signals carry events, slots carry the operator's requests for
// one room, named by its room id.

#include <QHash>
#include <QObject>
#include <QString>

#include <functional>
#include <vector>

#include "DataUtil/CameraRecords.h"
#include "DataUtil/DeviceRecords.h"
#include "DataUtil/FeatureRecords.h"
#include "DataUtil/HWIORecords.h"
#include "DataUtil/NetworkAudioRecords.h"
#include "DataUtil/ParticipantRecords.h"
#include "DataUtil/ProAVOutputRecords.h"
#include "DataUtil/RoomStateRecords.h"
#include "IMeetingServiceSink.h"
#include "IProAVService.h"
#include "KRCSDKError.h"
#include "ServiceComponents/IBreakoutRoomHelper.h"
#include "ServiceComponents/IDanteOutputHelper.h"
#include "ServiceComponents/IMeetingChatHelper.h"
#include "ServiceComponents/INDIHelper.h"
#include "ServiceComponents/IParticipantHelper.h"
#include "ServiceComponents/IWaitingRoomHelper.h"
#include "ServiceComponents/MeetingReminderRecords.h"
#include "room/RoomSession.h"
#include "room/sinks/KRCMeetingEventDelegates.h"
#include "room/sinks/KRCRoomServiceDelegates.h"
#include "sdk/IKRCSdkSinkDelegate.h"

class PairingOutcome;
class QNetworkAccessManager;
class QNetworkReply;
class QTimer;
class CKRCSdkSink;

namespace KRCSDK {

class IKRCSDKForVelmora;
class IKRCRoomAppAPI;
class IMeetingService;
class ISettingService;
class IProAVService;
class IHWIOHelper;
class IDanteOutputHelper;
class INDIHelper;
class ICameraControlHelper;
class IMeetingReminderHelper;
class IMeetingShareHelper;

class KRCSDKDelegate : public QObject, public IKRCSdkSinkDelegate {
    Q_OBJECT
public:
    KRCSDKDelegate(QObject *parent, const QString &authCode, const QString &webDomain);
    ~KRCSDKDelegate() override;

    void init();

    // Blocking exchange of the stored code; on failure the operator is told and the program ends.
    void convertAccessCodeToAccessToken();

    // Renews the access token without waiting. `then` runs once the answer is handled, or at once while renewals are
    // suspended or there is no token; an answer that signs the operator out runs nothing. Only a token the service
    // turns down signs the operator out (logout); a service that cannot be reached, does not answer in time or fails
    // itself leaves the token in use (`then` goes on with it), is told (tokenServiceNotAnswering) and is asked again
    // later, each wait twice the last, until it answers.
    void refreshAccessToken(std::function<void()> then = {});
    // The first and the longest wait between two renewals the service did not answer; the account's other requests
    // are tried again on the same waits.
    int renewalFirstMs() const { return m_renewalFirstMs; }
    int renewalMaxMs() const { return m_renewalMaxMs; }
    IKRCRoomAppAPI *GetRoomAppApi(const QString &roomId) const;
    IMeetingService *GetRoomMeetingService(const QString &roomId) const;
    ISettingService *GetRoomSettingService(const QString &roomId) const;
    IProAVService *GetRoomProAVService(const QString &roomId) const;
    IHWIOHelper *GetRoomHWIOHelper(const QString &roomId) const;
    IDanteOutputHelper *GetRoomDanteOutputHelper(const QString &roomId) const;
    INDIHelper *GetRoomNDIHelper(const QString &roomId) const;
    ICameraControlHelper *GetRoomCameraControlHelper(const QString &roomId) const;
    IMeetingReminderHelper *GetRoomMeetingReminderHelper(const QString &roomId) const;
    IParticipantHelper *GetRoomParticipantHelper(const QString &roomId) const;
    IMeetingShareHelper *GetRoomShareHelper(const QString &roomId) const;

    // The room's object, made on first use: it holds the room's SDK objects while the room is paired and its outputs
    // for as long as it lives, and receives every event of the room. It stays after an unpairing (the room's page
    // still shows it) until releaseSession.
    RoomSession *session(const QString &roomId);
    // Unpairs the room and lets its object go (its page is gone).
    void releaseSession(const QString &roomId);

    // The page's text for a pairing that stops: what happened and what the operator can do.
    static QString stoppedText(const PairingOutcome &outcome);

    // Asks the room for its hardware outputs; the list arrives through hwio_deviceListUpdate.
    void hwio_discoverDevices(const QString &roomId);
    // Creates the room's Dante device with 8 receive and 8 transmit channels unless it has one
    // (RoomSession::createDanteDevice).
    void dante_createAudioDevice(const QString &roomId);

    // Enables NDI before meetings once the room is paired and connected; a room without NDI is told with an empty
    // usage info.
    void ndi_configureNDISettings(const QString &roomId);
    // The room's NDI cameras; empty for an unknown room or a refused query.
    std::vector<KRCSDK::Device> getRoomNdiDeviceAry(const QString &roomId);
    // The room's current overlay settings; true when the room's pro-AV service was reached.
    bool GetProAVVideoOverlaySettings(const QString &roomId, KRCSDK::ProAVVideoOverlaySettings &settings);

    // Participant ids cross the facade as decimal text: anything that is not a signed 32-bit decimal number is 0.
    static int participantId(const QString &userId);
    // The ordering of the participant lists the facade hands on: by name, byte by byte.
    static bool compareMeetingParticipant(const KRCSDK::MeetingParticipant &a, const KRCSDK::MeetingParticipant &b);
    // The meeting's passcode prompt answered, or given up; and the meeting left (or ended, with endMeeting) without
    // forgetting the kept passcode.
    KRCSDKError sendPasscode(const QString &roomId, const QString &passcode);
    KRCSDKError cancelEnteringMeetingPassword(const QString &roomId);
    KRCSDKError exitMeeting(const QString &roomId, bool endMeeting);

    // Participants of the room's meeting; empty for an unknown room or a refused query.
    std::vector<KRCSDK::MeetingParticipant> getParticipantsInMeeting(const QString &roomId);
    // Renames the participant: the room's answer, KRCSDKErrorInvalidParameter for an unknown room.
    KRCSDKError renameUser(const QString &roomId, const QString &userId, const QString &newName);

    // The room's devices. Lists are empty for an unknown room or a refused query; the Device getters return true when
    // the room's setting service was reached, whatever its answer, and leave the record as it was on a refusal.
    std::vector<KRCSDK::Device> getRoomMicDeviceAry(const QString &roomId);
    std::vector<KRCSDK::Device> getRoomSpeakerDeviceAry(const QString &roomId);
    std::vector<KRCSDK::Device> getRoomCameraDeviceAry(const QString &roomId);
    bool getMicDevice(const QString &roomId, KRCSDK::Device &microphone);
    bool getSpeakerDevice(const QString &roomId, KRCSDK::Device &speaker);
    bool getCameraDevice(const QString &roomId, KRCSDK::Device &camera);
    KRCSDKError setMicDevice(const QString &roomId, const KRCSDK::Device &microphone);
    KRCSDKError setSpeakerDevice(const QString &roomId, const KRCSDK::Device &speaker);
    // Moves the room's current camera to the preset.
    KRCSDKError activateCameraPreset(const QString &roomId, int preset);
    // Sharing from the room's capture device, or from the room camera (else NDI camera) with that exact name.
    KRCSDKError startDeviceShare(const QString &roomId);
    KRCSDKError startCameraShare(const QString &roomId, const QString &cameraName);
    KRCSDKError stopShare(const QString &roomId);

    // ---- Operations of the controller's interface that this application does not call itself; kept for callers of
    // the interface and covered by their tests. ----

    // Participant moderation: each returns the room's answer, KRCSDKErrorInvalidParameter for an unknown room.
    KRCSDKError pinParticipant(const QString &roomId, const QString &userId, int screen);
    KRCSDKError addPinParticipant(const QString &roomId, const QString &userId, int screen);
    KRCSDKError unPinParticipant(const QString &roomId, const QString &userId, int screen);
    KRCSDKError clearAllPins(const QString &roomId);
    KRCSDKError spotlightParticipant(const QString &roomId, const QString &userId);
    KRCSDKError addSpotlightParticpant(const QString &roomId, const QString &userId);
    KRCSDKError unSpotlightParticipant(const QString &roomId, const QString &userId);
    KRCSDKError clearSpotlights(const QString &roomId);
    KRCSDKError videoOn(const QString &roomId, const QString &userId);
    KRCSDKError videoOff(const QString &roomId, const QString &userId);
    KRCSDKError audioMute(const QString &roomId, const QString &userId);
    KRCSDKError audioUnMute(const QString &roomId, const QString &userId);
    KRCSDKError setUsersCanUnmute(const QString &roomId, bool canUnmute);
    KRCSDKError setMuteAll(const QString &roomId, bool mute);
    KRCSDKError sendPrivateChatMsg(const QString &roomId, const QString &userId, const QString &message);
    KRCSDKError sendAllChatMsg(const QString &roomId, const QString &message);
    KRCSDKError lowerAllHands(const QString &roomId);
    KRCSDKError lowerUserHand(const QString &roomId, const QString &userId);
    KRCSDKError raiseMyHand(const QString &roomId);
    KRCSDKError claimHost(const QString &roomId, const QString &hostKey);
    KRCSDKError makeHost(const QString &roomId, const QString &userId);
    KRCSDKError changeCoHost(const QString &roomId, const QString &userId, bool coHost);
    KRCSDKError ejectUser(const QString &roomId, const QList<QString> &userIds);
    KRCSDKError enableWaitingRoom(const QString &roomId, bool enable);
    KRCSDKError admitAllFromWaitingRoom(const QString &roomId);
    KRCSDKError admitUsersFromWaitingRoom(const QString &roomId, const std::vector<int> &userIds);
    // Moves the participants from the meeting into its waiting room.
    KRCSDKError sendUsersToWaitingRoom(const QString &roomId, const std::vector<int> &userIds);
    KRCSDKError turnVideoPage(const QString &roomId, bool forward);
    KRCSDKError setGalleryView(const QString &roomId);
    // The room's devices and background.
    KRCSDKError setCameraDevice(const QString &roomId, const KRCSDK::Device &camera);
    KRCSDKError setMicLevel(const QString &roomId, float level);
    KRCSDKError setSpeakerVolume(const QString &roomId, float volume);
    KRCSDKError setBackground(const QString &roomId, int index);
    KRCSDKError setBackground(const QString &roomId, const QString &backgroundId);
    // These do nothing and report nothing; the room offers no list of available NDI sources, so the caller's list is
    // left as it is.
    float getMicLevel(const QString &roomId);
    float getSpeakerVolume(const QString &roomId);
    QString getBackground(const QString &roomId);
    void pong(int, const QString &roomId);
    void ndi_getAvailableNDISources(const QString &roomId, std::vector<KRCSDK::NDISource> &sources);
    // The root sink's call back into the facade does nothing.
    void onSdkSinkEvent() override {}
    // The SDK's word on the stored paired rooms, passed on (storedRoomsNews).
    void onStoredRooms(StoredRooms news) override { emit storedRoomsNews(news); }

signals:
    // In the order of the facade's signal table: the sign-in, a room's pairing, then each room's events. A signal the
    // facade declares but never emits is kept for whoever listens to the facade as a whole.
    void s_accessTokenUpdated(QString accessToken);
    void errorConnectingToKaloRoom(int errorCode);
    void hostRoleUpdate(bool hasHost);
    void cohostRoleUpdate(bool hasCohost);
    void roomPaired();
    void roomLANandWANpairingFailed(const QString &roomId);
    void roomPairedAndConnected(const QString &roomId);
    void connectionLost(const QString &roomId, int reason);

    // The room's hardware outputs (from its HWIO sink delegate).
    void hwio_deviceListUpdate(const QString &roomId, const KRCSDK::HWIOInfo &hwioInfo);
    void hwio_deviceUpdatedEvent(const QString &roomId, const KRCSDK::HWIODeviceUpdate &DeviceUpdate);
    void hwio_assignDeviceEvent(const QString &roomId, const KRCSDK::HWIOAssignDeviceInfo &krcAssignDeviceInfo);
    // `result`: the room's answer code, or the SDK's code of a request that could not be sent.
    void hwio_assignDeviceError(const QString &roomId, const KRCSDK::HWIOAssignDeviceInfo &krcAssignDeviceInfo,
                                int result);
    void hwio_configureDeviceEvent(const QString &roomId, const KRCSDK::HWIODeviceConfiguration &krcConfiguration);
    void hwio_serviceStatusUpdated(const QString &roomId, bool available);

    void spotlightsEvents(const QString &roomId, const KRCSDK::SpotlightStatus &spotlightStatus);
    void joinedMeeting(const QString &roomId);

    // The room's NDI outputs (from its NDI sink delegate and the NDI operations).
    void ndiUpdateInfo(const QString &roomId, const KRCSDK::NDIUsageInfo &info);
    void ndiPersistentSources(const QString &roomId, const std::vector<KRCSDK::NDIPinnedSource> &sources);
    void ndiDeviceListNotificationReceived(const QString &roomId, const std::vector<KRCSDK::Device> &devices);
    void ndiUsageSettingsNotificationReceived(const QString &roomId, const KRCSDK::NDIUsageSettings &settings);

    void meetingLeft(const QString &roomId);

    // The meeting's breakout rooms as the room's breakout helper reports them.
    void breakoutRoomJoined(const QString &roomId);
    void breakoutRoomLeft(const QString &roomId);
    void receivedBOParticipantList(const QString &roomId, const std::vector<KRCSDK::MeetingParticipant> &participants,
                                   int totalParticipantsCount, bool needCleanUpUserList);
    void participantsBOEvents(const QString &roomId, const std::vector<KRCSDK::MeetingParticipant> &participants,
                              const QString &eventType);
    void boRoomListChanged(const QString &roomId, const std::vector<KRCSDK::BreakoutRoomInfo> &boRoomInfoList);
    void boUserStatusChanged(const QString &roomId, KRCSDK::BO_USER_STATUS boUserStatus,
                             const KRCSDK::BreakoutRoomInfo &boRoomInfo);
    void boStatusChanged(const QString &roomId, KRCSDK::BO_STATUS boStatus);

    void roomDisconnectNotificationReceived(const QString &roomId);
    // The room's own audio and video.
    void myAudioNotification(const QString &roomId, const KRCSDK::AudioStatus &audioStatus);
    void myVideoNotification(const QString &roomId, const KRCSDK::VideoStatus &videoStatus);
    void meetingNeedsPassword(const QString &roomId, bool showPasswordDialog, bool wrongAndRetry,
                              const KRCSDK::ConfDeviceLockStatus &lockStatus);

    // The room's prompts (from its meeting-reminder sink delegate).
    void consentNotification(const QString &roomId, const KRCSDK::ConsentInfo &info);
    void combinedConsentNotification(const QString &roomId, const KRCSDK::CombinedConsent &combinedConsent);
    void customizedReminderNotification(const QString &roomId,
                                        const KRCSDK::CustomizedMeetingReminderContent &customizedContent);
    void meetingReminderNotification(const QString &roomId, const KRCSDK::MeetingReminderContent &reminderContent);
    void privacyAlertNotification(const QString &roomId, KRCSDK::PrivacyAlertAction action,
                                  KRCSDK::PrivacyAlertType type, const KRCSDK::DisclaimerPrivacy &message);

    void cameraListChanged(const QString &roomId, const std::vector<KRCSDK::Device> &cameras);
    void updateGalleryGridSelectionNotification(const QString &roomId, bool isEnabled, int row, int column);

    // The room's Dante device and the audio bound to its channels (from its Dante sink delegate and the Dante
    // operations).
    void localNetworkAudioDeviceCreated(const QString &roomId);
    void localNetworkAudioDeviceInfoNotification(const QString &roomId,
                                                 const KRCSDK::LocalNetworkAudioDeviceInfo &info);
    void listAllAudioConnections(const QString &roomId,
                                 const std::vector<KRCSDK::NetworkAudioBroadcastConnectionInfo> &connections);
    void updateAudioConnection(const QString &roomId,
                               const std::vector<KRCSDK::NetworkAudioBroadcastConnectionInfo> &connections);
    void bindAudioConnectionSuccess(const QString &roomId,
                                    const std::vector<KRCSDK::NetworkAudioBroadcastConnectionInfo> &connections);
    void unbindAudioConnectionSuccess(const QString &roomId,
                                      const std::vector<KRCSDK::NetworkAudioBroadcastConnectionInfo> &connections);
    void localNetworkAudioDeviceError(const QString &roomId);
    void supportDanteChanged(const QString &roomId, bool enabled);

    // The room's microphones (from its device-setting sink delegate).
    void microphoneListChanged(const QString &roomId, const std::vector<KRCSDK::Device> &microphones);
    void currentMicrophoneChanged(const QString &roomId, bool exist, const KRCSDK::Device &microphone);

    // The room's output overlays as the room reports them, and the sources it shares.
    void proAVVideoOverlaySettingsNotification(const QString &roomId,
                                               const KRCSDK::ProAVVideoOverlaySettings &settings);
    void proAVUnassignedBehaviorNotification(const QString &roomId, const KRCSDK::ProAVUnassignedBehavior &behavior);
    void onSharingSourceNotification(const QString &roomId, const std::vector<KRCSDK::ShareSource> &krShareSources,
                                     const std::vector<KRCSDK::ShareSource> &krwShareSources);
    // The room refused an NDI request: its pinned and persistent sources are to be read again.
    void refreshNDISourcesForRoom(const QString &roomId);
    void waitingForHostToAdmitInMeeting(const QString &roomId, bool showWaitForHostDialog,
                                        KRCSDK::WaitingHostReason reason);
    // The room's waiting-room state, its multi-camera switch and its participant list (sorted by name).
    void inSilentModeNotification(const QString &roomId, const KRCSDK::InSilentModeInfo &info);
    void updateMultiCameraEnabled(const QString &roomId, bool isMultiCameraEnabled);
    void meetingParticipantsChanged(const QString &roomId, const std::vector<KRCSDK::MeetingParticipant> &participants);
    void logout();
    void errorJoiningMeeting(const QString &roomId, KRCSDK::KRCSDKError err);
    // The token service did not answer a renewal; the next one is tried in retryInMs. The session stays.
    void tokenServiceNotAnswering(int retryInMs);
    // The token service answers again after it had not.
    void tokenServiceAnswering();
    // What the SDK said of the stored paired rooms (IKRCSdkSinkDelegate::onStoredRooms).
    void storedRoomsNews(IKRCSdkSinkDelegate::StoredRooms news);
    // A failed attempt, the next attempt and a pairing that stopped are told to the room's object alone
    // (RoomSession::roomPairingRetrying, roomPairingAttempt, roomPairingStopped).

public slots:
    // In the order of the facade's slot table, then the slots only this program's own views use.

    // NDI outputs. onNdiAssignChannel assigns (startstop true) or releases output `index` through the room's object
    // (RoomSession::assignNdi: always as the output's persistent source, and in a meeting also pinned at once); each
    // refusal is told to the room's object (RoomSession::ndiAssignChannelRefused) and asks for the sources to be read
    // again, as it happens, before the next step is asked of the room.
    void onNdiAssignChannel(const QString &roomId, int sourceID, const KRCSDK::NDISourceType &type, int index,
                            const KRCSDK::ConfInstType &fromType, int sourceTypeIndex, bool startstop,
                            int galleryGridSizeWidth = 2, int galleryGridSizeHeight = 2);
    // Hardware outputs: the room's object does the work (RoomSession::assignHwio, configureHwio).
    void onHwioAssignChannel(const QString &roomId, const KRCSDK::HWIOAssignDeviceInfo &assignInfo);
    void onHwioConfigureChannel(const QString &roomId, const KRCSDK::HWIODeviceConfiguration &deviceConfig);

    KRCSDKError pairRoom(QString roomId, QString roomName);
    KRCSDKError unpairRoom(QString roomId);

    // Meetings. A passcode given with a join is kept and answers the room's passcode prompt until leaveMeeting.
    KRCSDKError joinMeeting(const QString &roomId, const QString &meetingId, const QString &passcode = QString(),
                            const QString &username = QString());
    KRCSDKError leaveMeeting(const QString &roomId);
    KRCSDKError startMeeting(const QString &roomId);
    KRCSDKError switchBreakoutRoom(const QString &roomId, const QString &breakoutRoomId);
    KRCSDKError leaveBreakoutRoom(const QString &roomId);

    // Pairing's outcome, from the room's sink delegates.
    void onLANPairingFailed(const QString &roomId);
    void onWANPairingFailed(const QString &roomId);
    void onRoomPairedAndConnected(const QString &roomId);
    void onRoomDisconnectNotificationReceived(const QString &roomId);

    void onJoinedMeeting(const QString &roomId);
    void onMeetingNeedsPassword(const QString &roomId, bool showPasswordDialog, bool wrongAndRetry,
                                const KRCSDK::ConfDeviceLockStatus &lockStatus);
    // The room's own audio and video (true turns them on).
    KRCSDKError changeMyAudioState(const QString &roomId, bool audioState);
    KRCSDKError changeMyVideoState(const QString &roomId, bool videoState);
    void onMyAudioNotification(const QString &roomId, const KRCSDK::AudioStatus &audioStatus);

    KRCSDKError onNDIChangeResolution(const QString &roomId, const KRCSDK::NDIResolution &newRes);
    KRCSDKError onNDIChangeFramerate(const QString &roomId, const KRCSDK::NDIFrameRate &newFramerate);
    KRCSDKError onNDIEnablePreMeeting(const QString &roomId, const bool &enabled);
    KRCSDKError onNDIRetrievePersistentSources(const QString &roomId);

    // Answers to the room's consent, reminder and privacy prompts.
    KRCSDKError onCombinedConsentResult(const QString &roomId, bool accepted, qint64 type);
    KRCSDKError onConsentResult(const QString &roomId, bool accepted, KRCSDK::ConsentType type);
    KRCSDKError onCustomizedReminderResult(const QString &roomId, bool accepted, int customizedDisclaimerType);
    KRCSDKError onMeetingReminderResult(const QString &roomId, bool accepted, KRCSDK::MeetingReminderType type);
    KRCSDKError onPrivacyAlertResult(const QString &roomId, KRCSDK::PrivacyAlertAction action,
                                     KRCSDK::PrivacyAlertType type);
    // The gallery grid, size by size.
    KRCSDKError onGallerySizeChanged(const QString &roomId, int gridSize);

    // Dante network audio: the room's object does the work (RoomSession::changeDanteChannels, danteDeviceDestroyed,
    // bindDante…, unbindDante); a refused bind or unbind is told to the room's object
    // (RoomSession::danteConnectionRefused).
    void onDanteChannelsChanged(const QString &roomId, int rxChannels, int txChannels);
    void onLocalNetworkAudioDeviceDestroyed(const QString &roomId);
    void onUnbindDanteChannel(const QString &roomId, const KRCSDK::LocalNetworkAudioChannelInfo &info);
    void onBindDanteChannelUserAudio(const QString &roomId, const KRCSDK::LocalNetworkAudioChannelInfo &info,
                                     int userId, KRCSDK::AudioSignalType signalType);
    void onBindDanteChannelMixedAudio(const QString &roomId, const KRCSDK::LocalNetworkAudioChannelInfo &info,
                                      KRCSDK::AudioSignalType signalType);
    void onBindDanteChannelScreenShareAudio(const QString &roomId, const KRCSDK::LocalNetworkAudioChannelInfo &info,
                                            KRCSDK::AudioSignalType signalType);
    void onLocalNetworkAudioDeviceError(const QString &roomId);
    void onBindAudioConnectionFailed(const QString &roomId);
    void onLocalNetworkAudioDeviceCreated(const QString &roomId);

    KRCSDKError setMicrophoneDevice(const QString &roomId, const KRCSDK::Device &microphone);
    // The sources live on the room's NDI outputs, as the room last reported them.
    void getNDIPinnedSources(const QString &roomId, std::vector<KRCSDK::NDIPinnedSource> &sources);
    KRCSDKError listPersistentNDISources(const QString &roomId);

    // Output overlays on the room's pro-AV service: the switch's result, KRCSDKErrorInvalidParameter for an
    // unknown room.
    KRCSDKError onGreenOutlineEnabledChanged(const QString &roomId, bool state);
    KRCSDKError onReactionIconsEnabledChanged(const QString &roomId, bool state);
    KRCSDKError onRaiseHandIconEnabledChanged(const QString &roomId, bool state);
    KRCSDKError onNameStrapEnabledChanged(const QString &roomId, bool state);
    KRCSDKError onNameStrapPositionChanged(const QString &roomId, KRCSDK::ProAVVideoNameStrapPosition position);
    KRCSDKError onMuteIconEnabledChanged(const QString &roomId, int state);
    KRCSDKError onPollOverlayEnabledChanged(const QString &roomId, int state);
    KRCSDKError onWallpaperBehaviorChanged(const QString &roomId, KRCSDK::ProAVUnassignedBehavior behavior);

    // Meeting events from the room's sink delegates.
    void onWaitingForHostToAdmitInMeeting(const QString &roomId, bool showWaitForHostDialog,
                                          KRCSDK::WaitingHostReason reason);
    void onInSilentModeNotification(const QString &roomId, const KRCSDK::InSilentModeInfo &info);
    void onMeetingLeft(const QString &roomId);
    // A changed participant list other than the main conference's: the meeting's list read whole, sorted by
    // compareMeetingParticipant and handed on (meetingParticipantsChanged).
    void onMeetingParticipantsChanged(const QString &roomId, KRCSDK::ConfSessionType session);

    KRCSDKError setMainCameraSelection(const QString &roomId, const KRCSDK::Device &camera);
    // Adds the room camera with that id to (or removes it from) the room's multi-camera selection.
    KRCSDKError setMultipleCameraSelection(const QString &roomId, const QString &cameraId, bool &selected);

private:
    // What the tests read and set of the facade (tests/support/FacadeTestProbe.h).
    friend struct KRCSDKDelegateTestProbe;
    // First and longest wait before a renewal the service did not answer is tried again.
    void setRenewalBackoff(int firstMs, int maxMs);
    // First and longest wait between two WAN pairing attempts of a room.
    void setPairingBackoff(int firstMs, int maxMs);

    // Blocking exchange of the stored code. True when the answer carried a token, which is then
    // stored and announced; on any failure nothing is stored and the keychain item is kept.
    bool exchangeAuthCode();
    // The room's object, or none before its first use and once released.
    RoomSession *findSession(const QString &roomId) const { return m_sessions.value(roomId, nullptr); }
    // The object of a room being paired or paired, or none: the room's output operations are its own.
    RoomSession *pairedRoom(const QString &roomId) const {
        RoomSession *room = findSession(roomId);
        return room && room->isPaired() ? room : nullptr;
    }
    // Tells the room's object of a Dante request the room's helper refused.
    void danteAnswer(RoomSession &room, const KRCSDK::LocalNetworkAudioChannelInfo &info, KRCSDKError result);
    // Raises an event of the room as the room object's own signal (the room writes its state from it) and then as the
    // facade's (the main window tells the room's page).
    template <typename FacadeSignal, typename RoomSignal, typename... Args>
    void tell(RoomSession &room, FacadeSignal facadeSignal, RoomSignal roomSignal, const Args &...args) {
        emit(room.*roomSignal)(args...);
        emit(this->*facadeSignal)(room.roomId(), args...);
    }
    // Hands what `lookup` finds for the room (pairedRoom, or one of the GetRoom… lookups), or the room's
    // meeting-service helper that `getter` gives, to `call` (KRCSDKDelegateLookup.h): when the room or a link on the
    // way is absent, nothing is called and a call with an answer answers kNotReached.
    template <typename Target, typename Call>
    auto onRoom(const QString &roomId, Target *(KRCSDKDelegate::*lookup)(const QString &) const, Call &&call) const;
    template <typename Helper, typename Call>
    auto onRoom(const QString &roomId, Helper *(IMeetingService::*getter)(), Call &&call) const;
    template <typename Target, typename Call> static auto reached(Target *target, Call &&call);
    // The room's meeting-service helper that getter gives, reached through GetRoomMeetingService.
    template <typename Helper> Helper *meetingHelper(const QString &roomId, Helper *(IMeetingService::*getter)()) const;
    std::vector<KRCSDK::Device> deviceList(const QString &roomId, const char *operation, const char *text,
                                           KRCSDKError (ISettingService::*list)(std::vector<KRCSDK::Device> &));
    bool currentDevice(const QString &roomId, KRCSDK::Device &out, const char *operation, const char *text,
                       KRCSDKError (ISettingService::*get)(KRCSDK::Device &));
    // One overlay switch on the room's pro-AV service; a refusal is logged with the operation's text.
    template <typename Call>
    KRCSDKError overlay(const QString &roomId, const char *operation, const char *text, Call &&call);
    // Starts a WAN pairing attempt of the room once the token is renewed.
    void oauthRoomPair(RoomSession &room);
    void onPairingFailed(const QString &roomId);
    void onRoomUnpaired(const QString &roomId, int reason);
    // Deregisters the room's sinks, destroys its room app and only then frees the sinks. False when the SDK reported
    // that it could not save the room's unpair (or did not know the room app).
    bool tearDownRoom(RoomSession &room);
    // The sink delegates of the room's helpers that exist, registered one helper after the other, and their events
    // connected; and their deregistration where the helper still exists (each is freed once the current callback has
    // returned).
    RoomSinks registerRoomSinks(RoomSession &room, IKRCRoomAppAPI &roomApp);
    void releaseRoomSinks(const RoomSinks &sinks, IKRCRoomAppAPI *roomApp);
    // Sends one renewal with the token in use (none without a token); `then` as refreshAccessToken's.
    void sendRefresh(std::function<void()> then);
    // False when the answer signed the operator out.
    bool handleRefreshReply(QNetworkReply *reply);
    // A renewal the service did not answer: the renewal is tried again later, once for all that failed meanwhile.
    // `reachedService` when the service answered with an error of its own; when it did not answer at all, it is
    // looked for meanwhile (lookForService).
    void renewalNotAnswered(bool reachedService);
    // While the service gives no answer at all: every few seconds a bodiless request with no token, and once the
    // service answers it, one renewal ahead of the wait (a renewal that fails then leaves the wait as it was).
    void lookForService();
    // The WAN pairing call of one attempt, with the token as it is now.
    void startWanPairing(const QString &roomId);
    void storeToken(const QString &token);
    // What the room's Dante device work tells as it goes: the facade's supportDanteChanged and
    // localNetworkAudioDeviceError of the room.
    RoomSession::DanteNotices danteNotices(RoomSession &room);

    CKRCSdkSink *m_rootSink = nullptr;
    IKRCSDKForVelmora *m_sdk = nullptr;
    QString m_authCode;
    QString m_webDomain;
    // Every room object, paired or not; a room being paired or paired says so itself (RoomSession::isPaired).
    QHash<QString, RoomSession *> m_sessions;
    bool m_tokenRefreshSuspended = false;
    int m_backoffFirstMs = 2000;
    int m_backoffMaxMs = 60000;
    QNetworkAccessManager *m_network = nullptr;
    // The renewal tried again after the service did not answer: its timer (made on first need) and waits.
    QTimer *m_renewalRetry = nullptr;
    int m_renewalFirstMs = 2000;
    int m_renewalMaxMs = 60000;
    int m_renewalNextMs = 2000;
    bool m_serviceNotAnswering = false;
    QTimer *m_serviceProbe = nullptr;
    bool m_probing = false; // a look for the service is on its way
};

} // namespace KRCSDK
