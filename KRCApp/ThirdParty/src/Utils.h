#pragma once
// Static helpers of the public layer shared by the public services and helpers.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <pmx/CStringT.h>
#include <pmx/OptionalField.h>

#include "Internal/CoreResult.h"
#include "KRCSDKError.h"
#include "Util/KRCMeetingItem.h"
#include "Util/KRCMeetingQueryRecords.h"
#include "Util/KRCPairedRoomInfoRecords.h"
#include "Util/KRCRoomSettings.h"

namespace KRC {
class IKRCThirdPartyControllerService;
class IKRCCommonService;
class IKRCPreMeetingContext;
class IKRCMeetingContext;
class KRCNotificationCenter;
} // namespace KRC

namespace KRCSDK {

struct MeetingItem;
enum KaloMeetingItemType : int32_t;
class CPreMeetingService;
class IPreMeetingService;
class CMeetingService;
class CContactHelper;

// The kind of one check that a public operation's check function answers.
enum APICheckType : int32_t {
    APICheckTypeParameter = 0,
    APICheckTypeFeatureOption = 1,
    APICheckTypePrivilege = 2,
    APICheckTypeBusinessLogic = 3,
};

std::string StringFromAPICheckType(APICheckType type);

// Small pieces the operations share: a check that always passes, flags as a log line's "1"/"0" and as a request's
// 1/0, a secret or personal text in a log line as its length only (nothing when empty). A core request's answer
// becomes a result through ConvertKRCErrorToSDKError.
inline KRCSDKError Pass(APICheckType) { return KRCSDKErrorSuccess; }
inline const char *Bit(bool value) { return value ? "1" : "0"; }
inline int Flag(bool value) { return value ? 1 : 0; }
inline std::string LengthMark(const std::string &text) {
    return text.empty() ? "" : " length:" + std::to_string(text.size());
}
inline constexpr KRCSDKError kOk = KRCSDKErrorSuccess;

// Scenario masks of the checks: the meeting sessions (bits of KRC::KRCConfSessionType) in which an
// operation may run.
constexpr uint64_t SessionBit(KRC::KRCConfSessionType type) { return static_cast<uint64_t>(type); }
inline constexpr uint64_t kNormalMeetingOnly = SessionBit(KRC::KRCConfSessionTypeNormal);
inline constexpr uint64_t kNotInMeetingOnly = SessionBit(KRC::KRCConfSessionTypeNotInMeeting);
// The webinar, its backstage and its breakout rooms.
inline constexpr uint64_t kWebinarPlaces = SessionBit(KRC::KRCConfSessionTypeWebinarMaster) |
                                           SessionBit(KRC::KRCConfSessionTypeWebinarBackstage) |
                                           SessionBit(KRC::KRCConfSessionTypeWebinarInBO);
inline constexpr uint64_t kNormalOrBOMaster = kNormalMeetingOnly | SessionBit(KRC::KRCConfSessionTypeBOMaster);
inline constexpr uint64_t kNormalAndBreakout = kNormalOrBOMaster | SessionBit(KRC::KRCConfSessionTypeBOInBO);
inline constexpr uint64_t kNormalBreakoutOrWebinar =
    kNormalAndBreakout | SessionBit(KRC::KRCConfSessionTypeWebinarMaster);
// Normal, breakout master, webinar master, webinar debrief.
inline constexpr uint64_t kMainSessions = kNormalOrBOMaster | SessionBit(KRC::KRCConfSessionTypeWebinarMaster) |
                                          SessionBit(KRC::KRCConfSessionTypeWebinarDebriefSession);
// The main sessions and the webinar backstage.
inline constexpr uint64_t kLockScenarios = kMainSessions | SessionBit(KRC::KRCConfSessionTypeWebinarBackstage);
// The main sessions and the breakout rooms.
inline constexpr uint64_t kMainAndBreakoutSessions = kMainSessions | SessionBit(KRC::KRCConfSessionTypeBOInBO);
inline constexpr uint64_t kNDISessions = kLockScenarios | SessionBit(KRC::KRCConfSessionTypeBOInBO);
// Every session of a meeting, webinar breakout rooms included.
inline constexpr uint64_t kInAnyMeeting = kNDISessions | SessionBit(KRC::KRCConfSessionTypeWebinarInBO);
// In a meeting or not, the waiting room included.
inline constexpr uint64_t kEverySession =
    kInAnyMeeting | SessionBit(KRC::KRCConfSessionTypeNotInMeeting) | SessionBit(KRC::KRCConfSessionTypeWaitingRoom);
// Bit of the meeting's fourth schedule option: the meeting is end-to-end encrypted.
inline constexpr int64_t kEndToEndEncrypted = 0x100;
static_assert(kNormalAndBreakout == 28 && kNormalBreakoutOrWebinar == 60 && kMainSessions == 300 &&
              kLockScenarios == 364 && kMainAndBreakoutSessions == 316 && kNDISessions == 380 && kInAnyMeeting == 508 &&
              kEverySession == 511);

// Called synchronously inside RunChecks, never stored; 0 means the kind passes.
using APICheckFunction = std::function<KRCSDKError(APICheckType)>;

class Utils {
public:
    Utils() = delete;

