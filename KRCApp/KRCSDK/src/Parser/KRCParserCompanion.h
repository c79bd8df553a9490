#pragma once
// Parser of the channel "nnCompanion": what the room tells a companion device (dialogs, prompts,
// the sharing key, the connected meeting clients, cloud whiteboards, digital signage, whiteboard
// synchronization, consents) and the four requests the room addresses to it.

#include "Parser/KRCParser.h"
#include "Util/KRCCompanionNoticeRecords.h"

namespace us::kalo::kalopresence {
class KMCInfo;
class ControllerDeviceInfo;
class MeetingRequestProto;
class PTNotificationProto;
class MeetingNotificationProto;
class PTRequestProto;
} // namespace us::kalo::kalopresence

namespace KRC {

class KRCParserCompanion : public KRCParser {
public:
    KRCParserCompanion() : KRCParser(KRCChannel::kCompanion) {}

    // Notifications, posted with kind 3.
    bool ParseAskToShowDialogOnKRWNotification(const wire::PTNotificationProto &notification) const;
    bool ParseCompanionKRPromptNotification(const wire::PTNotificationProto &notification) const;
    bool ParseSharingKeyUpdateNotification(const wire::PTNotificationProto &notification) const;
    bool ParseKMCConnectionsUpdateNotification(const wire::PTNotificationProto &notification) const;
    bool ParseOpenKMCCloudWhiteBoardNotification(const wire::PTNotificationProto &notification) const;
    bool ParseDigitalSignageStatusNotification(const wire::PTNotificationProto &notification) const;
    bool ParseWhiteboardSynchronizationNotification(const wire::PTNotificationProto &notification) const;
    bool ParseCompanionKRConsentNotification(const wire::MeetingNotificationProto &notification) const;

    // Requests from the room, posted with kind 1.
    bool ParseKMCChangeWBOwnerReq(const wire::PTRequestProto &request) const;
    bool ParseSwitchMultiCameraReq(const wire::MeetingRequestProto &request) const;
    bool ParseCompanionKRCameraEnableReq(const wire::PTRequestProto &request) const;
    bool ParseOperatePairedDeviceReq(const wire::PTRequestProto &request) const;

    // False when a required field is missing (logged by name); what was read before stays.
    bool ParseKMCInfo(const wire::KMCInfo &in, KRCKMCInfo &out) const;
    bool ParseControllerDeviceInfo(const wire::ControllerDeviceInfo &in, KRCControllerDeviceInfo &out) const;
};

} // namespace KRC
