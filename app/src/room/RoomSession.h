#pragma once
// One paired room of the program: the SDK delegates it makes for the facade to register with the room's helpers
// (it owns them), the room's participant model and the models of its outputs, the room's output operations, and the
// room's events, each a signal that speaks of this room only. The room's delegates and the facade tell this object
// of the room's events and the facade forwards the page's output requests to it; the room's page and the OSC
// dispatcher take the room's answers from it and never filter a broadcast by room id.

#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <type_traits>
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
#include "KRCSDKError.h"
#include "ServiceComponents/IBreakoutRoomHelper.h"
#include "ServiceComponents/MeetingReminderRecords.h"
#include "common/KRConnectionState.h"
#include "room/AutoAssigner.h"
#include "room/sinks/KRCMeetingEventDelegates.h"
#include "room/sinks/KRCRoomServiceDelegates.h"

class ParticipantListModel;
class QStandardItemModel;
class QTimer;
class KRRoomAppSinkDelegate;
class KRCPreMeetingHelperDelegate;
class KRCHWIOHelperDelegate;
class KRCDanteOutputHelperDelegate;
class KRCNDIHelperDelegate;
class KRCMeetingHelperDelegate;
class KRCMeetingReminderHelperDelegate;
class RoomOutputs;

namespace KRCSDK {

class IKRCRoomAppAPI;
class IDanteOutputHelper;
class IHWIOHelper;
class INDIHelper;

} // namespace KRCSDK

// The sink delegates the facade registered with a room's helpers at pairing (children of the room's object, which
// made them); null where the room has no such helper.
struct RoomSinks {
    KRCPreMeetingHelperDelegate *preMeeting = nullptr;
    KRCHWIOHelperDelegate *hwio = nullptr;
    KRCDanteOutputHelperDelegate *dante = nullptr;
    KRCNDIHelperDelegate *ndi = nullptr;
    KRCMeetingHelperDelegate *meeting = nullptr;
    KRCMeetingReminderHelperDelegate *reminder = nullptr;
    MeetingEventSinks meetingEvents;
    RoomServiceSinks services;
};

// One room that the facade pairs or has paired: what the facade made for the pairing (the room app, its sink and the
// sinks of the room's helpers), and the pairing's meeting state and kept passcode. The room's object keeps it from
// holdPairing to endPairing.
struct RoomEntry {
    KRRoomAppSinkDelegate *roomAppSink = nullptr;
    KRCSDK::IKRCRoomAppAPI *roomApp = nullptr;
    RoomSinks sinks;
    QString passcode;
    KR_CONNECTION_STATE meetingState = KR_NOT_CONNECTED;
};

class RoomSession : public QObject {
    Q_OBJECT
public:
    // The step of a pairing attempt that waits for another party.
    enum class PairingWait { Renewal, Connection, Room };
    explicit RoomSession(const QString &roomId, QObject *parent = nullptr);
    ~RoomSession() override;

    const QString &roomId() const { return m_roomId; }
    RoomOutputs *outputs() const { return m_outputs; }
    // The participants of the room's meeting, one row a participant (ParticipantRows; the page fills it from the
    // room's list); the output models name and find participants in it.
    ParticipantListModel *participants() const { return m_participants; }

    // How the room's output operations reach the room's NDI, HWIO and Dante helpers: the facade's lookups of this room
    // (KRCSDKDelegate::GetRoomNDIHelper, GetRoomHWIOHelper, GetRoomDanteOutputHelper), given when the object is made.
    // Without them the object reaches none.
    struct HelperLookups {
        std::function<KRCSDK::INDIHelper *()> ndi;
        std::function<KRCSDK::IHWIOHelper *()> hwio;
        std::function<KRCSDK::IDanteOutputHelper *()> dante;
    };
    void setHelperLookups(HelperLookups lookups) { m_lookups = std::move(lookups); }

