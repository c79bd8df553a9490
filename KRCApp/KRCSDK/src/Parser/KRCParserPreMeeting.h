#pragma once
// Parser of the channel "nnPreMeeting": the room's generic acknowledgements of room-level requests
// and the room-level notifications about the controller's session with the room.

#include <vector>

#include "Parser/KRCParser.h"
#include "Util/KRCPairedRoomInfoRecords.h"

namespace us::kalo::kalopresence {
class PTNotificationProto;
class MeetingNotificationProto;
class RoomInfoForPairedKRC;
class KRInterOperabilityInfo;
} // namespace us::kalo::kalopresence

namespace KRC {

class KRCParserPreMeeting : public KRCParser {
public:
    KRCParserPreMeeting() : KRCParser(KRCChannel::kPreMeeting) {}

    // Posts a KRCRoomRes ("KRCPtEventCommonResponse", kind 2). 0 for an event without a mapping.
    int ParseCommonCmdRES(const wire::PTResponseProto &response) const;
    // Posts the minutes still available ("KRCPtEventAvailableRoomTime", kind 3).
    int ParseAvailableRoomTimeNotification(const wire::PTNotificationProto &notification) const;
    // Posts whether the room shows its cover screen ("KRCPtEventCoverScreen", kind 3).
    int ParseCoverScreenNotification(const wire::PTNotificationProto &notification) const;
    // The web changed settings of the controller: its kind and payload, posted as
    // "KRCPtEventUpdateWebSettings" (the payload is logged by its length only).
    int ParseUpdatedWebSettingsNotification(const wire::PTNotificationProto &notification) const;

    // Session notices; each returns 1 when handled (posted, or only logged for the error report and
    // the active audio user), 0 when a required part is absent.
    int ParseLogoutNotification(const wire::PTNotificationProto &notification) const;
    int ParseOtherDeviceLoginNotification(const wire::PTNotificationProto &notification) const;
    int ParseKaloPresenceErrorReport(const wire::PTNotificationProto &notification) const;
    // The credential's texts pass into the record and are never logged.
    int ParsePassLoginCredentialNotification(const wire::PTNotificationProto &notification) const;
    int ParsePhoneKRCNotification(const wire::PTNotificationProto &notification) const;
    int ParseThirdPartyKRCNotification(const wire::PTNotificationProto &notification) const;
    int ParseEnforceLogoutNotification(const wire::PTNotificationProto &notification) const;
    int ParseKMCPairKeyNotification(const wire::PTNotificationProto &notification) const;
    int ParseOnActiveAudioNotification(const wire::MeetingNotificationProto &notification) const;

    // --- the room information of a paired phone or third-party controller (posts nothing) ---
    // Fields the message lacks keep their value in out.
    void ParseRoomInfoForPairedKRC(const wire::RoomInfoForPairedKRC &in, KRCRoomInfoForPairedController &out) const;
    void ParserKRInterOperabilityInfo(const wire::KRInterOperabilityInfo &in,
                                      TX_webservice::KRInterOperabilityInfo_s &out) const;
    // Appends the Teams, Google Meet and WebEx entries the message's older fields describe.
    void ParseOldKRInterOperabilityInfo(const wire::RoomInfoForPairedKRC &in,
                                        KRCRoomInfoForPairedController &out) const;
    // Fills the join switches of entries that lack them and appends the services the list lacks.
    static void UpdateInterOperabilityInfo(bool thirdPartyMeetingEnabled,
                                           std::vector<TX_webservice::KRInterOperabilityInfo_s> &list);

    // The SDK event of an acknowledged wire event, 0 when it has none.
    static int32_t CommandFromWireEvent(int wireEvent);
};

} // namespace KRC
