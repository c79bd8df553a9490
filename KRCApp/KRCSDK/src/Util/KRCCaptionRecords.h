#pragma once
// Live-caption records: the meeting's translated-caption settings, caption lines and the smart tag
// of a recognised speaker.

#include <cstdint>
#include <ostream>
#include <vector>

#include <pmx/CStringT.h>
#include <pmx/OptionalField.h>

#include "Util/IKRCParticipant.h"

namespace KRC {

struct KRCNewLTTCaptionLanguage {
    int32_t language = 0;
    Pmx::CStringT<char> displayName;
    Pmx::CStringT<char> abbreviatedName;
};

// The spoken language.
struct KRCNewLTTCaptionSpeakingLanguageInfo {
    Pmx::OptionalField<KRCNewLTTCaptionLanguage> currentLanguage;
    std::vector<KRCNewLTTCaptionLanguage> availableLanguages;
};

// The translation language.
struct KRCNewLTTCaptionTranslationInfo {
    Pmx::OptionalField<KRCNewLTTCaptionLanguage> currentLanguage;
    std::vector<KRCNewLTTCaptionLanguage> availableLanguages;
    std::vector<KRCNewLTTCaptionLanguage> recentlyUsedLanguages;
};

// The meeting's caption settings. fontSize: 0 small, 1 medium, 2 large.
struct KRCNewLTTCaptionInfo {
    int32_t isNewLTTCaptionFeatureOn = 0;
    int32_t isAutomatedCaptionFeatureOn = 0;
    int32_t isTranslatedCaptionFeatureOn = 0;
    int32_t isShowCaptionOn = 0;
    uint32_t fontSize = 0;
    int32_t manualCaption = 0;
    int32_t isShowOriginalAndTranslated = 0;
    Pmx::OptionalField<KRCNewLTTCaptionSpeakingLanguageInfo> speakingLanguageInfo;
    Pmx::OptionalField<KRCNewLTTCaptionTranslationInfo> translationInfo;
    int32_t isMmrSupportDisableLttCaption = 0;
    int32_t isCaptionDisabled = 0;
    int32_t isAllowShowCaption = 0;
    int32_t isAllowRequestCaption = 0;
    int32_t isTranscriptPanelShownOnKR = 0;
    int32_t isAllowViewFullTranscript = 0;
};

// A smart tag that the room's speaker recognition attaches to a voice or a person in the room.
// avatarData holds binary image bytes (may contain zero bytes).
struct KRCSmartTagUser : public IKRCParticipant {
    int32_t tagID = 0;
    Pmx::CStringT<char> name;
    int32_t bindNodeId = 0; // the participant the tag is bound to
    Pmx::CStringT<char> avatarData;
    Pmx::CStringT<char> avatarUrl;
    Pmx::CStringT<char> defaultName;
    Pmx::CStringT<char> bindEmail;
    Pmx::CStringT<char> bindJid;
};

// One caption line. result: 0 none, 1 transcription not supported; writingDirection: 0 left to
// right, 1 right to left.
struct KRCLTTCaptionMessage {
    int32_t result = 0;
    Pmx::CStringT<char> messageID;
    int32_t userNodeID = 0; // the speaking participant
    Pmx::CStringT<char> userName;
    int64_t messageTime = 0;
    Pmx::CStringT<char> messageContent;
    int32_t writingDirection = 0;
    uint32_t speakerID = 0;
    Pmx::CStringT<char> speakerName;
    Pmx::OptionalField<KRCSmartTagUser> instanceOnlySpeakerTag;
    Pmx::CStringT<char> attendeeJid;
};

std::ostream &operator<<(std::ostream &os, const KRCNewLTTCaptionInfo &r);
std::ostream &operator<<(std::ostream &os, const KRCLTTCaptionMessage &r);
std::ostream &operator<<(std::ostream &os, const KRCSmartTagUser &r);

} // namespace KRC
