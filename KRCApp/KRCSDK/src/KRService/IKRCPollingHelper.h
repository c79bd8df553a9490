#pragma once
// The polls of the room's meeting as the public layer uses them. Each operation sends one poll request; results are 1
// when the room session took it, else 0. The poll state itself is read from the meeting context.

#include <memory>

#include "KRService/IKRCPollingHelperSink.h"
#include "KRService/IKRCRoomService.h"
#include "Util/KRCHomeScreenRecords.h"

namespace KRC {

class IKRCPollingHelper : public IKRCRoomService {
public:
    virtual void AddSink(std::weak_ptr<IKRCPollingHelperSink> sink) = 0;
    virtual int GetPollingDetail(const Pmx::CStringT<char> &pollingID) = 0;
    virtual int OperatePolling(KRCPollingActionType action, const Pmx::CStringT<char> &pollingID) = 0;
    // Sends only what the room needs of the question's answers (see the helper).
    virtual int SyncAnswer(const KRCPollingQuestionInfo &question) = 0;
    virtual int UpdatePollingOption(const KRCPollingOption &option) = 0;
    virtual int TakeInChargePolling() = 0;
    virtual int UpdateDisplayOnKRInfo(const KRCPollingDisplayOnKRInfo &info) = 0;
    virtual int EnableShowPollOverlay(int enable, const Pmx::CStringT<char> &pollingID,
                                      const Pmx::CStringT<char> &questionID, int questionIndex) = 0;
    virtual int ShowPollOverlay(int show, const Pmx::CStringT<char> &pollingID, const Pmx::CStringT<char> &questionID,
                                int questionIndex) = 0;
};

} // namespace KRC
