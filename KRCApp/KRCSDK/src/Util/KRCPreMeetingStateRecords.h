#pragma once
// Records the pre-meeting context keeps about a room outside the meeting proper that the init
// snapshot does not carry: audio check-up, hardware, control-system devices, camera boundary,
// favourites, cover screen, virtual-background options and network audio devices. Each is a
// plain value type; the members are those the core reads or writes.

#include <cstdint>
#include <vector>

#include <pmx/CStringT.h>
#include <pmx/OptionalField.h>

#include "Util/KRCContactRecords.h"
#include "Util/KRCMediaDeviceRecords.h"
#include "Util/KRCRoomStateRecords.h"

// Whether the room's screen resolution can be improved: 0 optimizable, 1 optimized.
enum KRCScreenResolutionStatus : int32_t {
    KRCScreenResolutionStatusOptimizable = 0,
    KRCScreenResolutionStatusOptimized = 1,
};

// A network audio device's or channel's state as the room numbers it.
enum KRCNetworkAudioDeviceState : int32_t {
    KRCNetworkAudioDeviceStateNone = 0,
    KRCNetworkAudioDeviceStateAvailable = 1,
    KRCNetworkAudioDeviceStateConnecting = 2,
    KRCNetworkAudioDeviceStateConnected = 3,
    KRCNetworkAudioDeviceStateDisconnected = 4,
    KRCNetworkAudioDeviceStateError = 5,
    KRCNetworkAudioDeviceStateOccupied = 6,
};

namespace KRC {

// status: 0 idle, 1 scheduled, 2 starting, 3 running, 4 succeeded, 5 failed, 6 failed likely.
struct KRCAudioCheckupInfo {
    int32_t status = 0;
    int32_t scheduledSeconds = 0;
    int32_t progress = 0;
    bool canRestart = false;
    int32_t countdownSeconds = 0;
    int32_t auxiliaryValue = -1; // -1 until the room sends one
    Pmx::CStringT<char> testTime;
};

struct KRCHardwareStatus {
    int32_t isMicDisabled = 0;
    int32_t isCameraDisabled = 0;
};

// The device that would play the room's ultrasound; the three values are the room's, carried and
// passed on as they came.
struct KRCUltrasoundPlayerCandidate {
    Pmx::CStringT<char> deviceID;
    int32_t value2 = 0;
    int32_t value3 = 0;
    int32_t value4 = 0;
};

struct KRCControlSystemDeviceParam {
    Pmx::CStringT<char> id;
    Pmx::CStringT<char> name;
    Pmx::CStringT<char> icon;
    Pmx::CStringT<char> value;
};

struct KRCControlSystemDeviceMethod {
    Pmx::CStringT<char> id;
    Pmx::CStringT<char> name;
    Pmx::CStringT<char> icon;
    Pmx::CStringT<char> command;
    int32_t type = 0;
    std::vector<KRCControlSystemDeviceParam> params;
    int32_t isMain = 0;
    int32_t isHidden = 0;
};

// status: 0 disconnected, 1 connecting, 2 connected.
struct KRCControlSystemDevice {
    Pmx::CStringT<char> id;
    Pmx::CStringT<char> name;
    Pmx::CStringT<char> icon;
    int32_t status = 0;
    std::vector<KRCControlSystemDeviceMethod> methods;
};

struct KRCControlSystemDeviceList {
    int32_t errorCode = -1;
    std::vector<KRCControlSystemDevice> devices;
    int32_t isHomeScreen = 0;
    int32_t isEventOnly = 0;
};

// actionType: 0 init, 1 add, 2 update.
struct KRCControlSystemDeviceNot {
    bool isKRCSEnabled = false;
    KRCControlSystemDeviceList deviceList;
    int32_t actionType = 0;
};

struct KRCControlSystemSceneInfo {
    Pmx::CStringT<char> id;
    Pmx::CStringT<char> name;
    Pmx::CStringT<char> icon;
};

// One entry of the favorites list: a contact, a legacy room system or a phone entry.
struct KRCFavoritesItem {
    Pmx::OptionalField<KRCContact> contact;
    Pmx::OptionalField<KRCH323RoomDeviceItem> h323Room;
    Pmx::OptionalField<KRCPhoneInfo> phoneNumber;
};

// One contact pinned to the home screen; homeScreenNumber is its place there.
struct KRCCustomizeHomeScreenContactItem {
    int32_t homeScreenNumber = 0;
    Pmx::OptionalField<KRCContact> contact;
    Pmx::OptionalField<KRCH323RoomDeviceItem> h323Room;
    Pmx::OptionalField<KRCPhoneInfo> phoneNumber;
};

struct KRCCoverScreenInfo {
    int32_t isShow = 0; // 1: the cover screen is up
    Pmx::CStringT<char> displayName;
};

// isFeatureOn is 1 once the options were taken over from a virtual-background list record.
struct KRCVirtualBackgroundOptions {
    int32_t isFeatureOn = 0;
    int32_t isSupportSmart = 0;
    int32_t isSupportGreenScreen = 0;
    int32_t isSupportBlur = 0;
    int32_t isSettingLockedOnWeb = 0;
    int32_t isForceEnabledOnWeb = 0;
};

// networkDeviceID is the owning device's.
struct KRCNetworkAudioChannelInfo {
    KRCNetworkAudioDeviceState state = KRCNetworkAudioDeviceStateNone;
    int32_t signalType = -1; // -1 none, 0 mono, 1 stereo left, 2 stereo right
    Pmx::CStringT<char> networkDeviceID;
    Pmx::CStringT<char> channelName;
};

struct KRCNetworkAudioDevice {
    KRCNetworkAudioDeviceState state = KRCNetworkAudioDeviceStateNone;
    std::vector<KRCNetworkAudioChannelInfo> channels;
    Pmx::CStringT<char> networkDeviceID;
    Pmx::CStringT<char> networkDeviceName;
    bool identifiable = false;
};

// The network audio devices of one virtual audio device and whether the room drives them
// through the Dante controller.
struct KRCNetworkAudioDeviceGroup {
    std::vector<KRCNetworkAudioDevice> devices;
    int32_t useDanteController = 0;
};

} // namespace KRC
