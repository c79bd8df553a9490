// What the public breakout-room helper tells the application: the stored breakout session, the breakout-session
// notices, the pages and changes of the breakout participant list; and the conversion between the public options and
// the core session.

#include "Internal/DataUtil/ParticipantRecordsConvert.h"
#include "KRCSDKLog.h"
#include "KRService/IKRCBreakoutRoomHelper.h"
#include "Util/KRCMeetingInitInfos.h"
#include "ServiceComponents/BreakoutRoomHelper.h"
#include "Util/KRCKVONotification.h"
#include "Util/KRCNotificationCenter.h"

namespace KRCSDK {

namespace {

// The code of a closing countdown in seconds: 10, 15, 30 and 120 have their own; anything else is the 60 s one.
int CountdownCode(int64_t seconds) {
    // The codes 1 to 5 follow the order of the lengths, and ReadFromBOOptions turns them back with
    // its own table, so the two must change together. The default branch loses detail: 45 s gives
    // code 4, which reads back as 60 s.
    switch (seconds) {
    case 10: return 1;
    case 15: return 2;
    case 30: return 3;
    case 120: return 5;
    default: return 4;
    }
}

// Calls the role's sink, or writes the unsafe-call line naming the member when there is none.
template <typename S, typename Fn>
void CallRole(S *sink, const void *owner, const char *function, const char *member, const char *call, Fn &&fn) {
    // The sink is called synchronously, inside the core callback that led here. The member and
    // call strings serve only the log line, so nothing ties them to the real call; keep them in
    // step by hand when the lambda changes.
    if (sink)
        fn(*sink);
    else
        KRC_TP_UNSAFE_NULL(owner, function, member, call);
}

// A notice without an operator gives an empty string, so the invitation callbacks still go out,
// with no name.
std::string OperatorName(const KRC::KRCBreakoutSessionNot &note) {
    return note.operatorUser.has_value() ? note.operatorUser.Get().name.str() : std::string();
}

} // namespace

// Fills the options from a core session. NotifyOptions uses it to build what the creator sink
// receives, and ReadFromBOOptions is its counterpart for the editable fields.
void CBreakoutRoomHelper::WriteToBOOptions(BOOptions &options, const KRC::KRCBreakoutSessionInfo &info) {
    options.isParticipantCanChooseRoom = info.letParticipantsChooseRoom;
    options.isParticipantCanReturnToMainSessionAtAnyTime = info.backToMainSession;
    options.isAutoMoveAllAssignedParticipantsEnabled = info.autoJoin;
    // Whether the optional is present is itself the on/off switch of the timer; its value is only
    // the length. A present 0 therefore means enabled with the default length, not disabled.
    options.isBOTimerEnabled = info.sessionScheduleTime.has_value();
    options.boTimerDuration = 0;
    // With a default of 1800, a schedule time of 0 gives 1800, one of 600 gives 600, and an absent
    // one leaves the 0 set above.
    if (info.sessionScheduleTime.has_value())
        options.boTimerDuration =
            info.sessionScheduleTime.Get() != 0 ? info.sessionScheduleTime.Get() : info.defaultSessionScheduleTime;
    options.isNotifyMeWhenTimeIsUp = info.notifyWhenTimeIsUp;
    // Code 0 is kept for "no countdown" and comes only from an absent value; CountdownCode itself
    // returns 1 to 5. An end time of 15 gives 2, and a present 0 gives 4.
    options.countdownSeconds = info.autoEndTime.has_value() ? CountdownCode(info.autoEndTime.Get()) : 0;
    options.defaultCountDown = CountdownCode(info.defaultAutoEndTime);
    options.defaultBOTimerDuration = info.defaultSessionScheduleTime;
    options.isPreAssignEnabled = info.preAssign;
    options.maxRoomCount = static_cast<int>(info.maxRoomCount);
    KRC_TP_OP_LOG(2, "WriteToBOOptions")
        << " isParticipantCanChooseRoom:" << options.isParticipantCanChooseRoom
        << ", isParticipantCanReturnToMainSessionAtAnyTime:" << options.isParticipantCanReturnToMainSessionAtAnyTime
        << ", isAutoMoveAllAssignedParticipantsEnabled:" << options.isAutoMoveAllAssignedParticipantsEnabled
        << ", isBOTimerEnabled:" << options.isBOTimerEnabled << ", boTimerDuration:" << options.boTimerDuration
        << ", isNotifyMeWhenTimeIsUp:" << options.isNotifyMeWhenTimeIsUp
        << ", countdownSeconds:" << options.countdownSeconds << ", defaultCountDown:" << options.defaultCountDown
        << ", defaultBOTimerDuration:" << options.defaultBOTimerDuration
        << ", isPreAssignEnabled:" << options.isPreAssignEnabled << ", maxRoomCount:" << options.maxRoomCount << " ";
}

// Overwrites just the fields a caller may choose. The room limit, the pre-assign flag and the
// default times in info stay as they were, so info should already hold a real session: its default
// schedule time is read below.
void CBreakoutRoomHelper::ReadFromBOOptions(const BOOptions &options, KRC::KRCBreakoutSessionInfo &info) {
    info.letParticipantsChooseRoom = options.isParticipantCanChooseRoom;
    info.backToMainSession = options.isParticipantCanReturnToMainSessionAtAnyTime;
    info.autoJoin = options.isAutoMoveAllAssignedParticipantsEnabled;
    info.notifyWhenTimeIsUp = options.isNotifyMeWhenTimeIsUp;
    // Cleared first, so that switching the timer off also removes a length left from earlier
    // settings.
    info.sessionScheduleTime = Pmx::OptionalField<int64_t>();
    if (options.isBOTimerEnabled)
        info.sessionScheduleTime =
            static_cast<int64_t>(options.boTimerDuration != 0 ? options.boTimerDuration : info.defaultSessionScheduleTime);
    // Indexed by code minus 1, in the order of CountdownCode: code 2 gives 15 and code 5 gives
    // 120.
    static constexpr int64_t kCountdowns[] = {10, 15, 30, 60, 120};
    // Code 0 clears the end time, and 1 to 5 pick from the table. Any other code, such as 6 or -1,
    // matches neither branch and leaves the end time already in info; the range test also keeps
    // the index inside the table.
    if (options.countdownSeconds == 0)
        info.autoEndTime = Pmx::OptionalField<int64_t>();
    else if (options.countdownSeconds >= 1 && options.countdownSeconds <= 5)
        info.autoEndTime = kCountdowns[options.countdownSeconds - 1];
    KRC_TP_OP_LOG(2, "ReadFromBOOptions")
        << " Configure breakout session info, isLetParticipantsChooseRoom:" << info.letParticipantsChooseRoom
        << ", isBackToMainSessionEnabled:" << info.backToMainSession << ", isAutoJoinEnabled:" << info.autoJoin
        << ", sessionScheduleTime Has:" << info.sessionScheduleTime.has_value()
        << ", sessionScheduleTime Get:" << (info.sessionScheduleTime.has_value() ? info.sessionScheduleTime.Get() : 0)
        << ", isNotifyMeWhenTimeIsUp:" << info.notifyWhenTimeIsUp
        << ", autoEndTime Has:" << info.autoEndTime.has_value()
        << ", autoEndTime Get:" << (info.autoEndTime.has_value() ? info.autoEndTime.Get() : 0) << " ";
}

// Returns 2 without a core helper, 0 when the held copy is kept and 1 when it is replaced. The
// caller announces the options on any result but 0.
int CBreakoutRoomHelper::UpdateConfigSessionInfo(const KRC::KRCBreakoutSessionInfo &info) {
    const auto core = GetKRCBreakoutRoomHelper();
    if (!core) return 2;
    // Until the breakout rooms start, an existing copy wins over the stored session, so a change
    // arriving from the room does not wipe settings prepared for the next session. The first
    // session seen is taken in any case, as there is no copy yet.
    if (m_configSessionInfo && !core->IsBOStarted()) return 0;
    // A fresh object replaces the old one rather than being written into it, so a holder of the
    // earlier shared pointer keeps unchanged values.
    m_configSessionInfo = std::make_shared<KRC::KRCBreakoutSessionInfo>(info);
    return 1;
}

// The options are built from the session passed in, not from m_configSessionInfo. The function
// name is passed on so that the log line for a missing creator sink names the real caller.
void CBreakoutRoomHelper::NotifyOptions(const char *function, const KRC::KRCBreakoutSessionInfo &info) {
    BOOptions options;
    WriteToBOOptions(options, info);
    CallRole(m_pCreatorEvent, this, function, "m_pCreatorEvent", "OnBOOptionsNotification(options)",
             [&](IBOCreatorHelperSink &s) { s.OnBOOptionsNotification(options); });
}

// Turns one change of the stored session into callbacks in a fixed order: options, overall status,
// the user's own status, then the two timers. The timers are sent only when the session carries
// them.
void CBreakoutRoomHelper::OnNotificationReceived(KRC::KRCNotification *notification) {
    // The observer filters by name before the conversion to the typed notification, and a
    // notification that fails either test is ignored without a log line.
    if (!notification || notification->GetName() != "kvoBreakoutSessionInfo") return;
    const auto *kvo = KRC::AsKVO<KRC::KRCBreakoutSessionInfo>(notification);
    if (!kvo) return;
    // Taken by value, so the callbacks below all describe the same session even if a sink causes
    // another change while they run.
    const KRC::KRCBreakoutSessionInfo info = kvo->GetNewValue();
    if (UpdateConfigSessionInfo(info) != 0) {
        KRC_TP_OP_LOG(2, "OnNotificationReceived") << " update config session info, notify sinks ";
        NotifyOptions("OnNotificationReceived", info);
    }
    // Values outside 1 to 4 become 0 before the cast, so sinks never see a status the enum does
    // not list: 3 stays 3, while 7 becomes 0.
    const auto status = static_cast<BO_STATUS>(info.status >= 1 && info.status <= 4 ? info.status : 0);
    CallEachSink(m_sinks, [&](IBreakoutRoomHelperSink &s) { s.OnBOStatusChanged(status); });
    // The fallback here is -1 rather than 0: a user status of 2 passes through, and 0 or 4 becomes
    // -1.
    const auto userStatus = static_cast<BO_USER_STATUS>(info.userStatus >= 1 && info.userStatus <= 3 ? info.userStatus : -1);
    const BreakoutRoomInfo room{info.breakoutID.str(), info.breakoutName.str()};
    CallRole(m_pDataEvent, this, "OnNotificationReceived", "m_pDataEvent",
             "OnBOUserStatusChanged(FromKRCBreakoutSessionUserStatus(boSessionInfo.userStatus), "
             "{PMX_T2UTF(boSessionInfo.sessionBID), PMX_T2UTF(boSessionInfo.sessionName)})",
             [&](IBODataHelperSink &s) { s.OnBOUserStatusChanged(userStatus, room); });
    // Presence is what counts, so a remaining time of 0 is still reported to the admin sink.
    if (info.sessionRemainingTime.has_value()) {
        const long long remaining = info.sessionRemainingTime.Get();
        KRC_TP_OP_LOG(2, "OnNotificationReceived") << " on bo end timer update:" << remaining << " ";
        CallRole(m_pAdminEvent, this, "OnNotificationReceived", "m_pAdminEvent",
                 "OnBOEndTimerUpdate(boSessionInfo.sessionRemainingTime.Get())",
                 [&](IBOAdminHelperSink &s) { s.OnBOEndTimerUpdate(remaining); });
    }
    if (info.autoEndRemainingTime.has_value()) {
        const long long countdown = info.autoEndRemainingTime.Get();
        KRC_TP_OP_LOG(2, "OnNotificationReceived") << " on bo stop countdown:" << countdown << " ";
        // The remaining countdown is logged whenever it is present, but it reaches the sinks only
        // in status 3, the same status the closed event below requires.
        if (info.status == 3)
            CallEachSink(m_sinks, [&](IBreakoutRoomHelperSink &s) { s.OnBOStopCountdown(countdown); });
    }
}

// Handles a notice in three stages: the room list, the event itself, and the help result. A break
// in the switch goes on to the help result, while a return ends the notice there.
void CBreakoutRoomHelper::OnBreakoutSessionNotification(const KRC::KRCBreakoutSessionNot &note) {
    const char *kFunction = "OnBreakoutSessionNotification";
    const bool hasEvent = note.event.has_value();
    // An absent event becomes -1, which matches no case, so such a notice can still deliver a room
    // list and a help result.
    const int event = hasEvent ? note.event.Get() : -1;
    // Events 1, 8 and 9 and a notice without an event refresh the creator's room list. An empty
    // list is passed on too, and so clears what the application shows. This runs before the core
    // helper is needed, so it works without one.
    if (!hasEvent || event == 1 || event == 8 || event == 9) {
        std::vector<BreakoutRoomInfo> rooms;
        for (const KRC::KRCBreakoutRoomInfo &room : note.roomInfoList)
            rooms.push_back(FromKRCBreakoutRoomInfo(room));
        CallRole(m_pCreatorEvent, this, kFunction, "m_pCreatorEvent",
                 "OnBORoomInfoListChanged(ConvertList<BreakoutRoomInfo>(note.roomInfoList))",
                 [&](IBOCreatorHelperSink &s) { s.OnBORoomInfoListChanged(rooms); });
    }
    const std::string operatorName = OperatorName(note);
    // Held for the whole switch: the cases below keep references into the helper's stored session,
    // which must not outlive it.
    const auto core = GetKRCBreakoutRoomHelper();
    switch (event) {
    case 1: { // opened
        if (!core) return;
        const KRC::KRCBreakoutSessionInfo &stored = core->GetBreakoutSessionInfo();
        // With no breakout id in the stored session there is no room to invite the user to, so the
        // event ends without a callback.
        if (stored.breakoutID.empty()) break;
        // With automatic joining on, sinks get no invitation and only a log line is written;
        // otherwise the application has to act on the invitation itself.
        if (!stored.autoJoin) {
            const BreakoutRoomInfo room{stored.breakoutID.str(), stored.breakoutName.str()};
            CallEachSink(m_sinks, [&](IBreakoutRoomHelperSink &s) { s.OnHostInviteJoinBO(operatorName, room); });
        } else {
            KRC_TP_OP_LOG(2, kFunction) << " receive session event opened, auto join enabled, join bo:"
                                        << stored.breakoutID << " ";
        }
        break;
    }
    case 2: { // closed
        if (!core) return;
        const KRC::KRCBreakoutSessionInfo &stored = core->GetBreakoutSessionInfo();
        // The countdown starts only for a user whose status is not 1, in a session in status 3
        // that has an end time. With an end time of 30, sinks get 30; with none, there is neither
        // a callback nor a permission to return.
        if (stored.userStatus != 1 && stored.autoEndTime.has_value() && stored.status == 3) {
            // Set before the sinks are told, so that one which leaves the room from inside its
            // callback already has the permission.
            m_tempAllowBackToMainSession = 1;
            // The full configured end time, the starting value of the countdown; later values come
            // from the remaining time in OnNotificationReceived.
            const long long countdown = stored.autoEndTime.Get();
            CallEachSink(m_sinks, [&](IBreakoutRoomHelperSink &s) { s.OnBOStopCountdown(countdown); });
        }
        break;
    }
    case 3: // switched by the host
        // The room list tells the two directions apart: empty means back to the main session,
        // otherwise its first entry is the room to join. Only the way back grants the one-time
        // permission.
        if (note.roomInfoList.empty()) {
            m_tempAllowBackToMainSession = 1;
            CallEachSink(m_sinks, [&](IBreakoutRoomHelperSink &s) { s.OnHostInviteReturnToMainSession(operatorName); });
        } else {
            const BreakoutRoomInfo room = FromKRCBreakoutRoomInfo(note.roomInfoList.front());
            CallEachSink(m_sinks, [&](IBreakoutRoomHelperSink &s) { s.OnHostInviteJoinBO(operatorName, room); });
        }
        break;
    case 5: // time is up
        CallRole(m_pAdminEvent, this, kFunction, "m_pAdminEvent", "OnBOTimeIsUpNotification()",
                 [](IBOAdminHelperSink &s) { s.OnBOTimeIsUpNotification(); });
        break;
    case 7: // an attendee asks for help
        // Both parts are needed, as the callback names the user and the room. The check also
        // protects the Get() and front() calls in the lambda below.
        if (!note.operatorUser.has_value() || note.roomInfoList.empty()) {
            KRC_TP_OP_LOG(3, kFunction)
                << " receive session event help attendees, but operator user or room list is absent ";
            return;
        }
        CallRole(m_pAdminEvent, this, kFunction, "m_pAdminEvent",
                 "OnBOHelpRequestReceived(PMX_T2UTF(note.operatorUser.Get().userGUID), "
                 "FromKRCBreakoutRoomInfo(note.roomInfoList.at(0)))",
                 [&](IBOAdminHelperSink &s) {
                     // The user is passed by GUID, not by name, and only the first room of the
                     // list is reported.
                     s.OnBOHelpRequestReceived(note.operatorUser.Get().userGUID.str(),
                                               FromKRCBreakoutRoomInfo(note.roomInfoList.front()));
                 });
        break;
    case 9: // created
        KRC_TP_OP_LOG(2, kFunction) << " session event created, update config session info, notify sinks ";
        if (core) {
            // Replaces the copy without the test in UpdateConfigSessionInfo: a newly created
            // session supersedes settings held from before, even though its rooms have not
            // started.
            m_configSessionInfo = std::make_shared<KRC::KRCBreakoutSessionInfo>(core->GetBreakoutSessionInfo());
            NotifyOptions(kFunction, core->GetBreakoutSessionInfo());
        }
        break;
    case 10: // the room starts joining a breakout room
        CallEachSink(m_sinks, [](IBreakoutRoomHelperSink &s) { s.OnBOStartJoin(); });
        break;
    default: break;
    }
    // Independent of the event, so one notice can carry both. It is not reached when an opened or
    // closed event finds no core helper, or a help request is incomplete.
    if (note.helpResult.has_value()) {
        const int value = note.helpResult.Get();
        // Results 0 to 3 pass through and anything else becomes -1; unlike the session status, 0
        // is a value of its own here.
        const auto result = static_cast<BO_HELP_RESULT>(value >= 0 && value <= 3 ? value : -1);
        CallRole(m_pAttendeeEvent, this, kFunction, "m_pAttendeeEvent",
                 "OnBOHelpAttendeeResult(FromKRCBreakoutSessionHelpResult(note.helpResult.Get()))",
                 [&](IBOAttendeeHelperSink &s) { s.OnBOHelpAttendeeResult(result); });
    }
}

// Delivers the breakout participants that come with the meeting's initial data. Without that part
// the data sink is not called at all, which differs from a call with an empty page.
void CBreakoutRoomHelper::OnConfReadyNotification(const KRC::KRCMeetingInitInfos &infos) {
    KRC_TP_OP_LOG(2, "OnConfReadyNotification") << "tracking ";
    if (!infos.boParticipantsInfo.has_value()) return;
    const KRC::KRCParticipantsInfo &info = infos.boParticipantsInfo.Get();
    const std::vector<MeetingParticipant> page = Convert(info.participantList);
    KRC_TP_OP_LOG(1, "OnConfReadyNotification")
        << " participant.size:" << page.size() << ", internal participant.size:" << info.participantList.size()
        << ", index Has:" << info.index.has_value() << ", index Get:" << (info.index.has_value() ? info.index.Get() : 0)
        << ", total:" << info.totalOfParticipants << " ";
    // The last argument marks the page as a starting one. The total is the room's own count and is
    // passed beside the page, not computed from its size.
    CallRole(m_pDataEvent, this, "OnConfReadyNotification", "m_pDataEvent",
             "OnInitBOParticipants(ret, info.totalOfParticipants, true)",
             [&](IBODataHelperSink &s) { s.OnInitBOParticipants(page, info.totalOfParticipants, true); });
}

void CBreakoutRoomHelper::OnListBOParticipantsResponse(const KRC::KRCParticipantsInfo &info) {
    KRC_TP_OP_LOG(2, "OnListBOParticipantsResponse") << "tracking ";
    // Converted before the sink is looked at, so the log line below shows both sizes even when no
    // data sink is registered.
    const std::vector<MeetingParticipant> page = Convert(info.participantList);
    const bool isInit = info.participantList.empty() && (!info.index.has_value() || info.index.Get() == 0);
    KRC_TP_OP_LOG(1, "OnListBOParticipantsResponse")
        << " participant.size:" << page.size() << ", internal participant.size:" << info.participantList.size()
        << ", index Has:" << info.index.has_value() << ", index Get:" << (info.index.has_value() ? info.index.Get() : 0)
        << ", total:" << info.totalOfParticipants << ", isInit:" << isInit << " ";
    CallRole(m_pDataEvent, this, "OnListBOParticipantsResponse", "m_pDataEvent",
             "OnInitBOParticipants(ret, info.totalOfParticipants, isInit)",
             [&](IBODataHelperSink &s) { s.OnInitBOParticipants(page, info.totalOfParticipants, isInit); });
}

// Passes on only the new total, with an empty page and the initial flag set; the participants in
// the notice itself are not forwarded.
void CBreakoutRoomHelper::OnListBOParticipantsNotification(const KRC::KRCParticipantsInfo &info) {
    KRC_TP_OP_LOG(2, "OnListBOParticipantsNotification") << "tracking ";
    KRC_TP_OP_LOG(1, "OnListBOParticipantsNotification") << ", total:" << info.totalOfParticipants << " ";
    CallRole(m_pDataEvent, this, "OnListBOParticipantsNotification", "m_pDataEvent",
             "OnInitBOParticipants({}, info.totalOfParticipants, true)",
             [&](IBODataHelperSink &s) { s.OnInitBOParticipants({}, info.totalOfParticipants, true); });
}

// Sorts a mixed batch by kind and makes at most one call per kind. The participant count that
// comes with the batch is not used.
void CBreakoutRoomHelper::OnBOBatchUserChangedNotification(const std::vector<KRC::KRCUserChangedEntity> &changes,
                                                           const Pmx::OptionalField<KRC::KRCParticipantCount> &) {
    const char *kFunction = "OnBOBatchUserChangedNotification";
    KRC_TP_OP_LOG(2, kFunction) << "tracking ";
    std::vector<MeetingParticipant> lists[3]; // joined, left, updated
    // The change type is used directly as the index, so the range test must stay. Types 0, 2, 0
    // and 5 give two joined and one updated; the 5 is dropped.
    for (const KRC::KRCUserChangedEntity &change : changes)
        if (change.changeType >= 0 && change.changeType <= 2)
            lists[change.changeType].push_back(FromKRCParticipant(m_roomID, change.participant));
    struct Slot {
        const char *log;
        const char *call;
        void (IBODataHelperSink::*slot)(const std::vector<MeetingParticipant> &);
    };
    // The rows must stay in the order of the lists above, since one index picks both the list and
    // the callback.
    static const Slot kSlots[] = {
        {", OnBOUserJoin, size:", "OnBOUserJoin(addList)", &IBODataHelperSink::OnBOUserJoin},
        {", OnBOUserLeave, size:", "OnBOUserLeave(leftList)", &IBODataHelperSink::OnBOUserLeave},
        {", OnBOUserUpdate, size:", "OnBOUserUpdate(updateList)", &IBODataHelperSink::OnBOUserUpdate},
    };
    // Calls go out as joined, left, updated, whatever the order of the changes in the batch, and a
    // kind without entries makes no call.
    for (int i = 0; i < 3; ++i) {
        if (lists[i].empty()) continue;
        KRC_TP_OP_LOG(2, kFunction) << kSlots[i].log << lists[i].size() << " ";
        CallRole(m_pDataEvent, this, kFunction, "m_pDataEvent", kSlots[i].call,
                 [&](IBODataHelperSink &s) { (s.*kSlots[i].slot)(lists[i]); });
    }
}

} // namespace KRCSDK
