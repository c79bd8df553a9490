#pragma once
// The public helper for the cloud whiteboards of the room's meeting: the application closes the room's cloud
// whiteboard, answers the room's prompt about its whiteboard web view, and, as host or co-host of an ordinary
// meeting, sets who may share whiteboards and who may start them. A command only sends: what the room does arrives
// as a notification.

#include <cstdint>

#include "KRCSDKError.h"

namespace KRCSDK {

enum CloudWhiteboardAction : int32_t {
    CloudWhiteboardActionNone = 0,
    CloudWhiteboardActionClose = 1,
};

enum CloudWhiteboardUserChoiceType : int32_t {
    CloudWhiteboardUserChoiceTypeCancel = 0,
    CloudWhiteboardUserChoiceTypeConfirm = 1,
};

enum CloudWhiteboardWebWbState : int32_t {
    CloudWhiteboardWebWbStateNone = 0,
    CloudWhiteboardWebWbStateLoading = 1,
    CloudWhiteboardWebWbStateWebViewError = 2,
    CloudWhiteboardWebWbStateShareError = 3,
    CloudWhiteboardWebWbStateLoaded = 4,
};

enum WhiteboardSharePrivilegeType : int32_t {
    WhiteboardSharePrivilegeTypeUnknown = 0,
    WhiteboardSharePrivilegeTypeHostGrab = 1,
    WhiteboardSharePrivilegeTypeAnyoneGrab = 2,
};

enum WhiteboardInitiatePrivilegeType : int32_t {
    WhiteboardInitiatePrivilegeTypeUnknown = 0,
    WhiteboardInitiatePrivilegeTypeHostOnly = 1,
    WhiteboardInitiatePrivilegeTypeInternalUsers = 2,
    WhiteboardInitiatePrivilegeTypeAllParticipants = 3,
};

// The room's cloud whiteboard: open or not, and whether the room asks to prompt about it.
struct CloudWhiteboardStatus {
    bool isWhiteboardOpen = false;
    bool shouldPromptStatus = false;
};

// The meeting's whiteboard settings; a privilege the room gives outside the known values reads as unknown.
struct WhiteboardSettingsInfo {
    WhiteboardSharePrivilegeType sharePrivilege = WhiteboardSharePrivilegeTypeUnknown;
    WhiteboardInitiatePrivilegeType initiatePrivilege = WhiteboardInitiatePrivilegeTypeUnknown;
    bool isLocked = false;
};

// Every callback has an empty default, so an application overrides only what it needs.
class ICloudWhiteboardHelperSink {
public:
    virtual ~ICloudWhiteboardHelperSink() = default;
    virtual void OnCloudWhiteboardStatusNotification(const CloudWhiteboardStatus & /*status*/) {}
    virtual void OnWhiteboardSettingsNotification(const WhiteboardSettingsInfo & /*info*/) {}
    // A state outside the known values reads as none; the room's error code comes unchanged.
    virtual void OnCloudWhiteboardWebWbStateNotification(CloudWhiteboardWebWbState /*state*/, int /*errorCode*/) {}
};

class ICloudWhiteboardHelper {
public:
    virtual ~ICloudWhiteboardHelper() = default;
    // A null sink is ignored, a registered one is not added twice; the sink is not owned. Both return 0.
    virtual KRCSDKError RegisterSink(ICloudWhiteboardHelperSink *sink) = 0;
    virtual KRCSDKError DeregisterSink(ICloudWhiteboardHelperSink *sink) = 0;
    // Closes the room's cloud whiteboard while it is open; only the close action is known.
    virtual KRCSDKError RequestCloudWhiteboardAction(CloudWhiteboardAction action) = 0;
    // Answers the room's prompt about its whiteboard web view, with the web view's state.
    virtual KRCSDKError ConfirmCloudWhiteboardUserChoice(CloudWhiteboardUserChoiceType choice,
                                                         CloudWhiteboardWebWbState state) = 0;
    virtual KRCSDKError ChangeWhiteboardSharePrivilege(WhiteboardSharePrivilegeType type) = 0;
    virtual KRCSDKError ChangeWhiteboardInitiatePrivilege(WhiteboardInitiatePrivilegeType type) = 0;
};

} // namespace KRCSDK