    // ---- Pairing (the facade does the work; the room's object keeps what it made and the pairing's state) ----
    // The facade sets the room up for pairing anew (the room's name gives its Dante device's name): the pairing's
    // state and the Dante device's state start again.
    void startPairing(const QString &roomName);
    // Which of the room's pairings this is, counted by startPairing: what an attempt asked for is its pairing's alone.
    quint64 pairingNumber() const { return m_pairingNumber; }
    // The room app is made and its sinks are registered: the room is paired from now on, and `attempt` runs for each
    // WAN pairing attempt after a failure (retryPairingLater).
    void holdPairing(const RoomEntry &made, std::function<void()> attempt);
    // The facade tears the room down or could not set it up: the pairing's state starts again, the retry timer goes,
    // and what the pairing held is handed back for the facade to let go (nothing when the room was not paired).
    RoomEntry endPairing();
    // Set once the facade has set the room up for pairing; cleared when it tears the room down. The facade's
    // operations of a room reach only a room that is.
    bool isPaired() const { return m_paired; }
    // The room's app while the room is paired; null otherwise.
    KRCSDK::IKRCRoomAppAPI *roomApp() const { return m_entry.roomApp; }
    // The result of the room's last failed pairing attempt as its room app reported it; 0 when none failed.
    int lastPairingResult() const;
    // The SDK holds a broker connection for the room (its link is set up, connected or being set up), and the
    // room's link is set up or connected.
    bool holdsServiceLink() const;
    bool linkedOverService() const;
    // The WAN pairing started the room's link over the room service (the attempt then waits for the room).
    void noteServiceLinkStarted();
    // After a failed attempt the next one waits twice as long as the last, from `firstMs` up to `maxMs`: it is
    // started on the room's retry timer and its wait returned.
    int retryPairingLater(int firstMs, int maxMs);
    // The timer of the next attempt while one waits (the page counts down its wait); null when the room is not paired.
    QTimer *retryTimer() const { return m_retryTimer; }
    // The room connected: it is out of a meeting, and no attempt is waiting.
    void noteConnected();
    // The room or the room service ended this pairing and said why: no attempt follows, and the loss of the link
    // that goes with it is no reason to pair again.
    void notePairingEnded();
    bool pairingEnded() const { return m_pairingEnded; }

    // ---- The room's meeting ----
    // The room's state as the room's sinks told it: paired but not connected, connected, in a meeting, waiting.
    KR_CONNECTION_STATE meetingState() const { return m_entry.meetingState; }
    void noteInMeeting() { m_entry.meetingState = KR_IN_MEETING; }
    void noteMeetingLeft() { m_entry.meetingState = KR_PAIRED_NOT_IN_MEETING; }
    void noteInWaitingRoom() { m_entry.meetingState = KR_IN_WAITING_ROOM; }
    // The passcode given with a join answers the room's passcode prompt until the meeting is left or the room
    // refuses it.
    void keepPasscode(const QString &passcode) { m_entry.passcode = passcode; }
    void forgetPasscode() { m_entry.passcode.clear(); }
    const QString &keptPasscode() const { return m_entry.passcode; }
    // A sink delegate of this room, made for the facade to register with one of the room's helpers: the room's
    // object owns it (it goes with the room at the latest; the facade frees it sooner when it unpairs the room).
    template <typename Sink> Sink *makeSink() {
        Sink *sink = nullptr;
        // The room-app delegate is made without a parent; the room's object holds it like the others.
        if constexpr (std::is_constructible_v<Sink, QObject *>) {
            sink = new Sink(this);
        } else {
            sink = new Sink;
            sink->setParent(this);
        }
        sink->setRoomId(m_roomId);
        return sink;
    }
    // The room's last loss was of the link to the room service (its broker), not of the room itself.
    bool serviceLinkLost() const;

    // ---- The room's outputs (nothing happens, and nothing is refused, while the room has no such helper) ----
    // Assigns (startstop true) or releases NDI output `index`: in a meeting the source is pinned at once, and it is
    // kept as the output's persistent source in every state, also when the meeting refuses the pin. Each
    // step the room's helper refuses is handed to `refused` with its result as it happens, before the next step.
    void assignNdi(int sourceID, int type, int index, int fromType, int sourceTypeIndex, bool startstop,
                   int galleryGridSizeWidth, int galleryGridSizeHeight,
                   const std::function<void(KRCSDK::KRCSDKError)> &refused);
    // The sources live on the room's NDI outputs, as the room last reported them, into `sources`, which a refused
    // query leaves as it was; false then.
    bool readNdiPinnedSources(std::vector<KRCSDK::NDIPinnedSource> &sources) const;
    // The room's hardware I/O devices by device id and the last device list with devices that the room reported
    // (a list without the service or without devices leaves both as they were), following the device updates.
    const QMap<int, KRCSDK::HWIODeviceInfo> &hwioDevices() const { return m_hwioDevices; }
    const KRCSDK::HWIOInfo &hwioInfo() const { return m_hwioInfo; }

