#pragma once
// What code outside the core may read of a room's pre-meeting state. The public layer holds the
// context only through a weak reference to this interface; the reference expires when the room
// session replaces the context.

#include <cstdint>
#include <map>
#include <unordered_set>
#include <vector>

#include <pmx/CStringT.h>
#include <pmx/OptionalField.h>

#include "Util/KRCPTInitInfos.h" // KRCVoiceCommandSettings, KRCPAAPDeviceInfo
#include "Util/KRCCloudWhiteboardRecords.h"
#include "Util/KRCCompanionKRRecords.h"
#include "Util/KRCCompanionRecords.h"
#include "Util/KRCContactEnums.h"
#include "Util/KRCContactRecords.h"
#include "Util/KRCHWIORecords.h"
#include "Util/KRCHomeScreenRecords.h"
#include "Util/KRCIntegrationMeetingRecords.h"
#include "Util/KRCMediaDeviceRecords.h"
#include "Util/KRCNetworkAudioRecords.h"
#include "Util/KRCPreMeetingStateRecords.h"
#include "Util/KRCProAVRecords.h"
#include "Util/KRCRoomDisplayRecords.h"
#include "Util/KRCRoomInfoRecords.h"
#include "Util/KRCSIPRecords.h"
#include "Util/KRCVideoSettingsRecords.h"
#include "Util/KRCWhiteboardCamera.h"

namespace KRC {

using KRCNetworkAudioDeviceMap = std::map<Pmx::CStringT<char>, KRCNetworkAudioDeviceGroup>; // by virtual device ID
using KRCSIPCallMap = std::map<Pmx::CStringT<char>, KRCSIPCallInfo>;                        // by call ID
using KRCIncomingCallMap = std::map<Pmx::CStringT<char>, KRCIncomingCall>;                  // by caller key

class IKRCPreMeetingContext {
public:
    virtual ~IKRCPreMeetingContext() = default;

