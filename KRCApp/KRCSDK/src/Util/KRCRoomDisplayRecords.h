#pragma once
// How a paired room presents itself and what it reports about its surroundings: small enumerations
// with their log texts, the HDMI 60 fps share capability, sensor readings and camera presets.

#include <cstdint>
#include <map>
#include <ostream>

#include <pmx/CStringT.h>
#include <pmx/OptionalField.h>

#include "Util/KRCSharingEnums.h"

namespace TX_webservice {

enum KRPHomeScreenFontSize : int32_t {
    KRPHomeScreenFontSizeLarge = 0,
    KRPHomeScreenFontSizeMedium = 1,
    KRPHomeScreenFontSizeSmall = 2,
};

} // namespace TX_webservice

namespace KRC {

enum KRCBackstageErrorType : int32_t {
    KRCBackstageErrorTypeNone = 0,
    KRCBackstageErrorTypeFailToJoinBackstage = 1,
    KRCBackstageErrorTypeFailToJoinWebinar = 2,
    KRCBackstageErrorTypeFailToMovePanelistToWebinar = 3,
    KRCBackstageErrorTypeFailToMovePanelistToBackstage = 4,
};
Pmx::CStringT<char> StringFromKRCBackstageErrorType(KRCBackstageErrorType value);

enum KRCTabType : int32_t {
    KRCTabTypeNone = 0,
    KRCTabTypeMeetNow = 1,
    KRCTabTypeMeetingList = 2,
    KRCTabTypeJoin = 3,
    KRCTabTypePresentation = 4,
    KRCTabTypePhone = 5,
    KRCTabTypeSettings = 6,
    KRCTabTypeRoomControls = 7,
    KRCTabTypeHome = 8,
    KRCTabTypeContacts = 9,
    KRCTabTypeSupport = 10,
};
Pmx::CStringT<char> StringFromKRCTabType(KRCTabType value);

enum KRCHomeScreenTheme : int32_t {
    KRCHomeScreenThemeStandard = 0,
    KRCHomeScreenThemeCompact = 1,
};
Pmx::CStringT<char> StringFromKRCHomeScreenTheme(KRCHomeScreenTheme value);

enum KRCRoomWorkMode : int32_t {
    KRCRoomWorkModeUnknown = -1,
    KRCRoomWorkMode_SKR = 0,
    KRCRoomWorkMode_SKR_Desk = 1,
    KRCRoomWorkMode_Scheduling_Display_Only = 2,
    KRCRoomWorkMode_Reservation_Only_Room = 3,
    KRCRoomWorkMode_Reservation_Only_Desk = 4,
    KRCRoomWorkMode_Phone_Desk = 5,
    KRCRoomWorkMode_PKR_Home = 6,
    KRCRoomWorkMode_PKR_Office = 7,
    KRCRoomWorkMode_DS_Only = 8,
};
Pmx::CStringT<char> StringFromKRCRoomWorkMode(KRCRoomWorkMode value);

Pmx::CStringT<char> StringFromKRPHomeScreenFontSize(TX_webservice::KRPHomeScreenFontSize value);

enum KRCNetworkAdapterUpdateType : int32_t {
    KRCNetworkAdapterUpdateTypeNone = -1,
    KRCNetworkAdapterUpdateTypeDante = 0,
    KRCNetworkAdapterUpdateTypeNRC = 1,
    KRCNetworkAdapterUpdateTypeNDI = 2,
};
Pmx::CStringT<char> StringFromNetworkAdapterUpdateType(KRCNetworkAdapterUpdateType value);

enum KRCCurrentShareType : int32_t {
    KRCCurrentShareTypeUnknown = 0,
    KRCCurrentShareTypeNormal = 1,
    KRCCurrentShareTypeCamera = 2,
    KRCCurrentShareTypeAnnotated = 3,
    KRCCurrentShareTypeKaloApp = 4,
    KRCCurrentShareTypeWhiteBoard = 5,
};
Pmx::CStringT<char> StringFromKRCCurrentShareType(KRCCurrentShareType value);

// The meeting assistant's actions and enabling strategies; written by stream operators.
enum KRCVeritorAction : int32_t {
    KRCVeritorActionUnknown = -1,
    KRCVeritorActionInfo = 0,
    KRCVeritorActionHostOrCohostInfo = 1,
    KRCVeritorActionSwitchByMyself = 2,
    KRCVeritorActionRequestToSwitch = 3,
    KRCVeritorActionReceiveSwitchReq = 4,
    KRCVeritorActionStatusBeforeHostJoin = 5,
    KRCVeritorActionEnableFlow = 6,
    KRCVeritorActionRemindEnable = 7,
    KRCVeritorActionRequestNotRemind = 8,
};
std::ostream &operator<<(std::ostream &os, KRCVeritorAction value);

enum KRCVeritorEnableAIStrategy : int32_t {
    KRCVeritorEnableAIStrategyNone = 0,
    KRCVeritorEnableAIStrategyInMeeting = 1,
    KRCVeritorEnableAIStrategyInWeb = 2,
    KRCVeritorEnableAIStrategyInProtected = 3,
};
std::ostream &operator<<(std::ostream &os, KRCVeritorEnableAIStrategy value);

// Whether the room can share HDMI input at 60 frames per second.
struct KRCHDMI60FPSShareInfo {
    int32_t isAllow = 0;
    int32_t isOn = 0;
    KRCHDMI60FPSShareDisableReason disableReason{};
};

// Readings of the room's environment sensors.
struct KRCSensorData {
    Pmx::OptionalField<int32_t> peopleCount;
    Pmx::OptionalField<double> carbonDioxide;
    Pmx::OptionalField<double> temperature;
    Pmx::OptionalField<double> humidity;
    Pmx::OptionalField<double> vocs;
};

// The camera presets of the room; namedPresets maps a preset index to its name.
struct KRCCameraPresetInfo {
    Pmx::OptionalField<uint32_t> defaultIndex;
    uint32_t supportedPresetCount = 0;
    std::map<uint32_t, Pmx::CStringT<char>> namedPresets;
};

std::ostream &operator<<(std::ostream &os, const KRCHDMI60FPSShareInfo &r);
std::ostream &operator<<(std::ostream &os, const KRCSensorData &r);
std::ostream &operator<<(std::ostream &os, const KRCCameraPresetInfo &r);

} // namespace KRC