    // What the room's automatic assignment remembers between its passes, per output family.
    AutoAssigner &autoAssigner() { return m_autoAssigner; }
    // Asks the room for its persistent NDI sources (they come back as ndiPersistentSources); a refusal is logged
    // unless `logRefusal` is false.
    KRCSDK::KRCSDKError listPersistentNdiSources(bool logRefusal = true);
    bool hasNdi() const { return ndiHelper() != nullptr; }
    // The room's NDI format and its NDI before meetings; KRCSDKErrorInvalidParameter while the room has no NDI helper.
    KRCSDK::KRCSDKError setNdiResolution(int resolution);
    KRCSDK::KRCSDKError setNdiFrameRate(int frameRate);
    KRCSDK::KRCSDKError enableNdiBeforeMeetings(bool enabled);
    // The room's NDI cameras; empty without a helper or on a refused query.
    std::vector<KRCSDK::Device> ndiCameras() const;
    // False when the assignment could not be sent: no answer will come for it.
    bool assignHwio(const KRCSDK::HWIOAssignDeviceInfo &assignInfo);
    void configureHwio(const KRCSDK::HWIODeviceConfiguration &deviceConfig);
    void discoverHwio();
    // The room's helper's result of each Dante request (the channel's device name is left out of an unbind).
    KRCSDK::KRCSDKError unbindDante(const KRCSDK::LocalNetworkAudioChannelInfo &info);
    KRCSDK::KRCSDKError bindDanteUserAudio(const KRCSDK::LocalNetworkAudioChannelInfo &info, int userId,
                                           int signalType);
    KRCSDK::KRCSDKError bindDanteMixedAudio(const KRCSDK::LocalNetworkAudioChannelInfo &info, int signalType);
    KRCSDK::KRCSDKError bindDanteShareAudio(const KRCSDK::LocalNetworkAudioChannelInfo &info, int signalType);
    // Asks the room for all its Dante connections again (after a bind it could not take).
    void listDanteConnections();

    // ---- The room's Dante device ----
    // What the device's work tells the views as it goes, between its calls on the room's helper: the room's answer
    // whether it offers Dante output, and a failure (the facade raises both as its events of the room).
    struct DanteNotices {
        std::function<void(bool supported)> supportChecked;
        std::function<void()> failed;
    };
    // Makes the room's device with 8 receive and 8 transmit channels unless it has one.
    void createDanteDevice(const DanteNotices &notices);
    // Makes the device again with these counts: a device the room has is destroyed first and the new one made once
    // the room reports it gone (danteDeviceDestroyed); a room without one gets it at once.
    void changeDanteChannels(int rxChannels, int txChannels, const DanteNotices &notices);
    // The room reports its device destroyed: a re-creation that waits for it makes the new device (any other
    // destroyed device is not made again).
    void danteDeviceDestroyed(const DanteNotices &notices);

    // ---- The room's participants ----
    // The page's setParticipants hands each whole list here first: automatic assignment forgets those it lacks (the
    // page writes the list's rows itself).
    // It is also how the room tells the meeting's size: the most people a list of this meeting held bounds how many
    // of those who left the outputs and automatic assignment remember (a change in which the whole meeting leaves is
    // remembered whole; a room's late answer names only someone asked for while in the meeting).
    void removeUnlistedParticipants(const std::vector<KRCSDK::MeetingParticipant> &participants);
    // The most people a list of this meeting held.
    int meetingSize() const { return m_meetingSize; }
    // The meeting is over (ended, left, or its page unloaded): what automatic assignment and the outputs remember of
    // its people is forgotten, and the memory that held it given back (to the system too, kTrimAfterMeetingMs later).
    void forgetMeetingPeople();
    static constexpr int kTrimAfterMeetingMs = 500;

signals:
    // Pairing and the room's link.
    void roomPairedAndConnected();
    void roomDisconnectNotificationReceived();
    void roomLANandWANpairingFailed();
    // serviceLinked: another room is linked over the room service now, so the service answers this controller.
    void roomPairingRetrying(int result, int retryInSeconds, bool serviceLinked);
    void roomPairingAttempt();
    void roomPairingStopped(const QString &reason);
    // What the pairing attempt under way waits for now: the operator's session renewed, the sign-in service's answer
    // with the room's connection, the room's answer through the room service.
    void pairingWaitsFor(RoomSession::PairingWait wait);
    // The operator's unpair was made, but the SDK could not save it (its store cannot be written).
    void unpairNotSaved();

