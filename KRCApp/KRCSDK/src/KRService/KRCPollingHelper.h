#pragma once
// The room's core helper for the polls of its meeting: keeps the room's poll state in the meeting context (role, the
// device in charge, options, overlay, the polls with their questions), merges poll details and synchronised answers
// into the stored polls, reports every poll notification to its sinks and sends the poll requests. Registered in the
// room session as "KRCPolling"; it keeps no state of its own.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Common/EnableCreate.h"
#include "KRService/IKRCPollingHelper.h"
#include "Request/KRCRequestPolling.h"

namespace KRC {

class KRCKaloRoomsService;
class KRCMessage;
class KRCNotification;
class KRCMeetingContext;
class KRCPreMeetingContext;

inline constexpr const char *kPollingHelperName = "KRCPolling";

class KRCPollingHelper : public IKRCPollingHelper, public EnableCreate<KRCPollingHelper> {
public:
    KRCPollingHelper(EnableCreate<KRCPollingHelper>::Private, KRCKaloRoomsService *roomsService);
    ~KRCPollingHelper() override;
    KRCPollingHelper(const KRCPollingHelper &) = delete;
    KRCPollingHelper &operator=(const KRCPollingHelper &) = delete;

    void AddSink(std::weak_ptr<IKRCPollingHelperSink> sink) override;
    int GetPollingDetail(const Pmx::CStringT<char> &pollingID) override;
    int OperatePolling(KRCPollingActionType action, const Pmx::CStringT<char> &pollingID) override;
    int SyncAnswer(const KRCPollingQuestionInfo &question) override;
    int UpdatePollingOption(const KRCPollingOption &option) override;
    int TakeInChargePolling() override;
    int UpdateDisplayOnKRInfo(const KRCPollingDisplayOnKRInfo &info) override;
    int EnableShowPollOverlay(int enable, const Pmx::CStringT<char> &pollingID, const Pmx::CStringT<char> &questionID,
                              int questionIndex) override;
    int ShowPollOverlay(int show, const Pmx::CStringT<char> &pollingID, const Pmx::CStringT<char> &questionID,
                        int questionIndex) override;

    void OnParseDone(KRCNotification *notification);

    // The detail (when present) merged into polls by poll id, in place or at the end; the list then becomes the
    // meeting context's polls.
    void UpdatePollingList(std::vector<KRCPollingInfo> &polls, const Pmx::OptionalField<KRCPollingInfo> &detail);
    // The synchronised answers of sync written into the stored question, by question type.
    void UpdatePollingAnswer(KRCPollingQuestionInfo &stored, const KRCPollingQuestionInfo &sync);
    static KRCPollingAnswer *PollingAnswerByID(KRCPollingQuestionInfo &question, const Pmx::CStringT<char> &answerID);
    static KRCPollingQuestionInfo *PollingSubQuestionByID(KRCPollingQuestionInfo &question,
                                                          const Pmx::CStringT<char> &questionID);

private:
    using Handler = void (KRCPollingHelper::*)(const KRCMessage *);
    KRCMeetingContext *GetMeetingContext() const;
    KRCPreMeetingContext *GetPreMeetingContext() const;
    void HandlePollingMessageInfoUpdateNot(const KRCMessage *message);
    void ApplyPollingOptions(KRCMeetingContext &meeting, const std::vector<KRCPollingOption> &options);
    void SyncStoredAnswers(KRCMeetingContext &meeting, const KRCPollingQuestionInfo &sync);

    std::map<std::string, Handler> m_handlers;
    KRCRequestPolling m_request;
    std::vector<std::weak_ptr<IKRCPollingHelperSink>> m_sinks;
    KRCKaloRoomsService *m_pKaloRoomsService = nullptr; // not owned
};

} // namespace KRC
