/*
 * Keeps its own copy of each session's participants, built purely from the list, join, leave,
 * update and host-change callbacks, and checks that copy against the core list. The callbacks edit
 * one of two mirrors chosen by session. A whole-list callback then reads the core list, converts
 * it to the same record type, sorts both sides alike and compares them index by index. The outcome
 * goes to the log only; no caller receives it and neither list is corrected.
 */
#include "ServiceComponents/ParticipantListTest.h"

#include <algorithm>
#include <tuple>

#include "Internal/DataUtil/ParticipantRecordsConvert.h"
#include "KRCSDKLog.h"
#include "KRService/IKRCParticipantHelper.h"
#include "KRService/KRCParticipantList.h"
#include "ServiceComponents/ParticipantHelper.h"
#include "Utils.h"
#include "UtilsHelperLookup.h"

namespace KRCSDK {

namespace {

constexpr ConfSessionType kCurrent = ConfSessionType(1);
constexpr ConfSessionType kMaster = ConfSessionType(2);
// Number of field groups in IsEqualAtLevel. ComparePList starts here so that all the groups are
// compared; a new group needs this raised and its own case.
constexpr int kDeepestLevel = 4;

std::vector<MeetingParticipant>::iterator FindByUserID(std::vector<MeetingParticipant> &list, int userID) {
    return std::find_if(list.begin(), list.end(), [userID](const MeetingParticipant &p) { return p.userID == userID; });
}

// The field group each comparison level adds.
bool IsEqualAtLevel(const MeetingParticipant &a, const MeetingParticipant &b, int level) {
    // A field of MeetingParticipant that no case names does not affect equality. Levels of 0 or
    // less do not arrive here, because IsEqual returns before the call, so default stands for
    // level 4.
    switch (level) {
    case 1:
        // std::tie compares through references, so no strings are copied. The nested status has
        // its own IsEqual overload and is therefore checked outside the tuple.
        return std::tie(a.userID, a.userGuid, a.userType, a.userName, a.isMyself, a.isInGreenRoom) ==
                   std::tie(b.userID, b.userGuid, b.userType, b.userName, b.isMyself, b.isInGreenRoom) &&
               IsEqual(a.breakoutRoomStatus, b.breakoutRoomStatus);
    case 2:
        return std::tie(a.avatarUrl, a.isHost, a.isOriginalOrAltHost, a.isCohost, a.isGuest, a.isViewOnlyUser,
                        a.isViewOnlyUserCanTalk, a.isInSilentMode, a.isLeavingSilentMode) ==
               std::tie(b.avatarUrl, b.isHost, b.isOriginalOrAltHost, b.isCohost, b.isGuest, b.isViewOnlyUser,
                        b.isViewOnlyUserCanTalk, b.isInSilentMode, b.isLeavingSilentMode);
    case 3:
        // With the named flags, the three unnamed ones the core record carries: hostControlFlag (kept beside the
        // recording flags), roomUserFlag (beside the multi-stream and left flags) and extraRoomUserFlag (beside the
        // virtual-assistant flag).
        return std::tie(a.pronouns, a.canRecord, a.isRecording, a.reactionEmoji, a.reactionFeedback, a.isInterpreter,
                        a.isVirtualAssistant, a.isCompanionModeUser, a.isCompanionKRUser, a.isSupportGreenRoom,
                        a.isJoiningGreenRoom, a.hostControlFlag, a.roomUserFlag, a.extraRoomUserFlag) ==
               std::tie(b.pronouns, b.canRecord, b.isRecording, b.reactionEmoji, b.reactionFeedback, b.isInterpreter,
                        b.isVirtualAssistant, b.isCompanionModeUser, b.isCompanionKRUser, b.isSupportGreenRoom,
                        b.isJoiningGreenRoom, b.hostControlFlag, b.roomUserFlag, b.extraRoomUserFlag);
    default:
        return IsEqual(a.audioStatus, b.audioStatus) && IsEqual(a.videoStatus, b.videoStatus) &&
               IsEqual(a.cameraControlStatus, b.cameraControlStatus) && IsEqual(a.handStatus, b.handStatus) &&
               IsEqual(a.activeLanguage, b.activeLanguage);
    }
}

// Join order first, then the identity texts, then the user id. Texts order byte-wise, a prefix first.
bool ParticipantBefore(const MeetingParticipant &a, const MeetingParticipant &b) {
    // The first differing key decides: join index 3 with user id 9 sorts before join index 5 with
    // user id 2. The user id matters only when the four keys before it are equal.
    return std::tie(a.uniqueJoinIndex, a.attendeeJid, a.userName, a.userGuid, a.userID) <
           std::tie(b.uniqueJoinIndex, b.attendeeJid, b.userName, b.userGuid, b.userID);
}

} // namespace

bool IsEqual(const AudioStatus &a, const AudioStatus &b) {
    return std::tie(a.audioType, a.isMuted) == std::tie(b.audioType, b.isMuted);
}

bool IsEqual(const VideoStatus &a, const VideoStatus &b) {
    return std::tie(a.hasSource, a.isReceiving, a.isSending, a.canControl) ==
           std::tie(b.hasSource, b.isReceiving, b.isSending, b.canControl);
}

bool IsEqual(const HandStatus &a, const HandStatus &b) {
    // The raise time counts too, so a hand that was lowered and raised again differs from the
    // earlier state even though both are raised.
    return std::tie(a.isRaised, a.raisedTime, a.skinTone) == std::tie(b.isRaised, b.raisedTime, b.skinTone);
}

bool IsEqual(const CameraControlStatus &a, const CameraControlStatus &b) {
    return std::tie(a.canIRequestControl, a.amIControlling, a.canSwitchCamera, a.canMoveCamera, a.canVavuCamera) ==
           std::tie(b.canIRequestControl, b.amIControlling, b.canSwitchCamera, b.canMoveCamera, b.canVavuCamera);
}

bool IsEqual(const BreakoutRoomStatus &a, const BreakoutRoomStatus &b) {
    return std::tie(a.breakoutID, a.userStatus, a.supportsForceJoinAndLeave, a.supportsSelfChooseRoom,
                    a.supportsCohostStartAndStop, a.supportsMoveToMainSession, a.isBreakoutRoomUser) ==
           std::tie(b.breakoutID, b.userStatus, b.supportsForceJoinAndLeave, b.supportsSelfChooseRoom,
                    b.supportsCohostStartAndStop, b.supportsMoveToMainSession, b.isBreakoutRoomUser);
}

bool IsEqual(const InterpretLanguageInfo &a, const InterpretLanguageInfo &b) {
    return std::tie(a.language, a.languageID, a.displayName, a.iconContent) ==
           std::tie(b.language, b.languageID, b.displayName, b.iconContent);
}

// Checks the group of this level, then recurses through all the lower ones. Levels above 4 are
// clamped and just repeat group 4.
bool IsEqual(const MeetingParticipant &a, const MeetingParticipant &b, int level) {
    // Ends the recursion: with no group left to check, the records count as equal.
    if (level <= 0) return true;
    const bool current = IsEqualAtLevel(a, b, std::min(level, kDeepestLevel));
    // Evaluated even when the current level has already failed, so the log shows every differing
    // group. If only group 2 differs, level 2 logs current 0 and next 1 first, then levels 3 and 4
    // each log current 1 and next 0.
    const bool next = IsEqual(a, b, level - 1);
    if (current && next) return true;
    KRC_TP_OP_LOG(4, "IsEqual") << "UnSuccess: fail at level " << level << ", currentLevelResult = " << int(current)
                                << ", nextLevelResult = " << int(next);
    return false;
}

// The participant helper is held weakly, so this object does not prolong its life; it is locked
// only for the user id rewrite in ContextList.
ParticipantListTest::ParticipantListTest(Private key, const Pmx::CStringT<char> &roomID,
                                         std::weak_ptr<CParticipantHelper> helper)
    : KRCSDKHelperBase(key, roomID), m_participantHelper(std::move(helper)) {
    // The room's core participant helper is found again at every comparison.
}

void ParticipantListTest::CleanupMeetingData() {
    m_currentConfList.clear();
    m_masterConfList.clear();
}

// Returns a reference, so callers edit the stored list in place. Any session other than 1 selects
// the main session's list.
std::vector<MeetingParticipant> &ParticipantListTest::Mirror(ConfSessionType session) {
    return session == kCurrent ? m_currentConfList : m_masterConfList;
}

void ParticipantListTest::OnInitMeetingParticipants(const std::vector<MeetingParticipant> &list, int, bool init,
                                                    ConfSessionType session) {
    std::vector<MeetingParticipant> &mirror = Mirror(session);
    // A list may arrive in batches: 100 records with init set replace the mirror, and 50 more
    // without it bring it to 150. The comparison runs after each batch.
    if (init)
        mirror = list;
    else
        mirror.insert(mirror.end(), list.begin(), list.end());
    CompareDataFromSinkAndContext(session);
}

void ParticipantListTest::OnUserJoin(const std::vector<MeetingParticipant> &list, ConfSessionType session) {
    std::vector<MeetingParticipant> &mirror = Mirror(session);
    mirror.insert(mirror.end(), list.begin(), list.end());
}

void ParticipantListTest::OnUserLeave(const std::vector<MeetingParticipant> &list, ConfSessionType session) {
    std::vector<MeetingParticipant> &mirror = Mirror(session);
    for (const MeetingParticipant &p : list) {
        // Looked up afresh for every user, since the erase below invalidates iterators into the
        // mirror.
        const auto it = FindByUserID(mirror, p.userID);
        if (it == mirror.end()) {
            KRC_TP_OP_LOG(3, "OnUserLeave") << "UnSuccess: User not found - userID: " << p.userID;
            continue;
        }
        mirror.erase(it);
        KRC_TP_OP_LOG(1, "OnUserLeave") << "Success: User left - userID: " << p.userID;
    }
}

void ParticipantListTest::OnUserUpdate(const std::vector<MeetingParticipant> &list, ConfSessionType session) {
    std::vector<MeetingParticipant> &mirror = Mirror(session);
    for (const MeetingParticipant &p : list) {
        // The whole record is replaced, so an update must carry every field, not just the changed
        // ones. An unknown user is logged and skipped, not added.
        const auto it = FindByUserID(mirror, p.userID);
        if (it == mirror.end()) {
            KRC_TP_OP_LOG(3, "OnUserUpdate") << "UnSuccess: User not found - userID: " << p.userID;
            continue;
        }
        *it = p;
        KRC_TP_OP_LOG(1, "OnUserUpdate") << "Success: User updated - userID: " << p.userID;
    }
}

void ParticipantListTest::OnHostChangedNotification(int hostUserID, bool, ConfSessionType session) {
    std::vector<MeetingParticipant> &mirror = Mirror(session);
    const auto newHost = FindByUserID(mirror, hostUserID);
    if (newHost == mirror.end()) {
        KRC_TP_OP_LOG(3, "OnHostChangedNotification") << "WARNING: New host not found - newHost userID: " << hostUserID;
        return;
    }
    // Must be searched before the new flag is set. Otherwise a new host standing earlier in the
    // list would be found here, and the previous one would keep its flag.
    const auto oldHost =
        std::find_if(mirror.begin(), mirror.end(), [](const MeetingParticipant &p) { return p.isHost; });
    newHost->isHost = true;
    // When the same user is announced as host again, both iterators are equal and the flag must
    // stay set.
    if (oldHost != mirror.end() && oldHost != newHost) oldHost->isHost = false;
}

// An empty optional means there is nothing to compare with, and the caller skips the check. An
// empty vector is a real result and is compared.
std::optional<std::vector<MeetingParticipant>> ParticipantListTest::ContextList(ConfSessionType session) {
    auto core = GetKRCParticipantHelper();
    if (!core) return std::nullopt;
    if (session != kCurrent && session != kMaster) return std::vector<MeetingParticipant>();
    auto list =
        (session == kCurrent ? core->GetCurrentConfParticipantList() : core->GetMasterConfParticipantList()).lock();
    if (!list) return std::nullopt;
    std::vector<std::weak_ptr<KRC::KRCParticipant>> all;
    list->GetAllParticipants(all, KRC::WithoutFilter);
    std::vector<MeetingParticipant> converted =
        ConvertList<MeetingParticipant, std::weak_ptr<KRC::KRCParticipant>>(m_roomID, all);
    // Session 1 ids need the same rewrite as the helper's own lists; otherwise, in a backstage,
    // the same person would carry two different ids and fail at level 1. It comes before sorting
    // because the id is a sort key.
    if (session == kCurrent)
        if (auto helper = m_participantHelper.lock()) helper->RewriteUserIDIfNeeded(converted, kCurrent);
    return converted;
}

const char *Stringify(ConfSessionType session) {
    if (session == kCurrent) return "Current";
    if (session == kMaster) return "Master";
    return "Ignore";
}

void ParticipantListTest::CompareDataFromSinkAndContext(ConfSessionType session) {
    std::optional<std::vector<MeetingParticipant>> context = ContextList(session);
    if (!context) return;
    std::vector<MeetingParticipant> &mirror = Mirror(session);
    // Both sides are sorted because ComparePList pairs records by index, while callbacks append in
    // arrival order. Reordering the stored mirror is harmless, as lookups go by user id.
    std::sort(mirror.begin(), mirror.end(), ParticipantBefore);
    std::sort(context->begin(), context->end(), ParticipantBefore);
    const bool result = ComparePList(mirror, *context);
    KRC_TP_OP_LOG(2, "CompareDataFromSinkAndContext")
        << "session = " << Stringify(session)
        << ", Sink <=> Context: result = " << (result ? "Success" : "UnSuccess");
}

bool ParticipantListTest::ComparePList(const std::vector<MeetingParticipant> &a,
                                       const std::vector<MeetingParticipant> &b) {
    // Equal sizes are also what makes indexing b with a's range valid below. Two empty lists
    // compare as equal.
    if (a.size() != b.size()) {
        KRC_TP_OP_LOG(4, "ComparePList") << "UnSuccess, size: " << a.size() << " != " << b.size();
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        if (IsEqual(a[i], b[i], kDeepestLevel)) continue;
        // The index refers to the sorted lists, and the comparison stops at the first pair that
        // differs.
        KRC_TP_OP_LOG(4, "ComparePList") << "UnSuccess, index = " << i;
        return false;
    }
    return true;
}

std::shared_ptr<KRC::IKRCParticipantHelper> ParticipantListTest::GetKRCParticipantHelper() const {
    return Utils::GetCoreHelper<KRC::IKRCParticipantHelper>(m_roomID);
}

} // namespace KRCSDK