    virtual int HasConfidenceMonitor() const = 0;
    virtual bool IsControlSystemEnabled() const = 0;
    virtual int IsEnableGreenScreen() const = 0;
    virtual int IsImmersiveCutOut() const = 0;
    virtual int GetOperationTimeStatus() const = 0;
    virtual int GetSupportIntegrationGoogleMeet() const = 0;
    virtual int GetSupportIntegrationTeamsMeeting() const = 0;
    virtual int GetMainDisplayPosition() const = 0;
    virtual int GetMaxMultiCameraCount() const = 0;
    virtual int GetCECScreenCount() const = 0;
    virtual int GetScreenCount() const = 0;
    // ScreenCount, plus one when the room has a confidence monitor.
    virtual int GetTotalScreenCount() const = 0;
    virtual float GetMicrophoneVolume() const = 0;
    virtual float GetSpeakerVolume() const = 0;
    virtual const Pmx::CStringT<char> &GetSelectedVirtualBackgroundID() const = 0;
    virtual const Pmx::CStringT<char> &GetKMCPairKey() const = 0;
    virtual const KRCBYODInfo &GetBYODInfo() const = 0;
    virtual const Pmx::OptionalField<KRCDevice> &GetCurrentCamera() const = 0;
    virtual const Pmx::OptionalField<KRCDevice> &GetCurrentMicrophone() const = 0;
    virtual const Pmx::OptionalField<KRCDevice> &GetCurrentSpeaker() const = 0;
    virtual const KRCHWIOInfo &GetHWIOServiceStatus() const = 0;
    virtual const KRCNDIUsageSettings &GetNdiUsageSettings() const = 0;
    virtual const Pmx::OptionalField<KRCPresenceInfo> &GetMyPresence() const = 0;
    virtual const Pmx::OptionalField<KRCWhiteboardCamera> &GetSelectedNetworkWBC() const = 0;
    virtual const Pmx::OptionalField<KRCLocalNetworkAudioDeviceInfo> &GetLocalNetworkAudioDeviceInfo() const = 0;
    virtual const KRCIncomingCallMap &GetIncomingMeetingCalls() const = 0;
    virtual const KRCNetworkAudioDeviceMap &GetNetworkAudioDevices() const = 0;
    virtual const KRCSIPCallMap &GetIncomingSIPCalls() const = 0;
    virtual const KRCSIPCallMap &GetSIPToMeetingCalls() const = 0;
    virtual const std::vector<KRCCompanionKRDeviceInfo> &GetCompanionKRDeviceInfos() const = 0;
    virtual const std::vector<KRCControlSystemDevice> &GetControlSystemDevices() const = 0;
    virtual const std::vector<KRCControlSystemSceneInfo> &GetControlSystemSceneList() const = 0;
    virtual const std::vector<KRCDevice> &GetCameraList() const = 0;
    virtual const std::vector<KRCDevice> &GetCOMDevices() const = 0;
    virtual const std::vector<KRCDevice> &GetMicrophoneList() const = 0;
    virtual const std::vector<KRCDevice> &GetNDIDeviceList() const = 0;
    virtual const std::vector<KRCDevice> &GetSpeakerList() const = 0;
    virtual const std::vector<KRCFavoritesItem> &GetFavoritesList() const = 0;
    virtual const std::vector<KRCCustomizeHomeScreenContactItem> &GetCustomizeHomeScreenContactList() const = 0;
    // A non-zero selector picks one list of H.323 rooms, 0 the other.
    virtual const std::vector<KRCH323RoomDeviceItem> &GetH323Rooms(int selector) const = 0;
    virtual const std::vector<KRCTransferMeetingInfo> &GetTransferMeetingList() const = 0;
    virtual const std::vector<KRCVirtualBackground> &GetVirtualBackgroundList() const = 0;
    virtual const std::vector<KRCWhiteboardCamera> &GetNetworkWhiteboardCameraList() const = 0;
    virtual const std::vector<KRCNetworkAdapterInfo> &GetNetworkAdapterInfos() const = 0;
    virtual std::unordered_set<int> GetPersistentNDIIndexes() const = 0;
    virtual const KRCBoundaryInfo &GetCameraBoundaryConfigurationInfo() const = 0;
    virtual const KRCCloudWhiteboardStatus &GetCloudWhiteboardStatus() const = 0;
    virtual const KRCControlSystemDeviceList &GetControlSystemDeviceList() const = 0;
    virtual const KRCCoverScreenInfo &GetCoverScreenInfo() const = 0;
    virtual const KRCDeviceInfos &GetDeviceInfos() const = 0;
    virtual const KRCFeatureListInfo &GetFeatureListInfo() const = 0;
    virtual const KRCGenericSettings &GetGenericSettings() const = 0;
    virtual const KRCHardwareStatus &GetHardwareStatus() const = 0;
    virtual const KRCIntegrationMeetingInfo &GetIntegrationMeetingInfo() const = 0;
    virtual const KRCIntelligentDirectorInfo &GetIntelligentDirectorInfo() const = 0;
    virtual const KRCMeetingList &GetMeetingList() const = 0;
    virtual const KRCProAVVideoOverlaySettings &GetProAVVideoOverlaySettings() const = 0;
    virtual const KRCProAVUnassignedBehavior &GetProAVUnassignedBehavior() const = 0;
    virtual const KRCRoomCapability &GetRoomCapability() const = 0;
    virtual const KRCRoomProfileList &GetRoomProfileList() const = 0;
    virtual const KRCScreenLockStatus &GetScreenLockStatus() const = 0;
    virtual const KRCSensorData &GetSensorData() const = 0;
    virtual const KRCRoomOccupancyStatus &GetRoomOccupancyStatus() const = 0;
    virtual const KRCVirtualBackgroundOptions &GetVirtualBackgroundOptions() const = 0;
    virtual const KRRoomInfo &GetRoomInfo() const = 0;
    virtual const KRCMyVideoSettings &GetMyVideoSettings() const = 0;
    // Device lookups: an empty ID gives the current device; otherwise the first device of the
    // room's list whose ID matches ignoring case; absent when none does.
    virtual Pmx::OptionalField<KRCDevice> GetCamera(const Pmx::CStringT<char> &id) const = 0;
    virtual Pmx::OptionalField<KRCDevice> GetMicrophone(const Pmx::CStringT<char> &id) const = 0;
    // The last device of the list whose selected flag is set; absent when none is.
    virtual Pmx::OptionalField<KRCDevice> GetSelectedDevice(const std::vector<KRCDevice> &devices) const = 0;
    virtual Pmx::OptionalField<KRCDevice> GetSpeaker(const Pmx::CStringT<char> &id) const = 0;
    virtual Pmx::OptionalField<int> GetHDMIShareAudioPlayback() const = 0;
    virtual KRCMeetingStatus GetMeetingStatus() const = 0;
    // The stored status whether or not the room has reported one.
    virtual KRCScreenResolutionStatus GetScreenResolutionStatus() const = 0;
    virtual int IsInCnMoHkRegion() const = 0;
    // The integration meeting's service provider when known, else 0.
    virtual KRCThirdPartyMeetingServiceProvider GetIntegrationMeetingServiceProvider() const = 0;
    // Whether the room has reported the HWIO service status, the NDI usage settings and its BYOD state at least
    // once on this connection (the HWIO and NDI helpers answer "not available" and the BYOD helper "not supported"
    // until then). After the reads above, so that those keep their places.
    virtual bool HasHWIOServiceStatus() const = 0;
    virtual bool HasNdiUsageSettings() const = 0;
    virtual bool HasBYODInfo() const = 0;
};

} // namespace KRC
