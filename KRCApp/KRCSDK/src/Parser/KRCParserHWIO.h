#pragma once
// Parser of the channel "nnHWIO": the room's reports about its capture and playout devices.

#include "Parser/KRCParser.h"
#include "Util/KRCHWIORecords.h"

namespace us::kalo::kalopresence {
class PTNotificationProto;
class HWIOInfo;
class HWIODeviceInfo;
class HWIOChannelInfo;
class HWIOAssignmentStatus;
class HWIOVideoSettings;
class HWIOAudioSettings;
class HWIOVideoAssignment;
class HWIOAudioAssignment;
class HWIODeviceConfiguration;
class HWIOAssignDeviceInfo;
class HWIODeviceUpdate;
class HWIOVideoConvertPreference;
enum HWIOChannelInfo_VideoConvertPreference : int;
} // namespace us::kalo::kalopresence

namespace KRC {

class KRCParserHWIO : public KRCParser {
public:
    KRCParserHWIO() : KRCParser(KRCChannel::kHWIO) {}

    // Posts a KRCHWIODeviceNOT ("KRCPtEventHWIODevice", kind 3).
    bool ParseHWIODeviceNotification(const wire::PTNotificationProto &notification) const;

    bool ParseHWIOInfo(const wire::HWIOInfo &in, KRCHWIOInfo &out) const;
    bool ParseHWIODeviceInfo(const wire::HWIODeviceInfo &in, KRCHWIODeviceInfo &out) const;
    bool ParseHWIOChannelInfo(const wire::HWIOChannelInfo &in, KRCHWIOChannelInfo &out) const;
    bool ParseHWIOAssignmentStatus(const wire::HWIOAssignmentStatus &in, KRCHWIOAssignmentStatus &out) const;
    bool ParseHWIOVideoSettings(const wire::HWIOVideoSettings &in, KRCHWIOVideoSettings &out) const;
    bool ParseHWIOAudioSettings(const wire::HWIOAudioSettings &in, KRCHWIOAudioSettings &out) const;
    bool ParseHWIOVideoAssignment(const wire::HWIOVideoAssignment &in, KRCHWIOVideoAssignment &out) const;
    bool ParseHWIOAudioAssignment(const wire::HWIOAudioAssignment &in, KRCHWIOAudioAssignment &out) const;
    bool ParseHWIODeviceConfiguration(const wire::HWIODeviceConfiguration &in, KRCHWIODeviceConfiguration &out) const;
    bool ParseHWIOAssignDeviceInfo(const wire::HWIOAssignDeviceInfo &in, KRCHWIOAssignDeviceInfo &out) const;
    bool ParseHWIODeviceUpdate(const wire::HWIODeviceUpdate &in, KRCHWIODeviceUpdate &out) const;
    bool ParseHWIOVideoConvertPreference(const wire::HWIOVideoConvertPreference &in,
                                         KRCHWIOVideoConvertPreference &out) const;
    // -1 for a value outside the known ones.
    KRCHWIOVideoConvertPreferenceType
    ParseHWIOVideoConvertPreferenceType(const wire::HWIOChannelInfo_VideoConvertPreference &value) const;
};

} // namespace KRC
