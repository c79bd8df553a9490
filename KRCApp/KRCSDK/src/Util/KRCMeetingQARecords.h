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
    int32_t enableMeetingQA = 0;
    int32_t isShowOnKR = 0;
    int32_t sortByUpvoteNumber = 0;
    int32_t enableSubmitQuestions = 0;
    int32_t allowAnonymousQuestions = 0;
    int32_t allowViewAllQuestions = 0;
    int32_t allowUpvote = 0;
    int32_t allowComment = 0;
    int32_t canSendQuestions = 0;
};

// One question or answer; a question holds its answers by value.
struct KRCMeetingQAMessage {
    KRCMeetingQAMessageType messageType = KRCMeetingQAMessageType(0);
    Pmx::CStringT<char> messageID;
    uint64_t timestamp = 0;
    Pmx::CStringT<char> content;
    Pmx::CStringT<char> senderName;
    Pmx::CStringT<char> senderAvatar;
    int32_t isMyselfMessage = 0;
    int32_t isGuest = 0;
    int32_t isMarkedAsDeleted = 0;
    Pmx::CStringT<char> questionID;
    int32_t isPrivate = 0;
    int32_t isLiveAnswer = 0;
    int32_t hasTextAnswers = 0;
    int32_t typeAnswering = 0;
    std::vector<Pmx::CStringT<char>> typingUserNames;
    int32_t hasLiveAnswers = 0;
    int32_t liveAnswering = 0;
    std::vector<Pmx::CStringT<char>> livingUserNames;
    int32_t amILiveAnswering = 0;
    int32_t isAnonymous = 0;
    int32_t isMarkedAsAnswered = 0;
    int32_t isMarkedAsDismissed = 0;
    int32_t upvoteNumber = 0;
    int32_t isMyselfUpvoted = 0;
    std::vector<KRCMeetingQAMessage> answers;
};

struct KRCMeetingQADisplayInfo {
    KRCMeetingQADisplayType displayType = KRCMeetingQADisplayTypeUnknown;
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
    KRCMeetingQAAction action = KRCMeetingQAActionNone;
    KRCMeetingQASettings settings;
    int32_t allMessageCount = 0;
    std::vector<KRCMeetingQAMessage> receivedMessages;
    int32_t isLoadStart = 0;
    int32_t isLoadEnd = 0;
    KRCMeetingQAMessage updatedMessage;
    int32_t needMainKRC = 0;
    int32_t isMainKRC = 0;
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
