#pragma once
// The public helper for the captions, live-translation captions and interpretation of the room's meeting: showing or
// hiding captions, their size, the captioner, the speaking and translation languages, asking for and approving
// captions, the interpretation language and original audio, the transcript panel, and the caption history.

#include <string>
#include <vector>

#include "DataUtil/FeatureRecords.h"
#include "DataUtil/InteractionRecords.h"
#include "DataUtil/MeetingFeatureStatusRecords.h"
#include "DataUtil/ParticipantRecords.h"
#include "KRCSDKError.h"

namespace KRCSDK {

// What the room tells of the captions: 0 caption started, 1 enable-caption request received, 2 enable-caption request
// declined, 3 speaking language mismatch.
enum NewLTTCaptionNotificationType : int32_t {
    NewLTTCaptionNotificationTypeCaptionStart = 0,
    NewLTTCaptionNotificationTypeEnableCaptionRequestReceived = 1,
    NewLTTCaptionNotificationTypeEnableCaptionRequestDeclined = 2,
    NewLTTCaptionNotificationTypeSpeakingLanguageMismatch = 3,
};

// The meeting's interpretation languages; activeLanguage has language -1 when none is active.
struct InterpretLanguageInfoList {
    bool isAvailable = false;
    bool isOriginalAudioMuted = false;
    std::vector<InterpretLanguageInfo> languages;
    InterpretLanguageInfo activeLanguage;
};

// Every callback has an empty default, so an application overrides only what it needs.
class IClosedCaptionHelperSink {
public:
    virtual ~IClosedCaptionHelperSink() = default;
    virtual void OnUpdateClosedCaptionInfo(const ClosedCaptionInfo & /*info*/) {}
    virtual void OnClosedCaptionResponse(int /*result*/, ClosedCaptionFontSize /*fontSize*/) {}
    virtual void OnUpdateNewLTTCaptionInfo(const NewLTTCaptionInfo & /*info*/) {}
    virtual void OnNewLTTLanguageNotification(NewLTTCaptionNotificationType /*type*/) {}
    virtual void OnUpdateInterpretLanguageInfoList(const InterpretLanguageInfoList & /*list*/) {}
    virtual void OnMessageAdd(const LTTCaptionMessage & /*message*/) {}
    virtual void OnMessageUpdate(const LTTCaptionMessage & /*message*/) {}
    virtual void OnMessageNotSupported(const LTTCaptionMessage & /*message*/) {}
    virtual void OnMessageLoad(const std::vector<LTTCaptionMessage> & /*messages*/, bool /*hasMore*/) {}
    virtual void OnMessageSpeakerTagUpdate(const LTTCaptionMessage & /*message*/) {}
};

class IClosedCaptionHelper {
public:
    virtual ~IClosedCaptionHelper() = default;
    // A null sink is ignored, a registered one is not added twice; the sink is not owned. Both return 0.
    virtual KRCSDKError RegisterSink(IClosedCaptionHelperSink *sink) = 0;
    virtual KRCSDKError DeregisterSink(IClosedCaptionHelperSink *sink) = 0;
    virtual KRCSDKError ControlClosedCaptionVisible(bool show, ClosedCaptionFontSize fontSize) = 0;
    virtual KRCSDKError AssignClosedCaption(int userID, bool assign) = 0;
    virtual KRCSDKError ShowCaption(bool show) = 0;
    virtual KRCSDKError SetNewLTTCaptionFontSize(ClosedCaptionFontSize fontSize) = 0;
    virtual KRCSDKError EnableNewLTTManualCaptioner(bool enable) = 0;
    virtual KRCSDKError SetNewLTTSpeakerLanguage(int languageID) = 0;
    virtual KRCSDKError SetNewLTTTranslationLanguage(int languageID) = 0;
    virtual KRCSDKError ShowNewLTTOriginalAndTranslated(bool show) = 0;
    virtual KRCSDKError SendEnableCaptionRequest() = 0;
    virtual KRCSDKError ApproveEnableCaptionRequest(bool approve) = 0;
    virtual KRCSDKError EnableCaption(bool enable) = 0;
    virtual KRCSDKError MuteOriginalAudio(bool mute) = 0;
    virtual KRCSDKError SelectInterpretLanguage(const InterpretLanguageInfo &info) = 0;
    virtual KRCSDKError ShowTranscriptPanelOnKR(bool show) = 0;
    virtual KRCSDKError ShowTranscriptPanelOnKRC(bool show) = 0;
    // The page before the oldest held line (the newest lines when none is held); it arrives through OnMessageLoad.
    virtual KRCSDKError LoadLTTCaptionMessage() = 0;
    virtual KRCSDKError IsAllowViewFullTranscript(bool &isAllow) = 0;
    virtual KRCSDKError GetLTTCaptionMessageList(std::vector<LTTCaptionMessage> &messages) = 0;
    virtual KRCSDKError HasMoreMessageHistoryOnKR(bool &hasMore) = 0;
};

} // namespace KRCSDK
