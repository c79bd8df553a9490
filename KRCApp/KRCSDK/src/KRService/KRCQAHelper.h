#pragma once
// The room's core helper for the questions and answers of its meeting: keeps the room's copy of the Q&A list
// (questions with their answers and comments) and the number of open questions, stores the Q&A settings in the
// meeting context, remembers whether this controller is the main Q&A controller, and sends the Q&A requests. It loads
// the settings and the list itself on every change of the meeting info while the meeting offers Q&A. Registered in
// the room session as "KRCQA".

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Common/EnableCreate.h"
#include "KRService/IKRCQAHelper.h"
#include "Request/KRCRequestQA.h"

namespace KRC {

class KRCKaloRoomsService;
class KRCMessage;
class KRCNotification;
class KRCMeetingContext;
class KRCPreMeetingContext;

inline constexpr const char *kQAHelperName = "KRCQA";

class KRCQAHelper : public IKRCQAHelper, public EnableCreate<KRCQAHelper> {
public:
    KRCQAHelper(EnableCreate<KRCQAHelper>::Private, KRCKaloRoomsService *roomsService);
    ~KRCQAHelper() override;
    KRCQAHelper(const KRCQAHelper &) = delete;
    KRCQAHelper &operator=(const KRCQAHelper &) = delete;

    void CleanupMeetingData() override;

    void AddSink(std::weak_ptr<IKRCQAHelperSink> sink) override;
    int CreateQuestion(const Pmx::CStringT<char> &content, int anonymous) override;
    int CreateAnswer(const Pmx::CStringT<char> &content, const Pmx::CStringT<char> &questionID, int isPrivate) override;
    int CreateComment(const Pmx::CStringT<char> &content, const Pmx::CStringT<char> &questionID) override;
    int DeleteMessage(const Pmx::CStringT<char> &messageID) override;
    int DismissQuestion(const Pmx::CStringT<char> &questionID) override;
    int ReopenQuestion(const Pmx::CStringT<char> &questionID) override;
    int UpvoteQuestion(const Pmx::CStringT<char> &questionID) override;
    int RevokeUpvoteQuestion(const Pmx::CStringT<char> &questionID) override;
    int StartComposing(const Pmx::CStringT<char> &questionID) override;
    int StopComposing(const Pmx::CStringT<char> &questionID) override;
    int StartLiving(const Pmx::CStringT<char> &questionID) override;
    int StopLiving(const Pmx::CStringT<char> &questionID) override;
    int RefreshList() override;
    int UpdateDisplay(const KRCMeetingQADisplayInfo &info) override;
    int UpdateSettings(const KRCMeetingQASettings &settings) override;
    int BecomeMainKRC(int become) override;
    int EnableMeetingQA(int enable) override;
    int IsMainKRC() override { return m_isMainKRC; }
    KRCMeetingQASettings GetSettings() override;
    const std::vector<KRCMeetingQAMessage> &GetAllMessages() override { return m_messages; }
    int IsLoadMessagesFinished() override { return m_loadFinished; }
    int GetOpenQuestionCount() override { return m_openQuestionCount; }
    int IsMeetingQAAvailable() override;
    void SetStoredValue(int value) override { m_storedValue = value; }
    int GetStoredValue() override { return m_storedValue; }

    void OnParseDone(KRCNotification *notification);
    void OnMeetingQAAvailableChanged(KRCNotification *notification);

private:
    using Handler = void (KRCQAHelper::*)(const KRCMessage *);
    KRCMeetingContext *GetMeetingContext() const;
    KRCPreMeetingContext *GetPreMeetingContext() const;
    void HandleMeetingQANot(const KRCMessage *message);
    void HandleLoadMessages(const KRCMeetingQANot &note);
    void HandleReceiveMessages(const KRCMeetingQANot &note);
    void HandleUpdateMessage(const KRCMeetingQANot &note);
    void UpdateOpenQuestionCount();
    // The first top-level message with the id, else the first answer or comment with it; null when none.
    KRCMeetingQAMessage *FindMessage(const Pmx::CStringT<char> &messageID);

    std::map<std::string, Handler> m_handlers;
    KRCRequestQA m_request;
    std::vector<std::weak_ptr<IKRCQAHelperSink>> m_sinks;
    KRCKaloRoomsService *m_pKaloRoomsService = nullptr; // not owned
    std::vector<KRCMeetingQAMessage> m_messages;
    int m_openQuestionCount = 0;
    int m_loadFinished = 0;
    int m_isMainKRC = 0;
    int m_storedValue = 0;
};

} // namespace KRC
