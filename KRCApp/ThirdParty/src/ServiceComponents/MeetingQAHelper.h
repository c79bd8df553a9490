#pragma once
// The room's public helper for the questions and answers of the room's meeting, created by the meeting service's
// registry with the room id and initialised once. Operations go to the room's core Q&A helper after the checks of the
// frame; the helper keeps its own copy of the Q&A settings, the base of every settings change it sends.

#include "Internal/CoreCommand.h"

#include <memory>
#include <vector>

#include "KRCSDKHelperBase.h"
#include "KRService/IKRCQAHelperSink.h"
#include "ServiceComponents/IMeetingQAHelper.h"

namespace KRC {
class IKRCQAHelper;
} // namespace KRC

namespace KRCSDK {

class CMeetingQAHelper : public IMeetingQAHelper,
                         public KRC::IKRCQAHelperSink,
                         public KRCSDKHelperBase<CMeetingQAHelper> {
public:
    CMeetingQAHelper(Private key, const Pmx::CStringT<char> &roomID) : KRCSDKHelperBase(key, roomID) {}
    ~CMeetingQAHelper() override = default;

    void Initialize() override;
    void CleanupMeetingData() override;

    KRCSDKError RegisterSink(IMeetingQAHelperSink *sink) override;
    KRCSDKError DeregisterSink(IMeetingQAHelperSink *sink) override;
    KRCSDKError BecomeMainKRC(bool become) override;
    KRCSDKError CreateQuestion(const std::string &content, bool isAnonymous) override;
    KRCSDKError CreateAnswer(const std::string &content, const std::string &questionID, bool isPrivate) override;
    KRCSDKError CreateComment(const std::string &content, const std::string &questionID) override;
    KRCSDKError DeleteMessage(const std::string &messageID) override;
    KRCSDKError DismissQuestion(const std::string &questionID) override;
    KRCSDKError ReopenQuestion(const std::string &questionID) override;
    KRCSDKError StartComposing(const std::string &questionID) override;
    KRCSDKError StopComposing(const std::string &questionID) override;
    KRCSDKError StartLiving(const std::string &questionID) override;
    KRCSDKError StopLiving(const std::string &questionID) override;
    KRCSDKError UpvoteQuestion(const std::string &questionID) override;
    KRCSDKError RevokeUpvoteQuestion(const std::string &questionID) override;
    KRCSDKError EnableMeetingQA(bool enable) override;
    KRCSDKError AllowSubmitQuestions(bool allow) override;
    KRCSDKError AllowAnonymousQuestions(bool allow) override;
    KRCSDKError AllowViewAllQuestions(bool allow) override;
    KRCSDKError AllowUpvote(bool allow) override;
    KRCSDKError AllowComment(bool allow) override;
    KRCSDKError ShowOnKR(bool show) override;
    KRCSDKError IsMainKRC(bool &isMainKRC) override;
    KRCSDKError GetAllMessages(std::vector<MeetingQAMessage> &messages) override;
    KRCSDKError IsMeetingQAEnabled(bool &enabled) override;
    KRCSDKError IsAllowSubmitQuestions(bool &allowed) override;
    KRCSDKError IsAllowAnonymousQuestions(bool &allowed) override;
    KRCSDKError IsAllowViewAllQuestions(bool &allowed) override;
    KRCSDKError IsAllowUpvote(bool &allowed) override;
    KRCSDKError IsAllowComment(bool &allowed) override;
    KRCSDKError IsShowOnKR(bool &shown) override;

    // KRC::IKRCQAHelperSink
    void OnLoadMessages(int isLoadStart, int isLoadEnd) override;
    void OnReceiveMessages(const std::vector<KRC::KRCMeetingQAMessage> &receivedMessages) override;
    void OnUpdateMessage(const KRC::KRCMeetingQAMessage &updatedMessage) override;
    void OnSettingsUpdated(const KRC::KRCMeetingQASettings &settings) override;
    void OnBecomeMainKRC(int isMainKRC) override;

private:
    // Which check answers a kind: the frame's test of one cell of the operation's table.
    enum class Feature { None, MeetingQA, Available };
    // The frame with the given session mask, then the call: 2 without the core helper, the checks' code unchanged.
    template <typename Check, typename Call>
    KRCSDKError Run(const char *api, uint64_t sessions, Feature feature, Check &&check, Call &&call);
    // The test of the "Meeting Q&A" feature: 1 without a meeting context, 4 when the meeting offers no Q&A.
    KRCSDKError MeetingQAOffered() const;
    // An action on one message or question: the id, Q&A available, the main controller, then the role test.
    template <typename Privilege, typename Call>
    KRCSDKError RunOnId(const char *api, const std::string &id, Privilege &&privilege, Call &&call);
    // One flag of the settings cache: refused when already in force, else written and the whole cache sent.
    KRCSDKError SetCachedFlag(const char *api, int32_t KRC::KRCMeetingQASettings::*flag, bool value, bool hostOnly,
                              Feature feature);
    template <typename Get> KRCSDKError GetFlag(const char *api, Feature feature, bool &out, Get &&get);
    template <typename Call> void Broadcast(Call &&call);

    // Behind RegisterSink and DeregisterSink.
    void AddSink(IMeetingQAHelperSink *sink);
    void RemoveSink(IMeetingQAHelperSink *sink);
    std::vector<IMeetingQAHelperSink *>::iterator FindSink(IMeetingQAHelperSink *sink);

    std::vector<IMeetingQAHelperSink *> m_sinks; // not owned
    KRC::KRCMeetingQASettings m_settings;
    // The room's core helpers, looked up afresh on each call and held only for it; null while the room has none.
    std::shared_ptr<KRC::IKRCQAHelper> GetKRCQAHelper() const;
};

} // namespace KRCSDK
