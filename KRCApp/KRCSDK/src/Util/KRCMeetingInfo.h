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
    Pmx::CStringT<char> realMeetingId; // the real id, as opposed to the number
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
    int32_t isCallingRoomSystemEnabled = 0;
    int32_t isWebinar = 0;
    int32_t isViewOnly = 0;
    int32_t isViewOnlyCanTalk = 0;
    Pmx::CStringT<char> confBindKey; // never logged in clear
    KRCHostUserType hostUserType = KRCHostUserType(0);
    Pmx::OptionalField<KRCMeetingItem> meetingListItem;
    int32_t canIdentifyGuestParticipants = 0;
    int32_t isWaitingRoom = 0;
    int32_t canPutOnHold = 0;
    int32_t encryptionAlgorithm = 0; // 0 none, 1 AES-256, 2 AES-256-GCM
    Pmx::CStringT<char> languageId;
    Pmx::CStringT<char> privacyNotifyUrl;
    Pmx::OptionalField<KRCDisclaimerPrivacy> recordingReminder;
    Pmx::OptionalField<KRCDisclaimerPrivacy> startRecordingDisclaimer;
    Pmx::OptionalField<KRCDisclaimerPrivacy> archivingDisclaimer;
    Pmx::OptionalField<int64_t> archivingOptions;
    int32_t isReportIssueEnabled = 0;
    int32_t isPromptUnencryptedData = 0;
    int32_t isMeetingInviteDisabled = 0;
    int32_t hideMeetingNumber = 0;
    int32_t hideMeetingPasscode = 0;
    Pmx::OptionalField<Pmx::CStringT<char>> roDoruEventSetting; // the event's detail link
    Pmx::CStringT<char> meetingPrivacyPolicyUrl;
    Pmx::CStringT<char> archiveLearnMoreUrl;
    Pmx::CStringT<char> myPronouns;
    int32_t allowHostAssignCCEditor = 1;
    int32_t isPAC = 0;
    int32_t isPACVideoForbidden = 0;
    int32_t isPACShareForbidden = 0;
    Pmx::OptionalField<KRCSpotlightStatus> spotlightStatus;
    Pmx::OptionalField<KRCMeetingShareSetting> meetingShareSetting;
    int32_t isReactionEnabled = 0;
    int32_t isFeedbackEnabled = 0;
    Pmx::CStringT<char> kaloPhoneACRAccountOwnerUrl;
    Pmx::CStringT<char> kaloPhoneACRLearnMoreUrl;
    Pmx::OptionalField<int32_t> governmentEnvironment;
    Pmx::CStringT<char> inviteLink;
    Pmx::CStringT<char> emojiVersion;
    Pmx::CStringT<char> brandingDomain;
    Pmx::OptionalField<KRCMeetingAuthorizerInfo> authorizerInfo;
    Pmx::OptionalField<KRCCompanionKRInfo> companionKRInfo;
    int32_t isMeetingSummaryFeatureOn = 0;
    Pmx::OptionalField<int32_t> huddlesInfo;
    int32_t isGreenRoomEnabled = 0;
    int32_t isDebriefSessionEnabled = 0;
    int32_t isSimuliveWebinar = 0;
    int32_t isMeetingQAFeatureAvailable = 0;
    int32_t canShowRaiseHandQueue = 0;
    int32_t isWebinarBOEnabled = 0;
    int32_t isGovDoDEnvironment = 0;
    Pmx::CStringT<char> customizedFeedbackMsgHint;
    int32_t isModeratedUnmuteEnabled = 0;
};

} // namespace KRC
