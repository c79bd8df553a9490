#pragma once
// The room's core helper for the chat of its meeting: keeps the chat state the room announces (session, own chat
// JID, feature switches), the threaded chat's store of threads and comments with an index by message id, and the
// legacy chat's messages in sequence order; translates the room's chat reports into store updates and sink calls; and
// sends the chat requests of both generations. Registered in the room session as "KRCMeetingChatService".

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Common/EnableCreate.h"
#include "KRService/IKRCMeetingChatService.h"
#include "KRService/KRCParticipantList.h"
#include "Request/KRCRequestMeetingChat.h"

namespace KRC {

class KRCKaloRoomsService;
class KRCMessage;
class KRCNotification;
class KRCMeetingContext;
class KRCPreMeetingContext;
class IKRCParticipantList;

inline constexpr const char *kMeetingChatServiceName = "KRCMeetingChatService";

class KRCMeetingChatService : public IKRCMeetingChatService, public EnableCreate<KRCMeetingChatService> {
public:
    KRCMeetingChatService(EnableCreate<KRCMeetingChatService>::Private, KRCKaloRoomsService *roomsService);
    ~KRCMeetingChatService() override;
    KRCMeetingChatService(const KRCMeetingChatService &) = delete;
    KRCMeetingChatService &operator=(const KRCMeetingChatService &) = delete;

    void CleanupMeetingData() override;

    void AddSink(std::weak_ptr<IKRCMeetingChatServiceSink> sink) override;
    int IsChatEnabled() override;
    int IsPrivateChatEnabled() override;
    int IsDeleteChatEnabled() override;
    int FetchChatMessages(int fromIndex, int count) override;
    int DeleteChatMessage(Pmx::CStringT<char> messageID) override;
    int SendChatMessage(Pmx::OptionalField<int> receiverUserID, KRCMeetingChatMSGType type,
                        const Pmx::CStringT<char> &text) override;
    int ShowChatNotificationOnKR(int show) override;
    int ShowChatListOnKR(int show) override;
    int PMCTipShowed() override;
    int EnableAttendeesChat(int enable) override;
    int UpdateChatPriviledge(KRCMeetingChatPrivilegeType type) override;
    int UpdateChatPanelistPriviledge(KRCMeetingChatPanelistPrivilegeType type) override;
    int IsNewChatExperience() override { return m_newChatExperience; }
    int IsPMCForBackendEnabled() override { return m_pmcForBackend; }
    int IsReplyChatDisabled() override { return m_replyDisabled; }
    int IsEditMessageEnabled() override { return m_editEnabled; }
    int IsReactEmojiEnabled() override { return m_reactEmojiEnabled; }
    int IsOnlySelectedEmojisEnabled() override { return m_onlySelectedEmojis; }
    int IsAllowHyperlinks() override { return m_hyperlinksAllowed; }
    int IsReadyForLoadMessage() override { return m_readyForLoad; }
    int HasMoreThreadsToLoad() override { return m_moreThreadsToLoad; }
    int OpenChatPageOnKRC(int open) override;
    int LoadNewChatMessages(KRCMeetingChatSyncType syncType, KRCMeetingChatMessageSubType subType,
                            unsigned int loadSize, const Pmx::CStringT<char> &threadID, long long startVisibleTime,
                            std::vector<Pmx::CStringT<char>> &myMessageIDs) override;
    int SendNewChatMessage(const Pmx::CStringT<char> &text, int receiverUserID, KRCMeetingChatMSGType type,
                           const Pmx::CStringT<char> &threadID) override;
    int DeleteNewChatMessage(const Pmx::CStringT<char> &messageID) override;
    int EditNewChatMessage(const Pmx::CStringT<char> &messageID, const Pmx::CStringT<char> &text) override;
    int FetchNewChatEmojiDetail(const Pmx::CStringT<char> &messageID, const Pmx::CStringT<char> &emoji) override;
    int ReactNewChatEmoji(const Pmx::CStringT<char> &messageID, int add, const Pmx::CStringT<char> &emoji) override;
    const std::vector<KRCNewChatThreadItem> &GetNewMeetingChatMessageList() override { return m_threads; }
    int IsChatEnabledInCurrentMeeting() override;
    int IsAllowShowMeetingChat() override;
    int IsMeetingChatAvailable() override;
    int IsNeedShowCMCTip() override;
    int IsCMCTipShowed() override { return m_tipShown; }
    Pmx::OptionalField<KRCNewMeetingChatMessage> FindNewMeetingChatMessage(const Pmx::CStringT<char> &id) override;
    Pmx::OptionalField<KRCNewMeetingChatMessage> FindNewMeetingChatThread(const Pmx::CStringT<char> &id) override;
    Pmx::OptionalField<KRCNewChatThreadItem> FindNewMeetingChatThreadItem(const Pmx::CStringT<char> &id) override;
    int IsSuspiciousWhenOpenLink(const Pmx::CStringT<char> &first, const Pmx::CStringT<char> &second) override;
    const std::vector<KRCMeetingChatMessage> &Old_GetMeetingChatMessages() override { return m_legacyMessages; }
    int IsSendMessageAvailable() override;
    int CanSendMessage(int userID, KRCMeetingChatMSGType type) override;
    int CanReplyMessage(const KRCNewMeetingChatMessage &message) override;
    int CanEditMessage(const KRCNewMeetingChatMessage &message) override;
    int CanDeleteMessage(const KRCNewMeetingChatMessage &message) override;
    int IsReactMessageWithEmojiAvailable(const KRCNewMeetingChatMessage &message) override;
    int CanReactMessageWithEmoji(const KRCNewMeetingChatMessage &message) override;
    int CanControlChatPrivilege() override;
    int Old_IsSendMessageAvailable() override;
    int Old_CanSendMessageTo(int userID, KRCMeetingChatMSGType type) override;
    int Old_CanDeleteMessage(const Pmx::CStringT<char> &messageID) override;
    void Old_GetWebinarChattedAttendees(std::vector<KRCParticipant> &out) override;

