/*
 * Keeps the last known state of one room as plain members and hands it out through const getters.
 * Values arrive through notifying setters, through updates that answer whether something changed,
 * through store-only operations, or by direct assignment to the public members. The path a writer
 * picks decides who hears of the change, so code that needs observers to react has to use a
 * notifying setter. The init answer of a pairing fills a large part of the store in one pass, and
 * the free function at the end merges meeting lists instead of overwriting them.
 */
#pragma once
// The state store of one paired room outside the meeting proper. The room session owns it and
// replaces it with a fresh one whenever it drops its per-connection data.
//
// Setters of observed fields store the value and then post, synchronously and on every call,
// a KRCKVONotification<T> with the new and the old value on the room's notification centre.
// The public data members are written directly by the helpers that receive their values; such
// writes post nothing.

#include <memory>
#include <unordered_set>
#include <vector>

#include <pmx/CStringT.h>
#include <pmx/OptionalField.h>

#include "KRService/IKRCPreMeetingContext.h"
#include "Util/KRCWhiteboardCameraInfo.h"

namespace KRC {

// The constructor takes a pointer and nothing here looks inside the service, so a forward
// declaration is enough and keeps the service's header out of every file that reads room state.
class KRCKaloRoomsService;

// Getters that return references point into this object: the content changes with the next write,
// and the reference dies with the context when the session replaces it. Copy what has to outlive
// the current call. The class declares no lock, so callers have to keep reads and writes from
// overlapping. Because setters post synchronously, an observer runs inside the setter and already
// reads the new value here.
class KRCPreMeetingContext : public IKRCPreMeetingContext {
public:
    KRCPreMeetingContext(const Pmx::CStringT<char> &roomID, KRCKaloRoomsService *roomsService);
    ~KRCPreMeetingContext() override;
    // With copying deleted, dereferencing the pointer into a local variable does not compile, so
    // nobody can update a detached copy by mistake and leave the room's real store unchanged.
    KRCPreMeetingContext(const KRCPreMeetingContext &) = delete;
    KRCPreMeetingContext &operator=(const KRCPreMeetingContext &) = delete;

    const Pmx::CStringT<char> &GetContextName() const { return m_contextName; }
    // The three flags behind these methods separate "the room has reported this" from "still
    // default". GetHWIOServiceStatus, GetNdiUsageSettings and GetBYODInfo return a plain reference
    // in both cases, so a reader who cares about the difference has to ask here first.
    bool HasHWIOServiceStatus() const override { return m_HasHWIOServiceStatus; }
    bool HasNdiUsageSettings() const override { return m_HasNdiUsageSettings; }
    bool HasBYODInfo() const override { return m_HasBYODInfo; }

