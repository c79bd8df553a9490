#pragma once
// The public helper for the sharing in the room's meeting: the application registers its sink here and starts or stops
// sharing the room's capture device or one of its cameras.

#include <cstdint>
#include <string>
#include <vector>

#include "DataUtil/DeviceRecords.h"
#include "DataUtil/EnumRecords.h"
#include "DataUtil/StatusRecords.h"
#include "KRCSDKError.h"

namespace KRCSDK {

struct DocsShareSettingsInfo;
struct MeetingShareSetting;
struct SharingStatus;
struct AirplayBlackMagicStatus;
struct CameraSharingStatus;
struct SlideControlInfo;

// The share the room shows when a share arrives: 1 to 5 an incoming share alert, 6 and 7 an incoming meeting share.
enum CurrentShareType : int32_t {
    CurrentShareTypeUnknown = 0,
    CurrentShareTypeNormal = 1,
    CurrentShareTypeCamera = 2,
    CurrentShareTypeAnnotated = 3,
    CurrentShareTypeKaloApp = 4,
    CurrentShareTypeWhiteBoard = 5,
    CurrentShareTypeIncomingMeetingShare = 6,
    CurrentShareTypeIncomingMeetingShareOnScreen = 7,
};

enum SlideOperationType : int32_t {
    SlideOperationTypeLeft = 0,
    SlideOperationTypeRight = 1,
};

// Who sees a share in focus mode; "off" is the room's own state and cannot be set.
enum MeetingShareViewPrivilege : int32_t {
    MeetingShareViewPrivilegeOff = 0,
    MeetingShareViewPrivilegeHostOnly = 1,
    MeetingShareViewPrivilegeAllParticipants = 2,
};

enum DocsSharePrivilegeType : int32_t {
    DocsSharePrivilegeTypeUnknown = 0,
    DocsSharePrivilegeTypeHostGrab = 1,
    DocsSharePrivilegeTypeAnyoneGrab = 2,
};

enum DocsInitiatePrivilegeType : int32_t {
    DocsInitiatePrivilegeTypeUnknown = 0,
    DocsInitiatePrivilegeTypeHostOnly = 1,
    DocsInitiatePrivilegeTypeInternalUsers = 2,
    DocsInitiatePrivilegeTypeAllParticipants = 3,
};

// A share arriving at the room: from the meeting (current share type 6, or 7 while the room's own share is annotated)
// or while the room shares content itself (its own share type, 1 to 5). The application answers it with
// PinIncomingMeetingShare, passing back the share source and the current share type.
struct IncomingMeetingShareNot {
    ShareSource shareSource;
    std::string shareUserName;
    CurrentShareType currentShareType = CurrentShareTypeUnknown;
};

// The room launched its meeting for a local presentation.
struct StartLocalPresentMeetingNot {
    bool success = false;
    std::string meetingNumber;
    std::string meetingPassword;
};

// The sharing state of the room's whiteboard device.
struct KRWSharingStatus {
    bool isSharing = false;
    bool canShareToBO = false;
    bool isSharingToBO = false;
};

// Every callback has an empty default, so an application overrides only what it needs.
class IMeetingShareHelperSink {
public:
    virtual ~IMeetingShareHelperSink() = default;
    virtual void OnStartLocalPresentNotification(const StartLocalPresentMeetingNot &) {}
    virtual void OnStartLocalPresentResult(bool /*forShareLaptop*/, SharingInstructionDisplayState) {}
    virtual void OnSwitchToNormalMeetingResult(int /*result*/) {}
    virtual void OnShareInstructionResult(int /*result*/, bool /*isShowInstruction*/, SharingInstructionDisplayState) {}
    // The meeting's complete share sources, then those of the room's whiteboard device, in the room's order.
    virtual void OnMeetingShareSettingNotification(const MeetingShareSetting &) {}
    virtual void OnSharingStatusNotification(const SharingStatus &) {}
    virtual void OnAirPlayBlackMagicStatusNotification(const AirplayBlackMagicStatus &) {}
    virtual void OnCameraSharingStatusNotification(const CameraSharingStatus &) {}
    virtual void OnSharingSourceNotification(const std::vector<ShareSource> &, const std::vector<ShareSource> &) {}
    // isAllow, isOn, and why it is not available.
    virtual void OnHDMI60FPSShareInfoNotification(bool, bool, HDMI60FPSShareDisableReason) {}
    virtual void OnHDMIShareAudioPlaybackNotification(bool) {}
    virtual void OnWhiteboardShareStatusNotification(bool) {}
    virtual void OnKRWSharingStatusNotification(const KRWSharingStatus &) {}
    virtual void OnLocalViewOfTripleScreenNotification(bool) {}
    virtual void OnIncomingMeetingShareNotification(const IncomingMeetingShareNot &) {}
    virtual void OnSlideControlNotification(const std::vector<SlideControlInfo> &) {}
    virtual void OnDocsShareSettingsNotification(const DocsShareSettingsInfo &) {}
};

class IMeetingShareHelper {
public:
    virtual ~IMeetingShareHelper() = default;
    // A null sink is ignored, a registered one is not added twice; the sink is not owned. Both return 0.
    virtual KRCSDKError RegisterSink(IMeetingShareHelperSink *sink) = 0;
    virtual KRCSDKError DeregisterSink(IMeetingShareHelperSink *sink) = 0;
    // Launches a sharing meeting for a local presentation (true) or a normal meeting; the room answers later.
    virtual KRCSDKError LaunchSharingMeeting(bool launchSharing, SharingInstructionDisplayState state) = 0;
    virtual KRCSDKError SwitchFromLocalPresentationToNormalMeeting() = 0;
    virtual KRCSDKError ShowSharingInstruction(bool show, SharingInstructionDisplayState state) = 0;

