#pragma once
// What the room reports and is asked about captions: the classic caption answer, live transcription and the
// live-translation caption state with their privacy alerts, pages of caption lines, and the inputs of the caption
// requests.

#include <cstdint>
#include <vector>

#include <pmx/CStringT.h>
#include <pmx/OptionalField.h>

#include "Util/KRCCaptionRecords.h"
#include "Util/KRCMeetingEnums.h"
#include "Util/KRCMeetingStateRecords.h"

namespace KRC {

// The room's answer to showing or hiding the classic captions; visible and fontSize are the room's new values (a
// KRCClosedCaptionFontSize), both 0 when the room did not echo the request.
struct KRCClosedCaptionRes {
    int32_t result = 0;
    Pmx::CStringT<char> requestID;
    int32_t visible = 0;
    KRCClosedCaptionFontSize fontSize = KRCClosedCaptionFontSizeSmall;
};

struct KRCLiveTranscriptionNOT {
    Pmx::OptionalField<KRCLiveTranscriptionInfo> info;
    Pmx::OptionalField<KRCPrivacyAlertAction> privacyAlertAction;
};

// type: 0 base, 1 caption start, 2 enable-caption request received, 3 enable-caption request declined, 4 speaking
// language mismatch, -1 unrecognised.
struct KRCNewLTTCaptionNOT {
    Pmx::OptionalField<KRCNewLTTCaptionInfo> info;
    Pmx::OptionalField<KRCPrivacyAlertAction> privacyAlertAction;
    int32_t type = 0;
};

// action: 1 added, 2 updated, 3 completed, 4 translation not supported, 5 a loaded page, 6 speaker tag updated; 0
// unknown. The list has one entry per line the room sent.
struct KRCLTTCaptionMessageNot {
    int32_t action = 0;
    std::vector<KRCLTTCaptionMessage> messages;
    bool hasMoreHistory = false;
};

// A page of caption history to load. type: 0 unknown, 1 the first page, 2 the page before messageID.
struct KRCLTTCaptionMessageSyncFilter {
    int32_t type = 0;
    int32_t count = 0;
    Pmx::CStringT<char> messageID;
};

// The input of one live-translation caption request: each operation sets at most one member.
struct KRCNewLTTCaptionReq {
    Pmx::OptionalField<int> showCaption;
    Pmx::OptionalField<int> fontSize; // a KRCClosedCaptionFontSize
    Pmx::OptionalField<int> enableManualCaptioner;
    Pmx::OptionalField<int> speakerLanguage;
    Pmx::OptionalField<int> translationLanguage;
    Pmx::OptionalField<int> showOriginalAndTranslated;
    Pmx::OptionalField<int> privacyAlertAction; // a KRCPrivacyAlertAction
    Pmx::OptionalField<int> enableCaption;
    Pmx::OptionalField<int> approveEnableCaptionRequest;
    Pmx::OptionalField<int> showTranscriptPanel;
};

} // namespace KRC
