#pragma once
// The chat of the room's meeting as the public layer uses it: requests of both chat generations (1 when the room
// session took the request, else 0), the chat state the room announced, the threaded chat's store and the
// meeting-level switches, and the legacy chat's messages.

#include <memory>
#include <vector>

#include <pmx/OptionalField.h>

#include "KRService/IKRCMeetingChatServiceSink.h"
#include "KRService/IKRCRoomService.h"
#include "KRService/KRCNewChatThreadItem.h"
#include "Util/KRCParticipantRecords.h"

namespace KRC {

class IKRCMeetingChatService : public IKRCRoomService {
public:
    virtual void AddSink(std::weak_ptr<IKRCMeetingChatServiceSink> sink) = 0;
    virtual int IsChatEnabled() = 0;
    virtual int IsPrivateChatEnabled() = 0;
    virtual int IsDeleteChatEnabled() = 0;
    virtual int FetchChatMessages(int fromIndex, int count) = 0;
    virtual int DeleteChatMessage(Pmx::CStringT<char> messageID) = 0;
    virtual int SendChatMessage(Pmx::OptionalField<int> receiverUserID, KRCMeetingChatMSGType type,
                                const Pmx::CStringT<char> &text) = 0;
    virtual int ShowChatNotificationOnKR(int show) = 0;
    virtual int ShowChatListOnKR(int show) = 0;
    virtual int PMCTipShowed() = 0;
    virtual int EnableAttendeesChat(int enable) = 0;
    virtual int UpdateChatPriviledge(KRCMeetingChatPrivilegeType type) = 0;
    virtual int UpdateChatPanelistPriviledge(KRCMeetingChatPanelistPrivilegeType type) = 0;
    virtual int IsNewChatExperience() = 0;
    virtual int IsPMCForBackendEnabled() = 0;
    virtual int IsReplyChatDisabled() = 0;
    virtual int IsEditMessageEnabled() = 0;
    virtual int IsReactEmojiEnabled() = 0;
    virtual int IsOnlySelectedEmojisEnabled() = 0;
    virtual int IsAllowHyperlinks() = 0;
    virtual int IsReadyForLoadMessage() = 0;
    virtual int HasMoreThreadsToLoad() = 0;
    virtual int OpenChatPageOnKRC(int open) = 0;
    virtual int LoadNewChatMessages(KRCMeetingChatSyncType syncType, KRCMeetingChatMessageSubType subType,
                                    unsigned int loadSize, const Pmx::CStringT<char> &threadID,
                                    long long startVisibleTime, std::vector<Pmx::CStringT<char>> &myMessageIDs) = 0;
    // Only messages to everyone (0) and to one participant (3) are sent; a non-empty thread id makes a comment.
    virtual int SendNewChatMessage(const Pmx::CStringT<char> &text, int receiverUserID, KRCMeetingChatMSGType type,
                                   const Pmx::CStringT<char> &threadID) = 0;
    virtual int DeleteNewChatMessage(const Pmx::CStringT<char> &messageID) = 0;
    virtual int EditNewChatMessage(const Pmx::CStringT<char> &messageID, const Pmx::CStringT<char> &text) = 0;
    virtual int FetchNewChatEmojiDetail(const Pmx::CStringT<char> &messageID, const Pmx::CStringT<char> &emoji) = 0;
    virtual int ReactNewChatEmoji(const Pmx::CStringT<char> &messageID, int add, const Pmx::CStringT<char> &emoji) = 0;
    virtual const std::vector<KRCNewChatThreadItem> &GetNewMeetingChatMessageList() = 0;
    virtual int IsChatEnabledInCurrentMeeting() = 0;
    virtual int IsAllowShowMeetingChat() = 0;
    // A host or co-host who may change who chats (in a webinar only where the room supports it).
    virtual int CanControlChatPrivilege() = 0;
    virtual int IsMeetingChatAvailable() = 0;
    virtual int IsNeedShowCMCTip() = 0;
    virtual int IsCMCTipShowed() = 0;
    // May this room send to that meeting user (-1: everyone) that kind of message; and edit, delete, reply to or
    // react to that message.
    virtual int CanSendMessage(int userID, KRCMeetingChatMSGType type) = 0;
    virtual int CanEditMessage(const KRCNewMeetingChatMessage &message) = 0;
    virtual int CanDeleteMessage(const KRCNewMeetingChatMessage &message) = 0;
    virtual int CanReplyMessage(const KRCNewMeetingChatMessage &message) = 0;
    virtual int CanReactMessageWithEmoji(const KRCNewMeetingChatMessage &message) = 0;
    virtual Pmx::OptionalField<KRCNewMeetingChatMessage> FindNewMeetingChatMessage(const Pmx::CStringT<char> &id) = 0;
    virtual Pmx::OptionalField<KRCNewMeetingChatMessage> FindNewMeetingChatThread(const Pmx::CStringT<char> &id) = 0;
    virtual Pmx::OptionalField<KRCNewChatThreadItem> FindNewMeetingChatThreadItem(const Pmx::CStringT<char> &id) = 0;
    virtual int IsSuspiciousWhenOpenLink(const Pmx::CStringT<char> &first, const Pmx::CStringT<char> &second) = 0;
    // The legacy chat's sending rules and store.
    virtual int Old_IsSendMessageAvailable() = 0;
    virtual int Old_CanSendMessageTo(int userID, KRCMeetingChatMSGType type) = 0;
    virtual int Old_CanDeleteMessage(const Pmx::CStringT<char> &messageID) = 0;
    // Appends (without clearing) the webinar attendees who took part in the legacy chat, in the order they did.
    virtual void Old_GetWebinarChattedAttendees(std::vector<KRCParticipant> &out) = 0;
    virtual const std::vector<KRCMeetingChatMessage> &Old_GetMeetingChatMessages() = 0;
    // May this room send at all; whether reactions may be offered on the message at all.
    virtual int IsSendMessageAvailable() = 0;
    virtual int IsReactMessageWithEmojiAvailable(const KRCNewMeetingChatMessage &message) = 0;
};

} // namespace KRC