    // The room's capture device: start (true) or stop sharing it, with or without a local view.
    virtual KRCSDKError ShareBlackMagic(bool isStart, bool isViewLocally) = 0;
    // deviceId: the id of one of the room's cameras.
    virtual KRCSDKError ShareCamera(bool isStart, const std::string &deviceId) = 0;
    // While breakout rooms are open: share the room's share into them, or stop doing so.
    virtual KRCSDKError ShareToBreakoutRooms() = 0;
    virtual KRCSDKError StopShareToBreakoutRooms() = 0;
    // Stops the meeting's share; while the room receives a share, stops the room whiteboard device's share.
    virtual KRCSDKError StopSharing() = 0;
    virtual KRCSDKError StopKRWSharing() = 0;

    // The host or a co-host lets several participants share at once, unless the meeting bars it.
    virtual KRCSDKError EnableMultiShare(bool enabled) = 0;
    virtual KRCSDKError ShowPinShareInstruction(bool show) = 0;
    // The source is one the room reported in its share-source lists; confirmed: the user agreed to pin over the
    // room's own share (307 asks for it).
    virtual KRCSDKError PinShareOnKRScreen(const ShareSource &source, int screenIndex, bool confirmed) = 0;
    virtual KRCSDKError PinShareOnKRWScreen(const ShareSource &source, int screenIndex) = 0;
    virtual KRCSDKError PinIncomingMeetingShare(const ShareSource &source, CurrentShareType currentShareType,
                                                bool pin) = 0;
    virtual KRCSDKError ControlSlide(const SlideControlInfo &info, SlideOperationType type) = 0;
    virtual KRCSDKError MuteShareAudio(const ShareSource &source, bool mute) = 0;

    // The room's capture card: 60 fps sharing, and playing a share's audio in the room.
    virtual KRCSDKError EnableHDMI60FPSShare(bool enable) = 0;
    // isSupported: the room reported the setting; isEnabled: it is on. Both untouched on a non-zero result.
    virtual KRCSDKError GetLocalHDMIShareAudioPlaybackStatus(bool &isSupported, bool &isEnabled) = 0;
    virtual KRCSDKError EnableLocalHDMIShareAudioPlayback(bool enable) = 0;
    // The meeting's share settings; the host or a co-host changes them while sharing is possible.
    virtual KRCSDKError SetMeetingShareSetting(MeetingSharePrivilegeType type) = 0;
    virtual KRCSDKError SetMeetingShareViewPrivilege(MeetingShareViewPrivilege type) = 0;
    virtual KRCSDKError OptimizeVideoSharing(bool optimize) = 0;
    // Document sharing in the meeting; refused with 17 while the room reports the settings locked.
    virtual KRCSDKError AllowParticipantsShareDocs(bool allow) = 0;
    virtual KRCSDKError ChangeDocsSharePrivilege(DocsSharePrivilegeType type) = 0;
    virtual KRCSDKError ChangeDocsInitiatePrivilege(DocsInitiatePrivilegeType type) = 0;
    virtual KRCSDKError GetDocsShareSettingsInfo(DocsShareSettingsInfo &info) = 0;
};

} // namespace KRCSDK