    // IKRCPreMeetingContext
    int HasConfidenceMonitor() const override { return m_HasConfidenceMonitor; }
    bool IsControlSystemEnabled() const override { return m_ControlSystemEnabled; }
    int IsEnableGreenScreen() const override { return m_EnableGreenScreen; }
    int IsImmersiveCutOut() const override { return m_ImmersiveCutOut; }
    int GetOperationTimeStatus() const override { return m_OperationTimeStatus; }
    int GetSupportIntegrationGoogleMeet() const override { return m_SupportIntegrationGoogleMeet; }
    int GetSupportIntegrationTeamsMeeting() const override { return m_SupportIntegrationTeamsMeeting; }
    int GetMainDisplayPosition() const override { return m_MainDisplayPosition; }
    int GetMaxMultiCameraCount() const override { return m_MaxMultiCameraCount; }
    int GetCECScreenCount() const override { return m_CECScreenCount; }
    int GetScreenCount() const override { return m_ScreenCount; }
    // Unlike GetScreenCount beside it, this one is not a plain read of m_ScreenCount in the
    // header, so do not treat the two as interchangeable.
    int GetTotalScreenCount() const override;
    float GetMicrophoneVolume() const override { return m_MicrophoneVolume; }
    float GetSpeakerVolume() const override { return m_SpeakerVolume; }
    const Pmx::CStringT<char> &GetSelectedVirtualBackgroundID() const override { return m_SelectedVirtualBackgroundID; }
    const Pmx::CStringT<char> &GetKMCPairKey() const override { return m_KMCPairKey; }
    const KRCBYODInfo &GetBYODInfo() const override { return m_BYODInfo; }
    // The optional is empty until a current camera is known; test has_value() before reading it.
    // The current device is stored apart from the device lists, so replacing a list does not by
    // itself change what this returns.
    const Pmx::OptionalField<KRCDevice> &GetCurrentCamera() const override { return m_CurrentCamera; }
    const Pmx::OptionalField<KRCDevice> &GetCurrentMicrophone() const override { return m_CurrentMicrophone; }
    const Pmx::OptionalField<KRCDevice> &GetCurrentSpeaker() const override { return m_CurrentSpeaker; }
    const KRCHWIOInfo &GetHWIOServiceStatus() const override { return m_HWIOServiceStatus; }
    const KRCNDIUsageSettings &GetNdiUsageSettings() const override { return m_NdiUsageSettings; }
    const Pmx::OptionalField<KRCPresenceInfo> &GetMyPresence() const override { return m_MyPresence; }
    const Pmx::OptionalField<KRCWhiteboardCamera> &GetSelectedNetworkWBC() const override {
        return m_SelectedNetworkWBC;
    }
    const Pmx::OptionalField<KRCLocalNetworkAudioDeviceInfo> &GetLocalNetworkAudioDeviceInfo() const override {
        return m_LocalNetworkAudioDeviceInfo;
    }
    const KRCIncomingCallMap &GetIncomingMeetingCalls() const override { return m_IncomingMeetingCalls; }
    const KRCNetworkAudioDeviceMap &GetNetworkAudioDevices() const override { return m_NetworkAudioDevices; }
    const KRCSIPCallMap &GetIncomingSIPCalls() const override { return m_IncomingSIPCalls; }
    const KRCSIPCallMap &GetSIPToMeetingCalls() const override { return m_SIPToMeetingCalls; }
    const std::vector<KRCCompanionKRDeviceInfo> &GetCompanionKRDeviceInfos() const override {
        return m_CompanionKRDeviceInfos;
    }
    // Returns the vector inside m_ControlSystemDeviceList, the same object
    // GetControlSystemDeviceList hands out whole, so the two views cannot drift apart.
    const std::vector<KRCControlSystemDevice> &GetControlSystemDevices() const override {
        return m_ControlSystemDeviceList.devices;
    }
    const std::vector<KRCControlSystemSceneInfo> &GetControlSystemSceneList() const override {
        return m_ControlSystemSceneList;
    }
    // Cameras, microphones and speakers are read out of the one m_DeviceInfos snapshot. Assigning
    // that member replaces all three lists at once and ends the validity of iterators taken from
    // them earlier.
    const std::vector<KRCDevice> &GetCameraList() const override { return m_DeviceInfos.cameras; }
    const std::vector<KRCDevice> &GetCOMDevices() const override { return m_COMDevices; }
    const std::vector<KRCDevice> &GetMicrophoneList() const override { return m_DeviceInfos.microphones; }
    const std::vector<KRCDevice> &GetNDIDeviceList() const override { return m_NDIDeviceList; }
    const std::vector<KRCDevice> &GetSpeakerList() const override { return m_DeviceInfos.speakers; }
    const std::vector<KRCFavoritesItem> &GetFavoritesList() const override { return m_FavoritesList; }
    const std::vector<KRCCustomizeHomeScreenContactItem> &GetCustomizeHomeScreenContactList() const override {
        return m_CustomizeHomeScreenContactList;
    }
    // The selector is tested for zero and nothing else: 1 gives m_H323RoomsA, 0 gives
    // m_H323RoomsB, and 2 or -1 also give m_H323RoomsA.
    const std::vector<KRCH323RoomDeviceItem> &GetH323Rooms(int selector) const override {
        return selector ? m_H323RoomsA : m_H323RoomsB;
    }
    const std::vector<KRCTransferMeetingInfo> &GetTransferMeetingList() const override { return m_TransferMeetingList; }
    const std::vector<KRCVirtualBackground> &GetVirtualBackgroundList() const override {
        return m_VirtualBackgroundList;
    }
    const std::vector<KRCWhiteboardCamera> &GetNetworkWhiteboardCameraList() const override {
        return m_NetworkWhiteboardCameraList;
    }
    const std::vector<KRCNetworkAdapterInfo> &GetNetworkAdapterInfos() const override { return m_NetworkAdapterInfos; }
    // Returns a copy, unlike the list getters around it. Keep the result in one variable before
    // iterating: begin() from one call and end() from another belong to two different sets.
    std::unordered_set<int> GetPersistentNDIIndexes() const override { return m_PersistentNDIIndexes; }
    const KRCBoundaryInfo &GetCameraBoundaryConfigurationInfo() const override {
        return m_CameraBoundaryConfigurationInfo;
    }
    const KRCCloudWhiteboardStatus &GetCloudWhiteboardStatus() const override { return m_CloudWhiteboardStatus; }
    const KRCControlSystemDeviceList &GetControlSystemDeviceList() const override { return m_ControlSystemDeviceList; }
    const KRCCoverScreenInfo &GetCoverScreenInfo() const override { return m_CoverScreenInfo; }
    const KRCDeviceInfos &GetDeviceInfos() const override { return m_DeviceInfos; }
    const KRCFeatureListInfo &GetFeatureListInfo() const override { return m_FeatureListInfo; }
    const KRCGenericSettings &GetGenericSettings() const override { return m_GenericSettings; }
    const KRCHardwareStatus &GetHardwareStatus() const override { return m_HardwareStatus; }
    const KRCIntegrationMeetingInfo &GetIntegrationMeetingInfo() const override { return m_IntegrationMeetingInfo; }
    const KRCIntelligentDirectorInfo &GetIntelligentDirectorInfo() const override { return m_IntelligentDirectorInfo; }
    const KRCMeetingList &GetMeetingList() const override { return m_MeetingList; }
    const KRCProAVVideoOverlaySettings &GetProAVVideoOverlaySettings() const override {
        return m_ProAVVideoOverlaySettings;
    }
    const KRCProAVUnassignedBehavior &GetProAVUnassignedBehavior() const override { return m_ProAVUnassignedBehavior; }
    const KRCRoomCapability &GetRoomCapability() const override { return m_RoomCapability; }
    const KRCRoomProfileList &GetRoomProfileList() const override { return m_RoomProfileList; }
    const KRCScreenLockStatus &GetScreenLockStatus() const override { return m_ScreenLockStatus; }
    const KRCSensorData &GetSensorData() const override { return m_SensorData; }
    const KRCRoomOccupancyStatus &GetRoomOccupancyStatus() const override { return m_RoomOccupancyStatus; }
    const KRCVirtualBackgroundOptions &GetVirtualBackgroundOptions() const override {
        return m_VirtualBackgroundOptions;
    }
    const KRRoomInfo &GetRoomInfo() const override { return m_RoomInfo; }
    const KRCMyVideoSettings &GetMyVideoSettings() const override { return m_MyVideoSettings; }
    // The device comes back by value in an optional, so the caller holds its own copy and a later
    // replacement of the lists does not reach it.
    Pmx::OptionalField<KRCDevice> GetCamera(const Pmx::CStringT<char> &id) const override;
    Pmx::OptionalField<KRCDevice> GetMicrophone(const Pmx::CStringT<char> &id) const override;
    Pmx::OptionalField<KRCDevice> GetSelectedDevice(const std::vector<KRCDevice> &devices) const override;
    Pmx::OptionalField<KRCDevice> GetSpeaker(const Pmx::CStringT<char> &id) const override;
    // An empty optional means no value has been stored, which is different from a stored 0.
    // Callers that collapse the two lose that distinction.
    Pmx::OptionalField<int> GetHDMIShareAudioPlayback() const override { return m_HDMIShareAudioPlayback; }
    KRCMeetingStatus GetMeetingStatus() const override { return m_MeetingStatus; }
    // The optional wrapper is dropped here: the caller gets a plain status and cannot tell from it
    // whether one was ever stored.
    KRCScreenResolutionStatus GetScreenResolutionStatus() const override { return m_ScreenResolutionStatus.Get(); }
    int IsInCnMoHkRegion() const override { return m_RegionInCnMoHk; }
    KRCThirdPartyMeetingServiceProvider GetIntegrationMeetingServiceProvider() const override;

