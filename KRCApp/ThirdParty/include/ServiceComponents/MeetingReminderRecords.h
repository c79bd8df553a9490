#pragma once
// What the public meeting-reminder helper hands the application: a prompt's texts, ready to show, and the kinds
// of prompt and answer. The numbers of the enums are part of the interface.

#include <cstdint>
#include <string>

namespace KRCSDK {

enum MeetingReminderType : int32_t {
    MeetingReminderTypeUnknown = -1,
    MeetingReminderTypeStartOrJoinMeetingDisclaimer = 0,
    MeetingReminderTypeJoinExternalMeeting = 1,
    MeetingReminderTypeRecordingReminder = 2,
    MeetingReminderTypeStartRecordingDisclaimer = 3,
    MeetingReminderTypeArchivingFailed = 4,
    MeetingReminderTypeJoinWebinarAsPanelist = 5,
};

enum ConsentType : int32_t {
    ConsentTypeUnknown = -1,
    ConsentTypeLiveStreaming = 0,
    ConsentTypePromotedToPanelist = 1,
    ConsentTypeArchiving = 2,
    ConsentTypeNDI = 3,
    ConsentTypeFocusModeStart = 4,
    ConsentTypeFocusModeEnd = 5,
    ConsentTypePersonalAudioConference = 7,
    ConsentTypeKaloPhoneAutomaticCallRecording = 8,
    ConsentTypeHDMIConnected = 9,
    ConsentTypeMeetingSummary = 10,
    ConsentTypeMeetingQuery = 11,
    ConsentTypeVeritor = 12,
};

enum PrivacyAlertAction : int32_t {
    PrivacyAlertActionNone = 0,
    PrivacyAlertActionShow = 1,
    PrivacyAlertActionClose = 2,
    PrivacyAlertActionShowDisclaimer = 3,
    PrivacyAlertActionCloseDisclaimer = 4,
};

enum PrivacyAlertType : int32_t {
    PrivacyAlertTypeLiveTranscription = 0,
    PrivacyAlertTypeCaptions = 1,
};

// A string that no rule sets stays empty; an empty negative button means the prompt has one button.
struct DisclaimerPrivacy {
    std::string title;
    std::string privacyMessage;
    std::string privacyLinkText;
    std::string privacyLinkUrl;
    std::string description;
    std::string linkUrl;
    std::string linkText;
    std::string positiveButtonText;
    std::string negativeButtonText;
    std::string section;
};

struct ConsentInfo {
    ConsentType type = ConsentTypeUnknown;
    DisclaimerPrivacy disclaimer;
    bool isShow = false;
};

// consentType: the room's value, handed back unchanged in ConfirmCombinedConsent.
struct CombinedConsent {
    bool isShow = false;
    int64_t consentType = 0;
    DisclaimerPrivacy disclaimer;
};

struct MeetingReminderContent {
    MeetingReminderType type = MeetingReminderTypeUnknown;
    DisclaimerPrivacy disclaimer;
    bool isShow = false;
};

// id: the room's id of the reminder, handed back unchanged in ConfirmCustomizedMeetingReminder.
struct CustomizedMeetingReminderContent {
    int id = 0;
    DisclaimerPrivacy disclaimer;
    bool isShow = false;
};

} // namespace KRCSDK
