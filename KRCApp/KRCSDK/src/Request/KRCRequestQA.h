#pragma once
// The Q&A requests of the room's meeting: loading and refreshing the list, posting questions, answers and comments,
// moderating, typing and live-answer notices, the displayed questions, the settings and the main controller. Every
// operation fills one KRCMeetingQAReq and sends it through MakeQARequest as one MT_MEETING_QA request; true when the
// room session took it. Message texts are logged by their length only.

#include "KaloPresence/kalobox_control.pb.h"
#include "Request/KRCRequest.h"
#include "Util/KRCMeetingQARecords.h"

namespace KRC {

class KRCRequestQA : public KRCRequest {
public:
    using KRCRequest::KRCRequest;

    bool LoadMessages();
    bool CreateQuestion(const Pmx::CStringT<char> &content, int isAnonymous);
    bool CreateAnswer(const Pmx::CStringT<char> &content, const Pmx::CStringT<char> &questionID, int isPrivate);
    bool CreateComment(const Pmx::CStringT<char> &content, const Pmx::CStringT<char> &questionID);
    bool DeleteMessage(const Pmx::CStringT<char> &messageID);
    bool DismissQuestion(const Pmx::CStringT<char> &questionID);
    bool ReopenQuestion(const Pmx::CStringT<char> &questionID);
    bool UpvoteQuestion(const Pmx::CStringT<char> &questionID);
    bool RevokeUpvoteQuestion(const Pmx::CStringT<char> &questionID);
    bool StartComposing(const Pmx::CStringT<char> &questionID);
    bool StopComposing(const Pmx::CStringT<char> &questionID);
    bool StartLiving(const Pmx::CStringT<char> &questionID);
    bool StopLiving(const Pmx::CStringT<char> &questionID);
    bool RefreshList();
    bool UpdateDisplay(const KRCMeetingQADisplayInfo &info);
    bool UpdateSettings(const KRCMeetingQASettings &settings);
    bool BecomeMainKRC(int become);
    bool GetSettings();
    bool MakeQARequest(KRCMeetingQAReq req);

private:
    bool ById(int action, const char *method, const char *text, const Pmx::CStringT<char> &id);
};

} // namespace KRC
