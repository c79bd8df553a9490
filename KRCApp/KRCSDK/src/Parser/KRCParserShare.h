#pragma once
// Parser of the channel "nnShare": the room's sharing status, its capture-card and wireless-presentation status,
// the meeting's share settings and share sources, camera and whiteboard sharing, documents sharing, the HDMI share
// options, incoming shares and slide control. Each handler posts one record and keeps nothing.

#include "Parser/KRCParser.h"

namespace us::kalo::kalopresence {
class MeetingSharingStatus;
class AirPlayBlackMagicStatus;
class CameraSharingStatus;
class WhiteboardShareStatus;
class ShareSource;
class PinShareSourceOnScreenREQ;
class PTNotificationProto;
class MeetingNotificationProto;
} // namespace us::kalo::kalopresence

namespace KRC {

struct KRCSharingStatus;
struct KRCAirplayBlackMagicStatus;
struct KRCCameraSharingStatus;
struct KRCWhiteboardShareStatus;
struct KRCShareSource;
struct KRCPinShareSourceOnScreenPinInfo;
struct KRCPinShareSourceOnScreenPinInstructionInfo;

class KRCParserShare : public KRCParser {
public:
    KRCParserShare() : KRCParser(KRCChannel::kShare) {}

    // Each posts its record and returns 1; 0 at the first required part that is absent.
    int ParseLocalViewStatusNotification(const wire::PTNotificationProto &notification) const;
    int ParseSharingStatusNotification(const wire::MeetingNotificationProto &notification) const;
    // 1 without a post when the room does not echo the request.
    int ParseToggleShareInstructionResponse(const wire::MeetingResponseProto &response) const;
    int ParseAirPlayBlackMagicNotification(const wire::MeetingNotificationProto &notification) const;
    int ParseShareSettingStatusNotification(const wire::MeetingNotificationProto &notification) const;
    int ParseMeetingShareSourcesNotification(const wire::MeetingNotificationProto &notification) const;
    int ParseCameraSharingStatusNotification(const wire::MeetingNotificationProto &notification) const;
    int ParseWhiteboardShareNotification(const wire::MeetingNotificationProto &notification) const;
    int ParseDocsShareSettingsNotification(const wire::MeetingNotificationProto &notification) const;
    int ParseHDMI60FPSShareNotification(const wire::MeetingNotificationProto &notification) const;
    int ParseHDMIShareAudioPlaybackNotification(const wire::MeetingNotificationProto &notification) const;
    int ParseIncomingMeetingShareNotification(const wire::MeetingNotificationProto &notification) const;
    int ParseIncomingShareAlertNotification(const wire::MeetingNotificationProto &notification) const;
    int ParseSlideControlNotification(const wire::MeetingNotificationProto &notification) const;
    int ParseKRWSharingStatusNotification(const wire::MeetingNotificationProto &notification) const;
    // The room asks its controller to stop sending, or to pin a share or show the pin instruction (kind 1).
    int ParseKRWSharingActionReq(const wire::MeetingRequestProto &request) const;
    int ParseKRWPinSharingSourceOnScreenReq(const wire::MeetingRequestProto &request) const;

    KRCSharingStatus ParseMeetingSharingStatus(const us::kalo::kalopresence::MeetingSharingStatus &in) const;
    int ParseAirPlayBlackMagicStatus(const us::kalo::kalopresence::AirPlayBlackMagicStatus &in,
                                     KRCAirplayBlackMagicStatus &out) const;
    int ParseCameraSharingStatus(const us::kalo::kalopresence::CameraSharingStatus &in,
                                 KRCCameraSharingStatus &out) const;
    int ParseWhiteboardShareStatus(const us::kalo::kalopresence::WhiteboardShareStatus &in,
                                   KRCWhiteboardShareStatus &out) const;
    // out is preset by the caller; 0 (and out unchanged) without a user id.
    int ParseShareSource(const us::kalo::kalopresence::ShareSource &in, KRCShareSource &out) const;
    // out is preset by the caller; 0 at the first required field that is absent.
    int ParsePinSharingSourceActionPin(const us::kalo::kalopresence::PinShareSourceOnScreenREQ &in,
                                       KRCPinShareSourceOnScreenPinInfo &out) const;
    int ParsePinSharingSourceActionInstruction(const us::kalo::kalopresence::PinShareSourceOnScreenREQ &in,
                                               KRCPinShareSourceOnScreenPinInstructionInfo &out) const;
};

} // namespace KRC
