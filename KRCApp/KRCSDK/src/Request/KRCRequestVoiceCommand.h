#pragma once
// Voice-command requests: switch the room's voice commands on or off and drive the voice-command
// indicator on the room's screen. The indicator operations go through VoiceCommand.

#include <cstdint>
#include <vector>

#include <pmx/CStringT.h>

#include "Request/KRCRequest.h"

namespace KRC {

// One command shown by the indicator, with its icon.
struct KRCVoiceCommandItem {
    Pmx::CStringT<char> command;
    Pmx::CStringT<char> iconName;
};

class KRCRequestVoiceCommand : public KRCRequest {
public:
    using KRCRequest::KRCRequest;
    using Text = Pmx::CStringT<char>;

    bool EnableVoiceCommand(int32_t enable);
    // Every pointer may be null; a given field is written even when empty.
    bool VoiceCommand(const int32_t *startListening, const int32_t *hideIndicator, const Text *title,
                      const Text *detail, const std::vector<KRCVoiceCommandItem> *items, const int32_t *duration,
                      const Text *pronunciation, const int32_t *indicatorID);
    bool VoiceCommandStartListening();
    bool VoiceCommandShowIndicator(const Text &title, const Text &detail, int32_t duration, const Text &pronunciation,
                                   int32_t indicatorID);
    bool VoiceCommandShowIndicatorWithIcon(const Text &title, const std::vector<KRCVoiceCommandItem> &items,
                                           int32_t duration);
    bool VoiceCommandHideIndicator();
};

} // namespace KRC
