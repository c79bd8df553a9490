// A mass change of a meeting from the room's notices to the page: each notice encrypted as the room sends it and taken
// in by the room session's own receive (the core's participant list), told by the public participant helper to the
// room's sink delegate, which the room's object (its outputs and its automatic assignment) and the page hear, and the
// list read, sorted and written by the page when the session's timer announces the change; accessibility is active
// (QAccessible::setActive), so every change the page makes is told to the accessibility layer. Automatic assignment is
// on, on five outputs: three NDI channels, one hardware output and one Dante channel.
//  - BM_MassChange/<kind>: kind 0, 9 in 10 of the meeting leave in nine notices; kind 1, half of it leaves and as many
//    new people join, in ten notices. Each iteration runs the change at 1,000 and at 10,000, each from a meeting
//    loaded anew. Counters: ms and ms_1000 (the change at 10,000 and at 1,000: every notice, the list's announcement
//    and the events they leave), x_work (the one over the other, divided by the ten times the work: at most 1.25),
//    step_ms and step_ms_1000 (the longest the window did not turn, one notice or the announcement: at most 50 ms at
//    10,000), within (1 when both bounds hold), and left_on_outputs (people the outputs show who are not in the list:
//    0).

#include <QAccessible>
#include <QApplication>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <pmx/Logging.h>

#include "Common/KRCServiceManager.h"
#include "KRService/KRCKaloRoomsService.h"
#include "RoomModel.h"
#include "SealedLink.h"
#include "SessionController.h"
#include "ServiceComponents/ParticipantHelper.h"
#include "SimulatedMeeting.h"
#include "PageLookup.h"
#include "PageOutputs.h"
#include "outputs/NDIOutputsModel.h"
#include "room/KRPageWidget.h"
#include "room/RoomOutputs.h"
#include "room/RoomSession.h"
#include "room/sinks/KRCMeetingEventDelegates.h"
#include "sdk/KRCSDKDelegate.h"

namespace {

namespace pb = us::kalo::kalopresence;
using Clock = std::chrono::steady_clock;
using benchsession::SessionController;

constexpr const char *kRoomId = "bench-mass-change";

// The session's controller, whose link counts as verified, so the public helper answers its list queries.
struct VerifiedController : SessionController {
    std::shared_ptr<krctest::FakePreMeetingHelper> verified = std::make_shared<krctest::FakePreMeetingHelper>();
    std::weak_ptr<KRC::IKRCRoomService> GetServiceHelper(const krctest::Text &room,
                                                         const krctest::Text &name) override {
        if (name.str() == "KRCPreMeetingHelper") return verified;
        return SessionController::GetServiceHelper(room, name);
    }
    // The telemetry is answered, not kept.
    bool ThirdParty_TrackingEvent(const KRC::ThirdKRCTrackingInfo &, const krctest::Text &) override { return true; }
};

// The room's session with the public participant helper over it, and the room's object and page that hear that helper
// through the room's sink delegate, as the facade joins them.
class Room {
public:
    Room() {
        KRC::KRCInitService<4>::func = [] {
            return std::shared_ptr<KRC::IKRCService>(std::make_shared<VerifiedController>());
        };
        KRC::KRCServiceManager::SharedInstance();
        m_session = std::make_unique<KRC::KRCKaloRoomsService>(kRoomId, 0);
        SessionController::Session() = m_session.get();
        benchsealed::HoldKey(*m_session);
        m_helper = KRCSDK::CParticipantHelper::CreateHelper(kRoomId);
        m_sink.setRoomId(QString::fromLatin1(kRoomId));
        m_helper->RegisterSink(&m_sink);
        logging::SetMinLogLevel(3);
        QObject::connect(&m_sink, &MeetingParticipantHelperDelegate::participantsLeft, &room,
                         [this](const QString &, const QList<int> &userIds, const QStringList &guids) {
                             emit room.participantsLeft(userIds, guids);
                         });
        // The facade reads the current conference's list whole, sorts it and hands it to the page.
        QObject::connect(&m_sink, &MeetingParticipantHelperDelegate::meetingParticipantsChanged, &room,
                         [this](const QString &, KRCSDK::ConfSessionType session) {
                             if (session == KRCSDK::ConfSessionListMain) return;
                             std::vector<KRCSDK::MeetingParticipant> list, virtuals;
                             m_helper->GetParticipantsInMeeting(list, KRCSDK::ConfSessionListCurrent);
                             m_helper->GetVirtualParticipantsInMeeting(virtuals, KRCSDK::ConfSessionListCurrent);
                             list.insert(list.end(), virtuals.begin(), virtuals.end());
                             std::sort(list.begin(), list.end(), &KRCSDK::KRCSDKDelegate::compareMeetingParticipant);
                             page.setParticipants(list);
                         });
        setUpOutputs();
    }
    ~Room() {
        m_helper->DeregisterSink(&m_sink);
        logging::SetMinLogLevel(2);
        m_helper.reset();
        SessionController::Session() = nullptr;
        m_session.reset();
        KRC::IKRCServiceManager::DestroyInstance();
    }
    void Feed(const std::string &sealed) { m_session->ParseData(sealed.data(), static_cast<unsigned int>(sealed.size())); }
    // The session's timer until it has announced what is pending (every second tick).
    void Announce() {
        m_session->OnTimer();
        m_session->OnTimer();
    }
    // People the outputs show who are not in the page's list.
    int leftOnOutputs() const {
        int n = 0;
        for (OutputFamily family : kOutputFamilies)
            for (int id : room.outputs()->model(family)->getAssignedUserIDs())
                if (!listed(id)) ++n;
        return n;
    }

