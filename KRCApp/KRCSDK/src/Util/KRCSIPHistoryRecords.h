/*
 * Plain value types for voicemail and call history, with the numeric codes they use and the stream
 * operators that dump them. A list notice carries a notify type next to members for several kinds
 * of change, and that type tells which of them to read. Playback results work the same way, keyed
 * by the action. Numbers and enums start at zero, while parts that may be missing are held in
 * optional fields to be tested before use.
 */
#pragma once
// Voicemail and cloud call-history records of the cloud phone system, with the change
// notifications of both lists and the result of a voicemail playback action.

#include <cstdint>
#include <ostream>
#include <vector>

#include <pmx/CStringT.h>
#include <pmx/OptionalField.h>

#include "Util/KRCContactRecords.h"
#include "Util/KRCSIPRecords.h"

namespace KRC {

// The name function indexes an array with these values, so they must stay contiguous from 0 and in
// step with that array.
enum KRCSIPCloudHistoryType : int32_t {
    KRCSIPCloudHistoryTypeNormal = 0,
    KRCSIPCloudHistoryTypeSLA = 1,
    KRCSIPCloudHistoryTypeSLG = 2,
    KRCSIPCloudHistoryTypePark = 3,
    KRCSIPCloudHistoryTypeMonitor = 4,
};
// Returns a string for any input; a value without a name yields a text made from its number.
Pmx::CStringT<char> StringFromKRCSIPCloudHistoryType(KRCSIPCloudHistoryType value);

// Two ranges: 0 to 7 are looked up in an array, 100 to 102 in a switch. A value added to either
// range needs its name added in the matching place.
enum KRCSIPCloudHistoryCallLevel : int32_t {
    KRCSIPCloudHistoryCallLevelNone = 0,
    KRCSIPCloudHistoryCallLevelUser = 1,
    KRCSIPCloudHistoryCallLevelCQ = 2,
    KRCSIPCloudHistoryCallLevelAR = 3,
    KRCSIPCloudHistoryCallLevelCAP = 4,
    KRCSIPCloudHistoryCallLevelKR = 5,
    KRCSIPCloudHistoryCallLevelInterop = 6,
    KRCSIPCloudHistoryCallLevelSLG = 7,
    KRCSIPCloudHistoryCallLevelPSTN = 100,
    KRCSIPCloudHistoryCallLevelFive9 = 101,
    KRCSIPCloudHistoryCallLevelTwilio = 102,
};
Pmx::CStringT<char> StringFromKRCSIPCloudHistoryCallLevel(KRCSIPCloudHistoryCallLevel value);

// Zero is a real outcome, Missed, and None comes last at 15. A zero-initialised variable of this
// type therefore reads as a missed call.
enum KRCSIPCloudHistoryResultType : int32_t {
    KRCSIPCloudHistoryResultTypeMissed = 0,
    KRCSIPCloudHistoryResultTypeMail = 1,
    KRCSIPCloudHistoryResultTypeConnected = 2,
    KRCSIPCloudHistoryResultTypeRejected = 3,
    KRCSIPCloudHistoryResultTypeBlocked = 4,
    KRCSIPCloudHistoryResultTypeBusy = 5,
    KRCSIPCloudHistoryResultTypeWrongNumber = 6,
    KRCSIPCloudHistoryResultTypeNoAnswer = 7,
    KRCSIPCloudHistoryResultTypeInternationalDisabled = 8,
    KRCSIPCloudHistoryResultTypeInternalError = 9,
    KRCSIPCloudHistoryResultTypeRestrictedNumber = 10,
    KRCSIPCloudHistoryResultTypeFail = 11,
    KRCSIPCloudHistoryResultTypeParkCall = 12,
    KRCSIPCloudHistoryResultTypeParkedCall = 13,
    KRCSIPCloudHistoryResultTypeAnsweredByOther = 14,
    KRCSIPCloudHistoryResultTypeNone = 15,
};
Pmx::CStringT<char> StringFromKRCSIPCloudHistoryResultType(KRCSIPCloudHistoryResultType value);

// Kinds of change of the voicemail and history lists.
enum KRCSIPListNotifyType : int32_t {
    // Also the value a default-constructed notice holds, since its notifyType is zero-initialised.
    KRCSIPListNotifyTypeNone = 0,
    KRCSIPListNotifyTypeUnreadCount = 1,
    KRCSIPListNotifyTypeAdd = 2,
    // Brings no entries into the dump, just the hasMore flag.
    KRCSIPListNotifyTypeListReset = 3,
    KRCSIPListNotifyTypeUpdate = 4,
    KRCSIPListNotifyTypeRemove = 5,
};

// Voicemail playback actions.
enum KRCSIPVoicemailMediaAction : int32_t {
    // The default of a playback result; its dump then shows neither voicemail ID nor result.
    KRCSIPVoicemailMediaActionNone = 0,
    KRCSIPVoicemailMediaActionPlay = 1,
    KRCSIPVoicemailMediaActionPause = 2,
    KRCSIPVoicemailMediaActionStop = 3,
    KRCSIPVoicemailMediaActionDownload = 4,
    KRCSIPVoicemailMediaActionTranscribe = 5,
};

// One media file of a voicemail recording.
struct KRCSIPVoicemailMediaFile {
    Pmx::CStringT<char> fileID;
    int32_t fileDuration = 0; // seconds
};

struct KRCSIPVoicemail {
    Pmx::CStringT<char> voicemailID;
    int64_t createTime = 0;
    // This and the other int32_t flags of the record are dumped as boolean words, not as numbers.
    int32_t isUnread = 0;
    Pmx::CStringT<char> userName; // the caller
    Pmx::CStringT<char> number;
    Pmx::CStringT<char> displayNumber;
    // May hold several files, each with its own ID and duration.
    std::vector<KRCSIPVoicemailMediaFile> mediaFileList;
    int32_t type = 0;
    int32_t isContact = 0;
    // Separate from the isContact flag: the dump writes both independently, so neither should be
    // inferred from the other.
    Pmx::OptionalField<KRCContact> contact;
    int32_t isRestricted = 0;
    int32_t isAllowPlay = 0;
    int32_t isAllowDownload = 0;
    int32_t isAllowDelete = 0;
};

// Change of the voicemail list.
struct KRCSIPVoicemailNot {
    // Selects the members below that carry data. Set it together with them, because a notice left
    // at None is dumped without its counts and lists.
    KRCSIPListNotifyType notifyType{};
    int32_t unreadCount = 0;
    // Dumped for add and list reset.
    int32_t hasMore = 0;
    // The added or the updated voicemails, depending on notifyType.
    std::vector<KRCSIPVoicemail> voicemails;
    // Read for remove, where IDs stand in for whole records.
    std::vector<Pmx::CStringT<char>> removedVoicemailIDs;
};

// Transcript of a voicemail.
struct KRCSIPCloudHistoryTranscript {
    Pmx::CStringT<char> historyID;
    int32_t asrEngineType = 0;
    // Dumped as a count, never as text.
    std::vector<Pmx::CStringT<char>> lines;
};

// Result of a playback action.
struct KRCSIPVoicemailMediaPlayNot {
    // Decides which of the result members below apply, as their notes say.
    KRCSIPVoicemailMediaAction action{};
    int32_t progress = 0;       // play, pause
    int32_t actionResult = 0;   // download, transcribe
    int32_t extraErrorCode = 0; // download
    Pmx::CStringT<char> voicemailID;
    Pmx::OptionalField<KRCSIPCloudHistoryTranscript> transcript; // transcribe
};

// One call-history entry.
struct KRCSIPCloudHistory {
    Pmx::CStringT<char> historyID;
    int64_t createTime = 0;
    int32_t duration = 0;
    int32_t isMissed = 0;
    int32_t isInbound = 0;
    // Any of the four parties may be absent, so test each before calling Get.
    Pmx::OptionalField<KRCSIPCallerID> from;
    Pmx::OptionalField<KRCSIPCallerID> to;
    Pmx::OptionalField<KRCSIPCallerID> intercept;
    Pmx::OptionalField<KRCSIPCallerID> owner;
    // Zero-initialised, which means Normal for the call type and None for the owner level below; a
    // default record cannot be told from one that really has these values.
    KRCSIPCloudHistoryType callType{};
    KRCSIPCloudHistoryCallLevel ownerLevel{};
    KRCSIPCallSpamType peerSpamType{};
    KRCSIPCallAttestLevel peerAttestLevel{};
    Pmx::OptionalField<KRCContact> fromContact;
    Pmx::OptionalField<KRCContact> toContact;
    int32_t isRestricted = 0;
};

// Change of the history list.
struct KRCSIPCloudHistoryNot {
    KRCSIPListNotifyType notifyType{};
    int32_t unreadCount = 0;
    int32_t hasMore = 0;
    // Used for remove, whereas histories serves add and update.
    std::vector<Pmx::CStringT<char>> removedHistoryIDs;
    std::vector<KRCSIPCloudHistory> histories;
};

// All of these append to the given stream and return it, without a line end, so dumps can be
// nested inside brackets.
std::ostream &operator<<(std::ostream &os, const KRCSIPVoicemail &r);
std::ostream &operator<<(std::ostream &os, const KRCSIPVoicemailNot &r);
std::ostream &operator<<(std::ostream &os, const KRCSIPCloudHistoryTranscript &r);
std::ostream &operator<<(std::ostream &os, const KRCSIPVoicemailMediaPlayNot &r);
std::ostream &operator<<(std::ostream &os, const KRCSIPCloudHistory &r);
std::ostream &operator<<(std::ostream &os, const KRCSIPCloudHistoryNot &r);

} // namespace KRC
