#pragma once
// Meeting chat records: threaded ("new") chat messages with their reactions, rich-text ranges and
// attachments, the older flat chat message, the filter of a history load and emoji details.

#include <cstdint>
#include <ostream>
#include <vector>

#include <pmx/CStringT.h>
#include <pmx/OptionalField.h>

namespace KRC {

enum KRCMeetingChatSyncType : int32_t {
    KRCMeetingChatSyncTypeUnknown = 0,
    KRCMeetingChatSyncTypeInitLoad = 1,
    KRCMeetingChatSyncTypeLoadMoreHistory = 2,
};

enum KRCMeetingChatMessageSubType : int32_t {
    KRCMeetingChatMessageSubTypeNotSet = 0,
    KRCMeetingChatMessageSubTypeThread = 1,
    KRCMeetingChatMessageSubTypeComment = 2,
};

enum KRCMeetingChatMessageType : int32_t {
    KRCMeetingChatMessageTypeNone = 0,
    KRCMeetingChatMessageTypeText = 1,
    KRCMeetingChatMessageTypeFile = 2,
    KRCMeetingChatMessageTypeImage = 3,
    KRCMeetingChatMessageTypePMCMeeting = 8,
    KRCMeetingChatMessageTypePMCGroupChat = 9,
    KRCMeetingChatMessageTypePMCGuestJoinedOrLeft = 10,
    KRCMeetingChatMessageTypeRevoked = 11,
    KRCMeetingChatMessageTypeFileAndText = 12,
};

enum KRCMeetingChatMessageState : int32_t {
    KRCMeetingChatMessageStateNone = 0,
    KRCMeetingChatMessageStateSending = 1,
    KRCMeetingChatMessageStateSent = 2,
    KRCMeetingChatMessageStateReceived = 3,
};

// To whom a chat message goes (the legacy chat's numbering; the threaded chat uses 0 and 3). -1: none.
enum KRCMeetingChatMSGType : int32_t {
    KRCMeetingChatMSGTypeInvalid = -1,
    KRCMeetingChatMSGTypeToAll = 0,
    KRCMeetingChatMSGTypeToPanelist = 1,
    KRCMeetingChatMSGTypeToIndividualCCPanelist = 2,
    KRCMeetingChatMSGTypeToIndividual = 3,
    KRCMeetingChatMSGTypeToBackstage = 7,
};

// Who may chat in the meeting. -1: never reported.
enum KRCMeetingChatPrivilegeType : int32_t {
    KRCMeetingChatPrivilegeTypeNone = -1,
    KRCMeetingChatPrivilegeTypeAll = 1,
    KRCMeetingChatPrivilegeTypeAllPanelist = 2,
    KRCMeetingChatPrivilegeTypeHost = 3,
    KRCMeetingChatPrivilegeTypeDisableAttendeeChat = 4,
    KRCMeetingChatPrivilegeTypeHostPublic = 5,
};

// With whom a webinar's panelists may chat. -1: not specified.
enum KRCMeetingChatPanelistPrivilegeType : int32_t {
    KRCMeetingChatPanelistPrivilegeTypeNone = -1,
    KRCMeetingChatPanelistPrivilegeTypeAllPanelist = 1,
    KRCMeetingChatPanelistPrivilegeTypeAll = 2,
};

// What the persistent meeting chat makes of this room.
enum KRCPMCUserType : int32_t {
    KRCPMCUserTypeNone = 0,
    KRCPMCUserTypeGuest = 1,
    KRCPMCUserTypeExternal = 2,
    KRCPMCUserTypeMember = 3,
};

// Which part of the chat history to load: threads, or the comments of one thread (sync).
struct KRCChatMessageSyncFilter {
    KRCMeetingChatSyncType syncType{};
    int32_t sync = 0; // 0 not set, 1 thread, 2 comment
    Pmx::CStringT<char> sessionID;
    uint32_t loadSize = 0;
    Pmx::CStringT<char> threadID;
    int64_t startVisibleTime = 0;
    std::vector<Pmx::CStringT<char>> myMessageIDs; // messages the room sent itself
};

// One sender of an emoji.
struct KRCChatEmojiComment {
    Pmx::CStringT<char> jid;
    Pmx::CStringT<char> guid;
    Pmx::CStringT<char> displayName;
    int32_t senderNumber3 = 0;
    int64_t senderNumber5 = 0;
};

// Who reacted to a message with one emoji: one page of the answer.
struct KRCChatEmojiDetail {
    Pmx::CStringT<char> sessionID;
    Pmx::CStringT<char> messageID;
    Pmx::CStringT<char> emoji;
    int32_t isFirstPage = 0;
    int32_t isLastPage = 0;
    std::vector<KRCChatEmojiComment> emojiSenders;
};

// One emoji on a message; the numbers are copied unchanged from the room.
struct KRCChatEmojiCountInfo {
    Pmx::CStringT<char> emoji;
    int64_t count = 0;
    int64_t emojiNumber3 = 0;
    int32_t emojiFlag4 = 0;
};

// A rich-text range of a message body.
struct KRCNewMeetingChatStyleOffset {
    int32_t positionStart = 0;
    int32_t positionEnd = 0;
    Pmx::CStringT<char> fileID; // inline image shown in the range
    Pmx::CStringT<char> filePath;
    // The three numbers below are the room's own, carried unchanged in the order it sends them (its fifth, sixth
    // and eighth fields); `style` is 64-bit as the room sends it.
    int64_t style = 0;
    int32_t styleNumber6 = 0;
    int32_t imageSizeX = 0;
    int32_t imageSizeY = 0;
    int64_t styleNumber8 = 0;
    Pmx::CStringT<char> reserve1;
    Pmx::CStringT<char> reserve2;
};

// A file attached to a message. fileType 1-8, 0 unknown; encryptionAlgorithm 0-3.
struct KRCNewMeetingChatFileInfo {
    int32_t fileType = 0;
    Pmx::CStringT<char> fileName;
    Pmx::CStringT<char> fileID;
    int32_t isDownloadPlainAttach = 0;
    int32_t encryptionAlgorithm = 0;
    Pmx::CStringT<char> encryptionKey; // logged only as its length
    Pmx::CStringT<char> encryptionIV;  // logged only as its length
};

// Rich-text ranges of one style.
struct KRCNewMeetingChatStyleOffsets {
    int64_t style = 0; // the room's style bits, 64 of them
    std::vector<KRCNewMeetingChatStyleOffset> offsets;
};

// A file placed in a message body at a position.
struct KRCNewMeetingChatPositionedFile {
    int32_t positionStart = 0;
    KRCNewMeetingChatFileInfo info;
};

// One threaded-chat message or comment. receiverType: -1 none, 0-3 the kinds of receiver.
struct KRCNewMeetingChatMessage {
    Pmx::CStringT<char> sessionID;
    Pmx::CStringT<char> messageID;
    Pmx::CStringT<char> threadID; // empty for a thread
    KRCMeetingChatMessageType messageType{};
    KRCMeetingChatMessageSubType messageSubType{};
    int32_t receiverType = -1;
    Pmx::CStringT<char> body; // logged only as its length
    int32_t isDeleted = 0;
    int32_t isNotExist = 0;
    int32_t unsupportType = 0;
    KRCMeetingChatMessageState state{};
    int64_t threadServerTime = 0;
    int64_t messageServerTime = 0;
    int64_t messageEditTime = 0;
    Pmx::CStringT<char> senderJID;
    Pmx::CStringT<char> senderConfUserID;
    int32_t senderMeetingUserID = 0;
    Pmx::CStringT<char> senderUserGUID;
    Pmx::CStringT<char> senderName; // never logged
    Pmx::CStringT<char> receiverJID;
    Pmx::CStringT<char> receiverConfUserID;
    int32_t receiverMeetingUserID = 0;
    Pmx::CStringT<char> receiverUserGUID;
    Pmx::CStringT<char> receiverName; // never logged
    std::vector<KRCChatEmojiCountInfo> emojiCounts;
    int64_t commentCount = 0;
    Pmx::OptionalField<int64_t> meetingStartedRealTime;
    Pmx::OptionalField<int64_t> meetingEndedRealTime;
    Pmx::OptionalField<int64_t> meetingRealDuration;
    Pmx::CStringT<char> fileName; // logged only as its length
    Pmx::CStringT<char> fileID;   // logged only as its length
    int32_t isDownloadPlainAttach = 0;
    int32_t encryptionAlgorithm = -1;  // 0-3 when set
    Pmx::CStringT<char> encryptionKey; // logged only as its length
    Pmx::CStringT<char> encryptionIV;  // logged only as its length
    int64_t messageVisibleTime = 0;
    int32_t isSentByMe = 0; // filled by the chat service; the parser leaves it 0
    int32_t canBeDeleted = 0;
    int32_t canBeReplied = 0;
    int32_t isCurrentMeetingMessage = 0;
    std::vector<KRCNewMeetingChatStyleOffsets> styleOffsets;
    std::vector<KRCNewMeetingChatPositionedFile> fileInfos;
};

// A file shared in the legacy chat.
struct KRCShareFileInMeetingChatParam {
    Pmx::CStringT<char> previewURL;
    Pmx::CStringT<char> downloadURL;
    Pmx::CStringT<char> fileName;
    Pmx::CStringT<char> thumbnailURL;
    Pmx::CStringT<char> fileSize;
    Pmx::CStringT<char> fileID;
    Pmx::CStringT<char> type;
    bool operator==(const KRCShareFileInMeetingChatParam &) const = default;
};

// One flat chat message. The members named after their wire field numbers are copied unchanged from the room.
struct KRCMeetingChatMessage {
    int32_t index = 0;
    Pmx::CStringT<char> messageID;
    Pmx::CStringT<char> messageContent;
    int32_t messageFlag4 = 0;
    KRCMeetingChatMSGType msgType = KRCMeetingChatMSGTypeInvalid; // -1 when the room's message has none
    int32_t messageFlag6 = 0;
    Pmx::CStringT<char> fileUrl;
    Pmx::CStringT<char> fileName;
    int32_t messageNumber9 = 0;
    int32_t messageNumber11 = 0;
    int32_t senderUserID = 0;
    int32_t receiverUserID = 0;
    Pmx::CStringT<char> senderJid;
    Pmx::CStringT<char> receiverJid;
    Pmx::CStringT<char> senderDisplayName;
    Pmx::CStringT<char> receiverDisplayName;
    Pmx::CStringT<char> messageTimeStamp;
    int32_t messageFlag19 = 0;
    Pmx::OptionalField<KRCShareFileInMeetingChatParam> shareFileParam;
    int32_t messageFlag21 = 0;
    int32_t messageFlag22 = 0;
    int32_t messageFlag23 = 0;
    bool operator==(const KRCMeetingChatMessage &) const = default;
};

// The room's chat state of the meeting, as its snapshot gives it (flags 0 or 1).
struct KRCMeetingChatInitInfo {
    int32_t isPMCForBackendEnabled = 0;
    int32_t pmcUserType = 0; // 0 none, 1 guest, 2 external, 3 member
    int32_t pmcTipNeedShow = 0;
    int32_t isTeamChatEnabled = 0;
    int32_t isNewChatExperience = 0;
    int32_t isReplyChatDisabled = 0;
    Pmx::CStringT<char> sessionID;
    Pmx::CStringT<char> myJID; // logged shortened
    int32_t isReadyForLoadMessage = 0;
    int32_t isEditMessageEnabled = 0;
    int32_t isReactEmojiEnabled = 0;
    int32_t isAllowHyperlinks = 0;
    int32_t isOnlySelectedEmojisEnabled = 0;
};

// A change of the chat state.
struct KRCMeetingChatInfoNot {
    int32_t pmcUserType = 0;
    int32_t pmcTipNeedShow = 0;
    int32_t isReadyForLoadMessage = 0;
};

// The room's answer to a chat request: its result, the request's id and action.
struct KRCChatMessageRes {
    int32_t result = 0;
    Pmx::CStringT<char> requestID;
    int32_t action = 0;
};
struct KRCNewMeetingChatRes {
    int32_t result = 0;
    Pmx::CStringT<char> requestID;
    int32_t action = 0;
};

// Legacy chat messages as the room sends them, in order.
struct KRCMTMeetingChatMessageNot {
    std::vector<KRCMeetingChatMessage> messages;
};

struct KRCMTChatDisplaySettingsNot {
    int32_t isShowChatNotificationOnKR = 0;
    int32_t isShowChatListOnKR = 0;
};

// One report of the threaded chat; type 1 received, 2 sent, 3 deleted, 4 updated, 5 emoji updated, 6 loaded, 7 emoji
// detail. Only the members of its type are meaningful.
struct KRCNewMeetingChatNot {
    int32_t type = 0;
    Pmx::OptionalField<KRCNewMeetingChatMessage> thread;
    Pmx::OptionalField<KRCNewMeetingChatMessage> comment;
    std::vector<KRCNewMeetingChatMessage> messages;
    KRCChatMessageSyncFilter filter;
    int32_t result = 0;
    int32_t hasMoreHistory = 0;
    int32_t hasMoreRecent = 0;
    KRCChatEmojiDetail emojiDetail;
};

std::ostream &operator<<(std::ostream &os, const KRCChatMessageSyncFilter &r);
std::ostream &operator<<(std::ostream &os, const KRCChatEmojiDetail &r);

} // namespace KRC