    RoomSession room{QString::fromLatin1(kRoomId)};
    KRPageWidget page{nullptr, &room};

private:
    bool listed(int userId) const {
        const QAbstractItemModel *m = page.getParticipantsModel();
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->index(r, 1).data().toInt() == userId) return true;
        return false;
    }
    // Three NDI outputs, one hardware output and one Dante channel, each showing participants, automatic assignment on.
    void setUpOutputs() {
        page.setRoomId(QString::fromLatin1(kRoomId));
        page.loadUnpairedRoomElements();
        page.roomPaired();
        page.meetingJoined();
        // The room's object writes the usage report into the room's NDI model before the page hears of it.
        room.outputs()->ndi()->applyUsage(3, {});
        benchpage::offerParticipantOutputs(room, page, 3, 1, 3);
        CustomAvSettingsDialog *settings = PageView::getSettingsDialog(page);
        settings->setAutoAssign_includeHosts(true);
        settings->setAutoAssign_includeNonVideoParticipants(true);
        settings->setAutoAssignEnabled(true);
        emit settings->autoAssignEnabledToggled();
    }

    std::unique_ptr<KRC::KRCKaloRoomsService> m_session;
    std::shared_ptr<KRCSDK::CParticipantHelper> m_helper;
    MeetingParticipantHelperDelegate m_sink;
};

void settle() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// The notices of the change, each of `perNotice` changes, the leaves before the joins (as a room sends a batch).
std::vector<std::string> changeNotices(const benchmeeting::SimulatedMeeting &meeting, int leave, int join,
                                       int perNotice) {
    std::vector<std::pair<int, pb::MeetingUserItem>> changes;
    for (const auto &[id, user] : meeting.room().participants) {
        if (int(changes.size()) == leave) break;
        if (!user.is_myself()) changes.emplace_back(pb::OnUserChangedNOT::LEFT_MEETING, user);
    }
    for (int i = 0; i < join; ++i) {
        const int id = (200000 + i) << 10;
        auto user = roomsim::RoomModel::MakeUser(id, "Joined " + std::to_string(200000 + i));
        changes.emplace_back(pb::OnUserChangedNOT::JOINED_MEETING, user);
    }
    std::vector<std::string> notices;
    for (size_t from = 0; from < changes.size(); from += size_t(perNotice)) {
        const auto first = changes.begin() + std::ptrdiff_t(from);
        const auto last = changes.begin() + std::ptrdiff_t(std::min(changes.size(), from + size_t(perNotice)));
        notices.push_back(benchsealed::Sealed(roomsim::Wrap(meeting.room().Batch({first, last})).SerializeAsString()));
    }
    return notices;
}

