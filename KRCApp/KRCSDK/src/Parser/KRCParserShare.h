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

    // Each posts its record and returns true; false at the first required part that is absent.
    bool ParseLocalViewStatusNotification(const wire::PTNotificationProto &notification) const;
    bool ParseSharingStatusNotification(const wire::MeetingNotificationProto &notification) const;
    // True without a post when the room does not echo the request.
    bool ParseToggleShareInstructionResponse(const wire::MeetingResponseProto &response) const;
    bool ParseAirPlayBlackMagicNotification(const wire::MeetingNotificationProto &notification) const;
    bool ParseShareSettingStatusNotification(const wire::MeetingNotificationProto &notification) const;
    bool ParseMeetingShareSourcesNotification(const wire::MeetingNotificationProto &notification) const;
    bool ParseCameraSharingStatusNotification(const wire::MeetingNotificationProto &notification) const;
    bool ParseWhiteboardShareNotification(const wire::MeetingNotificationProto &notification) const;
    bool ParseDocsShareSettingsNotification(const wire::MeetingNotificationProto &notification) const;
    bool ParseHDMI60FPSShareNotification(const wire::MeetingNotificationProto &notification) const;
    bool ParseHDMIShareAudioPlaybackNotification(const wire::MeetingNotificationProto &notification) const;
    bool ParseIncomingMeetingShareNotification(const wire::MeetingNotificationProto &notification) const;
    bool ParseIncomingShareAlertNotification(const wire::MeetingNotificationProto &notification) const;
    bool ParseSlideControlNotification(const wire::MeetingNotificationProto &notification) const;
    bool ParseKRWSharingStatusNotification(const wire::MeetingNotificationProto &notification) const;
    // The room asks its controller to stop sending, or to pin a share or show the pin instruction (kind 1).
    bool ParseKRWSharingActionReq(const wire::MeetingRequestProto &request) const;
    bool ParseKRWPinSharingSourceOnScreenReq(const wire::MeetingRequestProto &request) const;

    KRCSharingStatus ParseMeetingSharingStatus(const us::kalo::kalopresence::MeetingSharingStatus &in) const;
    bool ParseAirPlayBlackMagicStatus(const us::kalo::kalopresence::AirPlayBlackMagicStatus &in,
                                      KRCAirplayBlackMagicStatus &out) const;
    bool ParseCameraSharingStatus(const us::kalo::kalopresence::CameraSharingStatus &in,
                                  KRCCameraSharingStatus &out) const;
    bool ParseWhiteboardShareStatus(const us::kalo::kalopresence::WhiteboardShareStatus &in,
                                    KRCWhiteboardShareStatus &out) const;
    // out is preset by the caller; false (and out unchanged) without a user id.
    bool ParseShareSource(const us::kalo::kalopresence::ShareSource &in, KRCShareSource &out) const;
    // out is preset by the caller; false at the first required field that is absent.
    bool ParsePinSharingSourceActionPin(const us::kalo::kalopresence::PinShareSourceOnScreenREQ &in,
                                        KRCPinShareSourceOnScreenPinInfo &out) const;
    bool ParsePinSharingSourceActionInstruction(const us::kalo::kalopresence::PinShareSourceOnScreenREQ &in,
                                                KRCPinShareSourceOnScreenPinInstructionInfo &out) const;
};

} // namespace KRC
