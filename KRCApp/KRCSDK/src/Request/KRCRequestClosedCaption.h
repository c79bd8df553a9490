#pragma once
// The caption requests of the room's meeting: classic captions and their captioner, interpretation, live
// transcription, the live-translation captions (each operation sets one member of the request) and the loading of
// caption history. True when the room session took the request.

#include "KaloPresence/kalobox_control.pb.h"
#include "Request/KRCRequest.h"
#include "Util/KRCCaptionNoticeRecords.h"

namespace KRC {

struct KRCInterpretLanguageInfo;

class KRCRequestClosedCaption : public KRCRequest {
public:
    using KRCRequest::KRCRequest;

    bool ControlClosedCaptionVisible(int show, KRCClosedCaptionFontSize size);
    bool AssignClosedCaption(int userID, int assign);
    bool SelectInterpretLanguage(const KRCInterpretLanguageInfo &language);
    bool MuteOriginalAudio(int mute);
    bool EnableLiveTranscription(int enable);
    bool ShowLiveTranscription(int show);
    bool HandleLiveTranscriptionPrivacyAlert(KRCPrivacyAlertAction action);
    bool LoadLTTCaptionMessage(const KRCLTTCaptionMessageSyncFilter &filter);

    bool ShowCaption(int show);
    bool SetNewLTTCaptionFontSize(KRCClosedCaptionFontSize size);
    bool EnableNewLTTManualCaptioner(int enable);
    bool SetNewLTTSpeakerLanguage(int language);
    bool SetNewLTTTranslationLanguage(int language);
    bool ShowNewLTTOriginalAndTranslated(int show);
    bool HandleNewLTTPrivacyAlert(KRCPrivacyAlertAction action);
    bool EnableCaption(int enable);
    bool SendEnableCaptionRequest();
    bool ApproveEnableCaptionRequest(int approve);
    bool ShowTranscriptPanelOnKR(int show);
    bool ShowTranscriptPanelOnKRC(int show);

    // One live-translation caption request of the control type with the members of req that are present.
    bool SetNewLTTCaption(us::kalo::kalopresence::NewLTTCaptionREQ_ControlType type, const KRCNewLTTCaptionReq &req);
};

} // namespace KRC
