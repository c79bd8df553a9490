#pragma once
// The room's public helper for the chat of the room's meeting, created by the meeting service's registry with the
// room id and initialised once. Operations go to the room's core chat service after the checks of the frame; the
// thread list is read from the core's store and ordered by visible time; history loads page back from the earliest
// item held; every chat event of the core reaches the application's sinks.

#include "Internal/CoreCommand.h"

#include <map>
#include <memory>
#include <vector>

#include "KRCSDKHelperBase.h"
#include "KRService/IKRCMeetingChatServiceSink.h"
#include "ServiceComponents/IMeetingChatHelper.h"

namespace KRC {
class IKRCMeetingChatService;
class KRCNotification;
} // namespace KRC

namespace KRCSDK {

class CMeetingChatHelper : public IMeetingChatHelper,
                           public KRC::IKRCMeetingChatServiceSink,
                           public KRCSDKHelperBase<CMeetingChatHelper> {
public:
    CMeetingChatHelper(Private key, const Pmx::CStringT<char> &roomID) : KRCSDKHelperBase(key, roomID) {}
    ~CMeetingChatHelper() override = default;

    KRCSDKError RegisterSink(IMeetingChatHelperSink *sink) override;
    KRCSDKError DeregisterSink(IMeetingChatHelperSink *sink) override;
    KRCSDKError IsNewChatExperience(bool &isNewChatExperience) override;
    KRCSDKError OpenChatPageOnKRC(bool open) override;
    KRCSDKError ConfirmCMCTip() override;
    KRCSDKError IsRequiredConfirmCMCTip(bool &required) override;
    KRCSDKError LoadThreadMessages() override;
    KRCSDKError LoadCommentMessages(const std::string &threadID) override;
    KRCSDKError SendNewChatMessage(const std::string &threadID, int receiverMeetingUserID,
                                   MeetingChatMSGSendToType chatMSGType, const std::string &text) override;
    KRCSDKError DeleteNewChatMessage(const std::string &messageID) override;
    KRCSDKError EditNewChatMessage(const std::string &messageID, const std::string &text) override;
    KRCSDKError FetchNewChatEmojiDetail(const std::string &messageID, const std::string &emojiCode) override;
    KRCSDKError IsOnlySelectedEmojisEnabled(bool &isOnlySelectedEmojisEnabled) override;
    KRCSDKError GetSelectedEmojisForReaction(std::string &selectedEmojis) override;
    KRCSDKError ReactNewChatEmoji(const std::string &messageID, bool add, const std::string &emojiCode) override;
    KRCSDKError IsReplyChatDisabled(bool &disabled) override;
    KRCSDKError IsEditMessageEnabled(bool &enabled) override;
    KRCSDKError IsReactEmojiEnabled(bool &enabled) override;
    KRCSDKError IsAllowHyperlinks(bool &allowed) override;
    KRCSDKError IsReadyForLoadMessage(bool &ready) override;
    KRCSDKError GetNewMeetingChatMessageList(std::vector<NewMeetingChatThreadItem> &threads) override;
    KRCSDKError FetchChatMessages(int start, int count) override;
    KRCSDKError DeleteChatMessage(const std::string &messageID) override;
    KRCSDKError SendChatMessage(int receiverID, MeetingChatMSGSendToType type, const std::string &content) override;
    KRCSDKError GetOldMeetingChatMessages(std::vector<MeetingChatMessage> &messages) override;
    KRCSDKError GetWebinarChattedAttendees(std::vector<MeetingParticipant> &attendees) override;
    KRCSDKError ShowChatNotificationOnKR(bool show) override;
    KRCSDKError ShowChatListOnKR(bool show) override;
    KRCSDKError SetChatPrivilege(MeetingChatPrivilegeType type) override;
    KRCSDKError SetChatPanelistPrivilege(MeetingChatPanelistPrivilegeType type) override;

    void Initialize() override;
    void CleanupMeetingData() override;

    // KRC::IKRCMeetingChatServiceSink
    void OnUpdatePMCInfo(int isPMCForBackendEnabled, int isTeamChatEnabled) override;
    void OnUpdatePMCTip(KRC::KRCPMCUserType pmcUserType, int pmcTipNeedShow) override;
    void OnIsReadyForLoadMessageChanged() override;
    void OnThreadReceived(const KRC::KRCNewMeetingChatMessage &thread) override;
    void OnCommentReceived(const KRC::KRCNewMeetingChatMessage &comment,
                           const KRC::KRCNewMeetingChatMessage &thread) override;
    void OnThreadSent(const KRC::KRCNewMeetingChatMessage &thread) override;
    void OnCommentSent(const KRC::KRCNewMeetingChatMessage &comment,
                       const KRC::KRCNewMeetingChatMessage &thread) override;
    void OnThreadDeleted(const KRC::KRCNewMeetingChatMessage &thread) override;
    void OnCommentDeleted(const KRC::KRCNewMeetingChatMessage &comment,
                          const KRC::KRCNewMeetingChatMessage &thread) override;
    void OnMessagesUpdated(const std::vector<KRC::KRCNewMeetingChatMessage> &messages) override;
    void OnEmojiUpdated(const std::vector<KRC::KRCNewMeetingChatMessage> &messages) override;
    void OnMessageLoaded(const KRC::KRCChatMessageSyncFilter &filter, int result,
                         const std::vector<KRC::KRCNewMeetingChatMessage> &messages, int hasMoreHistory,
                         int hasMoreRecent) override;
    void OnEmojiDetail(const Pmx::CStringT<char> &messageID, const Pmx::CStringT<char> &emojiCode, int isFirstPage,
                       int isLastPage, const std::vector<KRC::KRCChatEmojiComment> &emojiSenders) override;
    void OnSendMessageFailed(const Pmx::CStringT<char> &requestID) override;
    void OnMeetingChatPrivilegeNotification(const KRC::KRCMeetingChatPrivilege &privilege) override;
    void OnChatMessageResponse(const KRC::KRCChatMessageRes &res) override;
    void OnMeetingChatMessagesNotification(const KRC::KRCMTMeetingChatMessageNot &note) override;

    // The room's chat display settings changed in the meeting context.
    void OnNotificationReceived(KRC::KRCNotification *notification);

private:
    // A state query: 2 without the core service, else the value read and logged.
    KRCSDKError ReadState(const char *api, bool &out, int (KRC::IKRCMeetingChatService::*read)());
    // The reaction checks shared by the emoji operations: 750, 751, then 4 when reactions are off.
    static KRCSDKError ReactionFeature(KRC::IKRCMeetingChatService &core);
    template <typename Check, typename Call>
    KRCSDKError Run(const char *api, uint64_t sessions, Check &&check, Call &&call);
    // The new chat's feature checks: 750 without meeting chat, 751 without the new chat; then the tip: 752.
    static KRCSDKError NewChatFeature(KRC::IKRCMeetingChatService &core);
    static bool TipPending(KRC::IKRCMeetingChatService &core);
    template <typename Call> void Broadcast(const char *name, Call &&call);

    // Behind RegisterSink and DeregisterSink.
    void AddSink(IMeetingChatHelperSink *sink);
    void RemoveSink(IMeetingChatHelperSink *sink);
    std::vector<IMeetingChatHelperSink *>::iterator FindSink(IMeetingChatHelperSink *sink);

    std::vector<IMeetingChatHelperSink *> m_sinks; // not owned
    int m_threadLoadStarted = 0;
    std::map<std::string, int> m_commentLoadStarted;
    // The room's core helpers, looked up afresh on each call and held only for it; null while the room has none.
    std::shared_ptr<KRC::IKRCMeetingChatService> GetKRCMeetingChatService() const;
};

} // namespace KRCSDK
