/*
 * Splits the caption work into thin request calls and answers from stored state. The inline
 * request methods pass their arguments to the request object and turn its bool into 1 or 0,
 * without changing the cached lines or the history flag. State changes when the room's reports
 * come in through OnParseDone, so a getter called right after a request may still give the old
 * value.
 */
#pragma once
// The room's core helper for captions: keeps the caption state (classic captions, interpretation, live
// transcription, live-translation captions) in the meeting context, keeps the caption lines of the current meeting
// (oldest first) and sends the caption requests. Registered in the room session as "KRCClosedCaption".

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Common/EnableCreate.h"
#include "KRService/IKRCClosedCaptionHelper.h"
#include "Request/KRCRequestClosedCaption.h"

namespace KRC {

// These types appear here as pointers only, so the header does without their definitions.
class KRCKaloRoomsService;
class KRCMessage;
class KRCNotification;
class KRCMeetingContext;
class KRCPreMeetingContext;

// Being inline, the constant can sit in a header included by many sources and still be a single
// object.
inline constexpr const char *kClosedCaptionHelperName = "KRCClosedCaption";

// The helper registers observers under its own address, so a copy would not be observed and its
// destructor would find nothing of its own to remove. Copying is therefore deleted.
class KRCClosedCaptionHelper : public IKRCClosedCaptionHelper, public EnableCreate<KRCClosedCaptionHelper> {
public:
    KRCClosedCaptionHelper(EnableCreate<KRCClosedCaptionHelper>::Private, KRCKaloRoomsService *roomsService);
    ~KRCClosedCaptionHelper() override;
    KRCClosedCaptionHelper(const KRCClosedCaptionHelper &) = delete;
    KRCClosedCaptionHelper &operator=(const KRCClosedCaptionHelper &) = delete;

    // Runs at the end of a meeting's data and also when OnWebinarBOSessionInfoUpdate sees one of
    // its three states, so it must bear being called repeatedly.
    void CleanupMeetingData() override;

    // The helper does not keep the sink alive, so its owner has to hold the shared pointer for as
    // long as it wants calls.
    void AddSink(std::weak_ptr<IKRCClosedCaptionHelperSink> sink) override;
    // Here and in the forwards below, 1 means the request call returned true. It does not say that
    // the room has carried the request out.
    int MuteOriginalAudio(int mute) override { return m_request.MuteOriginalAudio(mute) ? 1 : 0; }
    int SelectInterpretLanguage(const KRCInterpretLanguageInfo &language) override {
        return m_request.SelectInterpretLanguage(language) ? 1 : 0;
    }
    int AssignClosedCaption(int userID, int assign) override {
        return m_request.AssignClosedCaption(userID, assign) ? 1 : 0;
    }
    // Nothing is stored at this point. The visibility and size in the meeting context change when
    // HandleClosedCaptionRes gets the room's answer.
    int ControlClosedCaptionVisible(int visible, KRCClosedCaptionFontSize size) override {
        return m_request.ControlClosedCaptionVisible(visible, size) ? 1 : 0;
    }
    int EnableLiveTranscription(int enable) override { return m_request.EnableLiveTranscription(enable) ? 1 : 0; }
    int ShowLiveTranscription(int show) override { return m_request.ShowLiveTranscription(show) ? 1 : 0; }
    int HandleLiveTranscriptionPrivacyAlert(KRCPrivacyAlertAction action) override {
        return m_request.HandleLiveTranscriptionPrivacyAlert(action) ? 1 : 0;
    }
    int ShowCaption(int show) override { return m_request.ShowCaption(show) ? 1 : 0; }
    int SetNewLTTCaptionFontSize(KRCClosedCaptionFontSize size) override {
        return m_request.SetNewLTTCaptionFontSize(size) ? 1 : 0;
    }
    int EnableNewLTTManualCaptioner(int enable) override {
        return m_request.EnableNewLTTManualCaptioner(enable) ? 1 : 0;
    }
    int SetNewLTTSpeakerLanguage(int language) override { return m_request.SetNewLTTSpeakerLanguage(language) ? 1 : 0; }
    int SetNewLTTTranslationLanguage(int language) override {
        return m_request.SetNewLTTTranslationLanguage(language) ? 1 : 0;
    }
    int ShowNewLTTOriginalAndTranslated(int show) override {
        return m_request.ShowNewLTTOriginalAndTranslated(show) ? 1 : 0;
    }
    int HandleNewLTTPrivacyAlert(KRCPrivacyAlertAction action) override {
        return m_request.HandleNewLTTPrivacyAlert(action) ? 1 : 0;
    }
    int SendEnableCaptionRequest() override { return m_request.SendEnableCaptionRequest() ? 1 : 0; }
    int ApproveEnableCaptionRequest(int approve) override {
        return m_request.ApproveEnableCaptionRequest(approve) ? 1 : 0;
    }
    int EnableCaption(int enable) override { return m_request.EnableCaption(enable) ? 1 : 0; }
    int ShowTranscriptPanelOnKR(int show) override { return m_request.ShowTranscriptPanelOnKR(show) ? 1 : 0; }
    int ShowTranscriptPanelOnKRC(int show) override { return m_request.ShowTranscriptPanelOnKRC(show) ? 1 : 0; }

