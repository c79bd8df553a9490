#pragma once
// A diagnostic participant sink: it keeps its own copy of the current-conference and master-conference participant
// lists from the sink calls alone and, whenever a whole list arrives, reads the same list back from the room's core
// participant helper and logs whether the two agree, field by field. Nothing creates it on its own: whoever wants the
// check creates it for a room and registers it with that room's participant helper. It reports only in the log.

#include "Internal/CoreCommand.h"

#include <memory>
#include <optional>
#include <vector>

#include "KRCSDKHelperBase.h"
#include "ServiceComponents/IParticipantHelper.h"

namespace KRCSDK {

class CParticipantHelper;

// The session's name in the checker's log: "Current" for 1, "Master" for 2, "Ignore" for any other value.
const char *Stringify(ConfSessionType session);

// True when every field of the two records is equal; texts compare byte for byte.
bool IsEqual(const AudioStatus &a, const AudioStatus &b);
bool IsEqual(const VideoStatus &a, const VideoStatus &b);
bool IsEqual(const HandStatus &a, const HandStatus &b);
bool IsEqual(const CameraControlStatus &a, const CameraControlStatus &b);
bool IsEqual(const BreakoutRoomStatus &a, const BreakoutRoomStatus &b);
bool IsEqual(const InterpretLanguageInfo &a, const InterpretLanguageInfo &b);
// Compares the participants' field groups from 1 (identity) up to `level` (4: the media and hand states; a higher
// level compares those again). Level 0 or below is equal. A mismatch is logged at every level from its own up.
bool IsEqual(const MeetingParticipant &a, const MeetingParticipant &b, int level);

class ParticipantListTest : public IParticipantHelperSink, public KRCSDKHelperBase<ParticipantListTest> {
public:
    // helper: the public participant helper this checker is registered with; for its backstage user-id rewrite.
    ParticipantListTest(Private key, const Pmx::CStringT<char> &roomID, std::weak_ptr<CParticipantHelper> helper);

    void CleanupMeetingData() override;

    // Session 1 selects the current-conference copy, any other value the master-conference copy.
    void OnInitMeetingParticipants(const std::vector<MeetingParticipant> &list, int count, bool init,
                                   ConfSessionType session) override;
    void OnUserJoin(const std::vector<MeetingParticipant> &list, ConfSessionType session) override;
    void OnUserLeave(const std::vector<MeetingParticipant> &list, ConfSessionType session) override;
    void OnUserUpdate(const std::vector<MeetingParticipant> &list, ConfSessionType session) override;
    void OnHostChangedNotification(int hostUserID, bool amIHost, ConfSessionType session) override;

    // Sorts the session's copy and the core's list the same way and logs whether they agree.
    void CompareDataFromSinkAndContext(ConfSessionType session);
    bool ComparePList(const std::vector<MeetingParticipant> &a, const std::vector<MeetingParticipant> &b);

private:
    std::vector<MeetingParticipant> &Mirror(ConfSessionType session);
    // The core's list for the session; none when the core helper or its list is gone.
    std::optional<std::vector<MeetingParticipant>> ContextList(ConfSessionType session);

    std::vector<MeetingParticipant> m_currentConfList;
    std::vector<MeetingParticipant> m_masterConfList;
    std::weak_ptr<CParticipantHelper> m_participantHelper;
    // The room's core helpers, looked up afresh on each call and held only for it; null while the room has none.
    std::shared_ptr<KRC::IKRCParticipantHelper> GetKRCParticipantHelper() const;
};

} // namespace KRCSDK