    // The user with that meeting user id is one this room may chat with privately: a person of the meeting (not
    // this room, no assistant, no telephone or room system, no view-only attendee, not away in a webinar breakout).
    int IsParticipantValidChatUser(int userID);

    void OnParseDone(KRCNotification *notification);
    // Normalises a received message in place before it is stored or reported (is-mine, kinds, what it allows).
    void HandleNewChatMessage(KRCNewMeetingChatMessage &message);

    // The threaded store: a thread replaces the one with its id (comments kept) or is appended; a comment replaces
    // the one with its id under its thread or is appended there, and is dropped when its thread is not held.
    void UpdateOrAddMessage(const KRCNewMeetingChatMessage &message);
    // The same without ever appending.
    void UpdateExistingMessage(const KRCNewMeetingChatMessage &message);
    void RemoveThreadMessage(const Pmx::CStringT<char> &messageID);
    void RemoveCommentMessage(const Pmx::CStringT<char> &commentMessageID, const Pmx::CStringT<char> &threadMessageID);
    void MergeMessage(const KRCNewMeetingChatMessage &message, bool add);
    // The first thread item (from the oldest) whose thread has the message id; end() when none.
    std::vector<KRCNewChatThreadItem>::iterator ThreadItemByMessageID(const Pmx::CStringT<char> &messageID);
    // One report of the room's threaded chat, its messages normalised and of the current session: the store's step,
    // then the sinks.
    void ThreadReceived(const KRCNewMeetingChatMessage &thread);
    void CommentReceived(const KRCNewMeetingChatMessage &comment, const KRCNewMeetingChatMessage &thread);
    void ThreadSent(const KRCNewMeetingChatMessage &thread);
    void CommentSent(const KRCNewMeetingChatMessage &comment, const KRCNewMeetingChatMessage &thread);
    void ThreadDeleted(const KRCNewMeetingChatMessage &thread);
    void CommentDeleted(const KRCNewMeetingChatMessage &comment, const KRCNewMeetingChatMessage &thread);
    void MessagesUpdated(const std::vector<KRCNewMeetingChatMessage> &messages);
    void EmojiUpdated(const std::vector<KRCNewMeetingChatMessage> &messages);
    void MessageLoaded(const KRCChatMessageSyncFilter &filter, int result,
                       const std::vector<KRCNewMeetingChatMessage> &messages, int hasMoreHistory, int hasMoreRecent);
    // Merges legacy messages into the sequence-ordered list.
    void OnUpdateMeetingChatMessages(const KRCMTMeetingChatMessageNot &note);

private:
    using Handler = void (KRCMeetingChatService::*)(const KRCMessage *);
    KRCMeetingContext *GetMeetingContext() const;
    KRCPreMeetingContext *GetPreMeetingContext() const;
    void HandleEventChatInfo(const KRCMessage *message);
    void HandleMeetingChatInfoResp(const KRCMessage *message);
    void HandleMeetingChatInfoNoti(const KRCMessage *message);
    void HandleNewMeetingChatResponse(const KRCMessage *message);
    void HandleNewMeetingChatNot(const KRCMessage *message);
    void HandleChatMessage(const KRCMessage *message);
    void HandleMeetingChatMessageNot(const KRCMessage *message);
    void HandleChatMessageRes(const KRCMessage *message);
    void HandleChatDisplaySettingsNot(const KRCMessage *message);
    void HandleMeetingChatPrivilegeNot(const KRCMessage *message);
    // The messages of the current session, normalised, in order.
    std::vector<KRCNewMeetingChatMessage> SessionMessages(const std::vector<KRCNewMeetingChatMessage> &in);
    void Track(int64_t eventID) const;
    // The current conference list and the list without the backstage; null when either cannot be had.
    std::shared_ptr<IKRCParticipantList> ConfList() const;
    std::shared_ptr<IKRCParticipantList> ListWithoutBackstage() const;
    // Host or co-host, then the privilege; -1 when a list is missing.
    int PrivilegeAllowsSending(int userID, KRCMeetingChatMSGType type);
    // The one-to-one peer of a message to an individual (-1 for other kinds); false when the peer is not found.
    bool PeerOf(const KRCNewMeetingChatMessage &message, int &peer);
    // In a webinar, remembers the attendee a legacy message shows to have chatted.
    void UpdateChattedWebinarAttendeeListIfNeeded(const KRCMeetingChatMessage &message);
    template <typename Call> void Tell(const char *handler, const char *callText, Call &&call);

    std::map<std::string, Handler> m_handlers;
    KRCRequestMeetingChat m_request;
    std::vector<std::weak_ptr<IKRCMeetingChatServiceSink>> m_sinks;
    KRCKaloRoomsService *m_pKaloRoomsService = nullptr; // not owned
    int m_pmcForBackend = 0;
    int m_pmcUserType = 0;
    int m_pmcTipNeedShow = 0;
    int m_tipShown = 0;
    int m_teamChat = 0;
    int m_newChatExperience = 0;
    int m_replyDisabled = 0;
    Pmx::CStringT<char> m_sessionID;
    Pmx::CStringT<char> m_myJID;
    int m_readyForLoad = 0;
    int m_editEnabled = 0;
    int m_reactEmojiEnabled = 0;
    int m_onlySelectedEmojis = 0;
    int m_hyperlinksAllowed = 0;
    std::vector<KRCNewChatThreadItem> m_threads;
    int m_moreThreadsToLoad = 1;
    KRCParticipantList m_chattedAttendees;
    std::vector<KRCMeetingChatMessage> m_legacyMessages;
};

} // namespace KRC
