#pragma once
// Parser of the channel "nnClosedCaption": the classic captions (the answer to showing them and the room's caption
// state), interpretation languages, live transcription, the live-translation caption state and the caption lines.
// Each handler posts one room message and answers true, or false when it posted nothing.

#include "Parser/KRCParser.h"

namespace us::kalo::kalopresence {
class MeetingNotificationProto;
class MeetingResponseProto;
class ClosedCaptionInfo;
class InterpretLanguageInfo;
class LiveTranscriptionInfo;
class NewLTTCaptionInfo;
class NewLTTCaptionSpeakingLanguageInfo;
class NewLTTCaptionTranslationInfo;
class NewLTTCaptionLanguage;
class LTTCaptionMessageItem;
} // namespace us::kalo::kalopresence

namespace KRC {

struct KRCClosedCaptionInfo;
struct KRCInterpretLanguageInfoList;
struct KRCLiveTranscriptionInfo;
struct KRCNewLTTCaptionInfo;
struct KRCNewLTTCaptionSpeakingLanguageInfo;
struct KRCNewLTTCaptionTranslationInfo;
struct KRCNewLTTCaptionLanguage;
struct KRCLTTCaptionMessage;

class KRCParserClosedCaption : public KRCParser {
public:
    KRCParserClosedCaption() : KRCParser(KRCChannel::kClosedCaption) {}

    // "KRCMeetingEventClosedCaption" (109): kind 2 for the answer, 3 for the state.
    bool ParseClosedCaptionResponse(const wire::MeetingResponseProto &response) const;
    bool ParseClosedCaptionNotification(const wire::MeetingNotificationProto &notification) const;
    // "KRCMeetingEventInterpretLanguageUpdate" (71).
    bool ParseInterpretLanguageUpdateNotification(const wire::MeetingNotificationProto &notification) const;
    // "KRCMeetingEventLiveTranscription" (29).
    bool ParseLiveTranscriptionNotification(const wire::MeetingNotificationProto &notification) const;
    // "KRCMeetingEventNewLTTCaption" (104).
    bool ParseNewLTTCaptionNotification(const wire::MeetingNotificationProto &notification) const;
    // "KRCMeetingEventLTTCaptionMessage" (84).
    bool ParseLTTCaptionMessageNotification(const wire::MeetingNotificationProto &notification) const;

    // Sub-messages, also for the meeting snapshot. Absent fields of the caption info take available, not visible
    // and the middle size.
    KRCClosedCaptionInfo ParseClosedCaptionInfo(const wire::ClosedCaptionInfo &in) const;
    bool ParseInterpretLanguage(const wire::InterpretLanguageInfo &in, KRCInterpretLanguageInfoList &out) const;
    bool ParseLiveTranscriptionInfo(const wire::LiveTranscriptionInfo &in, KRCLiveTranscriptionInfo &out) const;
    bool ParseNewLTTCaptionInfo(const wire::NewLTTCaptionInfo &in, KRCNewLTTCaptionInfo &out) const;
    bool ParseNewLTTCaptionSpeakingLanguageInfo(const wire::NewLTTCaptionSpeakingLanguageInfo &in,
                                                KRCNewLTTCaptionSpeakingLanguageInfo &out) const;
    bool ParseNewLTTCaptionTranslationInfo(const wire::NewLTTCaptionTranslationInfo &in,
                                           KRCNewLTTCaptionTranslationInfo &out) const;
    bool ParseNewLTTCaptionLanguage(const wire::NewLTTCaptionLanguage &in, KRCNewLTTCaptionLanguage &out) const;
    bool ParseLTTCaptionMessage(const wire::LTTCaptionMessageItem &in, KRCLTTCaptionMessage &out) const;
};

} // namespace KRC
