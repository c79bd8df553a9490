#pragma once
// The meeting's question-and-answer feature: its settings, one question or answer (answers nest in
// their question) and which question the room shows.

#include <cstdint>
#include <ostream>
#include <vector>

#include <pmx/CStringT.h>

#include "Util/KRCMeetingEnums.h"

namespace KRC {

struct KRCMeetingQASettings {
    bool enableMeetingQA = false;
    bool isShowOnKR = false;
    int32_t sortByUpvoteNumber = 0;
    bool enableSubmitQuestions = false;
    bool allowAnonymousQuestions = false;
    bool allowViewAllQuestions = false;
    bool allowUpvote = false;
    bool allowComment = false;
    bool canSendQuestions = false;
};

// One question or answer; a question holds its answers by value.
struct KRCMeetingQAMessage {
    KRCMeetingQAMessageType messageType = KRCMeetingQAMessageType(0);
    Pmx::CStringT<char> messageID;
    uint64_t timestamp = 0;
    Pmx::CStringT<char> content;
    Pmx::CStringT<char> senderName;
    Pmx::CStringT<char> senderAvatar;
    bool isMyselfMessage = false;
    bool isGuest = false;
    bool isMarkedAsDeleted = false;
    Pmx::CStringT<char> questionID;
    bool isPrivate = false;
    bool isLiveAnswer = false;
    bool hasTextAnswers = false;
    int32_t typeAnswering = 0;
    std::vector<Pmx::CStringT<char>> typingUserNames;
    bool hasLiveAnswers = false;
    int32_t liveAnswering = 0;
    std::vector<Pmx::CStringT<char>> livingUserNames;
    int32_t amILiveAnswering = 0;
    bool isAnonymous = false;
    bool isMarkedAsAnswered = false;
    bool isMarkedAsDismissed = false;
    int32_t upvoteNumber = 0;
    bool isMyselfUpvoted = false;
    std::vector<KRCMeetingQAMessage> answers;
};

struct KRCMeetingQADisplayInfo {
    KRCMeetingQADisplayType displayType = KRCMeetingQADisplayType(0);
    Pmx::CStringT<char> displayQuestionID;
};

// Core Q&A actions; the room's own numbering differs from 14 on.
enum KRCMeetingQAAction : int32_t {
    KRCMeetingQAActionNone = 0,
    KRCMeetingQAActionLoadMessages = 1,
    KRCMeetingQAActionReceiveMessages = 2,
    KRCMeetingQAActionUpdateMessage = 3,
    KRCMeetingQAActionCreateMessage = 4,
    KRCMeetingQAActionDeleteMessage = 5,
    KRCMeetingQAActionDismissQuestion = 6,
    KRCMeetingQAActionReopenQuestion = 7,
    KRCMeetingQAActionUpvoteQuestion = 8,
    KRCMeetingQAActionRevokeUpvote = 9,
    KRCMeetingQAActionStartComposing = 10,
    KRCMeetingQAActionStopComposing = 11,
    KRCMeetingQAActionStartLiving = 12,
    KRCMeetingQAActionStopLiving = 13,
    KRCMeetingQAActionRefreshList = 14,
    KRCMeetingQAActionDisplayUpdated = 15,
    KRCMeetingQAActionSettingsUpdated = 16,
    KRCMeetingQAActionBecomeMainKRC = 17,
    KRCMeetingQAActionGetSettings = 18,
};

// One Q&A report of the room: what happened and whatever data came with it.
struct KRCMeetingQANot {
    int32_t action = 0; // KRCMeetingQAAction
    KRCMeetingQASettings settings;
    int32_t allMessageCount = 0;
    std::vector<KRCMeetingQAMessage> receivedMessages;
    bool isLoadStart = false;
    bool isLoadEnd = false;
    KRCMeetingQAMessage updatedMessage;
    bool needMainKRC = false;
    bool isMainKRC = false;
    KRCMeetingQADisplayInfo displayInfo{KRCMeetingQADisplayTypeUnknown, {}};
};

// A question, answer or comment to post.
struct KRCMeetingQAMessageInfo {
    KRCMeetingQAMessageType type = KRCMeetingQAMessageTypeUnknown;
    Pmx::CStringT<char> content;
    Pmx::CStringT<char> questionID;
    int32_t isPrivate = 0;
    int32_t isAnonymous = 0;
};

// One Q&A request: the core action and the one part it carries (the others null or empty).
struct KRCMeetingQAReq {
    int32_t action = 0; // KRCMeetingQAAction
    Pmx::CStringT<char> messageID;
    const KRCMeetingQAMessageInfo *messageInfo = nullptr;
    const KRCMeetingQADisplayInfo *displayInfo = nullptr;
    const KRCMeetingQASettings *settings = nullptr;
    const int *becomeMain = nullptr;
};

std::ostream &operator<<(std::ostream &os, const KRCMeetingQASettings &r);
std::ostream &operator<<(std::ostream &os, const KRCMeetingQAMessage &r);
std::ostream &operator<<(std::ostream &os, const KRCMeetingQADisplayInfo &r);

} // namespace KRC
