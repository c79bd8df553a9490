#pragma once
// The room's public meeting-reminder helper: a sink of the room's core meeting-reminder helper that turns each
// prompt into a record whose texts are ready to show and hands it to the application's sinks, and carries the
// operator's answers back. It keeps no copy of any prompt.

#include "Internal/CoreCommand.h"

#include <memory>
#include <string>
#include <vector>

#include "KRCSDKHelperBase.h"
#include "KRService/IKRCClosedCaptionHelper.h"
#include "KRService/IKRCClosedCaptionHelperSink.h"
#include "KRService/IKRCMeetingControlHelper.h"
#include "KRService/IKRCMeetingControlHelperSink.h"
#include "KRService/IKRCMeetingReminderHelper.h"
#include "KRService/IKRCMeetingReminderHelperSink.h"
#include "KRService/IKRCRecordingHelper.h"
#include "KRService/IKRCRecordingHelperSink.h"
#include "ServiceComponents/IMeetingReminderHelper.h"

namespace KRCSDK {

// Replaces each "%s" of the pattern, in order, by the next value (an empty text once the values run out).
std::string FillTextPattern(const std::string &pattern, const std::vector<std::string> &values);

// The privacy sections a prompt can carry.
enum PrivacyMessageType : int {
    PrivacyMessageTypeRecording = 0,
    PrivacyMessageTypeArchiving = 1,
    PrivacyMessageTypeLiveStream = 2,
    PrivacyMessageTypeKaloPhoneACR = 3,
    PrivacyMessageTypeMeetingSummary = 4,
};

// A privacy section: its message, the phrase of the message that links, and where it links to.
struct PrivacyMessage {
    std::string message;
    std::string linkText;
    std::string linkUrl;
};

class CMeetingReminderHelper : public IMeetingReminderHelper,
                               public KRC::IKRCMeetingReminderHelperSink,
                               public KRC::IKRCRecordingHelperSink,
                               public KRC::IKRCMeetingControlHelperSink,
                               public KRC::IKRCClosedCaptionHelperSink,
                               public KRCSDKHelperBase<CMeetingReminderHelper> {
public:
    CMeetingReminderHelper(Private key, const Pmx::CStringT<char> &roomID) : KRCSDKHelperBase(key, roomID) {}
    ~CMeetingReminderHelper() override = default;

    // Names the helper and registers with the room's core helpers whose prompts it relays.
    void Initialize() override;

    // IMeetingReminderHelper
    KRCSDKError RegisterSink(IMeetingReminderHelperSink *sink) override;
    KRCSDKError DeregisterSink(IMeetingReminderHelperSink *sink) override;
    KRCSDKError ConfirmMeetingReminder(bool agree, MeetingReminderType type) override;
    KRCSDKError ConfirmCustomizedMeetingReminder(bool agree, int id) override;
    KRCSDKError ConfirmConsent(bool isAgree, ConsentType type) override;
    KRCSDKError ConfirmCombinedConsent(bool agree, long long consentType) override;
    KRCSDKError HandlePrivacyAlert(PrivacyAlertAction action, PrivacyAlertType type) override;

    // KRC::IKRCMeetingReminderHelperSink
    void OnShowRecordingConsentReminderNotification(int show) override;
    void OnConsentNotification(const KRC::KRCConsentNOT &notification) override;
    void OnCombinedConsentNotification(const KRC::KRCCombinedConsentNot &notification) override;
    void OnMeetingNeedConfirmNotification(const KRC::KRCMTMeetingNeedConfirmNot &notification) override;
    void OnMessageEventNotification(KRC::KRCMessageEvent messageEvent) override;
    // KRC::IKRCMeetingControlHelperSink
    void OnArchivingStatusNotification(const KRC::KRCArchivingStatusNOT &notification) override;
    // KRC::IKRCRecordingHelperSink
    void OnUpdateShowRecordingDisclaimer(int isShow) override;
    // KRC::IKRCClosedCaptionHelperSink
    void OnLiveTranscriptionNotification(const KRC::KRCLiveTranscriptionNOT &note) override;
    void OnNewLTTLanguageNotification(const KRC::KRCNewLTTCaptionNOT &note) override;

    // What the meeting archives, as display words, in a fixed order; empty without archiving options.
    std::vector<std::string> GetArchivingElements();
    // True when the meeting archives its chat and nothing else.
    bool IsOnlyChatArchived();
    // The archiving consent's privacy text for what the meeting archives now.
    std::string GetArchivingConsentPrivacySection();

    // The privacy section of a kind; all empty without the core helper or for an unknown kind.
    PrivacyMessage GetPrivacyMessage(PrivacyMessageType type);

private:
    // The room's core helpers, looked up afresh on each call; each use locks the reference for that call only.
    // Empty while the room has none.
    std::weak_ptr<KRC::IKRCMeetingReminderHelper> GetKRCMeetingReminderHelper() const;
    std::weak_ptr<KRC::IKRCRecordingHelper> GetKRCRecordingHelper() const;
    std::weak_ptr<KRC::IKRCMeetingControlHelper> GetKRCMeetingControlHelper() const;
    std::weak_ptr<KRC::IKRCClosedCaptionHelper> GetKRCClosedCaptionHelper() const;
    std::weak_ptr<KRC::IKRCMeetingHelper> GetKRCMeetingHelper() const;

    void DeliverConsent(const char *builder, ConsentType type, int show, const DisclaimerPrivacy &disclaimer);
    void DeliverReminder(MeetingReminderType type, bool isShow, const DisclaimerPrivacy &disclaimer);
    // Puts the privacy section of the type into the prompt's three privacy strings.
    void AddPrivacyMessage(PrivacyMessageType type, DisclaimerPrivacy &into);

    void HandleRecordingReminder(int show);
    void HandleRecordingDisclaimer(int show);
    // A privacy alert of live transcription (type 0) or captions (type 1) with its texts, for every action.
    void HandlePrivacyAlertNotification(int action, PrivacyAlertType type);
    std::string GetLiveTranscriptLegalNoticeTitle();
    std::string GetLiveTranscriptLegalNoticeMessage(bool forCaptions);
    void HandleStartOrJoinMeetingDisclaimer(const KRC::KRCMTMeetingNeedConfirmNot &n);
    void HandleJoinExternalMeetingReminder(const KRC::KRCMTMeetingNeedConfirmNot &n);
    void HandleJoinWebinarAsPanelistReminder(const KRC::KRCMTMeetingNeedConfirmNot &n);
    void HandleCustomizedReminder(const KRC::KRCMTMeetingNeedConfirmNot &n);
    void HandleArchivingFail(int show);
    std::string GetArchivingFailedMessage();
    void HandleConsentLiveStreaming(const KRC::KRCConsentNOT &n);
    void HandleConsentPromotedToPanelist(const KRC::KRCConsentNOT &n);
    void HandleConsentArchiving(const KRC::KRCConsentNOT &n);
    void HandleConsentNDI(const KRC::KRCConsentNOT &n);
    void HandleConsentFocusModeStart(const KRC::KRCConsentNOT &n);
    void HandleConsentFocusModeEnd(const KRC::KRCConsentNOT &n);
    void HandleConsentPAC(const KRC::KRCConsentNOT &n);
    void HandleConsentKaloPhoneACR(const KRC::KRCConsentNOT &n);
    void HandleConsentHDMIConnected(const KRC::KRCConsentNOT &n);
    void HandleConsentMeetingSummary(const KRC::KRCConsentNOT &n);
    void HandleConsentMeetingQuery(const KRC::KRCConsentNOT &n);
    void HandleConsentVeritor(const KRC::KRCConsentNOT &n);

    std::vector<IMeetingReminderHelperSink *> m_sinks; // not owned
};

} // namespace KRCSDK
