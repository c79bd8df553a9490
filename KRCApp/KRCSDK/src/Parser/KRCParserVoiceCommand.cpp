/*
 * Turns the room's voice-command messages into notifications: the service settings, the screen
 * alert and the outcome of a command. Each handler checks the message from the outside in, fills a
 * local value and hands it to ParseDone last, returning 0 before that if a required part is
 * absent. The settings are converted in two places, which treat an unknown service number
 * differently.
 */
#include "Parser/KRCParserVoiceCommand.h"

#include <climits>

#include "KaloPresence/kalobox_control.pb.h"
#include "Util/KRCDeviceEnums.h"
#include "Util/KRCLog.h"
#include "Util/KRCPTInitInfos.h"
#include "Util/KRCPtEvent.h"
#include "Util/KRCRecordDump.h"
#include "Util/KRCVoiceCommandNot.h"

namespace KRC {

// Builds its own record instead of calling ParseVoiceCommandSettings. The outer and the inner
// message must both be present, but the two fields inside are read without a presence test, so an
// unset one arrives as its schema default.
int KRCParserVoiceCommand::ParseVoiceCommandSettingsNotification(const wire::PTNotificationProto &notification) const {
    if (!notification.has_voice_command_settings()) {
        KRC_LOG(3) << "voice_command_settings_noti is absent ";
        return 0;
    }
    if (!notification.voice_command_settings().has_voice_command_settings()) {
        KRC_LOG(3) << "voice_command_settings is absent ";
        return 0;
    }
    const wire::VoiceCommandSettings &in = notification.voice_command_settings().voice_command_settings();
    KRCVoiceCommandSettings settings;
    const int type = in.voice_command_type();
    // The record is new, so there is no earlier service to keep: a number other than Alexa or
    // Sensory becomes None, and the cast never yields an unnamed value.
    settings.voiceCommandType = (type == KRCVoiceCommandTypeAlexa || type == KRCVoiceCommandTypeSensory)
                                    ? static_cast<KRCVoiceCommandType>(type)
                                    : KRCVoiceCommandTypeNone;
    settings.enabledOnKR = in.enabled_on_kr();
    KRC_LOG(2) << "ParseVoiceCommandSettingsNotification, KRCVoiceCommandType = "
               << StringFromKRCVoiceCommandType(settings.voiceCommandType).c_str()
               << ", enabledOnKR = " << DumpBoolWord(settings.enabledOnKR);
    ParseDone(KRCPtEventVoiceCommandSettings, "KRCPtEventVoiceCommandSettings", KRCRoomMessageTypeNotification,
              settings);
    return 1;
}

// Updates a record the caller owns, so out.voiceCommandType should hold a meaningful value before
// the call.
void KRCParserVoiceCommand::ParseVoiceCommandSettings(const wire::VoiceCommandSettings &in,
                                                      KRCVoiceCommandSettings &out) const {
    const int type = in.voice_command_type();
    // There is no final else on purpose of the rule: a number outside the five tested here leaves
    // the service unchanged, yet enabledOnKR below is still overwritten.
    if (type == KRCVoiceCommandTypeAlexa || type == KRCVoiceCommandTypeSensory)
        out.voiceCommandType = static_cast<KRCVoiceCommandType>(type);
    else if (type == KRCVoiceCommandTypeNone || type == INT_MAX || type == INT_MIN)
        out.voiceCommandType = KRCVoiceCommandTypeNone;
    out.enabledOnKR = in.enabled_on_kr();
}

int KRCParserVoiceCommand::ParseScreenAlertNotification(const wire::PTNotificationProto &notification) const {
    if (!notification.has_screen_alert()) {
        KRC_LOG(3) << "screen alert notification is absent ";
        return 0;
    }
    if (!notification.screen_alert().has_screen_alert()) {
        KRC_LOG(3) << "screen_alert is absent ";
        return 0;
    }
    // is_shown is read without a presence test, so an unset flag is posted as its schema default.
    const int shown = notification.screen_alert().screen_alert().is_shown() ? 1 : 0;
    KRC_LOG(2) << "screen alert is " << (shown ? "shown" : "not shown") << " ";
    ParseDone(KRCPtEventScreenAlert, "KRCPtEventScreenAlert", KRCRoomMessageTypeNotification, shown);
    return 1;
}

// Both fields are optional, and the record is posted even when neither is present; a receiver has
// to cope with either one being unset.
int KRCParserVoiceCommand::ParseVoiceCommandNotification(const wire::PTNotificationProto &notification) const {
    if (!notification.has_voice_command()) {
        KRC_LOG(3) << "voice_command is absent ";
        return 0;
    }
    const wire::VoiceCommandNOT &in = notification.voice_command();
    KRCVoiceCommandNot noti;
    if (in.has_selected_device_id()) {
        noti.selectedDeviceID = Pmx::CStringT<char>(in.selected_device_id());
        // The log shows a mask in place of the device id, whereas the posted record carries the
        // real one.
        KRC_LOG(2) << "ParseVoiceCommandNotification: selected_device_id = " << kDumpMask;
    }
    if (in.has_finish_indicate_id()) {
        noti.finishIndicateID = in.finish_indicate_id();
        KRC_LOG(2) << "ParseVoiceCommandNotification: finish_indicate_id = " << in.finish_indicate_id();
    }
    ParseDone(KRCPtEventVoiceCommand, "KRCPtEventVoiceCommand", KRCRoomMessageTypeNotification, noti);
    return 1;
}

} // namespace KRC
