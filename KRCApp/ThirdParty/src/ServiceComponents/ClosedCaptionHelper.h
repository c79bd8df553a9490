#pragma once
// The room's public helper for the captions and interpretation of the room's meeting, created by the meeting
// service's registry with the room id and initialised once. It forwards the application's caption operations, after
// their checks, to the room's core caption helper, and relays the room's caption state, interpretation languages,
// caption notices and caption lines to the application's sinks. It keeps no caption state of its own.

#include "Internal/CoreCommand.h"

#include <memory>
#include <vector>

#include "KRCSDKHelperBase.h"
#include "KRService/IKRCClosedCaptionHelper.h"
#include "KRService/IKRCClosedCaptionHelperSink.h"
#include "ServiceComponents/IClosedCaptionHelper.h"

namespace KRC {
class KRCNotification;
}

namespace KRCSDK {

class CClosedCaptionHelper : public IClosedCaptionHelper,
                             public KRC::IKRCClosedCaptionHelperSink,
                             public KRCSDKHelperBase<CClosedCaptionHelper> {
public:
    CClosedCaptionHelper(Private key, const Pmx::CStringT<char> &roomID) : KRCSDKHelperBase(key, roomID) {}
    ~CClosedCaptionHelper() override = default;

    void Initialize() override;

    KRCSDKError RegisterSink(IClosedCaptionHelperSink *sink) override;
    KRCSDKError DeregisterSink(IClosedCaptionHelperSink *sink) override;
    KRCSDKError ControlClosedCaptionVisible(bool show, ClosedCaptionFontSize fontSize) override;
    KRCSDKError AssignClosedCaption(int userID, bool assign) override;
    KRCSDKError ShowCaption(bool show) override;
    KRCSDKError SetNewLTTCaptionFontSize(ClosedCaptionFontSize fontSize) override;
    KRCSDKError EnableNewLTTManualCaptioner(bool enable) override;
    KRCSDKError SetNewLTTSpeakerLanguage(int languageID) override;
    KRCSDKError SetNewLTTTranslationLanguage(int languageID) override;
    KRCSDKError ShowNewLTTOriginalAndTranslated(bool show) override;
    KRCSDKError SendEnableCaptionRequest() override;
    KRCSDKError ApproveEnableCaptionRequest(bool approve) override;
    KRCSDKError EnableCaption(bool enable) override;
    KRCSDKError MuteOriginalAudio(bool mute) override;
    KRCSDKError SelectInterpretLanguage(const InterpretLanguageInfo &info) override;
    KRCSDKError ShowTranscriptPanelOnKR(bool show) override;
    KRCSDKError ShowTranscriptPanelOnKRC(bool show) override;
    KRCSDKError LoadLTTCaptionMessage() override;
    KRCSDKError IsAllowViewFullTranscript(bool &isAllow) override;
    KRCSDKError GetLTTCaptionMessageList(std::vector<LTTCaptionMessage> &messages) override;
    KRCSDKError HasMoreMessageHistoryOnKR(bool &hasMore) override;

    // KRC::IKRCClosedCaptionHelperSink
    void OnClosedCaptionResponse(const KRC::KRCClosedCaptionRes &res) override;
    void OnNewLTTLanguageNotification(const KRC::KRCNewLTTCaptionNOT &note) override;
    void OnMessageAdd(const KRC::KRCLTTCaptionMessage &message) override;
    void OnMessageUpdate(const KRC::KRCLTTCaptionMessage &message) override;
    void OnMessageNotSupported(const KRC::KRCLTTCaptionMessage &message) override;
    void OnMessageLoad(const std::vector<KRC::KRCLTTCaptionMessage> &messages, int hasMore) override;
    void OnMessageSpeakerTagUpdate(const KRC::KRCLTTCaptionMessage &message) override;

    void OnNotificationReceived(KRC::KRCNotification *notification);

private:
    bool IsNewLTTCaptionFeatureOn() const;
    // The frame of an operation: the core helper (2 when gone), then the checks, then the core call.
    template <typename Check, typename Call>
    KRCSDKError Run(const char *api, uint64_t sessions, Check &&check, Call &&call);
    // The checks of an operation that needs the live-translation captions: 460 while they are off.
    template <typename Call> KRCSDKError RunCaption(const char *api, uint64_t sessions, Call &&call);

    // Behind RegisterSink and DeregisterSink.
    void AddSink(IClosedCaptionHelperSink *sink);
    void RemoveSink(IClosedCaptionHelperSink *sink);
    std::vector<IClosedCaptionHelperSink *>::iterator FindSink(IClosedCaptionHelperSink *sink);

    std::vector<IClosedCaptionHelperSink *> m_sinks; // not owned
    // The room's core helpers, looked up afresh on each call and held only for it; null while the room has none.
    std::shared_ptr<KRC::IKRCBreakoutRoomHelper> GetKRCBreakoutRoomHelper() const;
    std::shared_ptr<KRC::IKRCClosedCaptionHelper> GetKRCClosedCaptionHelper() const;
    std::shared_ptr<KRC::IKRCWebinarHelper> GetKRCWebinarHelper() const;
};

} // namespace KRCSDK
