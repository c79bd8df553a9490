/*
 * Holds what the specialised parsers share: turning wire numbers into the SDK's numbers or into
 * texts, checking the common envelope of a response, and posting a finished message. ReadAnswer
 * serves the start of the work on a response, and PostRoomMessage its end, where the message is
 * logged and then sent to the room's observers. A wire number outside the known range fails no
 * conversion: the text functions print it with its number, and the number functions fold it to a
 * fallback. The texts of wire enumerations are built on first use and then kept for the life of
 * the process.
 */
#include "Parser/KRCParser.h"

#include <cctype>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "KaloPresence/kalobox_control.pb.h"
#include "Util/KRCDumpText.h"
#include "Util/KRCMeetingEnums.h"

namespace KRC {

namespace {

// The text for a number without a name, with its sign kept: "unknownPtEvent" and -1 give
// "unknownPtEvent(-1)".
Pmx::CStringT<char> Unknown(const char *word, int value) {
    Pmx::CStringT<char> text;
    text.Format("%s(%d)", word, value);
    return text;
}

// Table of texts of a numeric code; anything outside gives the fallback with the unsigned number.
template <size_t N>
Pmx::CStringT<char> FromTable(const char *const (&texts)[N], int value, const char *fallbackFormat, int first = 0) {
    // `first` is the code of the table's first text. With two texts and first = 1, code 2 gives
    // index 1, while 0 and 3 go to the fallback. The lower bound is tested first, so the
    // subtraction cannot give a negative index.
    if (value >= first && value - first < static_cast<int>(N)) return Pmx::CStringT<char>(texts[value - first]);
    Pmx::CStringT<char> text;
    // Going through uint32_t stops the sign from spreading where unsigned long has 64 bits: -1
    // prints as 4294967295 on each platform. The outer cast gives the argument the type that %lu
    // expects.
    text.Format(fallbackFormat, static_cast<unsigned long>(static_cast<uint32_t>(value))); // the 32 bits, unsigned
    return text;
}

// Checks a response step by step: common_res, its result, the echoed request, and that request's
// id. The first missing one is logged under the calling parser's method and ends the check with
// false. Room and meeting responses name their request field differently, so `hasData` and `data`
// supply that access and the order of the checks exists once.
template <typename Response, typename Request, typename HasData, typename Data>
bool ReadAnswerEnvelope(const void *self, const char *method, const Response &response, int32_t &result,
                        const Request *&request, const KRCParser::AnswerParts &parts, HasData hasData, Data data) {
    // Cleared before any test, so neither a failure nor a success without request data leaves the
    // caller with an old pointer.
    request = nullptr;
    if (!response.has_common_res()) {
        KRC_LINE_OBJ(3, self, method) << parts.commonRes << " is absent";
        return false;
    }
    if (!response.common_res().has_result()) {
        KRC_LINE_OBJ(3, self, method) << "result is absent";
        return false;
    }
    // Written before the request data is looked at, so `result` may already hold the room's answer
    // when the call returns false.
    result = response.common_res().result();
    // A null parts.requestData declares the request data optional: its absence is then a success
    // with `request` still null, and such a caller must test the pointer before using it.
    // Otherwise the name is what the log line calls the missing part.
    if (!hasData(response)) {
        if (parts.requestData == nullptr) return true;
        KRC_LINE_OBJ(3, self, method) << parts.requestData << " is absent";
        return false;
    }
    // Once request data is there it must carry an id, even for a caller to whom the data is
    // optional.
    if (!data(response).has_request_id()) {
        KRC_LINE_OBJ(3, self, method) << "request_id is absent";
        return false;
    }
    // Points into the response and owns nothing, so it may be used only as long as the response
    // lives.
    request = &data(response);
    return true;
}

// True for the largest and the smallest int. The smallest is written as a subtraction because
// 2147483648 does not fit an int, so its negation would not be an int constant either.
bool IsSentinel(int value) { return value == 2147483647 || value == static_cast<int>(-2147483647 - 1); }

} // namespace

namespace {

// "ParseDone, helper:<channel>, event:<event>, Message type:<type> " after the core's head (a parser's lines end
// with a blank).
void WriteParseDone(std::ostream &os, const void *parser, std::string_view channel, std::string_view event,
                    int32_t type, const char *method = "ParseDone") {
    // Both record types below print through this function, so the line reads the same whether its
    // names travelled in the record or as strings.
    DumpText line(os, 128); // straight into the log line, its head first
    line << KRC_LOG_STATIC_PREFIX_OBJ(parser, method) << "ParseDone, helper:" << channel << ", event:" << event
         << ", Message type:" << type << " ";
    os << line;
}

// The line of a posted message whose two names fit in the line itself (those of nearly every message):
// it travels to the logging thread by value.
struct ParseDoneShortLine {
    const void *parser;
    int32_t type;
    // The two lengths take the place of terminators. A channel of 20 characters and an event of 25
    // fill names[0] to names[44], and Write splits them again at 20. One byte is enough for each,
    // as the two together are at most 50.
    uint8_t channelLength;
    uint8_t eventLength;
    char names[50]; // the channel's name, then the event's, without terminators
    static void Write(std::ostream &os, const ParseDoneShortLine &l) {
        WriteParseDone(os, l.parser, std::string_view(l.names, l.channelLength),
                       std::string_view(l.names + l.channelLength, l.eventLength), l.type);
    }
};
// A member that makes the record too large for the logger to carry by value, or otherwise unfit
// for it, stops the build here.
static_assert(logging::detail::kTravelsInline<ParseDoneShortLine>);

// The same line for longer names, or under the name of the operation that posts, made by the logging thread from
// copies of them.
struct ParseDoneLine {
    const void *parser = nullptr;
    // Only the pointer is queued and the text is read later on the logging thread, so a name given
    // to PostRoomMessage must be a literal or live as long as one.
    const char *method = "ParseDone"; // a literal
    std::string channel;
    std::string event;
    int32_t type = 0;
    static void Write(std::ostream &os, const ParseDoneLine &l) {
        WriteParseDone(os, l.parser, l.channel, l.event, l.type, l.method);
    }
};

} // namespace

// Logs the message first and posts it second, so its line is queued before any line an observer
// writes in response. Without `method` the line carries the name ParseDone.
void KRCParser::PostRoomMessage(const KRCMessage &message, const char *method) const {
    const std::string &channel = m_channelName;
    const std::string &event = message.eventName;
    // This test is what keeps both memcpy calls and the one-byte lengths in bounds. Names of 30
    // and 20 characters just fit the 50 bytes; one more takes the other record. A given method
    // takes it too, as the short record has no room for that name.
    if (!method && channel.size() + event.size() <= sizeof ParseDoneShortLine::names) {
        PMX_LOG_RECORD(2, ParseDoneShortLine, [&](ParseDoneShortLine &l) {
            l.parser = this;
            l.type = message.messageType;
            l.channelLength = static_cast<uint8_t>(channel.size());
            l.eventLength = static_cast<uint8_t>(event.size());
            std::memcpy(l.names, channel.data(), channel.size());
            std::memcpy(l.names + channel.size(), event.data(), event.size());
        });
    } else {
        // The strings are copied because the line is made later, when the caller's message may be
        // gone.
        PMX_LOG_RECORD(2, ParseDoneLine, [&](ParseDoneLine &l) {
            l.parser = this;
            if (method) l.method = method;
            l.channel = channel;
            l.event = event;
            l.type = message.messageType;
        });
    }
    KRCRoomMessageNotification notification(m_channelName);
    // Passes the address of the caller's message, so the message has to stay alive while the
    // notification is being posted.
    notification.SetValue(&message);
    // The centre of the room id's own text, as the session registers its observers (made on first use).
    KRCNotificationCenterManager::SharedInstance()
        ->GetNotificationCenter(m_roomID.str())
        ->PostNotification(&notification);
}

// Turns a wire name into camel case: "PT_JOIN_MEETING" becomes "PtJoinMeeting". The first letter
// and each letter after an underscore are upper case, the others lower case, and the underscores
// go. Digits pass unchanged, so "INVITE_H323_ROOM" gives "InviteH323Room".
Pmx::CStringT<char> KRCParser::CamelCaseFromat(Pmx::CStringT<char> name) {
    const std::string in(name.c_str(), name.GetLength());
    // Returns early because the first character is read below without a test. An undeclared enum
    // value has an empty wire name, which thus stays empty and can be told apart in the tables.
    if (in.empty()) return name;
    std::string upper = in, lower = in;
    // The cast to unsigned char is needed because toupper and tolower are undefined for a negative
    // char.
    for (auto &c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (auto &c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The first character is taken as it is, even if it is an underscore: "_AB" gives "_ab".
    std::string out(1, upper[0]);
    // False only right after an underscore, when the next character is to be upper case. Several
    // underscores in a row act like one.
    bool afterWordChar = true;
    for (size_t i = 1; i < in.size(); ++i) {
        if (upper[i] == '_') {
            afterWordChar = false;
            continue;
        }
        out += afterWordChar ? lower[i] : upper[i];
        afterWordChar = true;
    }
    return Pmx::CStringT<char>(out);
}

// Members that print the wire name of a value of an enumeration 0..highest whose values are those for
// which `known` holds. The names are formatted once, the first time one is asked for (a message's event
// name is looked up per message), and never destroyed: the logging thread makes the text of a line queued
// before the process ended from them, and the last of those lines are written during static teardown (at
// the log's own end, or while the teardown goes on), after a table made after the log would be gone.
#define KRC_WIRE_ENUM_TEXT_OF(member, Param, Enum, highest, word, known)                                               \
    Pmx::CStringT<char> KRCParser::member(Param wireValue) {                                                           \
        static const std::vector<Pmx::CStringT<char>> &names = *[] {                                                   \
            auto *all = new std::vector<Pmx::CStringT<char>>;                                                          \
            for (int v = 0; v <= (highest); ++v)                                                                       \
                all->push_back(CamelCaseFromat(Pmx::CStringT<char>(wire::Enum##_Name(static_cast<wire::Enum>(v)))));   \
            return all;                                                                                                \
        }();                                                                                                           \
        const int value = static_cast<int>(wireValue);                                                                 \
        if (static_cast<unsigned>(value) <= static_cast<unsigned>(highest) && (known))                                 \
            return names[static_cast<size_t>(value)];                                                                  \
        return Unknown(word, value);                                                                                   \
    }
// `known` is pasted into the generated member, so it may use `value` and `names`, which exist only
// there. It is evaluated after the range test, which makes an index by `value` valid inside it. A
// negative value fails that test as well, since as an unsigned number it lies above `highest`.
#define KRC_WIRE_ENUM_TEXT_IF(member, Enum, highest, word, known)                                                      \
    KRC_WIRE_ENUM_TEXT_OF(member, int, Enum, highest, word, known)
// A dense enumeration: every value 0..highest is one of its own.
#define KRC_WIRE_ENUM_TEXT(member, Enum, highest, word) KRC_WIRE_ENUM_TEXT_IF(member, Enum, highest, word, true)
// The same for a text function that takes the wire enumeration itself.
#define KRC_WIRE_ENUM_TEXT_WIRE(member, Enum, highest, word)                                                           \
    KRC_WIRE_ENUM_TEXT_OF(member, wire::Enum, Enum, highest, word, true)
// An enumeration with gaps: its valid set is its own.
#define KRC_WIRE_ENUM_TEXT_VALID(member, Enum, highest, word)                                                          \
    KRC_WIRE_ENUM_TEXT_IF(member, Enum, highest, word, wire::Enum##_IsValid(value))
// An enumeration with gaps whose texts take the wire enumeration: a value it declares is one with a wire name.
#define KRC_WIRE_ENUM_TEXT_NAMED_WIRE(member, Enum, highest, word)                                                     \
    KRC_WIRE_ENUM_TEXT_OF(member, wire::Enum, Enum, highest, word, !names[static_cast<size_t>(value)].empty())

// The tables begin at 0, so a negative value would have no slot. These two enumerations take their
// upper end from the generated maximum, and this checks their lower end as well.
static_assert(wire::MeetingRequestProto_MeetingEvent_MeetingEvent_MIN >= 0 &&
              wire::VideoThumbInfo_VideoThumbPosition_VideoThumbPosition_MIN >= 0);
// For a dense enumeration the highest value is written by hand and has to grow with the wire
// definition. With 150 here, event 151 prints as "unknownPtEvent(151)" even if the wire
// enumeration has a name for it. A number too high, or a gap below it, would give an empty text
// instead.
KRC_WIRE_ENUM_TEXT(StringFromPTEvent, PTRequestProto_PtEvent, 150, "unknownPtEvent")
KRC_WIRE_ENUM_TEXT_VALID(StringFromMeetingEvent, MeetingRequestProto_MeetingEvent,
                         wire::MeetingRequestProto_MeetingEvent_MeetingEvent_MAX, "unknownMeetingEvent")
KRC_WIRE_ENUM_TEXT(StringFromAudioType, MeetingAudioStatus_AudioType, 2, "unknownAudioType")
KRC_WIRE_ENUM_TEXT(StringFromAudioState, MeetingAudioStatus_AudioState, 2, "unknownAudioState")
KRC_WIRE_ENUM_TEXT(StringFromExitMeetingReason, ExitMeetingNOT_Reason, 2, "unknownExitMeetingReason")
KRC_WIRE_ENUM_TEXT(StringFromPTCallStatus, PTMeetingStatus_PTCallStatus, 3, "unknownPTCallStatus")
KRC_WIRE_ENUM_TEXT(StringFromSharePrivilegeSettingType, MeetingShareSetting_SharePrivilegeSettingType, 8,
                   "unknownSharePrivilegeSettingType")
KRC_WIRE_ENUM_TEXT(StringFromMeetingShareSettingType, MeetingShareSetting_MeetingShareSettingType, 3,
                   "unknownMeetingShareSettingType")
KRC_WIRE_ENUM_TEXT(StringFroMeetingShareFocusMode, MeetingShareSetting_MeetingShareFocusMode, 2,
                   "unknownMeetingShareFocusMode")
KRC_WIRE_ENUM_TEXT_NAMED_WIRE(StringFromVideoThumbPosition, VideoThumbInfo_VideoThumbPosition,
                              wire::VideoThumbInfo_VideoThumbPosition_VideoThumbPosition_MAX,
                              "unknownVideoThumbPosition")
KRC_WIRE_ENUM_TEXT_WIRE(StringFromVideoThumbSize, VideoThumbInfo_VideoThumbSize, 4, "unknownVideoThumbSize")
KRC_WIRE_ENUM_TEXT(StringFromClosedCaptionFontSize, ClosedCaptionControlREQ_ClosedCaptionFontSize, 3,
                   "unknownClosedCaptionFontSize")
KRC_WIRE_ENUM_TEXT_WIRE(StringFromFocusModeStatus, FocusModeNOT_FocusModeStatus, 2, "unknownFocusModeStatus")
KRC_WIRE_ENUM_TEXT(StringFromScreenLayout, ScreenLayout, 12, "unknownScreenLayout")
KRC_WIRE_ENUM_TEXT(StringFromPollingMessageType, PollingNOT_PollingMessageType, 15, "unknownPollingMessageType")
KRC_WIRE_ENUM_TEXT(StringFromPollingType, PollingInfo_PollingType, 3, "unknownPollingType")
KRC_WIRE_ENUM_TEXT(StringFromPollingRoleType, PollingNOT_PollingRoleType, 2, "unknownPollingRoleType")
KRC_WIRE_ENUM_TEXT(StringFromPollingQuestionType, PollingQuestionInfo_QuestionType, 9, "unknownPollingQuestionType")
KRC_WIRE_ENUM_TEXT(StringFromPollingStatus, PollingInfo_PollingStatus, 3, "unknownPollingStatus")
KRC_WIRE_ENUM_TEXT(StringFromPollingActionType, PollingNOT_PollingActionType, 7, "unknownPollingActionType")
KRC_WIRE_ENUM_TEXT_WIRE(StringFromWebinarRoleChangedState, WebinarRoleChangedNOT_ChangeRoleState, 2,
                        "unknownChangeRoleState")
KRC_WIRE_ENUM_TEXT_WIRE(StringFromKRCControlSystemDeviceActionType, KRCSDeviceList_ActionType, 2,
                        "unknownKRCSActionType")
KRC_WIRE_ENUM_TEXT_WIRE(StringFromKRCSDeviceInfoStatus, KRCSDeviceInfo_KRCSDeviceInfoStatus, 2,
                        "unknownKRCSDeviceInfoStatus")
KRC_WIRE_ENUM_TEXT_WIRE(StringFromKRCSMethodType, KRCSMethod_KRCSMethodType, 4, "unknownKRCSMethodType")
KRC_WIRE_ENUM_TEXT_WIRE(StringFromVideoOrderType, VideoOrderREQ_VideoOrderType, 3, "unknownVideoOrderType")
KRC_WIRE_ENUM_TEXT(StringFromImConnectingResult, IMConnectResultNOT_IM_CONNECT_ERROR_TYPE, 2,
                   "unknownImConnectingResult")
KRC_WIRE_ENUM_TEXT(StringFromPresenceType, PTIMContactItem_IM_PRESENCE_TYPE, 6, "unknownPresenceType")
KRC_WIRE_ENUM_TEXT(StringFromPresenceStatus, PTIMContactItem_IM_PRESENCE_STATUS_TYPE, 4, "unknownPresenceStatus")
KRC_WIRE_ENUM_TEXT_WIRE(StringFromNetworkAudioDeviceState, NetworkAudioDeviceInfo_NetworkAudioState, 6,
                        "unknownNetworkAudioDeviceState")
KRC_WIRE_ENUM_TEXT(StringFromCompanionKRPromptNotifyType, CompanionKRPromptNOT_NotifyType, 1,
                   "unknownCompanionKRPromptNotifyType")
KRC_WIRE_ENUM_TEXT(StringFromCompanionKRConsentType, CompanionKRConsentNOT_ConsentType, 5,
                   "unknownCompanionKRConsentType")
KRC_WIRE_ENUM_TEXT(StringFromKRWUserChangeType, OnKRWUserChangeNOT_KRWUserChangeType, 1, "unknownKRWUserChangeType")
KRC_WIRE_ENUM_TEXT(StringFromShareSourceType, MeetingScreenStatusForPin_ShareSourceType, 6, "unknownShareSourceType")
KRC_WIRE_ENUM_TEXT(StringFromBreakoutSessionAction, BreakoutSessionREQ_Action, 14, "unknownBreakoutSessionAction")
KRC_WIRE_ENUM_TEXT(StringFromBreakoutSessionEvent, BreakoutSessionNOT_Event, 10, "unknownBreakoutSessionEvent")
KRC_WIRE_ENUM_TEXT(StringFromReactionIntensity, ReactionStatus_INTENSITY, 2, "unknownReactionIntensity")
KRC_WIRE_ENUM_TEXT(StringFromConfInstType, ShareSource_ConfInstType, 3, "unknownConfInstType")
KRC_WIRE_ENUM_TEXT(StringFromBYODManualOperate, BYODModeREQ_BYODManualOperate, 2, "unknownBYODOperate")
KRC_WIRE_ENUM_TEXT(StringFromMeetingQAAction, MeetingQAAction, 18, "unknownQAAction")

#undef KRC_WIRE_ENUM_TEXT
#undef KRC_WIRE_ENUM_TEXT_VALID
#undef KRC_WIRE_ENUM_TEXT_IF

Pmx::CStringT<char> KRCParser::StringFromCannotPinShareReason(int value) {
    // The codes start at 1, hence the last argument: 1 gives "unknown reason", 2 the mode text,
    // and 0 prints as "unknownCannotPinShare(0)".
    static const char *const texts[] = {"unknown reason", "not in Content-Only mode"};
    return FromTable(texts, value, "unknownCannotPinShare(%lu)", 1);
}

Pmx::CStringT<char> KRCParser::StringFromCannotPinVideoReason(int value) {
    // A text's position is its code, from 0 to 8, so a new one belongs at the end; an insertion
    // would shift the meaning of all that follow. The same holds for the other tables here.
    static const char *const texts[] = {"Unknown",          "Spotlight Screen",       "Actual Background",
                                        "Share In Gallery", "Spotlight In Gallery",   "Live Feed Screen",
                                        "Immersive Screen", "Sharing Content Screen", "Local View Screen"};
    return FromTable(texts, value, "Unknown(%lu)");
}

Pmx::CStringT<char> KRCParser::StringFromPinShareWarningType(int value) {
    static const char *const texts[] = {
        "", "your sharing cannot be annotated",
        "current sharing will be stopped if switched to other sharing and have annotation on it",
        "current camera sharing will be stopped if switched to other sharing",
        "current whiteboard sharing will be stopped if switched to other sharing"};
    return FromTable(texts, value, "unknownPinShareWarningType(%lu)");
}

Pmx::CStringT<char> KRCParser::StringFromBreakoutSessionHelpResult(int value) {
    static const char *const texts[] = {"Accept", "Busy", "Ignore", "No Send"};
    return FromTable(texts, value, "unknownBreakoutSessionHelpResult(%lu)");
}

Pmx::CStringT<char> KRCParser::StringFromHandSkinTone(int value) {
    static const char *const texts[] = {"Unknown",   "SkinTone1", "SkinTone2", "SkinTone3",
                                        "SkinTone4", "SkinTone5", "SkinTone6"};
    return FromTable(texts, value, "unknownHandSkinTone(%lu)");
}

Pmx::CStringT<char> KRCParser::StringFromRoomSystemCallingStatus(int value) {
    // Tested apart because 114 lies far beyond the three texts of the table, which cover 0 to 2.
    // Code 113 still falls through to the unknown text.
    if (value == 114) return Pmx::CStringT<char>("exceeded free ports");
    static const char *const texts[] = {"accepted", "ringing", "time out"};
    return FromTable(texts, value, "unknownRoomSystemCallingStatus(%lu)");
}

Pmx::CStringT<char> KRCParser::StringFromReactionFeedback(int value) {
    // Unlike ReactionFeedbackFromValue, which folds an unknown value to 0, this keeps its number
    // visible: 7 prints as "unknownReactionFeedback(7)" and not as "None".
    static const char *const texts[] = {"None", "Hand", "Yes", "No", "Speed up", "Slow down", "I am away"};
    return FromTable(texts, value, "unknownReactionFeedback(%lu)");
}

int KRCParser::ParseShareType(wire::ShareSource_ShareType type) const {
    const int value = static_cast<int>(type);
    // The three known types keep their wire number. The fallback is 255 and not 0, because 0 is a
    // valid type and the two could not be told apart.
    if (value >= 0 && value <= 2) return value;
    KRC_LOG(3) << "Unsupported ShareType(" << value << ") ";
    return 255;
}

int KRCParser::ParseScreenLayout(wire::ScreenLayout layout) {
    const int value = static_cast<int>(layout);
    // Layouts 1 to 12 keep their number. Anything else, such as 13, becomes 0, except the two
    // extreme int values, which become -1.
    if (value >= 1 && value <= 12) return value;
    return IsSentinel(value) ? -1 : 0;
}

int KRCParser::ParseMeetingScreen(int value) {
    // Screens 0, 1, 2 and 100 keep their number. An unknown one such as 3 becomes 0, which is also
    // a valid screen, so a caller cannot tell the two apart from the result.
    if ((value >= 0 && value <= 2) || value == 100) return value;
    return IsSentinel(value) ? -1 : 0;
}

int KRCParser::ParseConfInstType(int value) const {
    // Here 0 is a valid type, so an unknown one gives -1 and stays distinguishable.
    if (value >= 0 && value <= 3) return value;
    KRC_LOG(3) << "unknownConfInstType(" << value << ") ";
    return -1;
}

KRCPrivacyAlertAction KRCParser::ParsePrivacyAlertAction(wire::PrivacyAlertAction value) const {
    // The range is checked before the cast, so the enumeration holds only 0 to 4. The line below
    // logs the action after this folding: a wire value of 9 appears there as action 0.
    const auto action = static_cast<KRCPrivacyAlertAction>((value >= 1 && value <= 4) ? value : 0);
    KRC_LOG(2) << "parsing PrivacyAlertAction, action = " << StringFromPrivacyAlertAction(action).c_str() << " ";
    return action;
}

int KRCParser::AudioTypeFromMeetingAudioType(int value) const {
    // The SDK's order is the wire's shifted by one place: 0 becomes 1, 1 becomes 2 and 2 becomes
    // 0. The conversion must be applied once only, since a second pass would turn wire type 0 into
    // 2.
    switch (value) {
    case 0:
        return 1;
    case 1:
        return 2;
    case 2:
        return 0;
    default:
        break;
    }
    // An extreme value gives the same 0 as an unknown one, but without a log line. Wire type 2
    // also gives 0, so the result alone does not show that a type was unknown.
    if (IsSentinel(value)) return 0;
    KRC_LOG(3) << "unknownAudioType(" << value << ") ";
    return 0;
}

// Tones 1 to 6 are kept and all else becomes 0, the code that StringFromHandSkinTone prints as
// "Unknown".
int KRCParser::HandSkinToneFromValue(int value) { return (value >= 1 && value <= 6) ? value : 0; }

int KRCParser::ReactionFeedbackFromValue(int value) { return (value >= 1 && value <= 6) ? value : 0; }

// Keeps bits 1 to 6, always sets bit 0 and drops the rest: 132 & 126 is 4, and with bit 0 the
// result is 5. No input gives 0, as even 0 comes out as 1.
int KRCParser::ParseSmartCameraCapability(int value) { return (value & 0x7E) | 1; }

// Accepts exactly one of the bits that ParseSmartCameraCapability keeps, so a returned mode can be
// tested against that mask. A missing mode, an unknown one or a combination such as 6 (2 and 4)
// gives 1, the bit that is set in each capability mask.
int KRCParser::ParseSmartCameraMask(bool hasMode, int mode) {
    if (!hasMode) return 1;
    switch (mode) {
    case 2:
    case 4:
    case 8:
    case 16:
    case 32:
    case 64:
        return mode;
    default:
        return 1;
    }
}

bool KRCParser::ReadAnswer(const char *method, const wire::PTResponseProto &response, int32_t &result,
                           const wire::PTRequestProto *&request, AnswerParts parts) const {
    // The return type of the second lambda is spelled out because a deduced one would be a copy,
    // and ReadAnswerEnvelope needs the address of the request inside the response.
    return ReadAnswerEnvelope(
        this, method, response, result, request, parts, [](const auto &r) { return r.has_pt_request_data(); },
        [](const auto &r) -> const wire::PTRequestProto & { return r.pt_request_data(); });
}

bool KRCParser::ReadAnswer(const char *method, const wire::MeetingResponseProto &response, int32_t &result,
                           const wire::MeetingRequestProto *&request, AnswerParts parts) const {
    // Same checks as for a room response, with the meeting's request field; a change to the order
    // or the strictness belongs in ReadAnswerEnvelope, so that both kinds of answer keep it.
    return ReadAnswerEnvelope(
        this, method, response, result, request, parts, [](const auto &r) { return r.has_meeting_request_data(); },
        [](const auto &r) -> const wire::MeetingRequestProto & { return r.meeting_request_data(); });
}

} // namespace KRC
