/*
 * Gathers the records of many headers into one plain value that has no methods and enforces
 * nothing. An optional field tells "not sent" from a sent default, so a reader tests it before
 * using its value. The bare integers and the lists cannot make that distinction: they start at 0
 * or empty and stay so when nothing is written.
 */
#pragma once
// The room's whole non-meeting state as the init-connect response carries it.

#include <cstdint>
#include <vector>

#include <pmx/CStringT.h>
#include <pmx/OptionalField.h>

#include "Util/KRCCloudWhiteboardRecords.h"
#include "Util/KRCCompanionKRRecords.h"
#include "Util/KRCCompanionRecords.h"
#include "Util/KRCDeviceEnums.h"
#include "Util/KRCHWIORecords.h"
#include "Util/KRCNetworkAudioRecords.h"
#include "Util/KRCPairedRoomInfoRecords.h"
#include "Util/KRCProAVRecords.h"
#include "Util/KRCRoomInfoRecords.h"
#include "Util/KRCRoomStateRecords.h"
#include "Util/KRCSharingRecords.h"
#include "Util/KRCWhiteboardCamera.h"

namespace KRC {

// The room's voice assistant and whether it is enabled on the room.
struct KRCVoiceCommandSettings {
    KRCVoiceCommandType voiceCommandType = KRCVoiceCommandTypeNone;
    bool enabledOnKR = false;
};

// Identity of the room device for usage-data collection.
struct KRCPAAPDeviceInfo {
    // The texts start empty; KRCPTInitInfos holds the whole record as optional, so an absent
    // identity differs from a blank one.
    Pmx::CStringT<char> deviceId;
    Pmx::CStringT<char> deviceModel;
    Pmx::CStringT<char> deviceVendor;
    Pmx::CStringT<char> deviceOsVersion;
    int32_t deviceOsType = 0;
    Pmx::CStringT<char> deviceMacAddr;
};

struct KRCPTInitInfos {
    // 0 in a default-made record, so one that was never filled in does not read as valid.
    int32_t valid = 0;
    // Held directly, so it can be read without a presence test, even when nothing was filled in.
    KRRoomInfo roomInfo;
    Pmx::OptionalField<KRCMeetingList> meetingList;
    Pmx::OptionalField<KRCDeviceInfos> deviceInfos;
    Pmx::OptionalField<KRCMeetingStatus> meetingStatus;
    Pmx::OptionalField<KRCAirplayBlackMagicStatus> airplayBlackMagicStatus;
    Pmx::OptionalField<KRCGenericSettings> genericSettings;
    Pmx::OptionalField<KRCFeatureListInfo> featureListInfo;
    // Three cases: absent, present and 0, present and non-zero. Reading absent as 0 would report
    // an unknown microphone as unmuted.
    Pmx::OptionalField<int32_t> microphoneMuted;
    Pmx::OptionalField<KRCRoomProfileList> roomProfileList;
    Pmx::OptionalField<KRCRoomCapability> roomCapability;
    Pmx::OptionalField<KRCVirtualBackgroundList> virtualBackgroundList;
    int32_t localView = 0;
    // Outer: the room sent camera data; inner: it named a camera.
    Pmx::OptionalField<Pmx::OptionalField<KRCWhiteboardCamera>> networkCameraInfo;
    Pmx::OptionalField<KRCScreenLockStatus> screenLockStatus;
    // With no optional around it, 0 covers both "no" and "not sent".
    int32_t supportIntegrationTeamsMeeting = 0;
    int32_t supportIntegrationTeamsMeetingForAdhoc = 0;
    int32_t supportIntegrationGoogleMeet = 0;
    Pmx::OptionalField<int32_t> videoPreviewShown;
    Pmx::OptionalField<KRCPresenceInfo> myPresence;
    Pmx::OptionalField<KRCVoiceCommandSettings> voiceCommandSettings;
    int32_t alexaScreenAlertShown = 0;
    Pmx::OptionalField<int32_t> silenceRinger;
    Pmx::OptionalField<KRCBYODInfo> byodInfo;
    // The same record type as roomInfoForThirdPartyKRC; each has its own present flag, so one may
    // be there without the other.
    Pmx::OptionalField<KRCRoomInfoForPairedController> roomInfoForPhone;
    Pmx::OptionalField<KRCCloudWhiteboardStatus> cloudWhiteboardStatus;
    int32_t inRegionCnMoHk = 0;
    // An empty list can mean no entries or nothing sent.
    std::vector<KRCTransferMeetingInfo> transferMeetingInfos;
    Pmx::OptionalField<KRCNDIUsageSettings> ndiUsageSettings;
    Pmx::CStringT<char> paapHashSeed; // secret: never logged
    Pmx::OptionalField<KRCPAAPDeviceInfo> paapDeviceInfo;
    Pmx::OptionalField<KRCPAAPCollectionOption> loginPAAPCollectionOption;
    Pmx::OptionalField<KRCRoomInfoForPairedController> roomInfoForThirdPartyKRC;
    Pmx::OptionalField<KRCHWIOInfo> hwioInfo;
    std::vector<KRCCompanionKRDeviceInfo> companionKRDeviceInfos;
    // A present but empty key is distinct from an absent one; test the optional first, then the
    // text.
    Pmx::OptionalField<Pmx::CStringT<char>> sharingKey; // secret: never logged
    Pmx::OptionalField<KRCLocalNetworkAudioDeviceInfo> localNetworkAudioDeviceInfo;
    std::vector<KRCCompanionModeItem> companionModeItems;
    Pmx::OptionalField<KRCWhiteboardSynchronizationInfo> whiteboardSynchronizationInfo;
    Pmx::OptionalField<KRCCompanionKRInitInfo> companionKRInitInfo;
    Pmx::OptionalField<KRCProAVVideoOverlaySettings> proAVVideoOverlaySettings;
    std::vector<KRCNetworkAdapterInfo> networkAdapterInfos;
    Pmx::OptionalField<KRCProAVUnassignedBehavior> proAVUnassignedBehavior;
};

} // namespace KRC
