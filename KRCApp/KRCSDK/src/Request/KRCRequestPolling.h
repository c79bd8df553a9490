#pragma once
// The poll requests of the room's meeting: a poll's details, an action on a poll, the room's answer to a question, a
// poll option, taking charge of the polls, and what of a poll the room shows (the poll view and the overlay). Each is
// one MT_POLLING request; true when the room session took it.

#include "KaloPresence/kalobox_control.pb.h"
#include "Request/KRCRequest.h"
#include "Util/KRCHomeScreenRecords.h"
#include "Util/KRCPollingRecords.h"

namespace KRC {

class KRCRequestPolling : public KRCRequest {
public:
    using KRCRequest::KRCRequest;

    bool GetPollingDetail(const Pmx::CStringT<char> &pollingID);
    bool OperatePolling(KRCPollingActionType action, const Pmx::CStringT<char> &pollingID);
    // The question's id and index, its answers and its sub-questions (one level) with their answers.
    bool SyncAnswer(const KRCPollingQuestionInfo &question);
    bool UpdatePollingOption(const KRCPollingOption &option);
    bool TakeInChargePolling();
    bool UpdateDisplayOnKRInfo(const KRCPollingDisplayOnKRInfo &info);
    // False, and nothing sent, when the record carries neither overlay flag.
    bool UpdateShowPollOverlayInfo(const KRCPollingOverlayInfo &info);
};

} // namespace KRC
