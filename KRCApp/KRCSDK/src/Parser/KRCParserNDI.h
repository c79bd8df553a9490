#pragma once
// Parser of the channel "nnNDI": the room's NDI settings, its NDI device list and the sources of
// its NDI outputs.

#include "Parser/KRCParser.h"
#include "Util/KRCProAVEnums.h"

namespace us::kalo::kalopresence {
class PTNotificationProto;
class MeetingNotificationProto;
class NDIUsageSettings;
enum NDIUsageSettings_Resolution : int;
enum NDIUsageSettings_FrameRate : int;
} // namespace us::kalo::kalopresence

namespace KRC {

struct KRCNDIUsageSettings;

class KRCParserNDI : public KRCParser {
public:
    KRCParserNDI() : KRCParser(KRCChannel::kNDI) {}

    // Posts a KRCNDIUsageSettings ("KRCPtEventNDIUsageSettings", kind 3).
    bool ParseNDIUsageSettingsNotification(const wire::PTNotificationProto &notification) const;
    // False at the first required field that is absent.
    bool ParseNDIUsageSettings(const wire::NDIUsageSettings &in, KRCNDIUsageSettings &out) const;
    // -1 for a value outside the known ones.
    KRCNDIResolution ParseNDIResolution(const wire::NDIUsageSettings_Resolution &value) const;
    KRCNDIFrameRate ParseNDIFrameRate(const wire::NDIUsageSettings_FrameRate &value) const;
    // Posts a KRCNDIUsageNot ("KRCMeetingEventNDIUsage", kind 3).
    bool ParseNDIUsageNotification(const wire::MeetingNotificationProto &notification) const;
    // Posts a std::vector<KRCDevice> ("KRCPtEventNDIDeviceList", kind 3).
    bool ParseNDIDeviceListNotification(const wire::PTNotificationProto &notification) const;
};

} // namespace KRC
