#pragma once
// Parser of the channel "nnVoiceCommand": which voice-command service the room uses and whether it is
// on, whether the assistant's screen alert shows, and the outcome of a voice command. Each handler
// posts one notification (kind 3) and answers 1, or 0 when it posted nothing.

#include "Parser/KRCParser.h"

namespace us::kalo::kalopresence {
class PTNotificationProto;
class VoiceCommandSettings;
} // namespace us::kalo::kalopresence

namespace KRC {

struct KRCVoiceCommandSettings;

class KRCParserVoiceCommand : public KRCParser {
public:
    KRCParserVoiceCommand() : KRCParser(KRCChannel::kVoiceCommand) {}

    int ParseVoiceCommandSettingsNotification(const wire::PTNotificationProto &notification) const;
    int ParseScreenAlertNotification(const wire::PTNotificationProto &notification) const;
    int ParseVoiceCommandNotification(const wire::PTNotificationProto &notification) const;

    // The rule of the room's settings, also for its connect snapshot: Alexa and Sensory as they are,
    // None (and the schema's two sentinel values) as None; any other value leaves the service as it was.
    // The on/off flag is always taken.
    void ParseVoiceCommandSettings(const wire::VoiceCommandSettings &in, KRCVoiceCommandSettings &out) const;
};

} // namespace KRC