    // Setters that post a change notification ("kvo" names in brackets).
    void SetMeetingStatus(KRCMeetingStatus status);                               // kvoMeetingStatus
    // The init handler calls this before it tells the phone-call service about the features,
    // because it passes that service the value read back from this context. Swapping the two steps
    // would hand over the old list.
    void SetFeatureListInfo(const KRCFeatureListInfo &info);                      // kvoRoomFeatureList
    void SetGenericSettings(const KRCGenericSettings &settings);                  // kvoGenericSettings
    // The class declares no getter for this value, so an observer takes it from the notification.
    // The same holds for the microphone mute state, the local view and the detecting flag.
    void SetMultiCameraEnabled(int enabled);                                      // kvoMultiCameraEnabled
    void SetMaxMultiCameraCount(int count);                                       // kvoMaxMultiCameraCount
    void SetMicrophoneMuted(int muted);                                           // kvoCurrentMicMuted
    void SetVirtualBackgroundOptions(const KRCVirtualBackgroundOptions &options); // kvoVirtualBackgroundOptions
    void SetIsImmersiveCutOut(int immersive);                                     // kvoVirtualBackgroundIsImmersive
    void SetIsEnableGreenScreen(int enable);                                      // kvoVirtualBackgroundIsEnableGreen
    void SetSelectedVirtualBackgroundID(const Pmx::CStringT<char> &id);           // kvoVirtualBackgroundSelectedID
    // Two overloads share this name. A plain vector of backgrounds lands here and changes the item
    // list with one notification; a KRCVirtualBackgroundList selects the compound setter further
    // down, which may post several.
    void SetVirtualBackgroundList(const std::vector<KRCVirtualBackground> &list); // kvoVirtualBackgroundItemList
    void UpdateVirtualBackgroundDetecting(int detecting);                         // kvoVirtualBackgroundIsDetecting
    void SetRoomCapability(const KRCRoomCapability &capability);                  // kvoRoomCapability
    void SetRoomOccupancyStatus(const KRCRoomOccupancyStatus &status);            // kvoUpdateRoomOccupancyStatus
    void SetRoomProfileList(const KRCRoomProfileList &list);                      // kvoRoomProfileList
    void SetIntelligentDirectorInfo(const KRCIntelligentDirectorInfo &info);      // kvoIntelligentDirectorInfo
    void SetCameraBoundaryConfigurationInfo(const KRCBoundaryInfo &info);         // kvoCameraBoundaryInfo
    void SetMyVideoSettings(const KRCMyVideoSettings &settings);                  // kvoMyVideoSettings
    // The list is replaced as a whole, so pass the complete set of devices and not just the ones
    // that were added.
    void SetCOMDevices(const std::vector<KRCDevice> &devices);                    // kvoCOMDevices
    void SetLocalView(int localView);                                             // kvoLocalViewOfTripleScreen
    void SetSupportIntegrationTeamsMeeting(int support);                          // kvoSupportIntegrationTeams
    void SetSupportIntegrationTeamsMeetingForAdhoc(int support);                  // kvoSupportIntegrationTeamsForAdhoc
    void SetSupportIntegrationGoogleMeet(int support);                            // kvoSupportIntegrationGoogleMeet
    // Besides storing the value, this makes HasBYODInfo true. The flag records the call and not
    // the content, so passing a default-constructed info still counts as reported.
    void SetBYODInfo(const KRCBYODInfo &info);                                    // kvoBYODInfo
    void SetCloudWhiteboardStatus(const KRCCloudWhiteboardStatus &status);        // kvoCloudWhiteboardStatus
    void SetNdiUsageSettings(const KRCNDIUsageSettings &settings);                // kvoNDIUsageSettings
    void SetHWIOServiceStatus(const KRCHWIOInfo &info);                           // kvoHWIOServiceStatus
    void SetCompanionKRDeviceInfos(const std::vector<KRCCompanionKRDeviceInfo> &infos); // kvoCompanionKRDeviceInfos
    void SetCoverScreenInfo(const KRCCoverScreenInfo &info);                            // kvoCoverScreenInfo
    void SetProAVVideoOverlaySettings(const KRCProAVVideoOverlaySettings &settings);    // kvoProAVVideoOverlaySettings
    void SetProAVUnassignedBehavior(const KRCProAVUnassignedBehavior &behavior);        // kvoProAVUnassignedBehavior
    // This setter and the next two take an optional, so the init handler can pass on what the room
    // sent without testing it. An empty optional replaces the stored value and thereby removes it.
    void SetLocalNetworkAudioDeviceInfo(const Pmx::OptionalField<KRCLocalNetworkAudioDeviceInfo> &info);
    void SetLoginPAAPCollectionOption(const Pmx::OptionalField<KRCPAAPCollectionOption> &option);
    void SetPAAPDeviceInfo(const Pmx::OptionalField<KRCPAAPDeviceInfo> &info);
    void SetNetworkAdapterInfos(const std::vector<KRCNetworkAdapterInfo> &infos); // kvoNetworkAdapterInfos
    // The argument is a plain int while the field is optional: passing 0 stores a known 0, which
    // readers can tell from the empty field of a fresh context.
    void SetHDMIShareAudioPlayback(int playback);                                 // kvoHDMIShareAudioPlayback
    // Merges member by member: members present in data replace the stored ones. kvoHWSensorData
    void SetSensorData(const KRCSensorData &data);
    // Sets the self-view-hiding feature flag without a notification.
    void SetSupportsHideSelfViewInMeeting();

