#pragma once
// In-meeting poll records: polls, questions, answers, user actions and what the room shows of a poll.

#include <cstdint>
#include <ostream>
#include <vector>

#include <pmx/CStringT.h>
#include <pmx/OptionalField.h>

#include "Util/KRCMeetingStateRecords.h"

namespace KRC {

enum KRCPollingType : int32_t {
    KRCPollingTypeUnknown = 0,
    KRCPollingTypeBasic = 1,
    KRCPollingTypeAdvanced = 2,
    KRCPollingTypeQuiz = 3,
};
Pmx::CStringT<char> StringFromKRCPollingType(KRCPollingType value);

enum KRCPollingStatus : int32_t {
    KRCPollingStatusNotStart = 0,
    KRCPollingStatusOpen = 1,
    KRCPollingStatusClosed = 2,
    KRCPollingStatusShareResult = 3,
};
Pmx::CStringT<char> StringFromKRCPollingStatus(KRCPollingStatus value);

enum KRCPollingActionType : int32_t {
    KRCPollingActionTypeFetch = 0,
    KRCPollingActionTypeStart = 1,
    KRCPollingActionTypeClose = 2,
    KRCPollingActionTypeSubmit = 3,
    KRCPollingActionTypeShare = 4,
    KRCPollingActionTypeStop = 5,
    KRCPollingActionTypeError = 6,
    KRCPollingActionTypeReopen = 7,
};
Pmx::CStringT<char> StringFromKRCPollingActionType(KRCPollingActionType value);

enum KRCPollingDisplayType : int32_t {
    KRCPollingDisplayTypeQuestion = 0,
    KRCPollingDisplayTypeImage = 1,
    KRCPollingDisplayTypeAnswers = 2,
};
Pmx::CStringT<char> StringFromKRCPollingDisplayType(KRCPollingDisplayType value);

enum KRCPollingOptionType : int32_t {
    KRCPollingOptionTypeAllowRandomOrder = 0,
    KRCPollingOptionTypeShowQuestionOneByOne = 1,
    KRCPollingOptionTypeShowAnswerToAll = 2,
    KRCPollingOptionTypeAllowPanelistToVote = 3,
};
Pmx::CStringT<char> StringFromKRCPollingOptionType(KRCPollingOptionType value);

enum KRCPollingQuestionType : int32_t {
    KRCPollingQuestionTypeUnknown = 0,
    KRCPollingQuestionTypeSingle = 1,
    KRCPollingQuestionTypeMulti = 2,
    KRCPollingQuestionTypeMatching = 3,
    KRCPollingQuestionTypeRankOrder = 4,
    KRCPollingQuestionTypeShortAnswer = 5,
    KRCPollingQuestionTypeLongAnswer = 6,
    KRCPollingQuestionTypeFillBlank = 7,
    KRCPollingQuestionTypeNPS = 8,
    KRCPollingQuestionTypeDropdown = 9,
};
Pmx::CStringT<char> StringFromKRCPollingQuestionType(KRCPollingQuestionType value);

// One option of a poll (a KRCPollingOptionType) and whether it is on (1 or 0).
struct KRCPollingOption {
    KRCPollingOptionType optionType = KRCPollingOptionTypeAllowRandomOrder;
    int32_t isEnabled = 0;
};

// One answer option, or one given answer. The valueN members are copied unchanged from the room.
struct KRCPollingAnswer {
    Pmx::CStringT<char> answerID;
    Pmx::CStringT<char> answerContent;
    Pmx::CStringT<char> textAnswer; // free text typed as the answer
    int32_t isSelected = 0;
    int32_t answerValue2 = 0;
    Pmx::CStringT<char> answerLabel;
};

// One question; questions nest through subQuestions.
struct KRCPollingQuestionInfo {
    Pmx::CStringT<char> questionID;
    KRCPollingQuestionType questionType{};
    int32_t isRequired = 0;
    Pmx::CStringT<char> questionContent;
    int32_t questionValue1 = 0;
    Pmx::CStringT<char> imageUrl;
    Pmx::CStringT<char> imageContent;
    int32_t questionIndex = 0;
    Pmx::CStringT<char> subQuestionSerialNum;
    int32_t minAnswerLength = 0;
    int32_t maxAnswerLength = 0;
    int32_t questionFlag = 0;
    std::vector<KRCPollingQuestionInfo> subQuestions;
    std::vector<KRCPollingAnswer> answers;
    std::vector<KRCPollingAnswer> secondaryAnswers;
};

// One poll; found in the poll list by pollingID.
struct KRCPollingInfo {
    Pmx::CStringT<char> pollingID;
    KRCPollingType pollingType{};
    Pmx::CStringT<char> pollingName;
    KRCPollingStatus pollingStatus{};
    KRCPollingStatus myPollingStatus{}; // the poll's status for this room
    int32_t pollFlag = 0;
    int32_t pollValue1 = 0;
    int32_t pollValue2 = 0;
    int64_t pollValue64 = 0;
    int32_t pollValue3 = 0;
    std::vector<KRCPollingQuestionInfo> questions;
};

// Result of an action on a poll, pushed by the room.
struct KRCPollingUserAction {
    KRCPollingActionType actionType{};
    int32_t result = 0;
    Pmx::CStringT<char> pollingID;
    KRCPollingStatus pollingStatus{};
    KRCPollingStatus myPollingStatus{};
    Pmx::CStringT<char> errorMessage;
    Pmx::OptionalField<int32_t> actionValue;
};

// What the room shows of a poll on its own screen; built by the SDK and sent to the room.
struct KRCPollingDisplayOnKRInfo {
    int32_t showOnKRCOption = 0;
    int32_t isShowOnKRC = 0;
    Pmx::OptionalField<KRCPollingDisplayType> displayType;
    Pmx::CStringT<char> pollingID;
    Pmx::CStringT<char> questionID;
    Pmx::OptionalField<int32_t> questionIndex;
};

// Which report of the room a KRCPollingNOT carries.
enum KRCPollingMessageType : int32_t {
    KRCPollingMessageTypeBasicInfo = 0,
    KRCPollingMessageTypeDetailInfo = 1,
    KRCPollingMessageTypeStatusChanged = 2,
    KRCPollingMessageTypeDocReceived = 3,
    KRCPollingMessageTypeResultUpdated = 4,
    KRCPollingMessageTypeAction = 5,
    KRCPollingMessageTypeTakeInCharge = 6,
    KRCPollingMessageTypeSyncAnswer = 7,
    KRCPollingMessageTypeDisplayOnKR = 8,
    KRCPollingMessageTypeRoleChanged = 9,
    KRCPollingMessageTypeSessionInactive = 10,
    KRCPollingMessageTypeOptionsUpdated = 11,
    KRCPollingMessageTypeShowPollOverlay = 12,
};

// One poll report of the room; only the members of its message type are set.
struct KRCPollingNOT {
    int32_t messageType = 0;
    Pmx::OptionalField<KRCPollingRoleType> roleType;
    Pmx::OptionalField<int32_t> isPollingButtonVisible;
    Pmx::OptionalField<int32_t> isPollSessionInactive;
    Pmx::OptionalField<Pmx::CStringT<char>> inchargeDeviceID;
    Pmx::OptionalField<int32_t> isShowOnKrOption;
    Pmx::OptionalField<KRCPollingUserAction> pollingAction;
    Pmx::OptionalField<KRCPollingInfo> detailPollingInfo;
    Pmx::OptionalField<KRCPollingQuestionInfo> syncQuestion;
    Pmx::OptionalField<int32_t> isShowPollOverlay;
    std::vector<KRCPollingOption> pollingOptions;
    std::vector<KRCPollingInfo> pollingInfos;
};

std::ostream &operator<<(std::ostream &os, const KRCPollingInfo &r);
std::ostream &operator<<(std::ostream &os, const KRCPollingQuestionInfo &r);
std::ostream &operator<<(std::ostream &os, const KRCPollingAnswer &r);
std::ostream &operator<<(std::ostream &os, const KRCPollingUserAction &r);
std::ostream &operator<<(std::ostream &os, const KRCPollingDisplayOnKRInfo &r);

} // namespace KRC