    void hwio_deviceListUpdate(const KRCSDK::HWIOInfo &hwioInfo);
    void hwio_deviceUpdatedEvent(const KRCSDK::HWIODeviceUpdate &DeviceUpdate);
    void hwio_assignDeviceEvent(const KRCSDK::HWIOAssignDeviceInfo &krcAssignDeviceInfo);
    void hwio_assignDeviceError(const KRCSDK::HWIOAssignDeviceInfo &krcAssignDeviceInfo, int result);
    void hwio_configureDeviceEvent(const KRCSDK::HWIODeviceConfiguration &krcConfiguration);
    void hwio_serviceStatusUpdated(bool available);

    void localNetworkAudioDeviceCreated();
    void localNetworkAudioDeviceInfoNotification(const KRCSDK::LocalNetworkAudioDeviceInfo &info);
    void listAllAudioConnections(const std::vector<KRCSDK::NetworkAudioBroadcastConnectionInfo> &connections);
    void updateAudioConnection(const std::vector<KRCSDK::NetworkAudioBroadcastConnectionInfo> &connections);
    void bindAudioConnectionSuccess(const std::vector<KRCSDK::NetworkAudioBroadcastConnectionInfo> &connections);
    void unbindAudioConnectionSuccess(const std::vector<KRCSDK::NetworkAudioBroadcastConnectionInfo> &connections);
    void localNetworkAudioDeviceError();
    void supportDanteChanged(bool enabled);
    // The room refused a change of its Dante device (`result`: KRCSDKErrorAlreadyInMeeting while it is in a
    // meeting); the device, its channels and their bindings stay as they are.
    void danteChangeRefused(int result);
    void danteConnectionRefused(const KRCSDK::LocalNetworkAudioChannelInfo &channel, int result);

    void ndiUpdateInfo(const KRCSDK::NDIUsageInfo &info);
    void ndiPersistentSources(const std::vector<KRCSDK::NDIPinnedSource> &sources);
    void ndiDeviceListNotificationReceived(const std::vector<KRCSDK::Device> &devices);
    void ndiUsageSettingsNotificationReceived(const KRCSDK::NDIUsageSettings &settings);
    void refreshNDISourcesForRoom();
    void ndiAssignChannelRefused(int index, int result);

    void joinedMeeting();
    void meetingLeft();
    void meetingNeedsPassword(bool showPasswordDialog, bool wrongAndRetry,
                              const KRCSDK::ConfDeviceLockStatus &lockStatus);
    void errorJoiningMeeting(int result);
    void myAudioNotification(const KRCSDK::AudioStatus &audioStatus);
    void inSilentModeNotification(const KRCSDK::InSilentModeInfo &info);
    // The room's notice that these participants left its meeting (by user id, and the same by GUID); their output
    // channels are freed.
    void participantsLeft(const QList<int> &userIds, const QStringList &guids);
    void myVideoNotification(const KRCSDK::VideoStatus &videoStatus);
    void spotlightsEvents(const KRCSDK::SpotlightStatus &spotlightStatus);
    void onSharingSourceNotification(const std::vector<KRCSDK::ShareSource> &krShareSources,
                                     const std::vector<KRCSDK::ShareSource> &krwShareSources);
    void updateGalleryGridSelectionNotification(bool isEnabled, int row, int column);