    // Change-detecting updates: 1 when the stored value changed, 0 when it was equal. No notification.
    int UpdateMicrophoneList(const std::vector<KRCDevice> &devices);
    // The result lets a caller tell its own listeners about real changes and stay quiet on
    // repeats. Ignoring it loses the change, since no notification is posted here.
    int UpdateSpeakerList(const std::vector<KRCDevice> &devices);
    int UpdateCameraList(const std::vector<KRCDevice> &devices);
    int UpdateNDIDeviceList(const std::vector<KRCDevice> &devices);
    int UpdateCurrentMicrophone(const Pmx::OptionalField<KRCDevice> &device);
    int UpdateCurrentSpeaker(const Pmx::OptionalField<KRCDevice> &device);
    int UpdateCurrentCamera(const Pmx::OptionalField<KRCDevice> &device);
    // Volumes start at 0.0, so a first report of 0.0 on a fresh context equals the stored value
    // and returns 0, while a first report of 0.5 returns 1.
    int UpdateMicrophoneVolume(float volume);
    int UpdateSpeakerVolume(float volume);

    // Store-only operations.
    void SetPersistentNDIIndexes(const std::vector<KRCNDISource> &sources);
    // The virtual device ID names the group that the devices belong to; the four list operations
    // and SetUseDanteController address a group by it.
    void RefreshNetworkAudioDevice(const Pmx::CStringT<char> &virtualDeviceID,
                                   const std::vector<KRCNetworkAudioDevice> &devices);
    void RemoveNetworkAudioDevice(const Pmx::CStringT<char> &virtualDeviceID,
                                  const std::vector<KRCNetworkAudioDevice> &devices);
    void AddNetworkAudioDevice(const Pmx::CStringT<char> &virtualDeviceID,
                               const std::vector<KRCNetworkAudioDevice> &devices);
    void UpdateNetworkAudioDevice(const Pmx::CStringT<char> &virtualDeviceID,
                                  const std::vector<KRCNetworkAudioDevice> &devices);
    void SetUseDanteController(const Pmx::CStringT<char> &virtualDeviceID, int useDanteController);
    void UpdateControlSystemDevices(const KRCControlSystemDeviceNot &notice);
    void ResetH323Rooms(int selector);
    void AddH323Rooms(const std::vector<KRCH323RoomDeviceItem> &items, int selector);
    // These operations and the phone-call service write the same public maps, so code here cannot
    // assume that a call it added is still present later.
    void AddIncomingSIPCall(const KRCSIPCallInfo &call);
    void AddSIPToMeetingCall(const KRCSIPCallInfo &call);
    void AddIncomingMeetingCall(const KRCIncomingCall &call);
    void RemoveIncomingSIPCall(const KRCSIPCallInfo &call);
    void RemoveSIPToMeetingCall(const KRCSIPCallInfo &call);
    void RemoveIncomingMeetingCall(const KRCIncomingCall &call);
    void ClearIncomingSIPCalls();
    void ClearSIPToMeetingCalls();
    void ClearIncomingMeetingCalls();
    void SetNetworkWhiteboardCameraList(const std::vector<KRCWhiteboardCamera> &cameras);