struct ChangeRun {
    double ms = 0;
    double stepMs = 0;
    int leftOnOutputs = 0;
    int rowsBefore = 0;
    int rowsAfter = 0;
};

// The change of `kind` in a meeting of `people`, loaded anew; each notice and the announcement a step, the window's
// events after each included.
ChangeRun runChange(int kind, int people) {
    const benchmeeting::SimulatedMeeting meeting(people);
    const int tenth = people / 10;
    const std::vector<std::string> notices =
        kind == 0 ? changeNotices(meeting, 9 * tenth, 0, tenth) : changeNotices(meeting, people / 2, people / 2, tenth);
    Room r;
    roomsim::RoomModel status;
    status.callStatus = pb::PTMeetingStatus::IN_MEETING;
    r.Feed(benchsealed::Sealed(roomsim::Wrap(status.StatusNotification()).SerializeAsString()));
    for (const std::string &m : meeting.FullLoad())
        r.Feed(benchsealed::Sealed(m));
    r.Announce();
    settle();
    ChangeRun run;
    run.rowsBefore = r.page.getParticipantsModel()->rowCount();
    std::vector<std::function<void()>> steps;
    for (const std::string &notice : notices)
        steps.push_back([&r, &notice] { r.Feed(notice); });
    steps.push_back([&r] { r.Announce(); });
    for (const auto &step : steps) {
        const auto start = Clock::now();
        step();
        settle();
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        run.ms += ms;
        run.stepMs = std::max(run.stepMs, ms);
    }
    run.leftOnOutputs = r.leftOnOutputs();
    run.rowsAfter = r.page.getParticipantsModel()->rowCount();
    return run;
}

void BM_MassChange(benchmark::State &state) {
    const int kind = int(state.range(0));
    QAccessible::setActive(true);
    // Once untimed: what the first change of a process pays (the accessibility layer's first objects, the first
    // tables drawn) is in neither size's figure.
    runChange(kind, 1000);
    ChangeRun small, large;
    int64_t n = 0;
    for (auto _ : state) {
        const ChangeRun s = runChange(kind, 1000);
        const ChangeRun l = runChange(kind, 10000);
        state.SetIterationTime(l.ms / 1e3);
        small.ms += s.ms;
        large.ms += l.ms;
        small.stepMs = std::max(small.stepMs, s.stepMs);
        large.stepMs = std::max(large.stepMs, l.stepMs);
        large.leftOnOutputs = std::max({large.leftOnOutputs, l.leftOnOutputs, s.leftOnOutputs});
        large.rowsBefore = l.rowsBefore;
        large.rowsAfter = l.rowsAfter;
        ++n;
    }
    QAccessible::setActive(false);
    const double growth = large.ms / small.ms / 10.0;
    state.counters["ms"] = large.ms / double(n);
    state.counters["ms_1000"] = small.ms / double(n);
    state.counters["x_work"] = growth;
    state.counters["step_ms"] = large.stepMs;
    state.counters["step_ms_1000"] = small.stepMs;
    state.counters["within"] = growth <= 1.25 && large.stepMs <= 50.0 ? 1 : 0;
    state.counters["left_on_outputs"] = large.leftOnOutputs;
    state.counters["rows_before"] = large.rowsBefore;
    state.counters["rows_after"] = large.rowsAfter;
    const int expected = kind == 0 ? 1000 : 10000;
    if (large.rowsBefore != 10000 || large.rowsAfter != expected)
        state.SkipWithError(("the page does not show the meeting the room played: " + std::to_string(large.rowsBefore) + " then " + std::to_string(large.rowsAfter)).c_str());
    else if (large.leftOnOutputs > 0)
        state.SkipWithError("an output shows someone who left");
}

} // namespace

BENCHMARK(BM_MassChange)
    ->ArgName("leave9of10_0_swap_1")
    ->DenseRange(0, 1)
    ->Iterations(2)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