    void consentNotification(const KRCSDK::ConsentInfo &info);
    void combinedConsentNotification(const KRCSDK::CombinedConsent &combinedConsent);
    void customizedReminderNotification(const KRCSDK::CustomizedMeetingReminderContent &customizedContent);
    void meetingReminderNotification(const KRCSDK::MeetingReminderContent &reminderContent);
    void privacyAlertNotification(KRCSDK::PrivacyAlertAction action, KRCSDK::PrivacyAlertType type,
                                  const KRCSDK::DisclaimerPrivacy &message);

    void cameraListChanged(const std::vector<KRCSDK::Device> &cameras);
    void microphoneListChanged(const std::vector<KRCSDK::Device> &microphones);
    void currentMicrophoneChanged(bool exist, const KRCSDK::Device &microphone);
    void updateMultiCameraEnabled(bool isMultiCameraEnabled);
    void proAVVideoOverlaySettingsNotification(const KRCSDK::ProAVVideoOverlaySettings &settings);
    void proAVUnassignedBehaviorNotification(const KRCSDK::ProAVUnassignedBehavior &behavior);

    void receivedBOParticipantList(const std::vector<KRCSDK::MeetingParticipant> &participants,
                                   int totalParticipantsCount, bool needCleanUpUserList);
    void participantsBOEvents(const std::vector<KRCSDK::MeetingParticipant> &participants, const QString &eventType);
    void boRoomListChanged(const std::vector<KRCSDK::BreakoutRoomInfo> &boRoomInfoList);
    void boUserStatusChanged(KRCSDK::BO_USER_STATUS boUserStatus, const KRCSDK::BreakoutRoomInfo &boRoomInfo);
    void boStatusChanged(KRCSDK::BO_STATUS boStatus);

private:
    // What the tests read of the room's object (tests/support/RoomSessionTestProbe.h).
    friend struct RoomSessionTestProbe;
    // The room's answers and reports of each output family write its model.
    void followHwioAnswers();
    void followNdiAnswers();
    void followDanteAnswers();
    // The live NDI sources read again into the NDI model; a refused read leaves the model's as they were.
    void rereadNdiPinnedSources();
    KRCSDK::INDIHelper *ndiHelper() const { return m_lookups.ndi ? m_lookups.ndi() : nullptr; }
    KRCSDK::IHWIOHelper *hwioHelper() const { return m_lookups.hwio ? m_lookups.hwio() : nullptr; }
    KRCSDK::IDanteOutputHelper *danteHelper() const { return m_lookups.dante ? m_lookups.dante() : nullptr; }
    // One Dante request on the room's helper; a refusal is logged with the operation's text.
    KRCSDK::KRCSDKError danteCall(const char *operation, const char *text,
                                  const std::function<KRCSDK::KRCSDKError(KRCSDK::IDanteOutputHelper &)> &call);
    // The room's answer whether it offers Dante output, told as it comes. A room in a meeting takes no change of its
    // device: that is a refusal of the change (danteChangeRefused), not a room without Dante.
    enum class DanteCheck { Supported, NotSupported, RefusedInMeeting };
    DanteCheck checkDante(KRCSDK::IDanteOutputHelper &dante, const DanteNotices &notices);

    QString m_roomId;
    ParticipantListModel *m_participants;
    RoomOutputs *m_outputs;
    // The pairing's SDK objects and state, from holdPairing to endPairing.
    RoomEntry m_entry;
    HelperLookups m_lookups;
    bool m_paired = false;
    bool m_pairingEnded = false;
    quint64 m_pairingNumber = 0;
    // WAN pairing retries: the delay of the next one (0: none yet) and its timer.
    int m_retryDelayMs = 0;
    QTimer *m_retryTimer = nullptr;
    // The room's Dante device: the name it is made under (the room's name with only its ASCII letters and digits, at
    // most 20 of them), and a re-creation with new channel counts waiting for the room to report the old device
    // destroyed.
    struct DanteDevice {
        QString name;
        bool recreatePending = false;
        int rxChannels = 0;
        int txChannels = 0;
    } m_dante;
    QMap<int, KRCSDK::HWIODeviceInfo> m_hwioDevices;
    KRCSDK::HWIOInfo m_hwioInfo;
    AutoAssigner m_autoAssigner;
    int m_meetingSize = 0;
};
