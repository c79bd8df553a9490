#pragma once
// The room's voice commands: switching them on, listening, and the indicator on the room's screen. Each request
// answers 1 when the room session took it, else 0.

#include <memory>
#include <vector>

#include <pmx/CStringT.h>

#include "KRService/IKRCRoomService.h"
#include "KRService/IKRCVoiceCommandHelperSink.h"
#include "Request/KRCRequestVoiceCommand.h"

namespace KRC {

class IKRCVoiceCommandHelper : public IKRCRoomService {
public:
    virtual void AddSink(std::weak_ptr<IKRCVoiceCommandHelperSink> sink) = 0;
    virtual int EnableVoiceCommand(int enable) = 0;
    virtual int VoiceCommandStartListening() = 0;
    virtual int VoiceCommandShowIndicator(const Pmx::CStringT<char> &title, const Pmx::CStringT<char> &detail,
                                          const int &duration, const Pmx::CStringT<char> &pronunciation,
                                          int indicatorID) = 0;
    virtual int VoiceCommandShowIndicatorWithIcon(const Pmx::CStringT<char> &title,
                                                  const std::vector<KRCVoiceCommandItem> &items, int duration) = 0;
    virtual int VoiceCommandHideIndicator() = 0;
};

} // namespace KRC