    int LoadLTTCaptionMessage() override;
    // The reference leads into the meeting context, or to a static default when there is no
    // meeting. Copy the record if it has to outlast the meeting.
    const KRCClosedCaptionInfo &GetClosedCaptionInfo() override;
    const Pmx::OptionalField<KRCLiveTranscriptionInfo> &GetLiveTranscriptionInfo() override;
    const KRCNewLTTCaptionInfo &GetNewLTTCaptionInfo() override;
    int IsAllowViewFullTranscript() override;
    int CanEnableManualCc() override;
    // Returns a copy of all lines, which later notices do not alter. For a single line the lookup
    // by id avoids that copy but gives a pointer into the live cache.
    std::vector<KRCLTTCaptionMessage> GetLTTCaptionMessageList() override { return m_messages; }
    // Reads 1 before the first page has been loaded, so it is no proof that older lines exist.
    int HasMoreMessageHistoryOnKR() override { return m_hasMoreMessageHistoryOnKR; }
    int CanSaveCCForLegalNotice() override;
    const KRCLTTCaptionMessage *GetLTTCaptionMessageByMessageID(const Pmx::CStringT<char> &messageID) override;

    void OnParseDone(KRCNotification *notification);

private:
    using Handler = void (KRCClosedCaptionHelper::*)(const KRCMessage *);
    KRCMeetingContext *GetMeetingContext() const;
    KRCPreMeetingContext *GetPreMeetingContext() const;

    void HandleClosedCaption(const KRCMessage *message);
    // This and the response handler below are not in the event table. HandleClosedCaption calls
    // them after looking at the kind of message.
    void HandleClosedCaptionNot(const KRCMessage *message);
    void HandleClosedCaptionRes(const KRCMessage *message);
    void HandleInterpretLanguageUpdateNot(const KRCMessage *message);
    void HandleLiveTranscriptionNot(const KRCMessage *message);
    void HandleNewLTTCaptionNot(const KRCMessage *message);
    void HandleLTTCaptionMessageNot(const KRCMessage *message);
    void OnJidAvatarUpdate(KRCNotification *notification);
    void OnWebinarBOSessionInfoUpdate(KRCNotification *notification);

    // The cache: the lines oldest first.
    void AppendMessage(const KRCLTTCaptionMessage &message);
    // Never adds a line: an id that is not cached has no effect.
    void UpdateMessage(const KRCLTTCaptionMessage &message);
    // Takes the page as older than the cached lines and puts it in front, so the page must itself
    // be in order from oldest to newest.
    void MergeLoadedPage(const std::vector<KRCLTTCaptionMessage> &page);

    // Filled in the constructor and only read afterwards.
    std::map<std::string, Handler> m_handlers;
    // Its sink is the session, set in the constructor and taken away in the destructor.
    KRCRequestClosedCaption m_request;
    std::vector<std::weak_ptr<IKRCClosedCaptionHelperSink>> m_sinks;
    KRCKaloRoomsService *m_pKaloRoomsService = nullptr; // not owned
    // The order matters beyond display: LoadLTTCaptionMessage takes the id of the front line as
    // the place to page back from.
    std::vector<KRCLTTCaptionMessage> m_messages;
    // Set from the last loaded page, and back to 1 on cleanup.
    int m_hasMoreMessageHistoryOnKR = 1;
};

} // namespace KRC