    // Compound setters: one or more change notifications, in a fixed order.
    void SetVirtualBackgroundList(const KRCVirtualBackgroundList &list);
    // Use this to empty the virtual background state: observers are told in the fixed order of the
    // compound setters, which a bare clear of the vector would not do.
    void ClearVirtualBackgroundList();
    // Passing an empty optional clears the camera held. The init handler relies on this: it calls
    // the method on each accepted answer, with an empty value when the room sent no camera data.
    void UpdateNetworkCameraInfo(const Pmx::OptionalField<KRCWhiteboardCameraInfo> &info);

    // The fields, in the store's layout. The public ones are assigned directly by the helpers and the
    // pre-meeting service (no notification); the others are written through the operations above.

private:
    Pmx::CStringT<char> m_contextName;

public:
    // Backs the camera, microphone and speaker getters. The init handler assigns it and then
    // passes this same object to the device helper, which works out the current devices and
    // volumes; after an assignment without that second step the current devices below would still
    // describe the old lists.
    KRCDeviceInfos m_DeviceInfos;

private:
    // These three vectors are separate from the lists in m_DeviceInfos that the getters return. A
    // direct assignment to m_DeviceInfos leaves them as they were.
    std::vector<KRCDevice> m_LastMicrophoneList;
    std::vector<KRCDevice> m_LastSpeakerList;
    std::vector<KRCDevice> m_LastCameraList;
    std::vector<KRCDevice> m_NDIDeviceList;
    KRCNetworkAudioDeviceMap m_NetworkAudioDevices;
    // Empty means no current device is known. The value is a whole KRCDevice and not an index into
    // a list, so it stays readable after the list it came from has been replaced.
    Pmx::OptionalField<KRCDevice> m_CurrentMicrophone;
    Pmx::OptionalField<KRCDevice> m_CurrentSpeaker;
    Pmx::OptionalField<KRCDevice> m_CurrentCamera;
    float m_MicrophoneVolume = 0.0f;
    float m_SpeakerVolume = 0.0f;
    int m_MultiCameraEnabled = 0;
    // Starts at 2, not 0, so readers get a usable limit before SetMaxMultiCameraCount has been
    // called.
    int m_MaxMultiCameraCount = 2;
    KRCGenericSettings m_GenericSettings;
    KRCFeatureListInfo m_FeatureListInfo;

public:
    KRCAudioCheckupInfo m_AudioCheckupInfo;

private:
    int m_MicrophoneMuted = 0;

public:
    // Assigned by the init handler when the room's snapshot is marked valid, in the same step that
    // marks the connection as verified. Until then it is default-constructed.
    KRRoomInfo m_RoomInfo;

private:
    KRCRoomProfileList m_RoomProfileList;
    KRCRoomCapability m_RoomCapability;

public:
    KRCScreenLockStatus m_ScreenLockStatus;
    KRCHardwareStatus m_HardwareStatus;

private:
    // SetSensorData merges into this object, so a member missing from a new report keeps its
    // earlier reading. The object can therefore mix values that came from different reports.
    KRCSensorData m_SensorData;
    KRCRoomOccupancyStatus m_RoomOccupancyStatus;

public:
    KRCUltrasoundPlayerCandidate m_UltrasoundPlayerCandidate;

private:
    KRCCloudWhiteboardStatus m_CloudWhiteboardStatus;
    int m_LocalView = 0;

public:
    // Optional because the room may not say: the init handler assigns it when the answer carries a
    // value and otherwise leaves the earlier one in place.
    Pmx::OptionalField<int> m_AlwaysShowVideoPreview;
    // Unlike the optional above, this is overwritten by each accepted init answer, so it cannot
    // carry a value over from an earlier one.
    int m_RegionInCnMoHk = 0;

private:
    bool m_ControlSystemEnabled = false;
    KRCControlSystemDeviceList m_ControlSystemDeviceList;

public:
    std::vector<KRCControlSystemSceneInfo> m_ControlSystemSceneList;

private:
    KRCIntelligentDirectorInfo m_IntelligentDirectorInfo;
    std::vector<KRCDevice> m_COMDevices;
    KRCBoundaryInfo m_CameraBoundaryConfigurationInfo;
    KRCMyVideoSettings m_MyVideoSettings;

public:
    std::vector<KRCFavoritesItem> m_FavoritesList;
    std::vector<KRCCustomizeHomeScreenContactItem> m_CustomizeHomeScreenContactList;
    Pmx::OptionalField<KRCPresenceInfo> m_MyPresence;
    // Replaced as a whole by each accepted init answer; an answer without items leaves the vector
    // empty.
    std::vector<KRCCompanionModeItem> m_CompanionModeItems;

private:
    // The two lists are kept apart by the selector of GetH323Rooms: non-zero reads the first, zero
    // the second.
    std::vector<KRCH323RoomDeviceItem> m_H323RoomsA;
    std::vector<KRCH323RoomDeviceItem> m_H323RoomsB;

public:
    // Update it through RefreshMeetingList. A plain assignment would lose a check-in made on this
    // controller that the room's list does not show yet.
    KRCMeetingList m_MeetingList;
    std::vector<KRCTransferMeetingInfo> m_TransferMeetingList;
    int m_OperationTimeStatus = 0;
    // Optional in storage although GetScreenResolutionStatus returns a plain value; code with
    // direct access can test has_value() to see whether a status was stored.
    Pmx::OptionalField<KRCScreenResolutionStatus> m_ScreenResolutionStatus;
    int m_ScreenCount = 0;
    int m_CECScreenCount = 0;
    int m_HasConfidenceMonitor = 0;
    int m_ScreenSaverStatus = 0;
    int m_MainDisplayPosition = 0;

private:
    KRCBYODInfo m_BYODInfo;
    KRCNDIUsageSettings m_NdiUsageSettings;
    // Being a set of ints, it collapses repeated indexes, and its iteration order carries no
    // meaning.
    std::unordered_set<int> m_PersistentNDIIndexes;
    KRCCoverScreenInfo m_CoverScreenInfo;

public:
    KRCIntegrationMeetingInfo m_IntegrationMeetingInfo;

private:
    // The init handler writes these three support flags without a presence test, so they follow
    // the latest accepted answer even when it turns support off.
    int m_SupportIntegrationTeamsMeeting = 0;
    int m_SupportIntegrationTeamsMeetingForAdhoc = 0;
    int m_SupportIntegrationGoogleMeet = 0;
    // Starts at status 0, which the pre-meeting service also returns when there is no context.
    // That value alone does not show whether a room has reported.
    KRCMeetingStatus m_MeetingStatus = KRCMeetingStatus(0);

public:
    // Not filled by the init handler on a connection of type 2, so it can stay empty there
    // although the room sent settings.
    Pmx::OptionalField<KRCVoiceCommandSettings> m_VoiceCommandSettings;
    int m_ScreenAlertShown = 0;
    Pmx::OptionalField<int> m_SilenceRinger;

private:
    KRCVirtualBackgroundOptions m_VirtualBackgroundOptions;
    std::vector<KRCVirtualBackground> m_VirtualBackgroundList;
    // Held separately from m_VirtualBackgroundList, with a setter of its own, so the ID does not
    // prove that the list contains a matching item.
    Pmx::CStringT<char> m_SelectedVirtualBackgroundID;
    int m_EnableGreenScreen = 0;
    int m_ImmersiveCutOut = 0;
    int m_VirtualBackgroundDetecting = 0;
    Pmx::OptionalField<KRCWhiteboardCameraInfo> m_NetworkCameraInfo;
    Pmx::OptionalField<KRCWhiteboardCamera> m_SelectedNetworkWBC;
    std::vector<KRCWhiteboardCamera> m_NetworkWhiteboardCameraList;

public:
    // Because these maps are public, writes from outside post nothing and bypass the Add, Remove
    // and Clear operations above; look for both kinds of access before changing how entries are
    // keyed.
    KRCSIPCallMap m_IncomingSIPCalls;          // also filled and emptied by the phone-call service
    KRCSIPCallMap m_SIPToMeetingCalls;         // also filled and emptied by the phone-call service
    KRCIncomingCallMap m_IncomingMeetingCalls; // also emptied by the phone-call service

private:
    KRCHWIOInfo m_HWIOServiceStatus;
    std::vector<KRCCompanionKRDeviceInfo> m_CompanionKRDeviceInfos;

public:
    Pmx::CStringT<char> m_KMCPairKey;

private:
    KRCProAVVideoOverlaySettings m_ProAVVideoOverlaySettings;
    KRCProAVUnassignedBehavior m_ProAVUnassignedBehavior;
    std::vector<KRCNetworkAdapterInfo> m_NetworkAdapterInfos;
    Pmx::OptionalField<KRCLocalNetworkAudioDeviceInfo> m_LocalNetworkAudioDeviceInfo;
    Pmx::OptionalField<KRCPAAPCollectionOption> m_LoginPAAPCollectionOption;
    Pmx::OptionalField<KRCPAAPDeviceInfo> m_PAAPDeviceInfo;
    Pmx::OptionalField<int> m_HDMIShareAudioPlayback;
    // Whether SetHWIOServiceStatus, SetNdiUsageSettings and SetBYODInfo have been called on this context.
    bool m_HasHWIOServiceStatus = false;
    // Starts false on each new context, so after the session replaces the store the room has to
    // report again before the Has methods answer true.
    bool m_HasNdiUsageSettings = false;
    bool m_HasBYODInfo = false;

    // Returns a reference, so the caller edits the group in place, and there is no way to answer
    // "no such group". Do not keep the reference beyond the operation: it points into the stored
    // map.
    KRCNetworkAudioDeviceGroup &NetworkAudioEntry(const Pmx::CStringT<char> &virtualDeviceID);
};

// Replaces a stored meeting list (its result and its items, in the fresh list's order) with a fresh one from
// the room. A meeting checked in here ("1") stays checked in when the room's copy of the same meeting (same
// unique id) says otherwise: the room's lists may lag behind a check-in made from this controller.
void RefreshMeetingList(KRCMeetingList &stored, const KRCMeetingList &fresh);

} // namespace KRC
