#include "KRService/KRCPollingHelper.h"

#include "KRService/KRCKaloRoomsService.h"
#include "KRService/KRCMeetingContext.h"
#include "KRService/KRCPreMeetingContext.h"
#include "Parser/KRCRoomMessage.h"
#include "Util/KRCLog.h"
#include "Util/KRCNotificationCenter.h"
#include "Util/KRCSinkList.h"

namespace KRC {

KRCPollingHelper::KRCPollingHelper(EnableCreate<KRCPollingHelper>::Private, KRCKaloRoomsService *roomsService)
    : m_pKaloRoomsService(roomsService) {
    m_handlers.emplace(KRCEventKey(KRCMeetingEventPollingUpdate).name,
                       &KRCPollingHelper::HandlePollingMessageInfoUpdateNot);
    KRC_LINE(2) << "[LifeCycle] pKaloRoomsService = " << static_cast<const void *>(roomsService);
    if (!m_pKaloRoomsService) return;
    m_pKaloRoomsService->GetNotificationCenter()->AddObserver(KRCChannel::kPolling, this,
                                                              [this](KRCNotification *n) { OnParseDone(n); });
    m_request.SetRequestSink(m_pKaloRoomsService);
}

KRCPollingHelper::~KRCPollingHelper() {
    KRC_LINE(2) << "[LifeCycle]";
    if (m_pKaloRoomsService) m_pKaloRoomsService->GetNotificationCenter()->RemoveObserver(this);
    m_request.SetRequestSink(nullptr);
}

void KRCPollingHelper::AddSink(std::weak_ptr<IKRCPollingHelperSink> sink) { KRC::AddSink(m_sinks, std::move(sink)); }

KRCMeetingContext *KRCPollingHelper::GetMeetingContext() const {
    return m_pKaloRoomsService ? m_pKaloRoomsService->GetRawMeetingContext() : nullptr;
}

KRCPreMeetingContext *KRCPollingHelper::GetPreMeetingContext() const {
    return m_pKaloRoomsService ? m_pKaloRoomsService->GetRawPreMeetingContext() : nullptr;
}

namespace {

// The overlay record of one question; the caller sets what it switches.
KRCPollingOverlayInfo OverlayOf(const Pmx::CStringT<char> &pollingID, const Pmx::CStringT<char> &questionID,
                                int questionIndex) {
    KRCPollingOverlayInfo overlay;
    overlay.pollingID = pollingID;
    overlay.questionID = questionID;
    overlay.questionIndex = questionIndex;
    return overlay;
}

// What SyncAnswer sends of a question: its id and index and, by type, the chosen or typed answers.
KRCPollingQuestionInfo ReducedSyncQuestion(const KRCPollingQuestionInfo &question) {
    KRCPollingQuestionInfo reduced;
    reduced.questionID = question.questionID;
    reduced.questionIndex = question.questionIndex;
    switch (question.questionType) {
    case KRCPollingQuestionTypeMatching:
    case KRCPollingQuestionTypeRankOrder:
        for (const KRCPollingQuestionInfo &sub : question.subQuestions) {
            for (const KRCPollingAnswer &answer : sub.answers) {
                if (!answer.isSelected) continue;
                KRCPollingQuestionInfo chosen;
                chosen.questionID = sub.questionID;
                chosen.answers.push_back(answer);
                reduced.subQuestions.push_back(std::move(chosen));
                break;
            }
        }
        break;
    case KRCPollingQuestionTypeShortAnswer:
    case KRCPollingQuestionTypeLongAnswer:
        if (!question.answers.empty()) {
            KRCPollingAnswer typed;
            typed.answerID = question.answers.front().answerID;
            typed.textAnswer = question.answers.front().textAnswer;
            reduced.answers.push_back(std::move(typed));
        }
        break;
    case KRCPollingQuestionTypeFillBlank:
        for (const KRCPollingQuestionInfo &sub : question.subQuestions) {
            if (sub.answers.empty()) continue;
            // A blank goes as its sub-question's id and the text typed into it, nothing more.
            KRCPollingQuestionInfo blank;
            blank.questionID = sub.questionID;
            KRCPollingAnswer typed;
            typed.textAnswer = sub.answers.front().textAnswer;
            blank.answers.push_back(std::move(typed));
            reduced.subQuestions.push_back(std::move(blank));
        }
        break;
    case KRCPollingQuestionTypeSingle:
    case KRCPollingQuestionTypeMulti:
    case KRCPollingQuestionTypeNPS:
    case KRCPollingQuestionTypeDropdown:
        for (const KRCPollingAnswer &answer : question.answers)
            if (answer.isSelected) reduced.answers.push_back(answer);
        break;
    default:
        break;
    }
    return reduced;
}

} // namespace

// ---- requests -----------------------------------------------------------------------------------

int KRCPollingHelper::GetPollingDetail(const Pmx::CStringT<char> &pollingID) {
    return m_request.GetPollingDetail(pollingID) ? 1 : 0;
}

int KRCPollingHelper::OperatePolling(KRCPollingActionType action, const Pmx::CStringT<char> &pollingID) {
    return m_request.OperatePolling(action, pollingID) ? 1 : 0;
}

int KRCPollingHelper::SyncAnswer(const KRCPollingQuestionInfo &question) {
    return m_request.SyncAnswer(ReducedSyncQuestion(question)) ? 1 : 0;
}

int KRCPollingHelper::UpdatePollingOption(const KRCPollingOption &option) {
    return m_request.UpdatePollingOption(option) ? 1 : 0;
}

int KRCPollingHelper::TakeInChargePolling() { return m_request.TakeInChargePolling() ? 1 : 0; }

int KRCPollingHelper::UpdateDisplayOnKRInfo(const KRCPollingDisplayOnKRInfo &info) {
    return m_request.UpdateDisplayOnKRInfo(info) ? 1 : 0;
}

int KRCPollingHelper::EnableShowPollOverlay(int enable, const Pmx::CStringT<char> &pollingID,
                                            const Pmx::CStringT<char> &questionID, int questionIndex) {
    KRCPollingOverlayInfo overlay = OverlayOf(pollingID, questionID, questionIndex);
    overlay.isEnable = enable;
    return m_request.UpdateShowPollOverlayInfo(overlay) ? 1 : 0;
}

int KRCPollingHelper::ShowPollOverlay(int show, const Pmx::CStringT<char> &pollingID,
                                      const Pmx::CStringT<char> &questionID, int questionIndex) {
    KRCPollingOverlayInfo overlay = OverlayOf(pollingID, questionID, questionIndex);
    overlay.isShow = show;
    return m_request.UpdateShowPollOverlayInfo(overlay) ? 1 : 0;
}

// ---- reports of the room ------------------------------------------------------------------------

void KRCPollingHelper::OnParseDone(KRCNotification *notification) {
    const KRCMessage *message = RoomMessageFrom(notification);
    if (!message) return;
    const auto it = m_handlers.find(message->eventName);
    if (it == m_handlers.end()) return;
    (this->*(it->second))(message);
}

void KRCPollingHelper::UpdatePollingList(std::vector<KRCPollingInfo> &polls,
                                         const Pmx::OptionalField<KRCPollingInfo> &detail) {
    if (detail) {
        auto it = std::find_if(polls.begin(), polls.end(),
                               [&](const KRCPollingInfo &p) { return p.pollingID == detail->pollingID; });
        if (it != polls.end()) {
            KRC_LINE(2) << " update detail polling:" << detail->pollingID;
            *it = detail.Get();
        } else {
            KRC_LINE(2) << " add detail polling:" << detail->pollingID;
            polls.push_back(detail.Get());
        }
    }
    if (KRCMeetingContext *meeting = GetMeetingContext()) meeting->m_PollingInfos = polls;
}

KRCPollingAnswer *KRCPollingHelper::PollingAnswerByID(KRCPollingQuestionInfo &question,
                                                      const Pmx::CStringT<char> &answerID) {
    for (KRCPollingAnswer &answer : question.answers)
        if (answer.answerID == answerID) return &answer;
    return nullptr;
}

KRCPollingQuestionInfo *KRCPollingHelper::PollingSubQuestionByID(KRCPollingQuestionInfo &question,
                                                                 const Pmx::CStringT<char> &questionID) {
    for (KRCPollingQuestionInfo &sub : question.subQuestions)
        if (sub.questionID == questionID) return &sub;
    return nullptr;
}

void KRCPollingHelper::UpdatePollingAnswer(KRCPollingQuestionInfo &stored, const KRCPollingQuestionInfo &sync) {
    // Each stored answer named by a synchronised one takes what the getter reads of it.
    auto takeFrom = [](KRCPollingQuestionInfo &into, const KRCPollingQuestionInfo &from, bool text) {
        for (const KRCPollingAnswer &answer : from.answers) {
            for (KRCPollingAnswer &mine : into.answers) {
                if (mine.answerID != answer.answerID) continue;
                if (text)
                    mine.textAnswer = answer.textAnswer;
                else
                    mine.isSelected = answer.isSelected;
            }
        }
    };
    switch (sync.questionType) {
    case KRCPollingQuestionTypeMatching:
    case KRCPollingQuestionTypeRankOrder:
    case KRCPollingQuestionTypeFillBlank:
        for (const KRCPollingQuestionInfo &sub : sync.subQuestions)
            if (KRCPollingQuestionInfo *mine = PollingSubQuestionByID(stored, sub.questionID))
                takeFrom(*mine, sub, sync.questionType == KRCPollingQuestionTypeFillBlank);
        break;
    case KRCPollingQuestionTypeShortAnswer:
    case KRCPollingQuestionTypeLongAnswer:
        if (stored.answers.size() == 1 && !sync.answers.empty()) {
            stored.answers.front().answerID = sync.answers.front().answerID;
            stored.answers.front().textAnswer = sync.answers.front().textAnswer;
        } else {
            KRC_LINE(3) << " on update short/long answer, size error";
        }
        break;
    case KRCPollingQuestionTypeSingle:
    case KRCPollingQuestionTypeMulti:
    case KRCPollingQuestionTypeNPS:
    case KRCPollingQuestionTypeDropdown:
        takeFrom(stored, sync, false);
        break;
    default:
        break;
    }
}

void KRCPollingHelper::ApplyPollingOptions(KRCMeetingContext &meeting, const std::vector<KRCPollingOption> &options) {
    for (const KRCPollingOption &option : options) {
        const int value = option.isEnabled == 1 ? 1 : 0;
        switch (option.optionType) {
        case KRCPollingOptionTypeAllowRandomOrder:
            meeting.m_AllowRandomOrder = value;
            break;
        case KRCPollingOptionTypeShowQuestionOneByOne:
            meeting.m_ShowQuestionOneByOne = value;
            break;
        case KRCPollingOptionTypeShowAnswerToAll:
            meeting.m_ShowAnswerToAll = value;
            break;
        case KRCPollingOptionTypeAllowPanelistToVote:
            meeting.m_AllowPanelistToVote = value;
            break;
        default:
            break;
        }
    }
}

void KRCPollingHelper::SyncStoredAnswers(KRCMeetingContext &meeting, const KRCPollingQuestionInfo &sync) {
    const bool host = meeting.m_PollingRoleType == KRCPollingRoleTypeHost;
    for (KRCPollingInfo &poll : meeting.m_PollingInfos) {
        const KRCPollingStatus status = host ? poll.pollingStatus : poll.myPollingStatus;
        if (status != KRCPollingStatusOpen && status != KRCPollingStatusShareResult) continue;
        for (KRCPollingQuestionInfo &question : poll.questions) {
            if (question.questionID != sync.questionID) continue;
            KRC_LINE(2) << (host ? " host, sync polling answer, question ID:"
                                 : " attendee, sync polling answer, question ID:")
                        << sync.questionID;
            UpdatePollingAnswer(question, sync);
            break;
        }
    }
}

void KRCPollingHelper::HandlePollingMessageInfoUpdateNot(const KRCMessage *message) {
    const KRCPollingNOT *payload = RoomMessagePayload<KRCPollingNOT>(message);
    if (!payload || payload->messageType > KRCPollingMessageTypeShowPollOverlay) return;
    const KRCPollingNOT &info = *payload;
    KRCMeetingContext *meeting = GetMeetingContext();
    auto mergedIntoStored = [&] {
        std::vector<KRCPollingInfo> polls = meeting ? meeting->m_PollingInfos : std::vector<KRCPollingInfo>{};
        UpdatePollingList(polls, info.detailPollingInfo);
    };
    const KRCPollingInfo detail = info.detailPollingInfo.value_or(KRCPollingInfo{});
    const KRCPollingRoleType role = info.roleType.value_or(KRCPollingRoleTypeNone);
    const Pmx::CStringT<char> inCharge = info.inchargeDeviceID.value_or(Pmx::CStringT<char>());
    const char *handler = "HandlePollingMessageInfoUpdateNot";
    switch (info.messageType) {
    case KRCPollingMessageTypeBasicInfo: {
        if (meeting) {
            meeting->m_PollingRoleType = role;
            meeting->m_PollingButtonVisible = info.isPollingButtonVisible.value_or(0);
            meeting->m_PollSessionInactive = info.isPollSessionInactive.value_or(0);
            meeting->m_InchargeDeviceID = inCharge;
            meeting->m_ShowOnKROption = info.isShowOnKrOption.value_or(0);
            ApplyPollingOptions(*meeting, info.pollingOptions);
            if (info.isShowPollOverlay) meeting->m_ShowPollOverlay = info.isShowPollOverlay.Get();
        }
        std::vector<KRCPollingInfo> polls = info.pollingInfos;
        UpdatePollingList(polls, info.detailPollingInfo);
        CallSinks(m_sinks, this, handler, "OnUpdatePollingBasicInfo(info)",
                  [&](IKRCPollingHelperSink &s) { s.OnUpdatePollingBasicInfo(info); });
        break;
    }
    case KRCPollingMessageTypeDetailInfo:
        mergedIntoStored();
        CallSinks(m_sinks, this, handler, "OnUpdateDetailPollingInfo(detailPollingInfo)",
                  [&](IKRCPollingHelperSink &s) { s.OnUpdateDetailPollingInfo(detail); });
        break;
    case KRCPollingMessageTypeStatusChanged:
        if (meeting) {
            meeting->m_PollingRoleType = role;
            meeting->m_InchargeDeviceID = inCharge;
        }
        mergedIntoStored();
        CallSinks(m_sinks, this, handler, "OnPollingStatusChange(detailPollingInfo, roleType, inchargeDeviceID)",
                  [&](IKRCPollingHelperSink &s) { s.OnPollingStatusChange(detail, role, inCharge); });
        break;
    case KRCPollingMessageTypeDocReceived: {
        const int visible = info.isPollingButtonVisible.value_or(0);
        if (meeting) meeting->m_PollingButtonVisible = visible;
        std::vector<KRCPollingInfo> polls = info.pollingInfos;
        UpdatePollingList(polls, info.detailPollingInfo);
        CallSinks(m_sinks, this, handler,
                  "OnPollingDocReceived(detailPollingInfo, pollingInfos, isPollingButtonVisible)",
                  [&](IKRCPollingHelperSink &s) {
                      s.OnPollingDocReceived(info.detailPollingInfo, info.pollingInfos, visible);
                  });
        break;
    }
    case KRCPollingMessageTypeResultUpdated:
        mergedIntoStored();
        CallSinks(m_sinks, this, handler, "OnPollingResultUpdated(detailPollingInfo)",
                  [&](IKRCPollingHelperSink &s) { s.OnPollingResultUpdated(detail); });
        break;
    case KRCPollingMessageTypeAction: {
        const KRCPollingUserAction action = info.pollingAction.value_or(KRCPollingUserAction{});
        if (meeting && action.actionType == KRCPollingActionTypeSubmit && action.result == 0) {
            for (KRCPollingInfo &poll : meeting->m_PollingInfos) {
                if (poll.pollingID != action.pollingID) continue;
                KRC_LINE(2) << " On submit success, update polling:";
                poll.pollingStatus = action.pollingStatus;
                poll.myPollingStatus = action.myPollingStatus;
            }
        }
        CallSinks(m_sinks, this, handler, "OnPollingActionNotification(pollingAction)",
                  [&](IKRCPollingHelperSink &s) { s.OnPollingActionNotification(action); });
        break;
    }
    case KRCPollingMessageTypeTakeInCharge:
        if (meeting) meeting->m_InchargeDeviceID = inCharge;
        CallSinks(m_sinks, this, handler, "OnTakeInChargeNotification(inchargeDeviceID)",
                  [&](IKRCPollingHelperSink &s) { s.OnTakeInChargeNotification(inCharge); });
        break;
    case KRCPollingMessageTypeSyncAnswer: {
        const KRCPollingQuestionInfo sync = info.syncQuestion.value_or(KRCPollingQuestionInfo{});
        if (meeting) SyncStoredAnswers(*meeting, sync);
        CallSinks(m_sinks, this, handler, "OnPollingAnswerUpdated(syncQuestion)",
                  [&](IKRCPollingHelperSink &s) { s.OnPollingAnswerUpdated(sync); });
        break;
    }
    case KRCPollingMessageTypeDisplayOnKR: {
        const int value = info.isShowOnKrOption.value_or(0);
        if (meeting) meeting->m_ShowOnKROption = value;
        CallSinks(m_sinks, this, handler, "OnPollingDisplayOnKRNotification(isShowOnKrOption)",
                  [&](IKRCPollingHelperSink &s) { s.OnPollingDisplayOnKRNotification(value); });
        break;
    }
    case KRCPollingMessageTypeRoleChanged: {
        const int visible = info.isPollingButtonVisible.value_or(0);
        if (meeting) {
            meeting->m_PollingRoleType = role;
            meeting->m_PollingButtonVisible = visible;
        }
        CallSinks(m_sinks, this, handler, "OnPollingRoleChanged(roleType, isPollingButtonVisible)",
                  [&](IKRCPollingHelperSink &s) { s.OnPollingRoleChanged(role, visible); });
        break;
    }
    case KRCPollingMessageTypeSessionInactive: {
        const int inactive = info.isPollSessionInactive.value_or(0);
        if (meeting) meeting->m_PollSessionInactive = inactive;
        CallSinks(m_sinks, this, handler, "OnPollingSessionInactiveNotification(isPollSessionInactive)",
                  [&](IKRCPollingHelperSink &s) { s.OnPollingSessionInactiveNotification(inactive); });
        break;
    }
    case KRCPollingMessageTypeOptionsUpdated:
        if (meeting) ApplyPollingOptions(*meeting, info.pollingOptions);
        CallSinks(m_sinks, this, handler, "OnPollingOptionsUpdated(pollingOptions)",
                  [&](IKRCPollingHelperSink &s) { s.OnPollingOptionsUpdated(info.pollingOptions); });
        break;
    case KRCPollingMessageTypeShowPollOverlay: {
        const int shown = info.isShowPollOverlay.value_or(0);
        if (meeting) meeting->m_ShowPollOverlay = shown;
        CallSinks(m_sinks, this, handler, "OnPollingIsShowPollOverlay(isShowPollOverlay)",
                  [&](IKRCPollingHelperSink &s) { s.OnPollingIsShowPollOverlay(shown); });
        break;
    }
    default:
        break;
    }
}

} // namespace KRC
