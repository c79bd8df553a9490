#pragma once
// The questions and answers of the room's meeting as the public layer uses them. Each request operation sends one
// Q&A request and answers 1 when the room session took it, else 0; the queries read the helper's list and the
// meeting context.

#include <memory>
#include <vector>

#include "KRService/IKRCQAHelperSink.h"
#include "KRService/IKRCRoomService.h"

namespace KRC {

class IKRCQAHelper : public IKRCRoomService {
public:
    virtual void AddSink(std::weak_ptr<IKRCQAHelperSink> sink) = 0;
    virtual int CreateQuestion(const Pmx::CStringT<char> &content, int anonymous) = 0;
    virtual int CreateAnswer(const Pmx::CStringT<char> &content, const Pmx::CStringT<char> &questionID,
                             int isPrivate) = 0;
    virtual int CreateComment(const Pmx::CStringT<char> &content, const Pmx::CStringT<char> &questionID) = 0;
    virtual int DeleteMessage(const Pmx::CStringT<char> &messageID) = 0;
    virtual int DismissQuestion(const Pmx::CStringT<char> &questionID) = 0;
    virtual int ReopenQuestion(const Pmx::CStringT<char> &questionID) = 0;
    virtual int UpvoteQuestion(const Pmx::CStringT<char> &questionID) = 0;
    virtual int RevokeUpvoteQuestion(const Pmx::CStringT<char> &questionID) = 0;
    virtual int StartComposing(const Pmx::CStringT<char> &questionID) = 0;
    virtual int StopComposing(const Pmx::CStringT<char> &questionID) = 0;
    virtual int StartLiving(const Pmx::CStringT<char> &questionID) = 0;
    virtual int StopLiving(const Pmx::CStringT<char> &questionID) = 0;
    virtual int RefreshList() = 0;
    virtual int UpdateDisplay(const KRCMeetingQADisplayInfo &info) = 0;
    virtual int UpdateSettings(const KRCMeetingQASettings &settings) = 0;
    virtual int BecomeMainKRC(int become) = 0;
    // 1 without a request when the value is already in force.
    virtual int EnableMeetingQA(int enable) = 0;
    virtual int IsMainKRC() = 0;
    virtual KRCMeetingQASettings GetSettings() = 0;
    virtual const std::vector<KRCMeetingQAMessage> &GetAllMessages() = 0;
    virtual int IsLoadMessagesFinished() = 0;
    virtual int GetOpenQuestionCount() = 0;
    // The meeting offers Q&A and its settings have it on.
    virtual int IsMeetingQAAvailable() = 0;
    virtual void SetStoredValue(int value) = 0;
    virtual int GetStoredValue() = 0;
};

} // namespace KRC
