#pragma once
// The chat requests of the room's meeting in its two generations. The legacy chat fetches messages by index, sends
// and deletes them, sets what the room and the controller show and who may chat; the threaded chat (MT_NEW_CHAT)
// loads a session's messages with a sync filter, sends a thread or a comment, deletes and edits a message, fetches
// who reacted with an emoji and adds or revokes a reaction. Each is one meeting request; true when the room session
// took it. Message texts are logged by their length only.

#include <pmx/OptionalField.h>

#include "KaloPresence/kalobox_control.pb.h"
#include "Request/KRCRequest.h"
#include "Util/KRCChatRecords.h"

namespace KRC {

class KRCRequestMeetingChat : public KRCRequest {
public:
    using KRCRequest::KRCRequest;

    bool FetchChatMessages(int index, int count);
    bool DeleteChatMessage(Pmx::CStringT<char> messageID);
    bool SendChatMessage(Pmx::OptionalField<int> receiver, KRCMeetingChatMSGType type, const Pmx::CStringT<char> &text);
    bool PMCTipShowed();
    bool OpenChatPageOnKRC(int open);
    bool ShowChatNotificationOnKR(int show);
    bool ShowChatListOnKR(int show);
    // The display settings given (non-null) are sent, the others left out.
    bool SetChatSettings(const int *showNotification, const int *showList);
    bool SetChatPrivilege(KRCMeetingChatPrivilegeType privilege);
    bool SetChatPanelistPrivilege(KRCMeetingChatPanelistPrivilegeType privilege);

    bool LoadNewChatMessages(const KRCChatMessageSyncFilter &filter);
    // A non-empty thread id makes the message a comment of that thread.
    bool SendNewChatMessage(const Pmx::CStringT<char> &sessionID, const Pmx::CStringT<char> &threadID,
                            Pmx::OptionalField<int> receiver, KRCMeetingChatMSGType type,
                            const Pmx::CStringT<char> &text);
    bool DeleteNewChatMessage(const Pmx::CStringT<char> &sessionID, const Pmx::CStringT<char> &messageID);
    bool EditNewChatMessage(const Pmx::CStringT<char> &sessionID, const Pmx::CStringT<char> &messageID,
                            const Pmx::CStringT<char> &text);
    bool FetchNewChatEmojiDetail(const Pmx::CStringT<char> &sessionID, const Pmx::CStringT<char> &messageID,
                                 const Pmx::CStringT<char> &emoji);
    bool ReactNewChatEmoji(const Pmx::CStringT<char> &sessionID, const Pmx::CStringT<char> &messageID, int add,
                           const Pmx::CStringT<char> &emoji);
};

} // namespace KRC
