#pragma once
// The meeting that runs in a paired room: its numbers, names and passcodes, dial-in data, the room's
// own place in it, the host's settings, encryption, disclaimers, feature switches and its entry in
// the room's meeting list. A plain value; no dump (the meeting parser logs chosen members itself,
// never the passcodes, the key material or the bind key in clear).

#include <cstdint>
#include <map>
#include <vector>

#include <pmx/CStringT.h>
#include <pmx/OptionalField.h>

#include "Util/KRCAudioVideoRecords.h"
#include "Util/KRCBreakoutRecords.h"
#include "Util/KRCCompanionKRRecords.h"
#include "Util/KRCIntegrationMeetingRecords.h"
#include "Util/KRCMeetingEnums.h"
#include "Util/KRCMeetingItem.h"
#include "Util/KRCMeetingQueryRecords.h"
#include "Util/KRCMeetingShareSetting.h"
#include "Util/KRCPairedRoomInfoRecords.h"

namespace KRC {

struct KRCMeetingInfo {
    Pmx::CStringT<char> realMeetingId;
    Pmx::CStringT<char> meetingNumber;
    Pmx::CStringT<char> meetingName;
    Pmx::CStringT<char> meetingPassword;
    Pmx::CStringT<char> numericPassword;
    Pmx::CStringT<char> dialInNumber;
    Pmx::CStringT<char> tollFreeNumber;
    Pmx::CStringT<char> internationalNumberUrl;
    std::vector<KRCCountryCode> tollFreeCallinList;
    std::vector<KRCCountryCode> callinCountryList;
    std::map<Pmx::CStringT<char>, Pmx::CStringT<char>> callinTSPInfo;
    Pmx::CStringT<char> defaultCallinCountry;
    int64_t participantId = 0;
    int32_t myUserId = 0;
    Pmx::CStringT<char> inviteEmailSubject;
    Pmx::CStringT<char> inviteEmailContent;
    int32_t amIOriginalHost = 0;
    Pmx::CStringT<char> originalHostName;
    Pmx::CStringT<char> originalHostId;
    std::vector<KRCCountryCode> calloutCountryCodes;
    Pmx::OptionalField<int64_t> scheduleOption;
    Pmx::OptionalField<int64_t> scheduleOption2;
    Pmx::OptionalField<int64_t> scheduleOption3;
    Pmx::OptionalField<int64_t> scheduleOption4;
    Pmx::OptionalField<int64_t> scheduleOption5;
    Pmx::OptionalField<int64_t> scheduleOption6;
    Pmx::OptionalField<int64_t> meetingOptionEx;
    Pmx::OptionalField<int64_t> serverOption;
    Pmx::CStringT<char> thirdPartyAudioInfo;
    KRCMeetingType meetingType = KRCMeetingType(0);
    Pmx::CStringT<char> kmk; // key material: only its length is ever logged
    bool isCallingRoomSystemEnabled = false;
    bool isWebinar = false;
    bool isViewOnly = false;
    bool isViewOnlyCanTalk = false;
    Pmx::CStringT<char> confBindKey; // never logged in clear
    KRCHostUserType hostUserType = KRCHostUserType(0);
    Pmx::OptionalField<KRCMeetingItem> meetingListItem;
    int32_t canIdentifyGuestParticipants = 0;
    bool isWaitingRoom = false;
    bool canPutOnHold = false;
    int32_t encryptionAlgorithm = 0; // 0 none, 1 AES-256, 2 AES-256-GCM
    Pmx::CStringT<char> languageId;
    Pmx::CStringT<char> privacyNotifyUrl;
    Pmx::OptionalField<KRCDisclaimerPrivacy> recordingReminder;
    Pmx::OptionalField<KRCDisclaimerPrivacy> startRecordingDisclaimer;
    Pmx::OptionalField<KRCDisclaimerPrivacy> archivingDisclaimer;
    Pmx::OptionalField<int64_t> archivingOptions;
    bool isReportIssueEnabled = false;
    bool isPromptUnencryptedData = false;
    bool isMeetingInviteDisabled = false;
    int32_t hideMeetingNumber = 0;
    int32_t hideMeetingPasscode = 0;
    Pmx::OptionalField<KRCRoDoruEventSetting> roDoruEventSetting;
    Pmx::CStringT<char> meetingPrivacyPolicyUrl;
    Pmx::CStringT<char> archiveLearnMoreUrl;
    Pmx::CStringT<char> myPronouns;
    bool allowHostAssignCCEditor = true;
    bool isPAC = false;
    bool isPACVideoForbidden = false;
    bool isPACShareForbidden = false;
    Pmx::OptionalField<KRCSpotlightStatus> spotlightStatus;
    Pmx::OptionalField<KRCMeetingShareSetting> meetingShareSetting;
    bool isReactionEnabled = false;
    bool isFeedbackEnabled = false;
    Pmx::CStringT<char> kaloPhoneACRAccountOwnerUrl;
    Pmx::CStringT<char> kaloPhoneACRLearnMoreUrl;
    Pmx::OptionalField<int32_t> governmentEnvironment;
    Pmx::CStringT<char> inviteLink;
    Pmx::CStringT<char> emojiVersion;
    Pmx::CStringT<char> brandingDomain;
    Pmx::OptionalField<KRCMeetingAuthorizerInfo> authorizerInfo;
    Pmx::OptionalField<KRCCompanionKRInfo> companionKRInfo;
    bool isMeetingSummaryFeatureOn = false;
    Pmx::OptionalField<int32_t> huddlesInfo;
    bool isGreenRoomEnabled = false;
    bool isDebriefSessionEnabled = false;
    bool isSimuliveWebinar = false;
    bool isMeetingQAFeatureAvailable = false;
    bool canShowRaiseHandQueue = false;
    bool isWebinarBOEnabled = false;
    bool isGovDoDEnvironment = false;
    Pmx::CStringT<char> customizedFeedbackMsgHint;
    bool isModeratedUnmuteEnabled = false;
};

} // namespace KRC
