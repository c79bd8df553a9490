#pragma once
// The room's core helper for voice commands: keeps the room's voice-command settings and the assistant's screen
// alert in the pre-meeting context, reports them and each voice command's outcome, and sends the voice-command
// requests. Registered in the room session as "KRCVoiceCommand"; the public layer has no voice-command helper.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Common/EnableCreate.h"
#include "KRService/IKRCVoiceCommandHelper.h"

namespace KRC {

class KRCKaloRoomsService;
class KRCMessage;
class KRCNotification;
class KRCMeetingContext;
class KRCPreMeetingContext;

inline constexpr const char *kVoiceCommandHelperName = "KRCVoiceCommand";

class KRCVoiceCommandHelper : public IKRCVoiceCommandHelper, public EnableCreate<KRCVoiceCommandHelper> {
public:
    KRCVoiceCommandHelper(EnableCreate<KRCVoiceCommandHelper>::Private, KRCKaloRoomsService *roomsService);
    ~KRCVoiceCommandHelper() override;
    KRCVoiceCommandHelper(const KRCVoiceCommandHelper &) = delete;
    KRCVoiceCommandHelper &operator=(const KRCVoiceCommandHelper &) = delete;

    void AddSink(std::weak_ptr<IKRCVoiceCommandHelperSink> sink) override;
    int EnableVoiceCommand(int enable) override { return m_request.EnableVoiceCommand(enable) ? 1 : 0; }
    int VoiceCommandStartListening() override { return m_request.VoiceCommandStartListening() ? 1 : 0; }
    int VoiceCommandShowIndicator(const Pmx::CStringT<char> &title, const Pmx::CStringT<char> &detail,
                                  const int &duration, const Pmx::CStringT<char> &pronunciation,
                                  int indicatorID) override {
        return m_request.VoiceCommandShowIndicator(title, detail, duration, pronunciation, indicatorID) ? 1 : 0;
    }
    int VoiceCommandShowIndicatorWithIcon(const Pmx::CStringT<char> &title,
                                          const std::vector<KRCVoiceCommandItem> &items, int duration) override {
        return m_request.VoiceCommandShowIndicatorWithIcon(title, items, duration) ? 1 : 0;
    }
    int VoiceCommandHideIndicator() override { return m_request.VoiceCommandHideIndicator() ? 1 : 0; }

    void OnParseDone(KRCNotification *notification);

private:
    using Handler = void (KRCVoiceCommandHelper::*)(const KRCMessage *);
    KRCMeetingContext *GetMeetingContext() const;
    KRCPreMeetingContext *GetPreMeetingContext() const;
    void HandleVoiceCommandSettingsNot(const KRCMessage *message);
    void HandleScreenAlertNot(const KRCMessage *message);
    void HandleVoiceCommandNot(const KRCMessage *message);

    std::map<std::string, Handler> m_handlers;
    KRCRequestVoiceCommand m_request;
    std::vector<std::weak_ptr<IKRCVoiceCommandHelperSink>> m_sinks;
    KRCKaloRoomsService *m_pKaloRoomsService = nullptr; // not owned
};

} // namespace KRC
