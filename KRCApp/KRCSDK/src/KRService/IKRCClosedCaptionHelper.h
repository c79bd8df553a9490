#pragma once
// Captions of the room's meeting as the public layer uses them: the requests (1 when the room session took one, else
// 0), the caption state kept in the meeting context, and the caption lines of the current meeting with paging back
// through the room's history.

#include <memory>
#include <vector>

#include <pmx/CStringT.h>
#include <pmx/OptionalField.h>

#include "KRService/IKRCClosedCaptionHelperSink.h"
#include "KRService/IKRCRoomService.h"

namespace KRC {

class IKRCClosedCaptionHelper : public IKRCRoomService {
public:
    virtual void AddSink(std::weak_ptr<IKRCClosedCaptionHelperSink> sink) = 0;
    virtual int MuteOriginalAudio(int mute) = 0;
    virtual int SelectInterpretLanguage(const KRCInterpretLanguageInfo &language) = 0;
    virtual int AssignClosedCaption(int userID, int assign) = 0;
    virtual int ControlClosedCaptionVisible(int visible, KRCClosedCaptionFontSize size) = 0;
    virtual int EnableLiveTranscription(int enable) = 0;
    virtual int ShowLiveTranscription(int show) = 0;
    virtual int HandleLiveTranscriptionPrivacyAlert(KRCPrivacyAlertAction action) = 0;
    virtual int ShowCaption(int show) = 0;
    virtual int SetNewLTTCaptionFontSize(KRCClosedCaptionFontSize size) = 0;
    virtual int EnableNewLTTManualCaptioner(int enable) = 0;
    virtual int SetNewLTTSpeakerLanguage(int language) = 0;
    virtual int SetNewLTTTranslationLanguage(int language) = 0;
    virtual int ShowNewLTTOriginalAndTranslated(int show) = 0;
    virtual int HandleNewLTTPrivacyAlert(KRCPrivacyAlertAction action) = 0;
    virtual int SendEnableCaptionRequest() = 0;
    virtual int ApproveEnableCaptionRequest(int approve) = 0;
    virtual int EnableCaption(int enable) = 0;
    virtual int ShowTranscriptPanelOnKR(int show) = 0;
    virtual int ShowTranscriptPanelOnKRC(int show) = 0;

    // The page before the oldest cached line (the first page when none is cached), 20 lines.
    virtual int LoadLTTCaptionMessage() = 0;
    virtual const KRCClosedCaptionInfo &GetClosedCaptionInfo() = 0;
    virtual const Pmx::OptionalField<KRCLiveTranscriptionInfo> &GetLiveTranscriptionInfo() = 0;
    virtual const KRCNewLTTCaptionInfo &GetNewLTTCaptionInfo() = 0;
    virtual int IsAllowViewFullTranscript() = 0;
    virtual int CanEnableManualCc() = 0;
    virtual std::vector<KRCLTTCaptionMessage> GetLTTCaptionMessageList() = 0;
    virtual int HasMoreMessageHistoryOnKR() = 0;
    virtual int CanSaveCCForLegalNotice() = 0;
    // The first cached line (from the oldest) with the id, or null; valid until the cache changes.
    virtual const KRCLTTCaptionMessage *GetLTTCaptionMessageByMessageID(const Pmx::CStringT<char> &messageID) = 0;
};

} // namespace KRC
