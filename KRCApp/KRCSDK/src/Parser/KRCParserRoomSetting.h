#pragma once
// Parser of the channel "nnRoomSetting": problem reports and log uploads, the controller's generic
// settings, room profiles, screen resolution, Windows password change, ultrasound volume and player
// candidate, room capabilities, silence ringer, workspace switch, audio system failure, the support
// help button and a successful room-passcode update. Its sub-parsers also convert the matching parts
// of the room's init snapshot, the feature list among them (KRCParserRoomSettingFeatures.cpp).

#include "Parser/KRCParser.h"
#include "Parser/KRCRoomMessage.h"

namespace us::kalo::kalopresence {
class PTNotificationProto;
class PTResponseProto;
class PTGenericSettingsInfo;
class RoomProfileList;
class KaloRoomCapability;
class KRFeatureListInfo;
} // namespace us::kalo::kalopresence

namespace KRC {

struct KRCGenericSettings;
struct KRCRoomProfileList;
struct KRCRoomCapability;
struct KRCFeatureListInfo;

class KRCParserRoomSetting : public KRCParser {
public:
    KRCParserRoomSetting() : KRCParser(KRCChannel::kRoomSetting) {}

    bool ParseSendProblemReportNotification(const wire::PTNotificationProto &notification) const;
    bool ParseUploadKaloLogsRES(const wire::PTResponseProto &response) const;
    bool ParseGenericSettingsNotification(const wire::PTNotificationProto &notification) const;
    bool ParseRoomProfileUpdateNotification(const wire::PTNotificationProto &notification) const;
    bool ParseScreenResolutionStatusNotification(const wire::PTNotificationProto &notification) const;
    bool ParseChangeWindowsPasswordNotification(const wire::PTNotificationProto &notification) const;
    bool ParseAdjustUltrasoundVolumeNotification(const wire::PTNotificationProto &notification) const;
    bool ParseKaloRoomCapabilityNotification(const wire::PTNotificationProto &notification) const;
    bool ParseUltrasoundPlayerCandidateNotification(const wire::PTNotificationProto &notification) const;
    bool ParseSilenceRingerNotification(const wire::PTNotificationProto &notification) const;
    bool ParseWorkspaceManagementNotification(const wire::PTNotificationProto &notification) const;
    bool ParseAudioSystemFailureNotification(const wire::PTNotificationProto &notification) const;
    bool ParseSupportHelpButtonNotification(const wire::PTNotificationProto &notification) const;
    bool ParseUpdateRoomPasscodeSuccessNotification(const wire::PTNotificationProto &notification) const;

    // Sub-parsers: none requires a field and none fails.
    void ParseGenericSettings(const wire::PTGenericSettingsInfo &in, KRCGenericSettings &out) const;
    // Appends to out's profiles.
    void ParseRoomProfileList(const wire::RoomProfileList &in, KRCRoomProfileList &out) const;
    // Writes only the members whose field is present.
    void ParseKaloRoomCapability(const wire::KaloRoomCapability &in, KRCRoomCapability &out) const;
    // Writes every member but supportsHideSelfViewInMeeting; always true.
    bool ParseFeatureListInfo(const wire::KRFeatureListInfo &in, KRCFeatureListInfo &out) const;
};

} // namespace KRC
