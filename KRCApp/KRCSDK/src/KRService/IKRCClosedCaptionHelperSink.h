#pragma once
// What the closed-caption helper tells the public layer: the caption answer and state, interpretation, live
// transcription and live-translation captions (after they were stored), and the caption lines as they come.

#include <vector>

#include "Util/KRCBreakoutRecords.h"
#include "Util/KRCCaptionNoticeRecords.h"

namespace KRC {

class IKRCClosedCaptionHelperSink {
public:
    virtual ~IKRCClosedCaptionHelperSink() = default;
    virtual void OnClosedCaptionResponse(const KRCClosedCaptionRes & /*res*/) {}
    virtual void OnUpdateClosedCaptionNotification(const KRCClosedCaptionInfo & /*info*/) {}
    virtual void OnUpdateInterpretLanguageNotification(const KRCInterpretLanguageInfoList & /*infoList*/) {}
    virtual void OnLiveTranscriptionNotification(const KRCLiveTranscriptionNOT & /*note*/) {}
    virtual void OnNewLTTLanguageNotification(const KRCNewLTTCaptionNOT & /*note*/) {}
    virtual void OnMessageAdd(const KRCLTTCaptionMessage & /*message*/) {}
    virtual void OnMessageUpdate(const KRCLTTCaptionMessage & /*message*/) {}
    virtual void OnMessageNotSupported(const KRCLTTCaptionMessage & /*message*/) {}
    virtual void OnMessageLoad(const std::vector<KRCLTTCaptionMessage> & /*messages*/,
                               int /*hasMoreMessageHistoryOnKR*/) {}
    virtual void OnMessageSpeakerTagUpdate(const KRCLTTCaptionMessage & /*message*/) {}
};

} // namespace KRC
