#include "Request/KRCRequestVoiceCommand.h"

#include "KaloPresence/kalobox_control.pb.h"
#include "Util/KRCLog.h"

namespace KRC {

namespace pb = us::kalo::kalopresence;

bool KRCRequestVoiceCommand::EnableVoiceCommand(int32_t enable) {
    KRC_LOG(2) << "making request - EnableVoiceCommand, enable = " << (enable ? "true" : "false") << " ";
    pb::KaloPresenceMessage message;
    pb::PTRequestProto *pt = MakePtRequestFromMessage(message);
    if (!pt) return false;
    pt->set_type(pb::PTRequestProto::PT_VOICE_COMMAND_SETTINGS);
    pt->mutable_voice_command_settings()->set_enable(enable != 0);
    return EncodeAndPassMessage(message);
}

bool KRCRequestVoiceCommand::VoiceCommand(const int32_t *startListening, const int32_t *hideIndicator,
                                          const Text *title, const Text *detail,
                                          const std::vector<KRCVoiceCommandItem> *items, const int32_t *duration,
                                          const Text *pronunciation, const int32_t *indicatorID) {
    pb::KaloPresenceMessage message;
    pb::PTRequestProto *pt = MakePtRequestFromMessage(message);
    if (!pt) return false;
    pt->set_type(pb::PTRequestProto::PT_VOICE_COMMAND);
    pb::VoiceCommandREQ *req = pt->mutable_voice_command();
    if (startListening) req->set_start_listening(*startListening != 0);
    if (hideIndicator) req->set_hide_indicator(*hideIndicator != 0);
    if (title) req->set_title(title->str());
    if (detail) req->set_detail(detail->str());
    if (items) {
        for (const KRCVoiceCommandItem &item : *items) {
            pb::VoiceCommandREQ::VoiceCommandItem *wire = req->add_commands();
            wire->set_command(item.command.str());
            wire->set_iconname(item.iconName.str());
        }
    }
    if (duration) req->set_duration(*duration);
    if (pronunciation) req->set_pronounciation(pronunciation->str());
    if (indicatorID) req->set_indicate_id(*indicatorID);
    return EncodeAndPassMessage(message);
}

bool KRCRequestVoiceCommand::VoiceCommandStartListening() {
    KRC_LOG(2) << "making request - VoiceCommandStartListening ";
    const int32_t start = 1;
    return VoiceCommand(&start, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
}

bool KRCRequestVoiceCommand::VoiceCommandShowIndicator(const Text &title, const Text &detail, int32_t duration,
                                                       const Text &pronunciation, int32_t indicatorID) {
    KRC_LOG(2) << "making request - VoiceCommandShowIndicator, title = " << title << ", detail = " << detail
               << ", duration = " << duration << ", pronunciation = " << pronunciation
               << ", indicateId = " << indicatorID << " ";
    return VoiceCommand(nullptr, nullptr, &title, &detail, nullptr, &duration, &pronunciation, &indicatorID);
}

bool KRCRequestVoiceCommand::VoiceCommandShowIndicatorWithIcon(const Text &title,
                                                               const std::vector<KRCVoiceCommandItem> &items,
                                                               int32_t duration) {
    KRC_LOG(2) << "making request - VoiceCommandShowIndicatorWithIcon, title = " << title
               << ", commands count = " << items.size() << ", duration = " << duration << " ";
    return VoiceCommand(nullptr, nullptr, &title, nullptr, &items, &duration, nullptr, nullptr);
}

bool KRCRequestVoiceCommand::VoiceCommandHideIndicator() {
    KRC_LOG(2) << "making request - VoiceCommandHideIndicator ";
    const int32_t hide = 1;
    return VoiceCommand(nullptr, &hide, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
}

} // namespace KRC
