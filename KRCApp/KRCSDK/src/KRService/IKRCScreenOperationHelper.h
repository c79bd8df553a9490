#pragma once
// The room's core screen-operation helper ("KRCScreenOperation") as the public layer uses it.

#include <memory>

#include "KRService/IKRCRoomService.h"
#include "Util/KRCRoomNoticeRecords.h"

namespace KRC {

class IKRCScreenOperationHelperSink {
public:
    virtual ~IKRCScreenOperationHelperSink() = default;
    virtual void OnKRCShutdownOSNot(const KRCShutdownOSNot & /*note*/) {}
};

class IKRCScreenOperationHelper : public IKRCRoomService {
public:
    virtual void AddSink(std::weak_ptr<IKRCScreenOperationHelperSink> sink) = 0;
    // Each 1 when the request was handed to the room connection.
    virtual int RestartKaloRoomOS() = 0;
    virtual int WakeKaloPresenceUp() = 0;
};

} // namespace KRC
