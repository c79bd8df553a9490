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
    KRCMeetingQADisplayType displayType = KRCMeetingQADisplayType(0);
    Pmx::CStringT<char> displayQuestionID;
};

std::ostream &operator<<(std::ostream &os, const KRCMeetingQASettings &r);
std::ostream &operator<<(std::ostream &os, const KRCMeetingQAMessage &r);
std::ostream &operator<<(std::ostream &os, const KRCMeetingQADisplayInfo &r);

} // namespace KRC