    // Core services and a room's core state -----------------------------------------------------
    // Each looks its object up anew; an empty reference (or absent record) when anything on the way
    // is missing.
    static std::weak_ptr<KRC::IKRCThirdPartyControllerService> GetKRCThirdPartyControllerService();
    // The same look-up, held for the caller's call (no weak reference in between).
    static std::shared_ptr<KRC::IKRCThirdPartyControllerService> LockKRCThirdPartyControllerService();
    static std::weak_ptr<KRC::IKRCCommonService> GetKRCCommonService();
    static std::weak_ptr<KRC::IKRCPreMeetingContext> GetPreMeetingContext(const Pmx::CStringT<char> &roomId);
    static std::weak_ptr<KRC::IKRCMeetingContext> GetMeetingContext(const Pmx::CStringT<char> &roomId);
    // The room's settings record as the room session keeps it: the room info the controller service hands out,
    // taken into a fresh record field by field the way the session takes each info the room pushes.
    static Pmx::OptionalField<KRC::KRCRoomSettings> GetRoomSettings(const Pmx::CStringT<char> &roomId);
    // The room's notification centre, named by the room id (made when first asked for); null only without the
    // controller service.
    static KRC::KRCNotificationCenter *GetRoomNotificationCenter(const Pmx::CStringT<char> &roomId);
    // The room's core helper registered under the service name, taken as H; null when missing or
    // of another type.
    template <typename H>
    static std::shared_ptr<H> GetCoreHelper(const Pmx::CStringT<char> &roomId, const Pmx::CStringT<char> &name);
    // The same under the name H is registered under (kCoreHelperName<H>).
    template <typename H> static std::shared_ptr<H> GetCoreHelper(const Pmx::CStringT<char> &roomId);

    // The room's public objects, from the SDK root's room table.
    static IPreMeetingService *GetSDKPreMeetingService(const Pmx::CStringT<char> &roomId);
    static CMeetingService *GetSDKMeetingService(const Pmx::CStringT<char> &roomId);
    static CContactHelper *GetSDKContactHelper(const Pmx::CStringT<char> &roomId);

    // Role and state tests: false when any object on the way is missing.
    static bool AmIHostOrCohost(const Pmx::CStringT<char> &roomId);
    static bool AmIHost(const Pmx::CStringT<char> &roomId);
    static bool AmIAccountAdmin(const Pmx::CStringT<char> &roomId);
    static bool IsInMeeting(const Pmx::CStringT<char> &roomId);
    static bool IsInIntegrationMeeting(const Pmx::CStringT<char> &roomId);

    // Meeting items.
    static bool IsSameKaloMeetingItemType(KaloMeetingItemType publicType, KRC::KRCKaloMeetingItemType coreType);
    static bool IsSameMeetingItem(const MeetingItem &publicItem, const KRC::KRCMeetingItem &coreItem);
    // Points into the room's meeting list; valid until the list next changes.
    static const KRC::KRCMeetingItem *GetEquivalentMeeting(const MeetingItem &item, const Pmx::CStringT<char> &roomId);

    // External ids -------------------------------------------------------------------------------
    static std::string ConvertToExternalIDInPreMeeting(const Pmx::CStringT<char> &roomId,
                                                       const Pmx::CStringT<char> &internalId);
    static std::string ConvertToExternalIDInMeeting(const Pmx::CStringT<char> &roomId,
                                                    const Pmx::CStringT<char> &internalId);
    static Pmx::CStringT<char> ConvertToInternalID(const Pmx::CStringT<char> &roomId, const std::string &externalId);

    // Precondition frame ---------------------------------------------------------------------------
    // Connection, context, cover screen, scenario and the four check kinds, then usage tracking.
    static KRCSDKError RunChecks(const Pmx::CStringT<char> &roomId, const Pmx::CStringT<char> &className,
                                 const Pmx::CStringT<char> &apiName, uint64_t scenarioMask,
                                 const APICheckFunction &checks);
    // The scenario test and the four check kinds only.
    static KRCSDKError RunChecks(const APICheckFunction &checks, const Pmx::CStringT<char> &roomId,
                                 uint64_t scenarioMask);
    static KRCSDKError ScenarioCheck(const Pmx::CStringT<char> &roomId, uint64_t scenarioMask);
    static bool TrackingEvent(const Pmx::CStringT<char> &roomId, const Pmx::CStringT<char> &className,
                              const Pmx::CStringT<char> &apiName, KRCSDKError result);
    static bool CanTrackEvent(KRCSDKError result);
    static bool IsConnectedToKR(const Pmx::CStringT<char> &roomId);
    static int ValueResetBit(uint64_t &value, uint64_t bit);

    // Texts from the application -------------------------------------------------------------
    // Unicode code points of the text up to its first NUL; 0 for an empty text or one that is
    // not valid UTF-8 (which every caller's limit check treats like an empty text).
    static uint64_t CalcUTF8CharacterSize(const Pmx::CStringT<char> &text);
    // The e-mail addresses in the text, in order of appearance.
    static std::vector<std::string> SplitEmailsFromString(const std::string &text);
    // The whole text matches "^[0-9].*$".
    static bool IsDigitNumberLeading(const std::string &text);
    // Long enough to be a meeting number (at least 9 digits) or a personal meeting name (at
    // least 5 characters).
    static bool IsKaloMeeting(const std::string &text);
};

} // namespace KRCSDK

#include "UtilsHelperLookup.h"
