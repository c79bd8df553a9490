#pragma once
// Whiteboards of the room as the public layer uses them: each operation sends one whiteboard request and answers 1
// when the room session took it, else 0.

#include <memory>

#include "KRService/IKRCRoomService.h"
#include "KRService/IKRCWhiteboardHelperSink.h"
#include "Request/KRCRequestWhiteboard.h"

namespace KRC {

class IKRCWhiteboardHelper : public IKRCRoomService {
public:
    virtual void AddSink(std::weak_ptr<IKRCWhiteboardHelperSink> sink) = 0;
    virtual int RequestCloudWhiteboardAction(KRCCloudWhiteboardAction action) = 0;
    virtual int ConfirmCloudWhiteboardUserChoice(KRCCloudWhiteboardUserChoiceType choice,
                                                 KRCCloudWhiteboardWebWbState state) = 0;
    virtual int EnableAttendeesShareWhiteboards(int enable) = 0;
    virtual int ChangeWhiteboardSharePrivilege(KRCWhiteboardSharePrivilegeType type) = 0;
    virtual int ChangeWhiteboardInitiatePrivilege(KRCWhiteboardInitiatePrivilegeType type) = 0;
};

} // namespace KRC
