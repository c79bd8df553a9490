#pragma once
// The public helper for the chat of the room's meeting, in its two generations: the legacy chat (a flat list of
// messages, fetched by start and count, sent with a recipient kind) and the new, threaded chat (threads with
// comments, a tip that must be confirmed first, and paged history). The sink hears of every chat event of the room.
// Texts are UTF-8; message texts are never logged, only their lengths.

#include <cstdint>
#include <string>
#include <vector>

#include "DataUtil/FeatureRecords.h"
#include "DataUtil/InteractionRecords.h"
#include "DataUtil/MeetingFeatureStatusRecords.h"
#include "DataUtil/ParticipantRecords.h"
#include "KRCSDKError.h"

namespace KRCSDK {

// To whom a chat message goes: everyone, the panelists, one participant (with or without a copy to the panelists), or
// the group.
enum MeetingChatMSGSendToType : int32_t {
    MeetingChatMSGSendToTypeAll = 0,
    MeetingChatMSGSendToTypePanelists = 1,
    MeetingChatMSGSendToTypePrivateCopyToPanelists = 2,
    MeetingChatMSGSendToTypePrivate = 3,
    MeetingChatMSGSendToTypeGroup = 7,
};

// A thread of the new chat with its comments, both ascending by the time they became visible.
struct NewMeetingChatThreadItem {
    NewMeetingChatMessage thread;
    std::vector<NewMeetingChatMessage> comments;
};

// Every callback has an empty default, so an application overrides only what it needs.
class IMeetingChatHelperSink {
public:
    virtual ~IMeetingChatHelperSink() = default;
    // The room's own screen shows chat notifications, the chat list.
    virtual void OnChatDisplaySettingsChanged(bool /*isShowChatNotificationOnKR*/, bool /*isShowChatListOnKR*/) {}
    virtual void OnMeetingChatPrivilegeNotification(const MeetingChatPrivilege & /*privilege*/) {}
    // The room's answer to a legacy chat request: action 0 fetch, 1 delete, 2 send.
    virtual void OnChatMessageResponse(int /*result*/, int /*action*/) {}
    virtual void OnMeetingChatMessagesNotification(const std::vector<MeetingChatMessage> & /*messages*/) {}
    virtual void OnUpdatePMCInfo(bool /*isPMCForBackendEnabled*/, bool /*isCorvaneEnabled*/) {}
    virtual void OnUpdatePMCTip(bool /*pmcTipNeedShow*/, const std::string & /*title*/,
                                const std::string & /*content*/) {}
    virtual void OnIsReadyForLoadMessageChanged() {}
    virtual void OnThreadReceived(const NewMeetingChatMessage & /*thread*/) {}
    virtual void OnCommentReceived(const NewMeetingChatMessage & /*comment*/, const NewMeetingChatMessage & /*thread*/) {}
    virtual void OnThreadSent(const NewMeetingChatMessage & /*thread*/) {}
    virtual void OnCommentSent(const NewMeetingChatMessage & /*comment*/, const NewMeetingChatMessage & /*thread*/) {}
    virtual void OnThreadDeleted(const NewMeetingChatMessage & /*thread*/) {}
    virtual void OnCommentDeleted(const NewMeetingChatMessage & /*comment*/, const NewMeetingChatMessage & /*thread*/) {}
    virtual void OnMessagesUpdated(const std::vector<NewMeetingChatMessage> & /*messages*/) {}
    // The reactions of these messages changed.
    virtual void OnEmojiUpdated(const std::vector<NewMeetingChatMessage> & /*messages*/) {}
    virtual void OnMessageLoaded(const ChatMessageSyncFilter & /*filter*/, bool /*result*/,
                                 const std::vector<NewMeetingChatMessage> & /*messages*/, bool /*hasMoreHistory*/,
                                 bool /*hasMoreRecent*/) {}
    // One page of the participants who reacted to a message with an emoji.
    virtual void OnEmojiDetail(const std::string & /*messageID*/, const std::string & /*emojiCode*/,
                               bool /*isFirstPage*/, bool /*isLastPage*/,
                               const std::vector<ChatEmojiComment> & /*emojiSenders*/) {}
    virtual void OnSendMessageFailed() {}
};

class IMeetingChatHelper {
public:
    virtual ~IMeetingChatHelper() = default;
    // A null sink is ignored, a registered one is not added twice; the sink is not owned. Both return 0.
    virtual KRCSDKError RegisterSink(IMeetingChatHelperSink *sink) = 0;
    virtual KRCSDKError DeregisterSink(IMeetingChatHelperSink *sink) = 0;
    // true when the meeting uses the new (threaded) chat.
    virtual KRCSDKError IsNewChatExperience(bool &isNewChatExperience) = 0;
    virtual KRCSDKError OpenChatPageOnKRC(bool open) = 0;
    // The persistent-chat tip must be confirmed before the room may use the new chat.
    virtual KRCSDKError ConfirmCMCTip() = 0;
    virtual KRCSDKError IsRequiredConfirmCMCTip(bool &required) = 0;
    // Pages of 20 threads, or of 20 comments of one thread, each before the earliest one held.
    virtual KRCSDKError LoadThreadMessages() = 0;
    virtual KRCSDKError LoadCommentMessages(const std::string &threadID) = 0;
    // An empty threadID sends a new message, not an answer in a thread.
    virtual KRCSDKError SendNewChatMessage(const std::string &threadID, int receiverMeetingUserID,
                                           MeetingChatMSGSendToType chatMSGType, const std::string &text) = 0;
    // The room's own message, or any as host or co-host, when the meeting allows deleting.
    virtual KRCSDKError DeleteNewChatMessage(const std::string &messageID) = 0;
    // The room's own text message.
    virtual KRCSDKError EditNewChatMessage(const std::string &messageID, const std::string &text) = 0;
    // The participants who reacted to the message with that emoji, in pages (OnEmojiDetail).
    virtual KRCSDKError FetchNewChatEmojiDetail(const std::string &messageID, const std::string &emojiCode) = 0;
    // When only selected emojis are enabled, reactions are limited to the selected emojis: a JSON array of arrays of
    // emoji texts (a base emoji followed by its skin tones).
    virtual KRCSDKError IsOnlySelectedEmojisEnabled(bool &isOnlySelectedEmojisEnabled) = 0;
    virtual KRCSDKError GetSelectedEmojisForReaction(std::string &selectedEmojis) = 0;
    // Adds the room's reaction to a message, or takes it back.
    virtual KRCSDKError ReactNewChatEmoji(const std::string &messageID, bool add, const std::string &emojiCode) = 0;
    virtual KRCSDKError IsReplyChatDisabled(bool &disabled) = 0;
    virtual KRCSDKError IsEditMessageEnabled(bool &enabled) = 0;
    virtual KRCSDKError IsReactEmojiEnabled(bool &enabled) = 0;
    virtual KRCSDKError IsAllowHyperlinks(bool &allowed) = 0;
    virtual KRCSDKError IsReadyForLoadMessage(bool &ready) = 0;
    virtual KRCSDKError GetNewMeetingChatMessageList(std::vector<NewMeetingChatThreadItem> &threads) = 0;
    // The classic chat.
    virtual KRCSDKError FetchChatMessages(int start, int count) = 0;
    // The room's own message, or any as host or co-host, when the meeting allows deleting.
    virtual KRCSDKError DeleteChatMessage(const std::string &messageID) = 0;
    virtual KRCSDKError SendChatMessage(int receiverID, MeetingChatMSGSendToType type, const std::string &content) = 0;
    virtual KRCSDKError GetOldMeetingChatMessages(std::vector<MeetingChatMessage> &messages) = 0;
    // In a webinar: the attendees who took part in the classic chat.
    virtual KRCSDKError GetWebinarChattedAttendees(std::vector<MeetingParticipant> &attendees) = 0;
    virtual KRCSDKError ShowChatNotificationOnKR(bool show) = 0;
    virtual KRCSDKError ShowChatListOnKR(bool show) = 0;
    // Who may chat, and in a webinar to whom the panelists may chat; for a host or co-host.
    virtual KRCSDKError SetChatPrivilege(MeetingChatPrivilegeType type) = 0;
    virtual KRCSDKError SetChatPanelistPrivilege(MeetingChatPanelistPrivilegeType type) = 0;
};

} // namespace KRCSDK
