#pragma once
// What the voice-command helper tells: the room's voice-command settings and whether the assistant's screen alert
// shows (after they were stored), and the outcome of each voice command.

#include "Util/KRCPTInitInfos.h"
#include "Util/KRCVoiceCommandNot.h"

namespace KRC {

class IKRCVoiceCommandHelperSink {
public:
    virtual ~IKRCVoiceCommandHelperSink() = default;
    virtual void OnUpdateVoiceCommandSettings(const KRCVoiceCommandSettings & /*settings*/) {}
    virtual void OnVoiceCommandNotification(const KRCVoiceCommandNot & /*noti*/) {}
    virtual void OnUpdateIsAlexaScreenAlertShown(int /*isShown*/) {}
};

} // namespace KRC
