#pragma once
// The room's core room-setting helper ("KRCRoomSetting") as the public layer uses it.

#include <cstdint>
#include <memory>

#include <pmx/CStringT.h>

#include "KRService/IKRCRoomService.h"

namespace KRC {

class IKRCRoomSettingHelperSink {
public:
    virtual ~IKRCRoomSettingHelperSink() = default;
};

class IKRCRoomSettingHelper : public IKRCRoomService {
public:
    virtual void AddSink(std::weak_ptr<IKRCRoomSettingHelperSink> sink) = 0;
    // Asks the room to send a problem report with the logs named by the bits; 1 when handed over.
    virtual int SendKaloRoomsProblemReport(const Pmx::CStringT<char> &recipient, const Pmx::CStringT<char> &subject,
                                           const Pmx::CStringT<char> &body, const Pmx::CStringT<char> &caseID,
                                           int32_t logTypeBits, const bool *sendToMicrosoft) = 0;
};

} // namespace KRC
