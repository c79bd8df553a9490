#include "Util/KRCSharingEnums.h"

namespace KRC {

Pmx::CStringT<char> StringFromKRCSharingInstructionDisplayState(KRCSharingInstructionDisplayState value) {
    switch (value) {
    case KRCSharingInstructionDisplayStateNone:
        return "none";
    case KRCSharingInstructionDisplayStateLaptop:
        return "laptop";
    case KRCSharingInstructionDisplayStateIOSDevice:
        return "iPhone/iPad";
    case KRCSharingInstructionDisplayStateCamera:
        return "Camera";
    default:
        break;
    }
    Pmx::CStringT<char> text;
    text.Format("unknownKRCSharingInstructionDisplayState(%d)", static_cast<int>(value));
    return text;
}

Pmx::CStringT<char> StringFromKRCMeetingScreen(KRCMeetingScreen value) {
    switch (value) {
    case KRCMeetingScreenUnknown:
        return "Unknown";
    case KRCMeetingScreenFirst:
        return "First";
    case KRCMeetingScreenSecond:
        return "Second";
    case KRCMeetingScreenThird:
        return "Third";
    case KRCMeetingScreenConfidence:
        return "Confidence";
    default:
        break;
    }
    Pmx::CStringT<char> text;
    text.Format("UnknownKRCMeetingScreen(%d)", static_cast<int>(value));
    return text;
}

Pmx::CStringT<char> StringFromKRCShareSourceType(KRCShareSourceType value) {
    switch (value) {
    case KRCShareSourceTypeNone:
        return "None";
    case KRCShareSourceTypeViewer:
        return "Viewer";
    case KRCShareSourceTypeBlackMagic:
        return "Black Magic";
    case KRCShareSourceTypeAirHost:
        return "Air Host";
    case KRCShareSourceTypeShareCamera:
        return "Share Camera";
    case KRCShareSourceTypeWhiteBoard:
        return "WhiteBoard";
    case KRCShareSourceTypeWhiteBoardCamera:
        return "WhiteBoard Camera";
    default:
        break;
    }
    Pmx::CStringT<char> text;
    text.Format("UnknownKRCShareSourceType(%d)", static_cast<int>(value));
    return text;
}

Pmx::CStringT<char> StringFromKRCCanNotPinShareReason(KRCCanNotPinShareReason value) {
    switch (value) {
    case KRCCanNotPinShareReasonUnknown:
        return "Unknown";
    case KRCCanNotPinShareReasonContentOnly:
        return "Content Only";
    default:
        break;
    }
    Pmx::CStringT<char> text;
    text.Format("UnknownKRCCanNotPinShareReason(%d)", static_cast<int>(value));
    return text;
}

Pmx::CStringT<char> StringFromKRCScreenLayout(KRCScreenLayout value) {
    switch (value) {
    case KRCScreenLayoutNone:
        return "None";
    case KRCScreenLayoutActiveVideo:
        return "Active Video";
    case KRCScreenLayoutSelfVideo:
        return "Self Video";
    case KRCScreenLayoutPinnedVideo:
        return "Pinned Video";
    case KRCScreenLayoutSpotlight:
        return "Spotlight";
    case KRCScreenLayoutGallery:
        return "Gallery";
    case KRCScreenLayoutSharedContent:
        return "Shared Content";
    case KRCScreenLayoutBackground:
        return "Background";
    case KRCScreenLayoutLocalView:
        return "Local View";
    case KRCScreenLayoutImmersiveView:
        return "Immersive View";
    case KRCScreenLayoutDynamicView:
        return "Dynamic View";
    case KRCScreenLayoutThumbnailView:
        return "Thumbnail View";
    case KRCScreenLayoutThumbnailShareView:
        return "Thumbnail Share View";
    default:
        break;
    }
    Pmx::CStringT<char> text;
    text.Format("UnknownKRCScreenLayout(%d)", static_cast<int>(value));
    return text;
}

Pmx::CStringT<char> StringFromKRCCanNotPinVideoReason(KRCCanNotPinVideoReason value) {
    switch (value) {
    case KRCCanNotPinVideoReasonUnknown:
        return "Unknown";
    case KRCCanNotPinVideoReasonSpotlightScreen:
        return "Spotlight Screen";
    case KRCCanNotPinVideoReasonActualBackground:
        return "Actual Background";
    case KRCCanNotPinVideoReasonShareInGallery:
        return "Share In Gallery";
    case KRCCanNotPinVideoReasonSpotlightInGallery:
        return "Spotlight In Gallery";
    case KRCCanNotPinVideoReasonLiveFeedScreen:
        return "Live Feed Screen";
    case KRCCanNotPinVideoReasonImmersiveScreen:
        return "Immersive Screen";
    case KRCCanNotPinVideoReasonSharingContentScreen:
        return "Sharing Content Screen";
    case KRCCanNotPinVideoReasonLocalViewScreen:
        return "Local View Screen";
    default:
        break;
    }
    Pmx::CStringT<char> text;
    text.Format("Unknown(%lu)", static_cast<unsigned long>(static_cast<uint32_t>(value)));
    return text;
}

Pmx::CStringT<char> StringFromKRCPinShareWarningType(KRCPinShareWarningType value) {
    switch (value) {
    case KRCPinShareWarningTypeNone:
        return "None";
    case KRCPinShareWarningTypeNoAnnotationForSelf:
        return "No Annotation For Self";
    case KRCPinShareWarningTypeStopSelfShare:
        return "Stop Self Share";
    case KRCPinShareWarningTypeStopCameraShare:
        return "Stop Camera Share";
    case KRCPinShareWarningTypeStopWhiteboard:
        return "Stop Whiteboard";
    case KRCPinShareWarningTypeStopSelfKapps:
        return "Stop Self Kapps";
    default:
        break;
    }
    Pmx::CStringT<char> text;
    text.Format("UnknownKRCPinShareWarningType(%d)", static_cast<int>(value));
    return text;
}

Pmx::CStringT<char> StringFromKRCSharingState(KRCSharingState value) {
    switch (value) {
    case KRCSharingStateNone:
        return "None";
    case KRCSharingStateConnecting:
        return "Connecting";
    case KRCSharingStateSending:
        return "Sending";
    case KRCSharingStateReceiving:
        return "Receiving";
    case KRCSharingStateSendingAndReceiving:
        return "SendingAndReceiving";
    default:
        break;
    }
    Pmx::CStringT<char> text;
    text.Format("unknownKRCSharingState(%d)", static_cast<int>(value));
    return text;
}

Pmx::CStringT<char> StringFromKRCAttendeeViewLayout(KRCAttendeeViewLayout value) {
    switch (value) {
    case KRCAttendeeViewLayoutNone:
        return "None";
    case KRCAttendeeViewLayoutStandard:
        return "Standard";
    case KRCAttendeeViewLayoutSpeaker:
        return "Speaker";
    case KRCAttendeeViewLayoutGallery:
        return "Gallary";
    case KRCAttendeeViewLayoutFollowHost:
        return "FollowHost";
    case KRCAttendeeViewLayoutShareContentOnly:
        return "ShareContentOnly";
    default:
        break;
    }
    Pmx::CStringT<char> text;
    text.Format("unknownAttendeeViewLayout(%d)", static_cast<int>(value));
    return text;
}

Pmx::CStringT<char> StringFromKRCShareType(KRCShareType value) {
    switch (value) {
    case KRCShareTypeNone:
        return "None";
    case KRCShareTypeNormal:
        return "Normal";
    case KRCShareTypeCloudWhiteboard:
        return "Clould Whiteboard";
    case KRCShareTypeCollaborationKapps:
        return "Collaboration Kapps";
    case KRCShareTypeUnsupported:
        return "Unsupported";
    default:
        break;
    }
    Pmx::CStringT<char> text;
    text.Format("unknownShareType(%d)", static_cast<int>(value));
    return text;
}

Pmx::CStringT<char> StringFromKRCPageVideoType(KRCPageVideoType value) {
    switch (value) {
    case KRCPageVideoTypeGalleryView:
        return "GalleryView";
    case KRCPageVideoTypeFloatingVideoStrip:
        return "FloatingVideoStrip";
    case KRCPageVideoTypeDynamicLayoutView:
        return "DynamicLayoutView";
    case KRCPageVideoTypeLiveWebinarFeed:
        return "LiveWebinarFeed";
    default:
        break;
    }
    Pmx::CStringT<char> text;
    text.Format("unknownKRCVideoPageType(%d)", static_cast<int>(value));
    return text;
}

Pmx::CStringT<char> StringFromKRCVideoLayoutStyle(KRCVideoLayoutStyle value) {
    switch (value) {
    case KRCVideoLayoutStyleUnknown:
        return "Unknown";
    case KRCVideoLayoutStyleGallery:
        return "Gallery";
    case KRCVideoLayoutStyleSpeaker:
        return "Speaker";
    case KRCVideoLayoutStyleFloatingVideoStrip:
        return "FloatingVideoStrip";
    case KRCVideoLayoutStyleShareOnAllScreens:
        return "ShareOnAllScreens";
    case KRCVideoLayoutStyleCancelShareAllScreens:
        return "CancelShareAllScreens";
    case KRCVideoLayoutStyleDynamic:
        return "Dynamic";
    default:
        break;
    }
    Pmx::CStringT<char> text;
    text.Format("unknownKRCVideoLayoutStyle(%d)", static_cast<int>(value));
    return text;
}

Pmx::CStringT<char> StringFromKRCHDMI60FPSShareInfoDisableReason(KRCHDMI60FPSShareDisableReason value) {
    switch (value) {
    case KRCHDMI60FPSShareDisableReasonUnknown:
        return "hdmi 60fps share is not available for unknown reason.";
    case KRCHDMI60FPSShareDisableReasonAvailable:
        return "hdmi 60fps share is available.";
    case KRCHDMI60FPSShareDisableReasonCaptureCardNotSupport:
        return "hdmi 60fps share is not available because capture card not support.";
    case KRCHDMI60FPSShareDisableReasonDeviceNotSupport:
        return "hdmi 60fps share is not available because kr device not support.";
    case KRCHDMI60FPSShareDisableReasonBothNotSupport:
        return "hdmi 60fps share is not available because both capture card and kr device not support.";
    case KRCHDMI60FPSShareDisableReasonOptimizeVideoShareOff:
        return "hdmi 60fps share is not available because optimize video share is off.";
    case KRCHDMI60FPSShareDisableReasonMultiShareOn:
        return "hdmi 60fps share is not available because multi share is on.";
    default:
        break;
    }
    Pmx::CStringT<char> text;
    text.Format("unknownKRCHDMI60FPSShareDisableReason(%d)", static_cast<int>(value));
    return text;
}

Pmx::CStringT<char> StringFromKRCMeetingSharePrivilegeType(KRCMeetingSharePrivilegeType value) {
    switch (value) {
    case KRCMeetingSharePrivilegeTypeUnknown:
        return "Unknown";
    case KRCMeetingSharePrivilegeTypeHostGrab:
        return "Host Grab";
    case KRCMeetingSharePrivilegeTypeLockShare:
        return "Lock Share";
    case KRCMeetingSharePrivilegeTypeAnyoneGrab:
        return "Anyone Grab";
    case KRCMeetingSharePrivilegeTypeMultiShare:
        return "Multi Share";
    default:
        break;
    }
    Pmx::CStringT<char> text;
    text.Format("unknownKRCMeetingSharePrivilegeType(%d)", static_cast<int>(value));
    return text;
}

Pmx::CStringT<char> StringFromKRCMeetingShareViewPrivilege(KRCMeetingShareViewPrivilege value) {
    switch (value) {
    case KRCMeetingShareViewPrivilegeOff:
        return "Off";
    case KRCMeetingShareViewPrivilegeHostOnly:
        return "Host Only";
    case KRCMeetingShareViewPrivilegeAllParticipants:
        return "All Participants";
    default:
        break;
    }
    Pmx::CStringT<char> text;
    text.Format("unknownKRCMeetingShareViewPrivilege(%d)", static_cast<int>(value));
    return text;
}

Pmx::CStringT<char> StringFromKRCSlideOperationType(KRCSlideOperationType value) {
    switch (value) {
    case KRCSlideOperationTypeLeftOperation:
        return "left operation";
    case KRCSlideOperationTypeRightOperation:
        return "right operation";
    default:
        break;
    }
    Pmx::CStringT<char> text;
    text.Format("unknownKRCSlideOperationType(%d)", static_cast<int>(value));
    return text;
}

Pmx::CStringT<char> StringFromKPCDirectPresentationSharingType(KRCDirectPresentationSharingType value) {
    if (value == KRCDirectPresentationSharingTypeUnknown) {
        return "unknown";
    }
    static const struct {
        int32_t bit;
        const char *name;
    } kBits[] = {
        {KRCDirectPresentationSharingTypeDesktop, "desktop"},
        {KRCDirectPresentationSharingTypeApp, "app"},
        {KRCDirectPresentationSharingTypePortionOfScreen, "portion of screen"},
    };
    std::string names;
    for (const auto &entry : kBits) {
        if (value & entry.bit) {
            if (!names.empty()) {
                names += ", ";
            }
            names += entry.name;
        }
    }
    Pmx::CStringT<char> text;
    if (names.empty()) {
        text.Format("unknown(%d)", static_cast<int>(value));
    } else {
        text.Format("%d, [%s]", static_cast<int>(value), names.c_str());
    }
    return text;
}

} // namespace KRC
