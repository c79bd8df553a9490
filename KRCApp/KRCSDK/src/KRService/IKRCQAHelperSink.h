#pragma once
// What the core Q&A helper tells the public layer, after its own list and the meeting context were updated. Records
// are valid only during the call.

#include <vector>

#include "Util/KRCMeetingQARecords.h"

namespace KRC {

class IKRCQAHelperSink {
public:
    virtual ~IKRCQAHelperSink() = default;
    virtual void OnLoadMessages(int /*isLoadStart*/, int /*isLoadEnd*/) {}
    virtual void OnReceiveMessages(const std::vector<KRCMeetingQAMessage> & /*receivedMessages*/) {}
    virtual void OnUpdateMessage(const KRCMeetingQAMessage & /*updatedMessage*/) {}
    virtual void OnDisplayUpdated(const KRCMeetingQADisplayInfo & /*displayInfo*/) {}
    virtual void OnSettingsUpdated(const KRCMeetingQASettings & /*settings*/) {}
    virtual void OnBecomeMainKRC(int /*isMainKRC*/) {}
    virtual void OnUpdateOpenQuestionCount(int /*count*/) {}
};

} // namespace KRC
